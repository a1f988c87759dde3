#include "platform/render/Image.h"
#include "screen/CourseWindow.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenshotReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace swirl;

namespace
{

using nlohmann::json;
using test::Count;
using test::ReadScreenshot;
using test::ScreenRect;

// Level 1 of a copy of the game's data: a short floor, then a gap bridged by a field of magenta tiles
// rimmed in dark green, then the rest of the course. Nothing else on it is either colour.
const char* const FIELD_COURSE = R"({
  "name": "Field Course",
  "floors": [{"z": -4, "length": 8}, {"z": 13, "length": 60}],
  "hexagonFields": [{"position": [0, 0, 8.5], "fieldSize": 6, "hexagonSize": 1.2,
                     "baseColor": "#E040FB", "outlineColor": "#1B5E20", "touchedColor": "#FF9100"}],
  "finish": {"z": 70}
})";

bool TileBody(Color c)
{
    return c.r > 0.7f && c.b > 0.7f && c.g < 0.5f;
}

bool TileRim(Color c)
{
    return c.g > 0.2f && c.g < 0.5f && c.r < 0.2f && c.b < 0.2f;
}

// The field the player is about to cross shows as tiles: a magenta body with its dark-green outline,
// across the course ahead of the runner.
TEST(HexagonFieldScreen, TheTilesShowTheirBodyAndTheirOutlineAcrossTheCourse)
{
    std::string shot = (test::ShotsFolder() / "hexagon-field.png").string();
    json state;
    test::PlayOnCourses("swirl-field", {{1, FIELD_COURSE}},
                        [&](test::WindowedGame& game)
                        {
                            state = game.StartRun();
                            ASSERT_EQ(state["gameState"], "InGame");
                            game.Screenshot(shot);
                        });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(state["hexagonFields"].size(), 1u) << state.dump();
    EXPECT_EQ(state["hexagonFields"][0]["tiles"], 36);

    Image image;
    std::string why;
    ASSERT_TRUE(ReadScreenshot(shot, image, why)) << why;
    // Below the leaderboard and above the player's own health bar.
    ScreenRect middle{0, 290, 450, 130};
    int body = Count(image, middle, TileBody);
    int rim = Count(image, middle, TileRim);
    RecordProperty("tileBody", body);
    RecordProperty("tileRim", rim);
    EXPECT_GT(body, 2000) << "the tiles' bodies are in view";
    EXPECT_GT(rim, 150) << "each tile has its outline";
}

} // namespace
