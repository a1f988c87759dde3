#pragma once

#include "platform/resources/ResourceNotFound.h"
#include "platform/scene/Scene.h"

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace swirl
{

class SpriteAtlas;

// Templates and data by resource path ("Prefabs/Levels/Level1", "Util/EnemyNames").
// Templates are C++ builders registered at start-up; data are objects registered by loaders or text files
// under the data folder. A path with nothing behind it raises ResourceNotFound.
class ResourceStore
{
public:
    /// The folder that text resources are read from (the game's data/ folder).
    void SetDataRoot(std::filesystem::path root) { dataRoot = std::move(root); }
    const std::filesystem::path& DataRoot() const { return dataRoot; }

    /// Registers (or replaces) a template builder under a path.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    /// The builder under path; throws ResourceNotFound.
    const TemplateBuilder& GetTemplate(std::string_view path) const;
    /// Paths of the templates directly or indirectly under a folder path ("Prefabs/Shop/Hats"), sorted.
    std::vector<std::string> ListTemplates(std::string_view folder) const;

    /// Registers (or replaces) a data object (settings, sprites, clips) under a path.
    template <class T> void RegisterData(std::string path, std::shared_ptr<T> value)
    {
        types[path] = typeid(T).name();
        data[std::move(path)] = std::shared_ptr<void>(value, value.get());
    }
    /// The data object of type T under path; throws ResourceNotFound when absent or of another type.
    template <class T> std::shared_ptr<T> GetData(std::string_view path) const
    {
        auto it = data.find(std::string(path));
        auto type = types.find(std::string(path));
        if (it == data.end() || type == types.end() || type->second != typeid(T).name())
            throw ResourceNotFound(std::string(path));
        return std::static_pointer_cast<T>(it->second);
    }
    bool HasData(std::string_view path) const { return data.count(std::string(path)) > 0; }
    /// Paths of the data objects under a folder path, sorted.
    std::vector<std::string> ListData(std::string_view folder) const;

    /// The text of data file "<data root>/<path>" or "<data root>/<path>.txt"/".json"; throws
    /// ResourceNotFound.
    std::string LoadText(std::string_view path) const;
    /// Where LoadText would read path from, or empty when no such file exists.
    std::filesystem::path ResolveFile(std::string_view path) const;

    /// Forgets every template and data object (tests start from a clean store); the atlas stays.
    void Clear();

    /// The pages the interface's pictures are painted into; the sprites registered here point into
    /// them (made on first use).
    SpriteAtlas& Atlas();

private:
    std::filesystem::path dataRoot;
    std::map<std::string, TemplateBuilder, std::less<>> templates;
    std::map<std::string, std::shared_ptr<void>, std::less<>> data;
    std::map<std::string, std::string, std::less<>> types;
    std::shared_ptr<SpriteAtlas> atlas;
};

} // namespace swirl
