#pragma once

// A player at the controls of the real game: a headless, seeded run driven line by line through the
// automation commands, so a scenario can look at the state and react to it as a player would.

#include "support/Subprocess.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl::testing
{

class ScenarioGame
{
public:
    // Headless screen of 450 x 800 pixels; the pointer's origin is the bottom-left corner.
    static constexpr float SCREEN_WIDTH = 450;
    static constexpr float SCREEN_HEIGHT = 800;

    explicit ScenarioGame(int seed, const EnvChanges& env = {})
        : ScenarioGame(seed, MakeTempFolder("swirl-scenario"), env)
    {
        ownsProfile = true;
    }
    /// A game on a profile folder the caller keeps (to relaunch on it, or to look at the files), with
    /// more flags after the usual ones.
    ScenarioGame(int seed, std::string profileDir, const EnvChanges& env,
                 const std::vector<std::string>& moreFlags = {})
        : profile(std::move(profileDir)), child(Flags(profile, seed, moreFlags), env)
    {
    }
    /// A game on a fresh profile with more flags after the usual ones.
    ScenarioGame(int seed, const std::vector<std::string>& moreFlags, const EnvChanges& env = {})
        : ScenarioGame(seed, MakeTempFolder("swirl-scenario"), env, moreFlags)
    {
        ownsProfile = true;
    }
    ~ScenarioGame()
    {
        if (!finished)
            child.Finish(std::chrono::seconds(10));
        std::error_code ec;
        if (ownsProfile)
            std::filesystem::remove_all(profile, ec);
    }
    ScenarioGame(const ScenarioGame&) = delete;
    ScenarioGame& operator=(const ScenarioGame&) = delete;

    /// Sends one command and returns its answer; a refused command throws, naming the command.
    nlohmann::json Do(const nlohmann::json& command)
    {
        std::string line = command.dump();
        if (!child.Write(line + "\n"))
            throw std::runtime_error("the game is gone before " + line);
        auto answer = child.ReadLine(std::chrono::seconds(30));
        if (!answer)
            throw std::runtime_error("no answer to " + line);
        transcript += line + " -> " + *answer + "\n";
        nlohmann::json parsed = nlohmann::json::parse(*answer);
        if (!parsed.value("ok", false))
            throw std::runtime_error("refused: " + line + " -> " + *answer);
        return parsed;
    }

    nlohmann::json Step(int frames) { return Do({{"op", "step"}, {"frames", frames}}); }
    nlohmann::json Wait(double seconds) { return Do({{"op", "wait"}, {"seconds", seconds}}); }
    nlohmann::json State() { return Do({{"op", "state"}}); }
    nlohmann::json Prefs() { return Do({{"op", "prefs"}})["prefs"]; }
    nlohmann::json Tap(const std::string& path) { return Do({{"op", "tap"}, {"path", path}}); }
    void Pointer(const char* action, float x, float y)
    {
        Do({{"op", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }
    void SetPref(const std::string& key, int value) { Do({{"op", "setpref"}, {"key", key}, {"int", value}}); }
    void Restart() { Do({{"op", "restart"}}); }
    double Time() { return Step(0)["time"].get<double>(); }

    /// Polls the state every `poll` seconds of game time until `done` holds (returns that state) or
    /// `limit` seconds have passed (returns nothing).
    std::optional<nlohmann::json> WaitUntil(const std::function<bool(const nlohmann::json&)>& done,
                                            double limit, double poll = 0.25,
                                            const std::function<void(const nlohmann::json&)>& onPoll = {})
    {
        for (double waited = 0; waited < limit + 1e-9; waited += poll)
        {
            nlohmann::json state = State();
            if (onPoll)
                onPoll(state);
            if (done(state))
                return state;
            Wait(poll);
        }
        return std::nullopt;
    }

    /// The scene's hash at the end of the run; the game then quits, and must do so cleanly (a sanitizer
    /// finding or a crash on the way out fails the scenario).
    std::string FinalHash()
    {
        std::string hash = Do({{"op", "hash"}})["hash"].get<std::string>();
        child.Write("{\"op\":\"quit\"}\n");
        ProcessResult end = child.Finish(std::chrono::seconds(10));
        finished = true;
        EXPECT_EQ(end.exitCode, 0) << end.err;
        return hash;
    }

    const std::string& Transcript() const { return transcript; }
    /// The running game, to signal or wait for it.
    ChildProcess& Process() { return child; }

private:
    static std::vector<std::string> Flags(const std::string& profile, int seed,
                                          const std::vector<std::string>& moreFlags)
    {
        std::vector<std::string> flags{SWIRL_BINARY, "--headless", "--script", "-",
                                       "--profile",  profile,      "--seed",   std::to_string(seed)};
        flags.insert(flags.end(), moreFlags.begin(), moreFlags.end());
        return flags;
    }

    bool ownsProfile = false;
    std::string profile;
    ChildProcess child;
    std::string transcript;
    bool finished = false;
};

/// Parts the player's hole has swallowed this run, read off its growth (0.005 a part).
inline int SwallowedParts(const nlohmann::json& state)
{
    return static_cast<int>(std::lround((state["subscale"].get<double>() - 1) / 0.005));
}

// The thumb's resting place on the 450 x 800 screen; the joystick's radius is 30 % of the width, 135
// pixels.
inline constexpr float THUMB_X = 225;
inline constexpr float THUMB_Y = 300;

// Holds the thumb down and drags it by (dx, dy) pixels: the character runs that way until released.
inline void HoldAndDrag(ScenarioGame& game, float dx, float dy)
{
    game.Pointer("down", THUMB_X, THUMB_Y);
    game.Step(2);
    game.Pointer("move", THUMB_X + dx, THUMB_Y + dy);
}

/// Starts level 1 from the main menu holding up (shifted dx pixels) until the result screen `screen`
/// ("Success", "Fail") opens, then lifts the thumb; its state, or nothing when it never opened.
inline std::optional<nlohmann::json> PlayToResultScreen(ScenarioGame& game, const std::string& screen,
                                                        float dx)
{
    game.Tap("Canvas");
    HoldAndDrag(game, dx, 200);
    auto shown =
        game.WaitUntil([&](const nlohmann::json& s) { return s["activeScreen"] == screen; }, 45, 0.5);
    if (shown)
        game.Pointer("up", THUMB_X + dx, THUMB_Y + 200);
    return shown;
}

/// A copy of the game's data folder that a scenario may rewrite (a level of its own), removed at the end;
/// the game reads it through SWIRL_DATA_DIR.
class DataCopy
{
public:
    explicit DataCopy(const char* stem) : folder(MakeTempFolder(stem))
    {
        std::filesystem::copy(std::string(SWIRL_SOURCE_DIR) + "/data", folder + "/data",
                              std::filesystem::copy_options::recursive);
    }
    ~DataCopy()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;
    /// Replaces data/levels/level<n>.json.
    void WriteLevel(int level, const std::string& json) const
    {
        std::ofstream(LevelsFolder() + "level" + std::to_string(level) + ".json") << json;
    }
    /// Replaces data/levels/level<n>.json by a fixed course of tests/scenario/courses/, so a scenario
    /// about one element keeps its ground while the shipped levels change.
    void UseCourse(int level, const std::string& course) const
    {
        std::filesystem::copy_file(std::string(SWIRL_SOURCE_DIR) + "/tests/scenario/courses/" + course +
                                       ".json",
                                   LevelsFolder() + "level" + std::to_string(level) + ".json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::string LevelsFolder() const { return folder + "/data/levels/"; }
    EnvChanges Env() const { return {{"SWIRL_DATA_DIR", folder + "/data"}}; }

private:
    std::string folder;
};

/// Plays a scenario twice on fresh saved data with the same seed: both runs must say exactly the same
/// and end on the same scene hash.
inline void PlayTwice(int seed, const std::function<void(ScenarioGame&)>& scenario,
                      const EnvChanges& env = {})
{
    std::string hashes[2], transcripts[2];
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        ScenarioGame game(seed, env);
        scenario(game);
        if (::testing::Test::HasFatalFailure())
            return;
        hashes[run] = game.FinalHash();
        transcripts[run] = game.Transcript();
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "the same seed and the same input ended on different scenes";
    EXPECT_EQ(transcripts[0], transcripts[1]) << "the same seed and the same input played differently";
}

/// Plays a scenario twice (as PlayTwice) on a data copy whose level `level` is the fixed course `course`
/// of tests/scenario/courses/; each run picks that level through the saved data and a fresh launch
/// before the scenario starts.
inline void PlayTwiceOnCourse(int seed, int level, const std::string& course,
                              const std::function<void(ScenarioGame&)>& scenario)
{
    DataCopy data(("swirl-" + course).c_str());
    data.UseCourse(level, course);
    PlayTwice(
        seed,
        [&](ScenarioGame& game)
        {
            game.SetPref("level", level);
            game.Restart();
            scenario(game);
        },
        data.Env());
}

} // namespace swirl::testing
