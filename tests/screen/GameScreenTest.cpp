#include "platform/render/Image.h"
#include "screen/ScreenGame.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

// The game as a player sees it: the real binary in a 450 x 800 window on a private X server, driven
// by a script, its screenshots read back and checked where the interface puts things. Only the frames
// looked at are drawn: the script steps the others without drawing, and a screenshot draws the last.

using test::Count;
using test::Query;
using test::ReadScreenshot;
using test::RectOf;
using test::ScreenRect;

bool Orange(Color c)
{
    return c.r > 0.85f && c.g > 0.45f && c.g < 0.8f && c.b < 0.35f;
}
bool Gold(Color c)
{
    return c.r > 0.85f && c.g > 0.65f && c.b < 0.4f;
}
bool Whiteish(Color c)
{
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
bool Dark(Color c)
{
    return c.r + c.g + c.b < 0.6f;
}
bool Violet(Color c)
{
    return c.b > 0.6f && c.r > 0.3f && c.g < c.r - 0.15f && c.g < c.b - 0.3f;
}
// The player's peach skin (lit or shaded).
bool Skin(Color c)
{
    return c.r > 0.8f && c.g > 0.45f && c.g < 0.8f && c.b > 0.4f && c.b < 0.75f && c.r - c.b > 0.2f;
}
// Level 1's strength-1 walls and their parts, in the meadow's coral pink (lit or shaded).
bool WallPink(Color c)
{
    return c.r > 0.75f && c.g > 0.2f && c.g < 0.55f && c.b > 0.3f && c.b < 0.65f && c.r - c.g > 0.35f;
}

// Distinct colours in a picture, on a coarse grid: a blank or broken frame has a handful.
int DistinctColours(const Image& img)
{
    std::map<int, int> seen;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4)
        {
            Color c = img.At(x, y);
            ++seen[static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                   static_cast<int>(c.b * 15)];
        }
    return static_cast<int>(seen.size());
}

class GameScreenTest : public test::GameWindowTest
{
protected:
    // Runs the game in a window of `size` with the script; every answer line in order, each one accepted.
    std::vector<nlohmann::json> Play(const std::vector<nlohmann::json>& script,
                                     const std::string& size = "450x800")
    {
        return test::PlayScript(*display, profile, script, test::Answers::Accepted, size);
    }
};

constexpr const char* BOX1 = "Canvas/SafeArea/LevelsSection/LevelBox1";
constexpr const char* FINGER = "Canvas/SafeArea/ControllerSection/Finger";
constexpr const char* COINS = "Canvas/SafeArea/CollectibleSection";
constexpr const char* LEVEL = "Canvas/SafeArea/CurrentLevelProgress";
constexpr const char* ENERGY = "Canvas/SafeArea/EnergyBar";

// The main menu: the levels path with the current box lit and numbered, the tutorial finger over the
// course, the coin counter; then a press and a drag up run the character into level 1's first wall,
// whose parts swirl into the hole while the energy bar, coins and level number show.
TEST_F(GameScreenTest, MenuAndPlayShowWhatAPlayerExpects)
{
    std::string menuShot = Shot("game-menu.png"), playShot = Shot("game-swirl.png");
    std::vector<nlohmann::json> answers = Play({
        {{"op", "step"}, {"frames", 60}, {"draw", false}},
        {{"op", "screenshot"}, {"file", menuShot}},
        Query(BOX1),
        Query(FINGER),
        Query(COINS),
        {{"op", "pointer"}, {"action", "down"}, {"x", 225}, {"y", 250}},
        {{"op", "step"}, {"frames", 2}, {"draw", false}},
        {{"op", "pointer"}, {"action", "move"}, {"x", 225}, {"y", 400}},
        {{"op", "step"}, {"frames", 350}, {"draw", false}},
        {{"op", "screenshot"}, {"file", playShot}},
        {{"op", "state"}},
        Query(COINS),
        Query(LEVEL),
        Query(ENERGY),
        Query("Canvas/SafeArea/CurrentLevelProgress/CurrentLevelBox/Label"),
    });
    ASSERT_EQ(answers.size(), 16u);

    Image menu;
    std::string why;
    ASSERT_TRUE(ReadScreenshot(menuShot, menu, why)) << why;
    ASSERT_EQ(menu.width, 450);
    ASSERT_EQ(menu.height, 800);
    EXPECT_GT(DistinctColours(menu), 40) << "a full picture, not a blank or flat frame";
    ScreenRect box = RectOf(answers[2]);
    float boxArea = box.width * box.height;
    EXPECT_GT(Count(menu, box, Orange), boxArea * 0.3f) << "the current level's box is lit orange";
    EXPECT_GT(Count(menu, box, Whiteish), 10) << "and carries its number";
    ScreenRect finger = RectOf(answers[3]);
    EXPECT_GT(
        Count(menu, finger, [](Color c) { return c.r > 0.9f && c.g > 0.75f && c.b > 0.6f && c.b < 0.9f; }),
        finger.width * finger.height * 0.1f)
        << "the tutorial finger's skin";
    EXPECT_GT(Count(menu, finger, [](Color c) { return c.r + c.g + c.b < 1.6f && c.r > c.b; }), 20)
        << "and its brown outline";
    EXPECT_GT(Count(menu, RectOf(answers[4]), Gold), 200) << "the coin counter's coin";
    // The character stands low in the middle of the view, with its hole ahead of it and the course beyond.
    ScreenRect middle{150, 140, 150, 160};
    EXPECT_GT(Count(menu, middle, Skin), 600) << "the character";

    const nlohmann::json& state = answers[10];
    EXPECT_EQ(state["gameState"], "InGame");
    EXPECT_GT(state["activeSwirlingParts"].get<int>(), 0) << "parts are swirling in when the shot is taken";
    Image play;
    ASSERT_TRUE(ReadScreenshot(playShot, play, why)) << why;
    EXPECT_GT(DistinctColours(play), 40);
    EXPECT_GT(Count(play, RectOf(answers[11]), Gold), 200) << "the coin counter";
    ScreenRect level = RectOf(answers[12]);
    EXPECT_GT(Count(play, level, Orange), 300) << "the level number's badge";
    EXPECT_GT(Count(play, level, Whiteish), 30) << "its number and the progress track";
    EXPECT_EQ(answers[14]["texts"][0], "1");
    ScreenRect energy = RectOf(answers[13]);
    EXPECT_GT(
        Count(play, energy, [](Color c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.8f && c.b < 0.6f; }),
        500)
        << "the energy bar's fill";
    EXPECT_GT(Count(play, energy, Gold), 300) << "its face";
    EXPECT_LT(energy.x + energy.width, 60) << "the energy gauge keeps to the left edge, off the course";
    EXPECT_GT(energy.y, 250) << "below the level number";
    EXPECT_GT(Count(play, {60, 200, 330, 400}, WallPink), 800) << "the broken wall and its parts";
    // After 350 frames of swallowing the hole has grown and the camera has backed off along its slope,
    // so the character stands lower in the view than on the menu, the rivals crowding round it.
    EXPECT_GT(Count(play, {100, 100, 250, 250}, Skin), 150) << "the character";
    EXPECT_GT(Count(play, {130, 240, 190, 140}, Violet), 60) << "the hole's violet rim, above the character";
    EXPECT_GT(Count(play, {130, 240, 190, 140}, Dark), 300) << "the hole's dark core";
}

// A window larger than the phone resolution the game asks for: the 3D view is drawn at 720 pixels wide
// and stretched over the window, the canvas at the window's own size, and presses land where the player
// sees the buttons.
TEST_F(GameScreenTest, ABigWindowDrawsTheViewAtThePhoneResolutionAndPressesStillLand)
{
    display = std::make_unique<test::VirtualDisplay>("900x1600x24");
    if (!display->Available())
        GTEST_FAIL() << "no virtual display: " << display->Why();
    std::string menuShot = Shot("game-menu-900.png"), settingsShot = Shot("game-settings-900.png");
    const char* GEAR = "Canvas/SafeArea/SettingsButton";
    std::vector<nlohmann::json> answers = Play(
        {
            {{"op", "step"}, {"frames", 60}, {"draw", false}},
            {{"op", "screenshot"}, {"file", menuShot}},
            Query(GEAR),
            Query(COINS),
            {{"op", "stats"}},
        },
        "900x1600");
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[4]["view"], nlohmann::json::array({720, 1280})) << "the 3D view at the phone's width";
    Image menu;
    std::string why;
    ASSERT_TRUE(ReadScreenshot(menuShot, menu, why)) << why;
    ASSERT_EQ(menu.width, 900);
    ASSERT_EQ(menu.height, 1600);
    EXPECT_GT(DistinctColours(menu), 40);
    // The character stands low in the middle of the view whatever the view's resolution.
    EXPECT_GT(Count(menu, {300, 280, 300, 320}, Skin), 4 * 600) << "the character fills the window's middle";
    EXPECT_GT(Count(menu, RectOf(answers[3]), Gold), 4 * 200) << "the coin counter at window size";
    ScreenRect gear = RectOf(answers[2]);
    EXPECT_GT(gear.width, 90.0f) << "the interface scales with the window";

    // A press at the centre of the gear, in window pixels, opens the settings.
    float x = gear.x + gear.width / 2, y = gear.y + gear.height / 2;
    answers = Play(
        {
            {{"op", "step"}, {"frames", 60}, {"draw", false}},
            {{"op", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}},
            {{"op", "step"}, {"frames", 1}, {"draw", false}},
            {{"op", "pointer"}, {"action", "up"}, {"x", x}, {"y", y}},
            {{"op", "step"}, {"frames", 30}, {"draw", false}},
            Query("Canvas/SettingsUI"),
            {{"op", "screenshot"}, {"file", settingsShot}},
            {{"op", "stats"}},
        },
        "900x1600");
    ASSERT_EQ(answers.size(), 9u);
    EXPECT_TRUE(answers[5].value("exists", false)) << "the press on the gear opened the settings";
    EXPECT_EQ(answers[7]["view"], nlohmann::json::array({720, 1280}));
    Image settings;
    ASSERT_TRUE(ReadScreenshot(settingsShot, settings, why)) << why;
    EXPECT_GT(Count(settings, {300, 700, 300, 200},
                    [](Color c) { return c.r > 0.9f && c.g > 0.88f && c.b > 0.75f; }),
              20000)
        << "the settings panel's cream in the window's middle";
}

} // namespace
