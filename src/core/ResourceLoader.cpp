#include "core/ResourceLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/resources/ResourceStore.h"

namespace swirl
{

const TemplateBuilder& ResourceLoader::LoadPrefab(std::string_view path)
{
    return ResourceStore::Shared().GetTemplate(path);
}

std::shared_ptr<const EnemySO> ResourceLoader::LoadEnemySetting(std::string_view path)
{
    return ResourceStore::Shared().GetData<EnemySO>(path);
}

std::vector<std::shared_ptr<Sprite>> ResourceLoader::LoadFlagIcons()
{
    // Interface seam: the flag sprites are registered by the canvas's sprite atlas under "Canvas/Flags";
    // the Sprite type arrives with it, and with it this loader reads
    // ResourceStore::Shared().ListData("Canvas/Flags") as sprites.
    return {};
}

std::vector<TemplateBuilder> ResourceLoader::LoadHatObjects()
{
    ResourceStore& store = ResourceStore::Shared();
    std::vector<TemplateBuilder> hats;
    for (const std::string& path : store.ListTemplates("Prefabs/Shop/Hats"))
        hats.push_back(store.GetTemplate(path));
    return hats;
}

std::shared_ptr<Material> ResourceLoader::LoadMaterial(std::string_view path)
{
    return ResourceStore::Shared().GetData<Material>(path);
}

std::shared_ptr<AudioClip> ResourceLoader::LoadAudioClip(std::string_view path)
{
    return ResourceStore::Shared().GetData<AudioClip>(path);
}

} // namespace swirl
