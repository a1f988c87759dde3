/*
 * Checks which language the game's screens appear in, by comparing the texts a running game
 * reports with the entries of the string table in the source tree. Expected wording comes from the
 * table by key, so rewording an entry needs no change here. The tests rank the sources of the
 * language: the launch flag, then the saved choice, then the system locale. The saved choice is
 * tested across a restart, so it has to be written before the game launches again.
 */
#include "ScenarioGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::EnvChanges;
using swirl::testing::PlayToResultScreen;
using swirl::testing::ScenarioGame;

constexpr int SEED = 7;
// Ends in a slash because the button names are appended to it directly.
constexpr const char* FOOTER = "Canvas/EndLevelUI/UIContainer/Footer/";

// The shipped string table: what each screen should read.
const json& Table()
{
    // Parsed on first use and then shared by every test in the process. If the file can't be
    // opened the parse throws, which fails the test that asked.
    static const json table = []
    {
        std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/text/strings.json");
        return json::parse(in);
    }();
    return table;
}

// Both lookups throw on an unknown key or language, so a mistyped key fails the test instead of
// comparing against an empty string.
std::string Text(const char* key, const char* language)
{
    return Table().at(key).at(language).get<std::string>();
}

// An answer without "texts" becomes an empty list. Checks that a text is absent pass on such a
// list, so pair them with one that expects a text.
std::vector<std::string> Texts(ScenarioGame& game, const std::string& path)
{
    return game.Do({{"op", "query"}, {"path", path}}).value("texts", std::vector<std::string>{});
}

// Continuation bytes lie between 80 and BF and can't be mistaken for a lead byte: U+4E2D is E4 B8
// AD and matches on its first byte.
bool HasChinese(const std::string& text)
{
    // Every CJK ideograph of the game's texts is three bytes in UTF-8 with a lead byte from E4 to E9.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9)
            return true;
    return false;
}

// Compares whole strings, so a label that merely includes the wanted text doesn't count.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What a launch in `language` shows on the main menu and on the failure screen of level 1, read
// through the automation driver; the run repeats with the same hash.
void ExpectScreensIn(const char* language, const std::vector<std::string>& flags, const EnvChanges& env)
{
    SCOPED_TRACE(language);
    const bool english = std::string(language) == "en";
    const char* other = english ? "zh" : "en";
    std::string hashes[2];
    for (std::string& hash : hashes)
    {
        ScenarioGame game(SEED, flags, env);
        game.Step(60);
        std::vector<std::string> menu = Texts(game, "Canvas");
        for (const char* key : {"menu.dragToMove", "menu.shop", "hud.energy", "upgrade.size",
                                "upgrade.income", "upgrade.speed"})
        {
            EXPECT_TRUE(Contains(menu, Text(key, language))) << key;
            EXPECT_FALSE(Contains(menu, Text(key, other))) << key << " in the other language";
        }
        for (const std::string& text : menu)
            EXPECT_FALSE(english && HasChinese(text)) << text;

        auto fail = PlayToResultScreen(game, "Fail", 9);
        // A failed assertion leaves only this helper, skipping the hash comparison; the calling
        // test still goes on to its next language.
        ASSERT_TRUE(fail) << "the level was not lost";
        game.Wait(1.5);
        std::vector<std::string> screen = Texts(game, "Canvas/EndLevelUI");
        EXPECT_TRUE(Contains(screen, Text("result.failTitle", language)));
        std::vector<std::string> again = Texts(game, std::string(FOOTER) + "RewardedButton");
        std::vector<std::string> noThanks = Texts(game, std::string(FOOTER) + "RetryButton");
        EXPECT_TRUE(Contains(again, Text("result.tryAgain", language))) << json(again);
        EXPECT_TRUE(Contains(noThanks, Text("result.noThanks", language))) << json(noThanks);
        // If both entries read the same, the two button checks above couldn't tell swapped labels
        // apart.
        EXPECT_NE(Text("result.tryAgain", language), Text("result.noThanks", language));
        for (const std::string& text : screen)
        {
            EXPECT_NE(text, Text("result.failTitle", other));
            EXPECT_NE(text, Text("result.tryAgain", other));
            EXPECT_FALSE(english && HasChinese(text)) << text;
        }
        hash = game.FinalHash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(LanguageScenario, TheLangFlagPicksTheMenuAndFailureTexts)
{
    ExpectScreensIn("zh", {"--lang", "zh"}, {});
    // The Chinese locale is set against the English flag, to show that the flag outranks it.
    ExpectScreensIn("en", {"--lang", "en"}, {{"LC_ALL", "zh_CN.UTF-8"}});
}

// Without the flag the saved choice decides, and without a saved choice the system locale.
TEST(LanguageScenario, TheSavedChoiceThenTheLocaleDecideWithoutTheFlag)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so a value inherited from the machine
    // running the test could hide the one set here.
    const EnvChanges chineseLocale{
        {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "zh_CN.UTF-8"}};
    ScenarioGame game(SEED, std::vector<std::string>{}, chineseLocale);
    game.Step(5);
    EXPECT_TRUE(Contains(Texts(game, "Canvas"), Text("menu.dragToMove", "zh"))) << "the locale's language";
    game.Do({{"op", "setpref"}, {"key", "language"}, {"string", "en"}});
    game.Restart();
    game.Step(5);
    EXPECT_TRUE(Contains(Texts(game, "Canvas"), Text("menu.dragToMove", "en"))) << "the saved choice";
    // This replaces "en", so Chinese after the restart shows that neither the earlier choice nor
    // an English default was used.
    game.Do({{"op", "setpref"}, {"key", "language"}, {"string", "xx"}});
    game.Restart();
    game.Step(5);
    EXPECT_TRUE(Contains(Texts(game, "Canvas"), Text("menu.dragToMove", "zh")))
        << "a saved code the game doesn't know leaves it to the locale";
    game.FinalHash();
}

// The settings panel's language row switches every shown text at once, and the choice is saved: the
// next launch opens in it.
TEST(LanguageScenario, TheSettingsRowSwitchesTheScreensAndTheNextLaunchKeepsIt)
{
    ScenarioGame game(SEED, std::vector<std::string>{});
    game.Step(60);
    // Establishes English as the starting point; without it the Chinese texts below wouldn't prove
    // a switch.
    EXPECT_TRUE(Contains(Texts(game, "Canvas"), Text("menu.dragToMove", "en")));
    game.Tap("Canvas/SafeArea/SettingsButton");
    game.Step(30);
    EXPECT_TRUE(Contains(Texts(game, "Canvas/SettingsUI"), Text("language.name", "en")));
    game.Tap("Canvas/SettingsUI/Cover/Panel/Language/Switch");
    game.Step(2);
    std::vector<std::string> panel = Texts(game, "Canvas/SettingsUI");
    for (const char* key :
         {"settings.title", "settings.music", "settings.language", "language.name", "settings.done"})
        EXPECT_TRUE(Contains(panel, Text(key, "zh"))) << key;
    std::vector<std::string> behind = Texts(game, "Canvas/Upgrades");
    EXPECT_TRUE(Contains(behind, Text("upgrade.size", "zh"))) << json(behind);
    // Read before the restart, so the choice must already be stored while the panel is open.
    EXPECT_EQ(game.Prefs()["language"], "zh");
    game.Restart();
    game.Step(5);
    EXPECT_TRUE(Contains(Texts(game, "Canvas"), Text("menu.dragToMove", "zh"))) << "the saved choice";
    game.FinalHash();
}

} // namespace
} // namespace swirl
