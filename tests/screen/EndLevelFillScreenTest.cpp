#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace swirl;
using nlohmann::json;

namespace
{

// Level 1 won in the real game's window, held running up the course, then the result screen counted:
// once its dimmer has faded in, the level behind is no longer drawn every frame but shown from the
// picture kept when the dimmer settled, and only the screen's own parts are drawn over it.
TEST(EndLevelFillScreenTest, TheSettledResultScreenShowsTheLevelFromAKeptPicture)
{
    test::VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    std::string profile = swirl::testing::MakeTempFolder("swirl-end-fill");
    {
        test::WindowedGame game(display, profile);
        game.Step(60);
        game.Do({{"op", "tap"}, {"path", "Canvas"}});
        game.Do({{"op", "pointer"}, {"action", "down"}, {"x", 225}, {"y", 300}});
        game.Step(2);
        game.Do({{"op", "pointer"}, {"action", "move"}, {"x", 225}, {"y", 500}});
        // Polled every few frames, so the screen is caught within its half-second dim fade.
        bool won = false;
        for (int i = 0; i < 300 && !won; ++i)
        {
            game.Step(8);
            won = game.State()["activeScreen"] == "Success";
        }
        ASSERT_TRUE(won) << "level 1 was not won running straight up";
        game.Do({{"op", "pointer"}, {"action", "up"}, {"x", 225}, {"y", 500}});

        // Before the dimmer has faded in, the level is drawn under it.
        game.Step(1);
        json during = game.Do({{"op", "stats"}});
        ASSERT_TRUE(during["fragments"].is_object()) << during;
        EXPECT_GT(during["fragments"]["passes"]["fills"].get<double>(), 0) << during["fragments"];

        game.Step(120);
        json settled = game.Do({{"op", "stats"}})["fragments"];
        ASSERT_TRUE(settled.is_object());
        const json& passes = settled["passes"];
        EXPECT_EQ(passes["still"], settled["pixels"]) << settled;
        for (const char* world : {"sky", "fills", "outlines", "shadows", "transparent", "text"})
            EXPECT_EQ(passes[world], 0) << world << " drawn under the settled dimmer: " << settled;
        EXPECT_GT(passes["canvas"].get<double>(), 0) << "the screen's own parts";
        EXPECT_LT(settled["total"].get<double>(), during["fragments"]["total"].get<double>());
        swirl::testing::ProcessResult end = game.Quit();
        EXPECT_EQ(end.exitCode, 0) << end.err;
    }
    std::filesystem::remove_all(profile);
}

} // namespace
