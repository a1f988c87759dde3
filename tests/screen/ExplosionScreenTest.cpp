#include "platform/render/Image.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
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

// A copy of the game's data whose level 1 feeds a Size 1 hole more parts than it can hold: three wide
// strength-1 walls close together right after the start, so the hole meets its 115th part within a
// few seconds and bursts in front of the camera.
class BurstingCourse
{
public:
    BurstingCourse() : folder(swirl::testing::MakeTempFolder("swirl-bursting"))
    {
        std::filesystem::copy(std::string(SWIRL_SOURCE_DIR) + "/data", folder + "/data",
                              std::filesystem::copy_options::recursive);
        std::ofstream(folder + "/data/levels/level1.json") << R"({
  "name": "Bursting Course",
  "floors": [{"z": -4, "length": 80}],
  "walls": [
    {"position": [0, 0, 6], "size": [3.4, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 9], "size": [3.4, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 12], "size": [3.4, 2.0, 0.5], "strength": 1, "fragments": 60}
  ],
  "finish": {"z": 70}
})";
    }
    ~BurstingCourse()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string DataDir() const { return folder + "/data"; }

private:
    std::string folder;
};

// The real binary in a window on the private display, driven one command at a time so the script can
// wait for the hole to burst.
class WindowedGame
{
public:
    WindowedGame(const std::string& display, const std::string& profile, const std::string& data)
        : child({SWIRL_BINARY, "--script", "-", "--profile", profile, "--seed", "7", "--size", "450x800"},
                {{"DISPLAY", display}, {"SWIRL_DATA_DIR", data}})
    {
    }
    ~WindowedGame()
    {
        child.Write("{\"op\":\"quit\"}\n");
        child.Finish(std::chrono::seconds(20));
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    json Do(const json& command)
    {
        std::string line = command.dump();
        if (!child.Write(line + "\n"))
            throw std::runtime_error("the game is gone before " + line);
        auto answer = child.ReadLine(std::chrono::seconds(60));
        if (!answer)
            throw std::runtime_error("no answer to " + line);
        json parsed = json::parse(*answer);
        if (!parsed.value("ok", false))
            throw std::runtime_error("refused: " + line + " -> " + *answer);
        return parsed;
    }
    json Step(int frames) { return Do({{"op", "step"}, {"frames", frames}}); }
    json State() { return Do({{"op", "state"}}); }
    void Screenshot(const std::string& file) { Do({{"op", "screenshot"}, {"file", file}}); }

private:
    swirl::testing::ChildProcess child;
};

// Counts the pixels of a window rectangle (from the bottom-left) that pass a test.
int Count(const Image& img, int x0, int y0, int width, int height, const std::function<bool(Color)>& pass)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + height); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + width); ++x)
            n += pass(img.At(x, img.height - 1 - y));
    return n;
}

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
        GTEST_SKIP() << display.Why();
    BurstingCourse course;
    std::string profile = swirl::testing::MakeTempFolder("swirl-explosion-screen");
    std::filesystem::path shots = std::filesystem::current_path() / "screen-shots";
    std::filesystem::create_directories(shots);
    std::string beforeShot = (shots / "explosion-before.png").string();
    std::string burstShot = (shots / "explosion.png").string();
    {
        WindowedGame game(display.Display(), profile, course.DataDir());
        game.Step(60);
        game.Do({{"op", "pointer"}, {"action", "down"}, {"x", 225}, {"y", 300}});
        game.Step(2);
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
            game.Step(close ? 1 : 6);
        }
        ASSERT_EQ(state["canSuck"], false) << "the hole never burst: " << state.dump();
        EXPECT_EQ(SwallowedParts(state), 115);
        // A fifth of a second into the burst: the sparks are out, the cloud is growing.
        game.Step(12);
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
    int sparksBefore = Count(before, 75, 200, 300, 350, BurstSpark);
    int sparksAfter = Count(burst, 75, 200, 300, 350, BurstSpark);
    int smokeBefore = Count(before, 75, 200, 300, 350, BurstSmoke);
    int smokeAfter = Count(burst, 75, 200, 300, 350, BurstSmoke);
    RecordProperty("sparksBefore", sparksBefore);
    RecordProperty("sparksAfter", sparksAfter);
    RecordProperty("smokeBefore", smokeBefore);
    RecordProperty("smokeAfter", smokeAfter);
    EXPECT_GT(sparksAfter, sparksBefore + 1500) << "the burst's sparks fill the middle of the screen";
    EXPECT_GT(smokeAfter, smokeBefore + 1500) << "its dark violet cloud spreads around the hole";
}

} // namespace
