#include "platform/render/Image.h"
#include "scenario/ScenarioGame.h"
#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/StoredPng.h"
#include "support/Subprocess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using namespace swirl;
using nlohmann::json;

namespace
{

// The result screens as a player sees them: the real game in a 450 x 800 window on a private X server,
// played to a win or a loss line by line, its screenshots read back and checked where the screen puts
// its parts. Every frame of a window is drawn in software, so the runs are on short courses of their
// own: a straight stretch to the finish line for a win, spikes across the lane for a loss.

constexpr const char* SCREEN = "Canvas/EndLevelUI/UIContainer/";
constexpr float THUMB_X = 225, THUMB_Y = 300;

using test::Count;
using test::ScreenRect;

// The zone the arrow is in is dimmed over the dark backdrop, so the colours are told apart by their
// channels' balance rather than their brightness.
bool Red(Color c)
{
    return c.r > 0.55f && c.r > c.g + 0.3f && c.r > c.b + 0.3f;
}
bool Yellow(Color c)
{
    return c.r > 0.6f && c.g > 0.45f && c.r - c.b > 0.35f && c.g - c.b > 0.25f;
}
bool Green(Color c)
{
    return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}
bool Cream(Color c)
{
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f;
}
bool Ink(Color c)
{
    return c.r + c.g + c.b < 0.9f && c.b >= c.g;
}
bool Lilac(Color c)
{
    return c.b > 0.75f && c.r > 0.45f && c.g < c.b - 0.2f;
}

class EndLevelScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<test::VirtualDisplay>("450x800x24");
        if (!display->Available())
            GTEST_FAIL() << "no virtual display: " << display->Why();
        profile = swirl::testing::MakeTempFolder("swirl-end-screen");
        shots = test::ShotsFolder();
    }
    void TearDown() override
    {
        if (game)
        {
            swirl::testing::ProcessResult end = game->Quit();
            EXPECT_EQ(end.exitCode, 0) << end.err;
        }
        if (!profile.empty())
            std::filesystem::remove_all(profile);
    }

    json Do(const json& command) { return game->Do(command); }
    void Pointer(const char* action, float x, float y)
    {
        Do({{"op", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }

    // Launches the game on the short course that ends on the given result screen, plays it holding up
    // (shifted `dx` pixels sideways) until that screen opens, then lets its content build. The frames are
    // built but not drawn: a screenshot draws the last one, which is all these tests look at.
    void PlayTo(const char* screen, float dx)
    {
        course.UseCourse(1, std::string(screen) == "Success" ? "short-run" : "spikes-ahead");
        game = std::make_unique<test::WindowedGame>(*display, profile, course.Env());
        game->StepUndrawn(60);
        Do({{"op", "tap"}, {"path", "Canvas"}});
        Pointer("down", THUMB_X, THUMB_Y);
        game->StepUndrawn(2);
        Pointer("move", THUMB_X + dx, THUMB_Y + 200);
        bool shown = false;
        for (int poll = 0; poll < 200 && !shown; ++poll)
        {
            shown = Do({{"op", "state"}})["activeScreen"] == screen;
            if (!shown)
                Do({{"op", "wait"}, {"seconds", 0.25}, {"draw", false}});
        }
        ASSERT_TRUE(shown) << "no " << screen << " screen";
        Pointer("up", THUMB_X + dx, THUMB_Y + 200);
        Do({{"op", "wait"}, {"seconds", 1.7}, {"draw", false}});
    }

    Image Screenshot(const std::string& name)
    {
        std::string file = (shots / name).string();
        Do({{"op", "screenshot"}, {"file", file}});
        Image image;
        std::string why;
        EXPECT_TRUE(swirl::testing::ReadStoredPng(file, image, why)) << why;
        return image;
    }
    ScreenRect RectOf(const std::string& path)
    {
        json answer = Do({{"op", "query"}, {"path", SCREEN + path}});
        const json& r = answer.at("screenRect");
        if (!r.is_array())
            throw std::runtime_error(path + " has no screen rectangle: " + answer.dump());
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }

    std::unique_ptr<test::VirtualDisplay> display;
    std::string profile;
    std::filesystem::path shots;
    swirl::testing::DataCopy course{"swirl-end-screen-data"};
    std::unique_ptr<test::WindowedGame> game;
};

// The success screen: the title over the dimmed level, the arc's red, yellow and green zones with the
// arrow swinging below them, the green collect button and the plain one.
TEST_F(EndLevelScreenTest, TheSuccessScreenShowsTheZonesTheArrowAndBothChoices)
{
    PlayTo("Success", 0);
    Image shot = Screenshot("end-success.png");
    ASSERT_EQ(shot.width, 450);
    ScreenRect arc = RectOf("MultiplierSlider/ZoneGreen");
    float arcArea = arc.width * arc.height;
    EXPECT_GT(Count(shot, arc, Red), arcArea * 0.03f) << "the red ends of the arc";
    EXPECT_GT(Count(shot, arc, Yellow), arcArea * 0.03f) << "its yellow zones";
    EXPECT_GT(Count(shot, arc, Green), arcArea * 0.01f) << "its green middle";
    ScreenRect arrow = RectOf("MultiplierSlider/Arrow");
    EXPECT_GT(Count(shot, arrow, Cream), 40) << "the arrow's face";
    EXPECT_GT(Count(shot, arrow, Ink), 20) << "and its outline";
    ScreenRect title = RectOf("Title");
    EXPECT_GT(Count(shot, title, Cream), 300) << "the title's letters";
    EXPECT_GT(Count(shot, title, Ink), 300) << "and their outline";
    EXPECT_GT(Count(shot, RectOf("Footer/RewardedButton"), Green), 2000) << "the collect button";
    EXPECT_GT(Count(shot, RectOf("Footer/ContinueSlot/ContinueButton"), Lilac), 1000) << "the plain collect";
}

// The failure screen: its title, the green retry with its emptying bar and the plain retry below it.
TEST_F(EndLevelScreenTest, TheFailureScreenShowsTheTitleAndBothRetries)
{
    PlayTo("Fail", 9);
    Image shot = Screenshot("end-fail.png");
    ASSERT_EQ(shot.width, 450);
    ScreenRect title = RectOf("Title");
    EXPECT_GT(Count(shot, title, Cream), 300) << "the title's letters";
    ScreenRect rewarded = RectOf("Footer/RewardedButton");
    EXPECT_GT(Count(shot, rewarded, Green), 2000) << "the retry button";
    EXPECT_GT(Count(shot, RectOf("Footer/RewardedButton/LoseRewardedButtonParent/DecaySlider"), Cream), 50)
        << "its decay bar";
    EXPECT_GT(Count(shot, RectOf("Footer/RetryButton"), Lilac), 1000) << "the plain retry";
    EXPECT_EQ(Count(shot, RectOf("MultiplierSlider/ZoneGreen"), Red), 0) << "no multiplier on a failure";
}

} // namespace
