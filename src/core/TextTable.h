#pragma once

#include "core/Language.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

/// A fault of the string table file: a required key missing, a language missing from a key, the
/// placeholders of a key differing between languages. The message names the file and the key.
class TextTableError : public std::runtime_error
{
public:
    explicit TextTableError(const std::string& message) : std::runtime_error(message) {}
};

// Every text the game shows, in every language it is written in: one entry a key, each entry giving
// the text in English ("en") and Simplified Chinese ("zh"). "{0}", "{1}"... stand for values put in when
// the text is shown; each language has the same ones.
class TextTable
{
public:
    /// Where the table lives under the data folder, and the resource path it is kept under once read.
    static constexpr std::string_view FILE = "text/strings.json";
    static constexpr std::string_view RESOURCE_PATH = "Text/Strings";

    /// Reads a table and checks it holds every key of TextKeys::ALL in both languages with matching
    /// placeholders, and nothing else but item names; `file` names it in error messages. Throws
    /// TextTableError.
    static TextTable Parse(std::string_view json, const std::string& file);

    /// The text of `key` in `language`; a key the table lacks reads as "[key]".
    std::string Get(std::string_view key, Language language) const;
    /// The text with {0}, {1}... replaced by `values` in order.
    std::string Format(std::string_view key, Language language, const std::vector<std::string>& values) const;
    /// A whole number with its digits grouped in threes by the language's separator ("4,685").
    std::string Number(long long value, Language language) const;
    bool Has(std::string_view key) const;

    /// The placeholders a text holds ("{0}{1}"), sorted, so two languages' texts can be compared.
    static std::string Placeholders(std::string_view text);

private:
    struct Entry
    {
        std::string english;
        std::string chinese;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

} // namespace swirl
