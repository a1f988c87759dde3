#include "content/data/ThemeData.h"
#include "content/templates/LevelBuilder.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/resources/ResourceStore.h"
#include "scenario/ScenarioGame.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenGame.h"
#include "screen/ScreenshotReader.h"
#include "screen/VirtualDisplay.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

using nlohmann::json;
using test::Distance;

// One course for every theme, so only the theme differs between the pictures: a wide floor, a wall of
// each strength across it (none coloured by the file, so each wears its theme's colour for its
// strength), a slider, a spinner and a spike bed, then a long run to the finish.
std::string ThemeCourse(const std::string& theme)
{
    return R"({"theme": ")" + theme + R"(", "name": "Theme Course",
  "floors": [{"z": -4, "length": 70, "width": 11}],
  "walls": [{"position": [-4, 0, 9], "size": [1.8, 2, 0.5], "strength": 1},
            {"position": [-2, 0, 9], "size": [1.8, 2, 0.5], "strength": 2},
            {"position": [0, 0, 12], "size": [1.8, 2, 0.5], "strength": 3},
            {"position": [2, 0, 9], "size": [1.8, 2, 0.5], "strength": 4},
            {"position": [4, 0, 9], "size": [1.8, 2, 0.5], "strength": 5}],
  "traps": [{"kind": "Slider", "position": [-3, 0, 17], "size": [1.6, 0.9, 1.2], "travel": [4, 0, 0], "duration": 2},
            {"kind": "Spinner", "position": [2.5, 0, 22], "size": [4.4, 0.4, 0.4], "eulerAngles": [0, 70, 0]},
            {"kind": "Spikes", "position": [-2.5, 0, 24], "size": [2, 0.6, 2]}],
  "finish": {"z": 60}})";
}

std::vector<ThemeData> ShippedThemes()
{
    ResourceStore store;
    store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
    return *ThemeFiles::Load(store);
}

Color Times(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1};
}

// The mean over the picture of the per-pixel colour distance.
float MeanDistance(const Image& a, const Image& b)
{
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            sum += Distance(a.At(x, y), b.At(x, y));
    return static_cast<float>(sum / (static_cast<double>(a.width) * a.height));
}

// The colour that most pixels of a box come near: a surface seen through marks, bands and shadows.
Color MedianColour(const Image& img, test::Box box)
{
    std::array<std::vector<float>, 3> channels;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
        {
            Color c = img.At(x, y);
            channels[0].push_back(c.r);
            channels[1].push_back(c.g);
            channels[2].push_back(c.b);
        }
    float out[3];
    for (int i = 0; i < 3; ++i)
    {
        auto& v = channels[i];
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        out[i] = v[v.size() / 2];
    }
    return {out[0], out[1], out[2], 1};
}

// The pixels showing a wall of this colour in the theme's light, on its lit or its shaded side, and the
// mean colour they show.
int WallPixels(const Image& img, const ThemeData& theme, Color wall, Color& seen)
{
    auto material = LevelBuilder::MaterialFor(wall);
    Color lit = Times(wall, theme.lightColor);
    Color shade = Times(material->GetColor("_ColorDim"), theme.ambientColor);
    int n = 0;
    float r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            Color c = img.At(x, y);
            if (Distance(c, lit) < 0.12f || Distance(c, shade) < 0.12f)
            {
                ++n;
                r += c.r;
                g += c.g;
                b += c.b;
            }
        }
    if (n > 0)
        seen = {r / static_cast<float>(n), g / static_cast<float>(n), b / static_cast<float>(n), 1};
    return n;
}

// The same course in each of the five themes, in play: each pair of pictures differs clearly, and in
// each the walls of every strength stand out from the sky and the floor around them.
TEST(ThemeScreen, TheFiveThemesLookApartAndEveryWallStandsOut)
{
    test::VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    const std::vector<ThemeData> themes = ShippedThemes();
    ASSERT_EQ(themes.size(), 5u);
    std::vector<Image> shots;
    for (const ThemeData& theme : themes)
    {
        SCOPED_TRACE(theme.name);
        swirl::testing::DataCopy course("swirl-theme");
        course.WriteLevel(1, ThemeCourse(theme.name));
        std::string profile = swirl::testing::MakeTempFolder("swirl-theme-screen");
        std::string shot = (test::ShotsFolder() / Str("theme-", theme.name, ".png")).string();
        json state;
        json level;
        {
            test::WindowedGame game(display, profile, course.Env());
            state = game.StartRun();
            level = game.Do(test::Query("Level1"));
            game.Screenshot(shot);
        }
        std::filesystem::remove_all(profile);
        ASSERT_EQ(state["gameState"], "InGame");
        EXPECT_NE(level.dump().find(Str("\"theme\":\"", theme.name, "\"")), std::string::npos)
            << level.dump();
        Image image;
        std::string why;
        ASSERT_TRUE(test::ReadScreenshot(shot, image, why)) << why;
        shots.push_back(std::move(image));
    }

    // Measured on this course: the closest two themes (meadow and glacier, both under a pale blue sky)
    // differ by 0.36 on average per pixel, the furthest (glacier and neon) by 1.63; the same theme with
    // only the floor's tint changed, as the levels differed before themes, by 0.10. Twice that is the bar.
    constexpr float MIN_MEAN_DISTANCE = 0.2f;
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t k = i + 1; k < shots.size(); ++k)
        {
            float d = MeanDistance(shots[i], shots[k]);
            RecordProperty(Str(themes[i].name, "-", themes[k].name), Str(d));
            EXPECT_GT(d, MIN_MEAN_DISTANCE) << themes[i].name << " and " << themes[k].name;
        }

    // Half a channel's full range summed over the three: what tells a pink from an orange at a glance.
    constexpr float MIN_WALL_DISTANCE = 0.45f;
    // A wall 1.8 m wide seen from the spawn covers a few thousand pixels; rivals and figures hide part.
    constexpr int MIN_WALL_PIXELS = 300;
    for (std::size_t i = 0; i < themes.size(); ++i)
    {
        const ThemeData& theme = themes[i];
        const Image& image = shots[i];
        // The course just in front of the camera, left of the runner and below its health bar.
        Color floor = MedianColour(image, {20, 600, 140, 700});
        for (int strength = 1; strength <= 5; ++strength)
        {
            SCOPED_TRACE(Str(theme.name, " strength ", strength));
            Color seen;
            int pixels = WallPixels(image, theme, theme.WallColor(strength), seen);
            EXPECT_GE(pixels, MIN_WALL_PIXELS) << "the wall shows in its theme's colour";
            if (pixels < MIN_WALL_PIXELS)
                continue;
            EXPECT_GE(Distance(seen, floor), MIN_WALL_DISTANCE) << "floor " << floor;
            EXPECT_GE(Distance(seen, theme.skyTop), MIN_WALL_DISTANCE);
            EXPECT_GE(Distance(seen, theme.skyHorizon), MIN_WALL_DISTANCE);
        }
    }
}

} // namespace
