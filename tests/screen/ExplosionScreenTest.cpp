#include "platform/render/Image.h"
#include "scenario/ScenarioGame.h"
#include "screen/ScreenGame.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

using namespace swirl;

namespace
{

using nlohmann::json;
using test::ReadScreenshot;

// Level 1 feeds a Size 1 hole more parts than it can hold: three wide strength-1 walls close together
// right after the start, so the hole meets its 115th part within a few seconds and bursts in front of the
// camera.
constexpr const char* BURSTING_COURSE = "bursting-course";

using test::Count;
using test::ScreenRect;

// The burst's magenta and violet sparks: strong blue and red with little green, which nothing on the
// pale course has.
bool BurstSpark(Color c)
{
    return c.r > 0.45f && c.b > 0.7f && c.g < 0.45f;
}
// The dark violet cloud around them.
bool BurstSmoke(Color c)
{
    return c.r + c.g + c.b < 1.0f && c.b > c.g + 0.08f && c.r > c.g;
}

int SwallowedParts(const json& state)
{
    return static_cast<int>(std::lround((state["subscale"].get<double>() - 1) / 0.005));
}

// The Size 1 hole eats into the walls until its 115th part bursts it: the frame just before shows the
// hole at work, the frames after show the burst - a flash of white and violet sparks over the hole and
// a dark violet cloud spreading around it - where the player is looking.
TEST(ExplosionScreen, TheSpentHoleBurstsInAFlashAPlayerCannotMiss)
{
    test::VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    swirl::testing::DataCopy course("swirl-bursting");
    course.UseCourse(1, BURSTING_COURSE);
    std::string profile = swirl::testing::MakeTempFolder("swirl-explosion-screen");
    std::filesystem::path shots = test::ShotsFolder();
    std::string beforeShot = (shots / "explosion-before.png").string();
    std::string burstShot = (shots / "explosion.png").string();
    {
        test::WindowedGame game(display, profile, course.Env());
        // Only the pictures looked at are drawn: every frame is built as a window's would be, and a
        // screenshot draws the last one.
        game.StepUndrawn(60);
        game.Do({{"op", "pointer"}, {"action", "down"}, {"x", 225}, {"y", 300}});
        game.StepUndrawn(2);
        game.Do({{"op", "pointer"}, {"action", "move"}, {"x", 225}, {"y", 420}});
        json state;
        // Close to the limit the hole is polled every frame, so the last frame before the burst is caught.
        for (int frame = 0; frame < 3600; ++frame)
        {
            state = game.State();
            if (state["canSuck"] == false && state["gameState"] == "InGame")
                break;
            bool close = SwallowedParts(state) >= 110;
            if (close)
                game.Screenshot(beforeShot);
            game.StepUndrawn(close ? 1 : 6);
        }
        ASSERT_EQ(state["canSuck"], false) << "the hole never burst: " << state.dump();
        EXPECT_EQ(SwallowedParts(state), 115);
        // A fifth of a second into the burst: the sparks are out, the cloud is growing.
        game.StepUndrawn(12);
        game.Screenshot(burstShot);
    }
    std::filesystem::remove_all(profile);

    Image before, burst;
    std::string why;
    ASSERT_TRUE(ReadScreenshot(beforeShot, before, why)) << why;
    ASSERT_TRUE(ReadScreenshot(burstShot, burst, why)) << why;
    ASSERT_EQ(burst.width, 450);
    ASSERT_EQ(burst.height, 800);
    // The hole sits in the lower middle of the view; the burst fills the middle of the screen around it.
    int sparksBefore = Count(before, ScreenRect{75, 200, 300, 350}, BurstSpark);
    int sparksAfter = Count(burst, ScreenRect{75, 200, 300, 350}, BurstSpark);
    int smokeBefore = Count(before, ScreenRect{75, 200, 300, 350}, BurstSmoke);
    int smokeAfter = Count(burst, ScreenRect{75, 200, 300, 350}, BurstSmoke);
    RecordProperty("sparksBefore", sparksBefore);
    RecordProperty("sparksAfter", sparksAfter);
    RecordProperty("smokeBefore", smokeBefore);
    RecordProperty("smokeAfter", smokeAfter);
    EXPECT_GT(sparksAfter, sparksBefore + 1500) << "the burst's sparks fill the middle of the screen";
    EXPECT_GT(smokeAfter, smokeBefore + 1500) << "its dark violet cloud spreads around the hole";
}

} // namespace
