#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/StoredPng.h"
#include "support/Subprocess.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

// The upgrades panel as a player sees it on the main menu: the real binary in a 450 x 800 window on a
// private X server, with and without the coins for the first level of each upgrade.

using test::Count;
using test::RectOf;
using test::ScreenRect;

bool Green(Color c)
{
    return c.g > 0.65f && c.r < 0.5f && c.b < 0.5f;
}
bool Grey(Color c)
{
    return c.r > 0.7f && c.r < 0.9f && std::abs(c.r - c.g) < 0.05f && c.b >= c.g && c.b - c.r < 0.08f;
}
bool Violet(Color c)
{
    return c.b > 0.8f && c.r > 0.45f && c.r < 0.65f && c.g < 0.45f;
}
bool Gold(Color c)
{
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.4f;
}
bool FingerSkin(Color c)
{
    return c.r > 0.9f && c.g > 0.75f && c.b > 0.6f && c.b < 0.9f;
}
bool Cream(Color c)
{
    return c.r > 0.95f && c.g > 0.95f && c.b > 0.88f;
}

constexpr const char* CARDS[] = {"Size", "Income", "Speed"};

class UpgradesScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<test::VirtualDisplay>("450x800x24");
        if (!display->Available())
            GTEST_FAIL() << "no virtual display: " << display->Why();
        shots = test::ShotsFolder();
    }

    // Runs the game on a fresh profile holding `coins`; every answer line in order.
    std::vector<nlohmann::json> Play(int coins, const std::vector<nlohmann::json>& script)
    {
        std::string profile = swirl::testing::MakeTempFolder("swirl-upgrades-screen");
        std::vector<nlohmann::json> lines = {
            nlohmann::json{{"op", "setpref"}, {"key", "coin"}, {"int", coins}},
            nlohmann::json{{"op", "restart"}}};
        lines.insert(lines.end(), script.begin(), script.end());
        auto answers = test::PlayScript(*display, profile, lines, test::Answers::Accepted);
        std::filesystem::remove_all(profile);
        return answers;
    }

    std::unique_ptr<test::VirtualDisplay> display;
    std::filesystem::path shots;
};

struct CoinCase
{
    int coins;
    bool affordable;
    const char* shot;
};

// Three cards along the bottom, clear of the levels path and the tutorial finger, each with its icon,
// title and a price button that is green when the player can pay and grey when not.
TEST_F(UpgradesScreenTest, TheMenuShowsThreeCardsWhosePriceButtonsReadTheCoins)
{
    const CoinCase cases[] = {{0, false, "upgrades-poor.png"}, {5000, true, "upgrades-rich.png"}};
    for (const CoinCase& c : cases)
    {
        SCOPED_TRACE(c.shot);
        std::string file = (shots / c.shot).string();
        std::vector<nlohmann::json> script = {
            {{"op", "wait"}, {"seconds", 1.0}, {"draw", false}},
            {{"op", "screenshot"}, {"file", file}},
            {{"op", "query"}, {"path", "Canvas/SafeArea/LevelsSection"}},
            {{"op", "query"}, {"path", "Canvas/SafeArea/ControllerSection/Finger"}}};
        for (const char* card : CARDS)
        {
            script.push_back({{"op", "query"}, {"path", Str("Canvas/Upgrades/", card, "/Card")}});
            script.push_back({{"op", "query"}, {"path", Str("Canvas/Upgrades/", card, "/Card/Price")}});
            script.push_back({{"op", "query"}, {"path", Str("Canvas/Upgrades/", card, "/Card/Icon")}});
        }
        std::vector<nlohmann::json> answers = Play(c.coins, script);
        // setpref, restart, wait, screenshot, two sections, three queries per card.
        ASSERT_EQ(answers.size(), 6u + 9u + 1u);
        Image shot;
        std::string why;
        ASSERT_TRUE(swirl::testing::ReadStoredPng(file, shot, why)) << why;
        ScreenRect levels = RectOf(answers[4]), finger = RectOf(answers[5]);
        EXPECT_GT(Count(shot, finger, FingerSkin), finger.width * finger.height * 0.1f)
            << "the tutorial finger stays in sight";
        float lastX = -1;
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(CARDS[i]);
            ScreenRect card = RectOf(answers[static_cast<std::size_t>(6 + 3 * i)]);
            ScreenRect price = RectOf(answers[static_cast<std::size_t>(7 + 3 * i)]);
            ScreenRect icon = RectOf(answers[static_cast<std::size_t>(8 + 3 * i)]);
            EXPECT_GT(card.x, lastX) << "the cards stand in a row, left to right";
            lastX = card.x + card.width;
            EXPECT_GE(card.x, 0);
            EXPECT_LE(card.x + card.width, 450);
            EXPECT_LT(card.y + card.height, 160) << "along the bottom of the screen";
            EXPECT_FALSE(card.Overlaps(levels));
            // The finger's rectangle has a transparent margin below the wrist; the card may reach into
            // that, never into the hand.
            EXPECT_LT(card.y + card.height, finger.y + finger.height * 0.25f) << "below the tutorial finger";
            EXPECT_GT(Count(shot, card, Cream), card.width * card.height * 0.2f) << "the card's cream face";
            float priceArea = price.width * price.height;
            int green = Count(shot, price, Green), grey = Count(shot, price, Grey);
            if (c.affordable)
                EXPECT_GT(green, priceArea * 0.3f) << "an affordable price button is green";
            else
                EXPECT_GT(grey, priceArea * 0.3f) << "an unaffordable one is grey";
            EXPECT_LT(c.affordable ? grey : green, priceArea * 0.05f);
            EXPECT_GT(Count(shot, price, Gold), 30) << "the coin on the price button";
            std::function<bool(Color)> iconColour = i == 0 ? Violet : Gold;
            EXPECT_GT(Count(shot, icon, iconColour), icon.width * icon.height * 0.08f) << "the icon";
        }
    }
}

} // namespace
