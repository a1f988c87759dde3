#pragma once

// The real game binary in a 450 x 800 window on a private X server, for screen tests: played through a
// whole script at once, or one command at a time where a test has to wait for something to happen.

#include "screen/PixelChecks.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl::test
{

inline nlohmann::json Query(const std::string& path)
{
    return {{"op", "query"}, {"path", path}};
}
inline nlohmann::json Tap(const std::string& path)
{
    return {{"op", "tap"}, {"path", path}};
}

// The "screenRect" of a query's answer.
inline ScreenRect RectOf(const nlohmann::json& answer)
{
    const auto& r = answer.at("screenRect");
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// What every answer line of a script must be: well-formed, or also accepted ("ok").
enum class Answers
{
    WellFormed,
    Accepted
};

// Runs the game on `profile` in a window of `size` with the script (and a closing quit); every answer
// line in order. The game must end cleanly, in time, and each answer pass `check`.
inline std::vector<nlohmann::json> PlayScript(const VirtualDisplay& display, const std::string& profile,
                                              const std::vector<nlohmann::json>& script, Answers check,
                                              const std::string& size = "450x800")
{
    std::string input;
    for (const auto& line : script)
        input += line.dump() + "\n";
    input += "{\"op\":\"quit\"}\n";
    auto result = swirl::testing::RunProcess(
        {SWIRL_BINARY, "--script", "-", "--profile", profile, "--seed", "7", "--size", size}, input,
        {{"DISPLAY", display.Display()}}, std::chrono::seconds(120));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(result.timedOut);
    std::vector<nlohmann::json> answers;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
    {
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        if (check == Answers::Accepted)
        {
            EXPECT_TRUE(!answer.is_discarded() && answer.value("ok", false)) << line;
        }
        answers.push_back(answer);
    }
    return answers;
}

// The game driven one command at a time; a command it refuses, or leaves unanswered, throws with the
// line that failed.
class WindowedGame
{
public:
    WindowedGame(const VirtualDisplay& display, const std::string& profile,
                 const swirl::testing::EnvChanges& moreEnv = {})
        : child({SWIRL_BINARY, "--script", "-", "--profile", profile, "--seed", "7", "--size", "450x800"},
                Env(display, moreEnv))
    {
    }
    ~WindowedGame()
    {
        if (!finished)
            Quit();
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    nlohmann::json Do(const nlohmann::json& command)
    {
        std::string line = command.dump();
        if (!child.Write(line + "\n"))
            throw std::runtime_error("the game is gone before " + line);
        auto answer = child.ReadLine(std::chrono::seconds(60));
        if (!answer)
            throw std::runtime_error("no answer to " + line);
        nlohmann::json parsed = nlohmann::json::parse(*answer);
        if (!parsed.value("ok", false))
            throw std::runtime_error("refused: " + line + " -> " + *answer);
        return parsed;
    }
    nlohmann::json Step(int frames) { return Do({{"op", "step"}, {"frames", frames}}); }
    /// Steps frames without drawing them, which under software rendering is most of a frame's cost; a
    /// screenshot afterwards draws the last of them.
    nlohmann::json StepUndrawn(int frames)
    {
        return Do({{"op", "step"}, {"frames", frames}, {"draw", false}});
    }
    nlohmann::json State() { return Do({{"op", "state"}}); }
    void Screenshot(const std::string& file) { Do({{"op", "screenshot"}, {"file", file}}); }
    /// Lets the main menu settle, taps it to start the run, and steps on until the menu's panels have gone
    /// from the course; the runner stands still. Returns the state then. None of it is drawn: a screenshot
    /// draws the last frame.
    nlohmann::json StartRun()
    {
        StepUndrawn(30);
        Do({{"op", "tap"}, {"path", "Canvas"}});
        StepUndrawn(10);
        return State();
    }

    // Asks the game to quit and waits for it to end.
    swirl::testing::ProcessResult Quit()
    {
        finished = true;
        child.Write("{\"op\":\"quit\"}\n");
        return child.Finish(std::chrono::seconds(20));
    }

private:
    static swirl::testing::EnvChanges Env(const VirtualDisplay& display, swirl::testing::EnvChanges more)
    {
        more.insert(more.begin(), {"DISPLAY", display.Display()});
        return more;
    }

    swirl::testing::ChildProcess child;
    bool finished = false;
};

// A suite that plays the real game in a window: a private X server of the phone's size, a fresh profile
// for each test and the folder the pictures are kept in. Xvfb is a dependency the set-up installs, so a
// test fails when it cannot start one.
class GameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<VirtualDisplay>("450x800x24");
        if (!display->Available())
            GTEST_FAIL() << "no virtual display: " << display->Why();
        profile = swirl::testing::MakeTempFolder("swirl-game-window");
        shots = ShotsFolder();
    }
    void TearDown() override
    {
        if (!profile.empty())
            std::filesystem::remove_all(profile);
    }
    std::string Shot(const std::string& name) const { return (shots / name).string(); }

    std::unique_ptr<VirtualDisplay> display;
    std::string profile;
    std::filesystem::path shots;
};

} // namespace swirl::test
