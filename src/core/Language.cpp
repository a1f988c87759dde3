#include "core/Language.h"

#include <cctype>
#include <cstdlib>

namespace swirl
{

namespace
{
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}
} // namespace

std::string_view LanguageChoice::Code(Language language)
{
    return language == Language::Chinese ? "zh" : "en";
}

std::optional<Language> LanguageChoice::FromCode(std::string_view code)
{
    if (code == "en")
        return Language::English;
    if (code == "zh")
        return Language::Chinese;
    return std::nullopt;
}

std::optional<Language> LanguageChoice::FromLocale(std::string_view locale)
{
    // A locale name is language[_territory][.codeset][@modifier]; only the language part counts, and
    // it must end there ("zha" is another language than "zh").
    auto language = [&](std::string_view code)
    {
        if (!StartsWithNoCase(locale, code))
            return false;
        return locale.size() == code.size() || locale[code.size()] == '_' || locale[code.size()] == '.' ||
               locale[code.size()] == '@' || locale[code.size()] == '-';
    };
    if (language("zh"))
        return Language::Chinese;
    if (language("en"))
        return Language::English;
    return std::nullopt;
}

std::optional<Language> LanguageChoice::FromEnvironment(const EnvironmentLookup& env)
{
    // The first variable that is set and not empty decides, even when its language is one the game
    // doesn't have: a French LC_ALL is not overruled by a Chinese LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        std::string value = env(name);
        if (!value.empty())
            return FromLocale(value);
    }
    return std::nullopt;
}

Language LanguageChoice::Choose(std::optional<Language> commandLine, std::string_view savedCode,
                                const EnvironmentLookup& env)
{
    if (commandLine)
        return *commandLine;
    if (auto saved = FromCode(savedCode))
        return *saved;
    return FromEnvironment(env).value_or(Language::English);
}

std::string LanguageChoice::SystemEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace swirl
