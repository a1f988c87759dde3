#pragma once

// The real game in a 450 x 800 window on a private X server, played on a copy of the game's data whose
// levels are courses a screen test writes itself, with a fresh profile: for a test about one element
// that keeps its ground while the shipped levels change.

#include "scenario/ScenarioGame.h"
#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace swirl::test
{

// Runs `play` on the game launched on data whose level n is courses[n] (the other levels as shipped),
// with `moreEnv` added to its environment. The window, the data copy and the profile are gone when it
// returns; the game has quit cleanly by then.
inline void PlayOnCourses(const char* stem, const std::map<int, std::string>& courses,
                          const std::function<void(WindowedGame&)>& play,
                          const swirl::testing::EnvChanges& moreEnv = {})
{
    VirtualDisplay display("450x800x24");
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    swirl::testing::DataCopy data(stem);
    for (const auto& [level, course] : courses)
        data.WriteLevel(level, course);
    swirl::testing::EnvChanges env = data.Env();
    env.insert(env.end(), moreEnv.begin(), moreEnv.end());
    struct Profile
    {
        std::string folder = swirl::testing::MakeTempFolder("swirl-course-profile");
        ~Profile() { std::filesystem::remove_all(folder); }
    } profile;
    WindowedGame game(display, profile.folder, env);
    play(game);
    swirl::testing::ProcessResult end = game.Quit();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

} // namespace swirl::test
