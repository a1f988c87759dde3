#include "screen/ScreenGame.h"
#include "support/StoredPng.h"
#include "ui/GUIManager.h"

#include <gtest/gtest.h>
#include <string>

using namespace swirl;

namespace
{

constexpr const char* ICON = "Canvas/SafeArea/CollectibleSection/CollectibleIcon";
constexpr const char* TEXT = "Canvas/SafeArea/CollectibleSection/CollectibleText";
constexpr const char* PANEL = "Canvas/SafeArea/CollectibleSection/CollectibleBG";

test::ScreenRect InkOf(const nlohmann::json& answer)
{
    const auto& r = answer.at("inkScreenRect");
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

using CoinCounterScreenTest = test::GameWindowTest;

// The balance at the top right of the real window, from four digits to seven: grouped like the shop's
// prices, its letters clear of the coin beside them and inside the panel, and never shrunk past reading.
TEST_F(CoinCounterScreenTest, TheBalanceStaysBesideTheCoinAndReadableUpToSevenDigits)
{
    struct Case
    {
        int coins;
        const char* text;
        const char* shot;
    };
    const Case cases[] = {{4685, "4,685", "coins-4.png"},
                          {46850, "46,850", "coins-5.png"},
                          {9999999, "9,999,999", "coins-7.png"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string file = Shot(c.shot);
        auto answers = test::PlayScript(*display, profile,
                                        {{{"op", "setpref"}, {"key", "coin"}, {"int", c.coins}},
                                         {{"op", "restart"}},
                                         {{"op", "wait"}, {"seconds", 1.0}, {"draw", false}},
                                         {{"op", "screenshot"}, {"file", file}},
                                         test::Query(ICON),
                                         test::Query(TEXT),
                                         test::Query(PANEL)},
                                        test::Answers::Accepted);
        ASSERT_GE(answers.size(), 7u);
        const nlohmann::json& text = answers[5];
        EXPECT_EQ(text["text"], c.text);
        ASSERT_TRUE(text.contains("inkScreenRect")) << "no letters were laid out: " << text.dump();
        const test::ScreenRect icon = test::RectOf(answers[4]);
        const test::ScreenRect ink = InkOf(text);
        const test::ScreenRect panel = test::RectOf(answers[6]);
        EXPECT_GE(ink.x, icon.x + icon.width) << "the number runs over the coin";
        EXPECT_LE(ink.x + ink.width, panel.x + panel.width) << "the number runs out of its panel";
        EXPECT_GE(text["shownFontSize"].get<float>(), GUIManager::CoinTextMinSize)
            << "the number shrank below reading size";
        // On a 450-pixel-wide window a digit stays taller than about 12 pixels.
        EXPECT_GT(ink.height, 12.0f);

        Image shot;
        std::string why;
        ASSERT_TRUE(swirl::testing::ReadStoredPng(file, shot, why)) << why;
        // The drawn frame agrees: bright cream letters in the number's box and a gold coin in the icon's.
        int letters = test::Count(shot, ink, [](Color p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.65f; });
        int gold = test::Count(shot, icon, [](Color p) { return p.r > 0.75f && p.g > 0.55f && p.b < 0.45f; });
        EXPECT_GT(letters, 40) << "no letters drawn where the number is laid out";
        EXPECT_GT(gold, 200) << "no coin drawn where the icon is";
    }
}

} // namespace
