/*
 * Looks up templates and data objects by path in sorted maps, and text files on disk under the
 * data root. Template lookup and LoadText throw ResourceNotFound when nothing is found, while the
 * Has, List and ResolveFile calls report it through their result. LoadText reads whichever file
 * ResolveFile picks, so both agree on the extension.
 */
#include "platform/resources/ResourceStore.h"

#include "platform/ui/SpriteAtlas.h"

#include <fstream>
#include <sstream>

namespace swirl
{

SpriteAtlas& ResourceStore::Atlas()
{
    if (!atlas)
        atlas = std::make_shared<SpriteAtlas>();
    return *atlas;
}

void ResourceStore::RegisterTemplate(std::string path, TemplateBuilder builder)
{
    templates[std::move(path)] = std::move(builder);
}

bool ResourceStore::HasTemplate(std::string_view path) const
{
    return templates.find(path) != templates.end();
}

const TemplateBuilder& ResourceStore::GetTemplate(std::string_view path) const
{
    auto it = templates.find(path);
    if (it == templates.end())
        throw ResourceNotFound(std::string(path));
    return it->second;
}

namespace
{
template <class Map> std::vector<std::string> ListUnder(const Map& map, std::string_view folder)
{
    std::string prefix(folder);
    // The closing slash keeps siblings out: "Prefabs/Shop" becomes "Prefabs/Shop/", which doesn't
    // match "Prefabs/Shop2/Hat". An empty folder stays an empty prefix and lists every path.
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    std::vector<std::string> out;
    // Keys are sorted, so the matches sit together from lower_bound on and the first mismatch ends
    // the walk.
    for (auto it = map.lower_bound(prefix);
         it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}
} // namespace

std::vector<std::string> ResourceStore::ListTemplates(std::string_view folder) const
{
    return ListUnder(templates, folder);
}

std::vector<std::string> ResourceStore::ListData(std::string_view folder) const
{
    return ListUnder(data, folder);
}

std::filesystem::path ResourceStore::ResolveFile(std::string_view path) const
{
    // Resource paths are names chosen by the game, never by players; still, nothing may climb out of the
    // folder.
    std::filesystem::path relative(path);
    for (const auto& part : relative)
        if (part == ".." || relative.is_absolute())
            return {};
    // The first match wins: the name as given, then .txt, then .json.
    for (const char* ext : {"", ".txt", ".json"})
    {
        std::filesystem::path candidate = dataRoot / (std::string(path) + ext);
        // With an error code, a failed file query counts as no match instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

std::string ResourceStore::LoadText(std::string_view path) const
{
    std::filesystem::path file = ResolveFile(path);
    if (file.empty())
        throw ResourceNotFound(std::string(path));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ResourceNotFound(std::string(path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ResourceStore::Clear()
{
    templates.clear();
    data.clear();
    types.clear();
}

} // namespace swirl
