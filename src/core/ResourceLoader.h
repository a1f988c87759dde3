#pragma once

#include "core/EnemySO.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string_view>
#include <vector>

namespace swirl
{

class AudioClip;
class Material;
class ResourceStore;
struct Sprite;

// The session's loading service over the resource store. Each loader raises ResourceNotFound
// ("<path>...no file found - please check the configuration") when nothing is behind the path.
class ResourceLoader
{
public:
    ResourceLoader() = delete;

    static const TemplateBuilder& LoadPrefab(const ResourceStore& store, std::string_view path);
    static std::shared_ptr<const EnemySO> LoadEnemySetting(const ResourceStore& store, std::string_view path);
    /// Every sprite under "Canvas/Flags", by path order (none before the interface's pictures are painted).
    static std::vector<std::shared_ptr<Sprite>> LoadFlagIcons(const ResourceStore& store);
    /// Every template under "Prefabs/Shop/Hats".
    static std::vector<TemplateBuilder> LoadHatObjects(const ResourceStore& store);
    static std::shared_ptr<Material> LoadMaterial(const ResourceStore& store, std::string_view path);
    static std::shared_ptr<AudioClip> LoadAudioClip(const ResourceStore& store, std::string_view path);
};

} // namespace swirl
