#pragma once

#include "core/Language.h"
#include "core/TextTable.h"
#include "platform/scene/SceneSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;

// The scene's string table and the language it shows. Every text the game shows is read here, so
// switching the language re-labels every screen at once.
class GameTexts : public SceneSystem
{
public:
    explicit GameTexts(std::shared_ptr<const TextTable> table);

    /// The scene's texts, added on first use with the table the resource store holds (read from the
    /// data folder when nobody has yet) in English; throws TextTableError or ResourceNotFound when the
    /// table can't be had.
    static GameTexts& For(Scene& scene);
    /// Reads the string table from the store's data folder and keeps it in the store, once; later
    /// calls hand back the kept one. Throws TextTableError (or std::runtime_error for a missing file).
    static std::shared_ptr<const TextTable> LoadTable(ResourceStore& store);

    Language Current() const { return language; }
    /// Shows `next` from now on and re-labels every localized label of `scene`.
    void SetLanguage(Scene& scene, Language next);

    /// The text of `key` in the current language.
    std::string Get(std::string_view key) const { return table->Get(key, language); }
    /// The text with {0}, {1}... filled in.
    std::string Format(std::string_view key, const std::vector<std::string>& values) const
    {
        return table->Format(key, language, values);
    }
    /// A whole number grouped in threes the current language's way.
    std::string Number(long long value) const { return table->Number(value, language); }
    const TextTable& Table() const { return *table; }

private:
    std::shared_ptr<const TextTable> table;
    Language language = Language::English;
};

} // namespace swirl
