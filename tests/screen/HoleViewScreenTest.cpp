// The chase camera shows the hole: in a real window, while the player runs, the middle of the hole's
// mouth is on screen and drawn dark, not hidden behind the character, its name tag or its health bar.
#include "platform/render/Image.h"
#include "scenario/ScenarioGame.h"
#include "screen/ScreenGame.h"
#include "screen/ScreenshotReader.h"
#include "support/Subprocess.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace swirl;

namespace
{

using nlohmann::json;

// A copy of the game's data without rivals: they run beside the player and may pass in front of the
// hole now and then, which says nothing about the camera.
class CourseWithoutRivals : public swirl::testing::DataCopy
{
public:
    CourseWithoutRivals() : DataCopy("swirl-hole-view")
    {
        std::string path = LevelsFolder() + "../settings/GameSettings.json";
        json settings = json::parse(std::ifstream(path));
        settings["UsingEnemies"] = false;
        std::ofstream(path) << settings.dump(2);
    }
};

// The hole's core is near black (0.02, 0, 0.05) under dark motes; the pale course, the character's skin,
// the white name and the green bar all sum well above this. Measured: the patch over the mouth's middle
// sums 0.02 to 0.2 per pixel.
bool Dark(Color c)
{
    return c.r + c.g + c.b < 0.45f;
}

// The share of dark pixels in a square of 2 x HALF + 1 pixels around a point given from the bottom-left.
float DarkShareAround(const Image& img, float x, float y)
{
    constexpr int HALF = 10;
    int dark = 0, all = 0;
    int cx = static_cast<int>(std::lround(x));
    int cy = img.height - 1 - static_cast<int>(std::lround(y));
    for (int py = cy - HALF; py <= cy + HALF; ++py)
        for (int px = cx - HALF; px <= cx + HALF; ++px)
        {
            if (px < 0 || py < 0 || px >= img.width || py >= img.height)
                continue;
            ++all;
            dark += Dark(img.At(px, py));
        }
    return all > 0 ? static_cast<float>(dark) / static_cast<float>(all) : 0.0f;
}

class HoleViewScreenTest : public test::GameWindowTest, public ::testing::WithParamInterface<int>
{
};

// At Size 1 (the smallest hole) and Size 5 (the largest), in several frames of the run up to the first
// wall, the projected centre of the hole sits in the middle band of the screen and a patch
// around it is dark: the character, its tag and its bar are all below it.
TEST_P(HoleViewScreenTest, TheHolesDarkMouthIsInSightWhileRunning)
{
    const int size = GetParam();
    CourseWithoutRivals course;
    test::WindowedGame game(*display, profile, course.Env());
    if (size > 1)
    {
        game.Do({{"op", "setpref"}, {"key", "upgrade_status"}, {"string", std::to_string(size) + ",1,1"}});
        game.Do({{"op", "restart"}});
    }
    json start = game.StartRun();
    ASSERT_EQ(start["gameState"], "InGame");
    ASSERT_EQ(start["upgradeLevels"]["Size"], size);
    game.Do({{"op", "pointer"}, {"action", "down"}, {"x", 225}, {"y", 300}});
    game.StepUndrawn(2);
    game.Do({{"op", "pointer"}, {"action", "move"}, {"x", 225}, {"y", 450}});
    for (int shot = 0; shot < 4; ++shot)
    {
        game.StepUndrawn(shot == 0 ? 6 : 15);
        std::string file =
            Shot("hole-view-size" + std::to_string(size) + "-" + std::to_string(shot) + ".png");
        game.Screenshot(file);
        json mouth = game.Do({{"op", "project"}, {"path", "Level1/Player/Hole"}});
        float x = mouth["screenPoint"][0].get<float>();
        float y = mouth["screenPoint"][1].get<float>();
        Image img;
        std::string why;
        ASSERT_TRUE(test::ReadScreenshot(file, img, why)) << why;
        SCOPED_TRACE("size " + std::to_string(size) + ", shot " + std::to_string(shot));
        EXPECT_NEAR(x, 225, 10) << "the hole runs down the middle of the screen";
        EXPECT_GT(y, 160) << "above the bottom cards";
        EXPECT_LT(y, 500) << "below the top bar, with the course ahead in sight";
        EXPECT_GT(DarkShareAround(img, x, y), 0.85f) << "the middle of the hole is covered";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HoleViewScreenTest, ::testing::Values(1, 5),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Size" + std::to_string(info.param); });

} // namespace
