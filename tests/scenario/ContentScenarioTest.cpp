// The shipped courses can be won by a sensible player: the autoplay pilot, from a fresh profile, plays
// every level in order, buying what it can afford between them, and must win each within a few attempts.
// It steers with the pointer alone, walks round the walls its hole can't break or has no room for, and
// times the traps; from the third course on a hole that swallows everything in sight explodes, so the
// pilot's energy keeping is tested along with the courses. Its first levels replay exactly from the same
// seed.

#include "app/Application.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Log.h"
#include "support/Subprocess.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::ChildProcess;
using swirl::testing::MakeTempFolder;

constexpr int ATTEMPTS_PER_LEVEL = 3;
constexpr int SEED = 7;

int ShippedLevels()
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/settings/Levels.json");
    return json::parse(in).at("numLevels").get<int>();
}

TEST(ContentScenarioTest, ThePilotWinsEveryLevelWithinAFewAttempts)
{
    const int levels = ShippedLevels();
    ASSERT_GT(levels, 0);
    const std::string profile = MakeTempFolder("swirl-content");
    ChildProcess game({SWIRL_BINARY, "--headless", "--autoplay", "--levels",
                       std::to_string(levels * ATTEMPTS_PER_LEVEL), "--profile", profile, "--seed",
                       std::to_string(SEED)});
    std::map<int, std::vector<json>> played;
    std::string transcript;
    int next = 1; // the first level not yet won
    while (next <= levels)
    {
        auto line = game.ReadLine(std::chrono::seconds(120));
        ASSERT_TRUE(line) << "the pilot went quiet on level " << next << "\n" << transcript;
        transcript += *line + "\n";
        json attempt = json::parse(*line);
        ASSERT_TRUE(attempt.contains("level") && attempt.contains("result") && attempt.contains("seconds") &&
                    attempt.contains("coins") && attempt.contains("parts"))
            << *line;
        int level = attempt["level"].get<int>();
        ASSERT_EQ(level, next) << "levels are played in order\n" << transcript;
        played[level].push_back(attempt);
        if (attempt["result"] == "won")
            ++next;
        else if (played[level].size() >= ATTEMPTS_PER_LEVEL)
            break;
    }
    game.Kill(SIGTERM);
    auto end = game.Finish(std::chrono::seconds(20));
    EXPECT_EQ(end.exitCode, 0) << end.err;
    std::filesystem::remove_all(profile);

    // Every course must be won; the ones that beat the pilot say how each attempt ended.
    for (int level = 1; level <= levels; ++level)
    {
        const std::vector<json>& attempts = played[level];
        bool won = !attempts.empty() && attempts.back()["result"] == "won";
        std::string how;
        for (const json& a : attempts)
            how += Str(" ", a["result"].get<std::string>(), " after ", a["seconds"].dump(), " s;");
        std::string report =
            Str("level ", level, won ? " won:" : Str(" not won in ", ATTEMPTS_PER_LEVEL, " attempts:"),
                attempts.empty() ? std::string(" never reached") : how);
        EXPECT_TRUE(won) << report;
    }
    RecordProperty("transcript", transcript);
    std::cout << transcript;
}

struct Replay
{
    std::string lines;
    std::string hash;
};

// Two level attempts of the pilot in this process, on a fresh profile; the scene's hash at the end.
Replay PlayFirstLevels(int attempts)
{
    const std::string profile = MakeTempFolder("swirl-content-replay");
    LaunchOptions options;
    options.headless = true;
    options.profile = profile;
    options.seed = SEED;
    options.autoplay = true;
    options.autoplayLevels = attempts;
    Replay replay;
    std::ostringstream lines, err;
    {
        Application app(options);
        app.SetPilotOutput(lines);
        if (auto failed = app.Begin(err))
        {
            ADD_FAILURE() << "the game did not start: " << err.str();
            return replay;
        }
        // The pilot ends the run once it has reported its attempts; a cap keeps a stuck run from hanging.
        for (int frame = 0; frame < 60 * 60 * 5 && app.FrameLoopStep(); ++frame)
        {
        }
        auto answer = app.CommandDriver().ExecuteLine(R"({"op":"hash"})");
        replay.hash = answer ? json::parse(*answer).value("hash", "") : "";
        app.Finish();
    }
    replay.lines = lines.str();
    std::filesystem::remove_all(profile);
    return replay;
}

TEST(ContentScenarioTest, ThePilotReplaysItsFirstLevelsExactly)
{
    Replay first = PlayFirstLevels(2);
    Replay second = PlayFirstLevels(2);
    int reported = 0;
    for (char c : first.lines)
        reported += c == '\n';
    EXPECT_EQ(reported, 2) << first.lines;
    EXPECT_FALSE(first.hash.empty());
    EXPECT_EQ(first.lines, second.lines) << "the same seed played differently";
    EXPECT_EQ(first.hash, second.hash) << "the same seed ended on different scenes";
}

} // namespace
} // namespace swirl
