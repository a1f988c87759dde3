// The player's name typed on a real keyboard: the game in a window on a private X server, driven by real
// X input events (xdotool, through the XTEST extension) the way a player's mouse and keys arrive.
#include "screen/ScreenGame.h"
#include "support/Subprocess.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

using nlohmann::json;
using test::Query;
using test::RectOf;
using test::ScreenRect;

class NameFieldScreenTest : public test::GameWindowTest
{
protected:
    // Runs xdotool on the private display; every call must succeed.
    void XDo(const std::vector<std::string>& args)
    {
        // Found on the PATH, as a player's shell would.
        std::vector<std::string> command{"/usr/bin/env", "xdotool"};
        command.insert(command.end(), args.begin(), args.end());
        auto result = swirl::testing::RunProcess(command, "", {{"DISPLAY", display->Display()}},
                                                 std::chrono::seconds(20));
        ASSERT_EQ(result.exitCode, 0) << "xdotool " << args.front() << ": " << result.err;
    }
    // A left click at the centre of an interface element, in the game window's own coordinates (rows
    // from the top; the automation reports rectangles from the bottom-left).
    void ClickOn(test::WindowedGame& game, const std::string& path)
    {
        ScreenRect r = RectOf(game.Do(Query(path)));
        int x = static_cast<int>(std::lround(r.x + r.width / 2));
        int y = static_cast<int>(std::lround(800 - (r.y + r.height / 2)));
        XDo({"search", "--sync", "--name", "Swirl", "mousemove", "--window", "%1", std::to_string(x),
             std::to_string(y), "click", "1"});
        game.Step(4);
    }
};

constexpr const char* GEAR = "Canvas/SafeArea/SettingsButton";
constexpr const char* FIELD = "Canvas/SettingsUI/Cover/Panel/NameRow/NameField";
constexpr const char* DONE = "Canvas/SettingsUI/Cover/Panel/Done";

// The gear opens the settings panel with the saved name in its field; a click gives the field the
// keyboard, typed letters land at the end of the name, Backspace takes the last one off, and after the
// panel is closed the preference store holds the edited name, which the player's tag shows too.
TEST_F(NameFieldScreenTest, ANameTypedOnTheKeyboardIsSaved)
{
    test::WindowedGame game(*display, profile);
    // The menu settles without being drawn; the window is drawn again from the first click on.
    game.StepUndrawn(60);
    ClickOn(game, GEAR);
    json field = game.Do(Query(std::string(FIELD) + "/Text"));
    ASSERT_TRUE(field["exists"].get<bool>()) << "the gear did not open the settings panel";
    EXPECT_EQ(field["text"], "Player");

    ClickOn(game, FIELD);
    EXPECT_EQ(game.Do(Query(FIELD))["focused"], true) << "the click did not give the field the keyboard";
    XDo({"type", "--delay", "30", "Zed"});
    game.Step(4);
    EXPECT_EQ(game.Do(Query(std::string(FIELD) + "/Text"))["text"], "PlayerZed");
    XDo({"key", "BackSpace"});
    game.Step(4);
    EXPECT_EQ(game.Do(Query(std::string(FIELD) + "/Text"))["text"], "PlayerZe");

    ClickOn(game, DONE);
    EXPECT_FALSE(game.Do(Query("Canvas/SettingsUI"))["exists"].get<bool>()) << "the panel did not close";
    EXPECT_EQ(game.Do({{"op", "prefs"}})["prefs"]["player_name"], "PlayerZe");
    EXPECT_EQ(game.Do(Query("Level1/Player/NameController"))["text"], "PlayerZe");
    EXPECT_EQ(game.State()["gameState"], "MainMenu") << "editing the name started nothing";
    auto end = game.Quit();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

} // namespace
