/*
 * Checks how the game's language is chosen from a command flag, a saved code and the locale
 * variables. Small tables of cases go through the parsing of a single locale name and then through
 * the whole order of precedence, with a map standing in for the process environment so that the
 * machine's own settings have no influence.
 */
#include "core/Language.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace swirl;

namespace
{

using Env = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so it may outlive the argument. A name that is not in
// the map gives an empty string, which makes unset and empty look the same to the chooser.
LanguageChoice::EnvironmentLookup From(const Env& env)
{
    return [env](const char* name)
    {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    };
}

TEST(LanguageChoice, TheLocaleNamesTheLanguage)
{
    struct Case
    {
        const char* locale;
        std::optional<Language> language;
    };
    // Letter case is ignored, and the language part ends at an underscore, a dot, an at sign or
    // the end of the name. It must match as a whole: "zha_CN" begins with "zh" but is another
    // language.
    const Case cases[] = {
        {"zh_CN.UTF-8", Language::Chinese},
        {"zh_TW", Language::Chinese},
        {"zh", Language::Chinese},
        {"ZH_cn.utf8", Language::Chinese},
        {"zh@pinyin", Language::Chinese},
        {"en_US.UTF-8", Language::English},
        {"en", Language::English},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"fr_FR.UTF-8", std::nullopt},
        {"zha_CN", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageChoice::FromLocale(c.locale), c.language) << c.locale;
}

// The flag first, then the saved choice, then LC_ALL, LC_MESSAGES and LANG (the first one set decides),
// and English when nothing says.
TEST(LanguageChoice, TheFlagThenTheSavedChoiceThenTheLocale)
{
    struct Case
    {
        const char* what;
        std::optional<Language> flag;
        const char* saved;
        Env env;
        Language expected;
    };
    // Being set and being understood are separate matters. LC_ALL=fr_FR ends the search although
    // it names neither language, so the result is English even with a Chinese LANG. A saved "fr"
    // is different: it is passed over and the locale is still asked.
    const Case cases[] = {
        {"nothing set", std::nullopt, "", {}, Language::English},
        {"LANG", std::nullopt, "", {{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {"LC_MESSAGES over LANG",
         std::nullopt,
         "",
         {{"LC_MESSAGES", "en_GB"}, {"LANG", "zh_CN"}},
         Language::English},
        {"LC_ALL over both",
         std::nullopt,
         "",
         {{"LC_ALL", "zh_SG"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_US"}},
         Language::Chinese},
        {"a set LC_ALL in another language",
         std::nullopt,
         "",
         {{"LC_ALL", "fr_FR"}, {"LANG", "zh_CN"}},
         Language::English},
        {"an empty LC_ALL counts as unset",
         std::nullopt,
         "",
         {{"LC_ALL", ""}, {"LANG", "zh_CN"}},
         Language::Chinese},
        {"the saved choice over the locale", std::nullopt, "en", {{"LC_ALL", "zh_CN"}}, Language::English},
        {"a saved code the game lacks", std::nullopt, "fr", {{"LANG", "zh_CN"}}, Language::Chinese},
        {"the flag over everything", Language::Chinese, "en", {{"LC_ALL", "en_US"}}, Language::Chinese},
        {"the flag for English", Language::English, "zh", {{"LANG", "zh_CN"}}, Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageChoice::Choose(c.flag, c.saved, From(c.env)), c.expected) << c.what;
}

// Codes are stricter than locale names: a capital letter or a country suffix is refused, though
// FromLocale accepts both.
TEST(LanguageChoice, CodesGoBothWays)
{
    for (Language language : {Language::English, Language::Chinese})
        EXPECT_EQ(LanguageChoice::FromCode(LanguageChoice::Code(language)), language);
    EXPECT_EQ(LanguageChoice::FromCode("EN"), std::nullopt);
    EXPECT_EQ(LanguageChoice::FromCode("zh_CN"), std::nullopt);
}

} // namespace
