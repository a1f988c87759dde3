#include "core/ResourceLoader.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Sprite.h"

namespace swirl
{

const TemplateBuilder& ResourceLoader::LoadPrefab(const ResourceStore& store, std::string_view path)
{
    return store.GetTemplate(path);
}

std::shared_ptr<const EnemySO> ResourceLoader::LoadEnemySetting(const ResourceStore& store,
                                                                std::string_view path)
{
    return store.GetData<EnemySO>(path);
}

std::vector<std::shared_ptr<Sprite>> ResourceLoader::LoadFlagIcons(const ResourceStore& store)
{
    std::vector<std::shared_ptr<Sprite>> flags;
    for (const std::string& path : store.ListData("Canvas/Flags"))
        flags.push_back(store.GetData<Sprite>(path));
    return flags;
}

std::vector<TemplateBuilder> ResourceLoader::LoadHatObjects(const ResourceStore& store)
{
    std::vector<TemplateBuilder> hats;
    for (const std::string& path : store.ListTemplates("Prefabs/Shop/Hats"))
        hats.push_back(store.GetTemplate(path));
    return hats;
}

std::shared_ptr<Material> ResourceLoader::LoadMaterial(const ResourceStore& store, std::string_view path)
{
    return store.GetData<Material>(path);
}

std::shared_ptr<AudioClip> ResourceLoader::LoadAudioClip(const ResourceStore& store, std::string_view path)
{
    return store.GetData<AudioClip>(path);
}

} // namespace swirl
