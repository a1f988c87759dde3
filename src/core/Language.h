#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace swirl
{

/// The languages the game's texts are written in.
enum class Language
{
    English,
    Chinese,
};

// Which language a launch shows: the command line's word first, then the player's saved choice, then
// the system locale, and English when none of them says.
class LanguageChoice
{
public:
    /// Reads an environment variable; empty when unset.
    using EnvironmentLookup = std::function<std::string(const char* name)>;

    /// "en" or "zh": the short code the command line and the saved settings use.
    static std::string_view Code(Language language);
    /// The language of a short code ("en", "zh"); none for anything else.
    static std::optional<Language> FromCode(std::string_view code);
    /// The language a POSIX locale name asks for ("zh_CN.UTF-8" is Chinese, "en_GB" English); none
    /// for a locale in a language the game is not written in, or for "C"/"POSIX".
    static std::optional<Language> FromLocale(std::string_view locale);
    /// The system locale's language: LC_ALL, then LC_MESSAGES, then LANG, the first one that is set
    /// deciding (as the C library does); none when that locale is in another language.
    static std::optional<Language> FromEnvironment(const EnvironmentLookup& env);
    /// The language a launch shows, from the command line, the saved code (ignored unless it is a
    /// known code) and the environment.
    static Language Choose(std::optional<Language> commandLine, std::string_view savedCode,
                           const EnvironmentLookup& env);
    /// The process's own environment.
    static std::string SystemEnvironment(const char* name);
};

} // namespace swirl
