// Rivals as a player sees them in the real window: named tags with flags over the bots' heads, the
// leaderboard with its crowned leader, and an arrow at the screen's edge for a rival out of view.
#include "platform/render/Image.h"
#include "scenario/ScenarioGame.h"
#include "screen/ScreenGame.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

using namespace swirl;

namespace
{
using nlohmann::json;
using test::Count;
using test::RectOf;
using test::ScreenRect;

Color ColourOf(const json& rgba)
{
    return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), 1};
}
bool Near(Color a, Color b, float tolerance)
{
    return test::Distance(a, b) < tolerance;
}
// A body in its toon colour: lit, or in the shaded tone (15 % toward black).
bool Wears(Color c, Color skin)
{
    Color dim{skin.r * 0.85f, skin.g * 0.85f, skin.b * 0.85f, 1};
    return Near(c, skin, 0.1f) || Near(c, dim, 0.1f);
}
bool Light(Color c)
{
    return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
}
bool Ink(Color c)
{
    return c.r + c.g + c.b < 1.0f;
}
bool Saturated(Color c)
{
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.4f;
}
// The health bar's pure red, which shares the space over the head with the tag.
bool BarRed(Color c)
{
    return c.r > 0.9f && c.g < 0.12f && c.b < 0.12f;
}
bool Flagish(Color c)
{
    return Saturated(c) && !BarRed(c);
}
bool Gold(Color c)
{
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f;
}

// Level 1 with a floor wide enough for a fourth rival to wait far out to the right, out of view.
class SideRivalCourse : public swirl::testing::DataCopy
{
public:
    SideRivalCourse() : DataCopy("swirl-rivals-screen")
    {
        WriteLevel(1, R"({
  "name": "Side Rival",
  "floors": [{"z": -4, "length": 60, "width": 44}],
  "bots": [{"kind": "GiantEnemy", "position": [19, 0, 1]}],
  "finish": {"z": 50}
})");
    }
};

class RivalsScreenTest : public test::GameWindowTest
{
protected:
    static Image Read(const std::string& file)
    {
        Image img;
        std::string why;
        EXPECT_TRUE(test::ReadScreenshot(file, img, why)) << why;
        return img;
    }
};

TEST_F(RivalsScreenTest, TagsWithFlagsOverHeadsACrownedLeaderboardAndAnArrowToTheRivalOutOfView)
{
    SideRivalCourse course;
    test::WindowedGame game(*display, profile, course.Env());
    const std::string menuShot = Shot("rivals-menu.png");
    const std::string runShot = Shot("rivals-run.png");
    game.StepUndrawn(60);
    game.Screenshot(menuShot);
    json menu = game.State();
    ASSERT_EQ(menu["bots"].size(), 4u);
    Image before = Read(menuShot);
    ASSERT_EQ(before.width, 450);

    // The three rivals standing ahead on the course, each in its own colour with its tag above it:
    // white letters and a flag's bright colours, just over the top of the body.
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(menu["bots"][i]["name"].get<std::string>());
        Color skin = ColourOf(menu["bots"][i]["skinColor"]);
        // The course below the levels path, right of the energy gauge and left of the shop button.
        std::vector<std::pair<int, int>> pixels;
        for (int y = 225; y < 600; ++y)
            for (int x = 60; x < 330; ++x)
                if (Wears(before.At(x, y), skin))
                    pixels.emplace_back(x, y);
        ASSERT_GT(pixels.size(), 150u) << "the rival's body is not in view";
        std::vector<int> xs;
        for (const auto& p : pixels)
            xs.push_back(p.first);
        std::nth_element(xs.begin(), xs.begin() + static_cast<long>(xs.size() / 2), xs.end());
        int cx = xs[xs.size() / 2], top = before.height;
        for (const auto& [x, y] : pixels)
            if (std::abs(x - cx) < 25)
                top = std::min(top, y);
        // Rows from the top: the band over the head, in window coordinates from the bottom-left.
        ScreenRect band{static_cast<float>(cx - 70), static_cast<float>(before.height - top + 2), 140, 40};
        EXPECT_GT(Count(before, band, Light), 12) << "no name over the head";
        EXPECT_GT(Count(before, band, Ink), 12) << "nor its dark outline";
        EXPECT_GT(Count(before, band, Flagish), 12) << "no flag over the head";
    }

    game.Do(test::Tap("Canvas"));
    game.StepUndrawn(45);
    game.Screenshot(runShot);
    json run = game.State();
    json crown = game.Do(test::Query("Canvas/Leaderboard/Area/Plates/NamePlate/Plate/Crown"));
    json leaderBg = game.Do(test::Query("Canvas/Leaderboard/Area/Plates/NamePlate/Plate/MainBg"));
    json flag = game.Do(test::Query("Canvas/Leaderboard/Area/PlateFlags/FlagLayer/Flag"));
    Image after = Read(runShot);

    // The board: five plates, the leader's crowned in gold, in its colour, with a flag.
    ASSERT_EQ(run["leaderboard"].size(), 5u);
    EXPECT_EQ(run["leaderboard"][0]["crown"], true);
    EXPECT_GT(Count(after, RectOf(crown), Gold), 60) << "no crown on the leader's plate";
    ScreenRect bg = RectOf(leaderBg);
    Color plateColour = ColourOf(leaderBg["color"]);
    EXPECT_GT(Count(after, bg, [&](Color c) { return Near(c, plateColour, 0.12f); }),
              bg.width * bg.height * 0.3f)
        << "the leader's plate is not in its colour";
    ScreenRect flagRect = RectOf(flag);
    EXPECT_GT(Count(after, flagRect, Saturated), flagRect.width * flagRect.height * 0.2f) << "no flag on it";
    // The plates stay on screen, right of the middle and under the level progress.
    EXPECT_LE(bg.x + bg.width, 450.5f);
    EXPECT_LT(bg.y + bg.height, 800 - 100);

    // The rival far to the right: an arrow in its colour at the right edge.
    Color side = ColourOf(menu["bots"][3]["skinColor"]);
    const json* arrow = nullptr;
    for (const json& a : run["arrows"])
        if (a["angle"].get<double>() < 45 || a["angle"].get<double>() > 315)
            arrow = &a;
    ASSERT_NE(arrow, nullptr) << run["arrows"].dump();
    float ax = (*arrow)["position"][0].get<float>(), ay = (*arrow)["position"][1].get<float>();
    EXPECT_GT(ax, 450 - 60);
    ScreenRect badge{ax - 24, ay - 24, 48, 48};
    EXPECT_GT(Count(after, badge, [&](Color c) { return Near(c, side, 0.12f); }), 300)
        << "the arrow does not wear the rival's colour";
    EXPECT_GT(Count(after, ScreenRect{ax - 12, ay - 9, 24, 18}, Ink), 20) << "nor show its score";
}

} // namespace
