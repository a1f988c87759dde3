#include "core/TextTable.h"

#include "core/TextKeys.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace swirl
{

namespace
{
constexpr const char* LANGUAGE_CODES[] = {"en", "zh"};

[[noreturn]] void Fault(const std::string& file, std::string_view key, const std::string& problem)
{
    if (key.empty())
        throw TextTableError(Str("bad string table ", file, ": ", problem));
    throw TextTableError(Str("bad string table ", file, ", key '", key, "': ", problem));
}
} // namespace

std::string TextTable::Placeholders(std::string_view text)
{
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
    {
        std::size_t close = open + 1;
        while (close < text.size() && std::isdigit(static_cast<unsigned char>(text[close])))
            ++close;
        if (close > open + 1 && close < text.size() && text[close] == '}')
            found.emplace_back(text.substr(open, close - open + 1));
    }
    std::sort(found.begin(), found.end());
    std::string all;
    for (const std::string& p : found)
        all += p;
    return all;
}

TextTable TextTable::Parse(std::string_view json, const std::string& file)
{
    nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded())
        Fault(file, {}, "not valid JSON");
    if (!root.is_object())
        Fault(file, {}, "expected an object of keys, each {\"en\": text, \"zh\": text}");

    TextTable table;
    for (const auto& [key, entry] : root.items())
    {
        if (!entry.is_object())
            Fault(file, key, "expected {\"en\": text, \"zh\": text}");
        for (const auto& [language, text] : entry.items())
        {
            if (std::find(std::begin(LANGUAGE_CODES), std::end(LANGUAGE_CODES), language) ==
                std::end(LANGUAGE_CODES))
                Fault(file, key, Str("unknown language '", language, "' (the game is written in en and zh)"));
            if (!text.is_string())
                Fault(file, key, Str("the ", language, " text is not a string"));
        }
        for (const char* language : LANGUAGE_CODES)
            if (!entry.contains(language))
                Fault(file, key, Str("no ", language, " text"));
        Entry e{entry["en"].get<std::string>(), entry["zh"].get<std::string>()};
        if (Placeholders(e.english) != Placeholders(e.chinese))
            Fault(file, key,
                  Str("the placeholders differ between languages: en has '", Placeholders(e.english),
                      "', zh has '", Placeholders(e.chinese), "'"));
        table.entries.emplace(key, std::move(e));
    }

    std::set<std::string_view> known(std::begin(TextKeys::ALL), std::end(TextKeys::ALL));
    for (std::string_view key : TextKeys::ALL)
        if (!table.Has(key))
            Fault(file, key, "missing (every shown text needs an entry)");
    for (const auto& entry : table.entries)
        if (!known.count(entry.first) && entry.first.rfind(TextKeys::ITEM_NAME_PREFIX, 0) != 0)
            Fault(file, entry.first, "not a text the game shows (a misspelt key?)");
    return table;
}

bool TextTable::Has(std::string_view key) const
{
    return entries.find(key) != entries.end();
}

std::string TextTable::Get(std::string_view key, Language language) const
{
    auto it = entries.find(key);
    if (it == entries.end())
        return Str("[", key, "]");
    return language == Language::Chinese ? it->second.chinese : it->second.english;
}

std::string TextTable::Format(std::string_view key, Language language,
                              const std::vector<std::string>& values) const
{
    std::string text = Get(key, language);
    std::size_t index = 0;
    for (const std::string& value : values)
    {
        const std::string mark = Str("{", index++, "}");
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string TextTable::Number(long long value, Language language) const
{
    std::string grouped = Tween::FormatCounter(value, true);
    const std::string separator = Get(TextKeys::DIGIT_GROUP_SEPARATOR, language);
    if (separator == ",")
        return grouped;
    std::string out;
    for (char c : grouped)
        if (c == ',')
            out += separator;
        else
            out += c;
    return out;
}

} // namespace swirl
