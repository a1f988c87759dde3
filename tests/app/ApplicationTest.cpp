/*
 * Runs the built binary as a child process and judges it from outside, by exit status, error text,
 * files left behind and the JSON lines it prints. Most tests send a script with one JSON command a
 * line and read back one JSON answer a line, so an answer's index is that of its command. The
 * fixture gives a test one fresh profile folder; launches within the test that use it see what
 * earlier ones saved. Tests that must signal a live process, or talk to it while a second one
 * runs, hold a ChildProcess instead of waiting for a whole run.
 */
#include "support/Subprocess.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace swirl
{
namespace
{
using swirl::testing::ChildProcess;
using swirl::testing::MakeTempFolder;
using swirl::testing::ProcessResult;
using swirl::testing::RunProcess;

// Every test runs the real binary on a profile folder of its own.
class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { profile = MakeTempFolder("swirl-app-test"); }
    // Removes everything below the profile too, so data folders and script files that tests put
    // there need no clean-up of their own.
    void TearDown() override { std::filesystem::remove_all(profile); }

    // Feeds the script to a headless run through standard input (the `-`) and waits for the
    // result. The fixture's profile is always used, so two calls in one test are two launches on
    // the same saved data. A test that needs another profile or the demo has to build its own
    // argument list.
    ProcessResult Script(const std::string& script, std::vector<std::string> extra = {},
                         const swirl::testing::EnvChanges& env = {})
    {
        std::vector<std::string> args = {SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProcess(args, script, env);
    }
    // Turns each line of standard output into one answer. A line that is not JSON, even an empty
    // one, makes the parser throw and so fails the test, which also proves that log text stays off
    // standard output. No output gives an empty list, so callers check the size before they index.
    static std::vector<nlohmann::json> Answers(const ProcessResult& r)
    {
        std::vector<nlohmann::json> answers;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            answers.push_back(nlohmann::json::parse(line));
        return answers;
    }

    // Some tests splice this path unescaped into JSON script text, so it must hold no quotes or
    // backslashes.
    std::string profile;
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterTheFramesAsked)
{
    // No script is given, so the frame limit alone has to end the run.
    auto r = RunProcess({SWIRL_BINARY, "--headless", "--frames", "30", "--profile", profile});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Standard output is kept for answers to commands, and this run was sent none.
    EXPECT_TRUE(r.out.empty());
}

TEST_F(ApplicationTest, WithoutADisplayAWindowLaunchStopsWithAMessageNotACrash)
{
    // SDL would fall back to drawing off screen: a game nobody sees. Both the game and the demo refuse.
    const swirl::testing::EnvChanges noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    // Neither launch passes --headless, so both need a window. The demo launch has no frame limit
    // either: it has to end by being refused.
    for (const char* mode : {"--frames", "--demo"})
    {
        std::vector<std::string> args = {SWIRL_BINARY, "--profile", profile};
        // Wrapped in a std::string because == on two char pointers would compare addresses, not
        // text.
        if (std::string(mode) == "--demo")
            args.push_back("--demo");
        else
            args.insert(args.end(), {"--frames", "1"});
        auto r = RunProcess(args, "", noDisplay);
        EXPECT_EQ(r.exitCode, 1) << mode << ": " << r.err;
        EXPECT_NE(r.err.find("can't open the game window: there is no display"), std::string::npos) << r.err;
        // The message must also name the flag that does work without a display.
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    }
    // A display that is named but not there.
    auto gone = RunProcess(
        {SWIRL_BINARY, "--frames", "1", "--profile", profile}, "",
        {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_EQ(gone.exitCode, 1) << gone.err;
    // Zero means the process exited by itself; a crash would show here as the signal that killed
    // it.
    EXPECT_EQ(gone.signal, 0);
    EXPECT_NE(gone.err.find("can't open the game window"), std::string::npos) << gone.err;
}

// The exit status tells two kinds of fault apart: 1 when the game cannot start on the data it
// finds, 2 when a value on the command line is bad.
TEST_F(ApplicationTest, ConfigurationFaultsStopStartUpWithAMessageAndStatusOne)
{
    auto noData = RunProcess({SWIRL_BINARY, "--headless", "--frames", "1", "--profile", profile}, "",
                             {{"SWIRL_DATA_DIR", "/nonexistent/swirl-data"}});
    EXPECT_EQ(noData.exitCode, 1);
    EXPECT_NE(noData.err.find("start-up failed: the data folder '/nonexistent/swirl-data' does not exist"),
              std::string::npos)
        << noData.err;

    // A data folder without the game's files, and one with a broken settings file.
    std::string empty = profile + "/empty-data";
    // This folder exists, so it gets past the check that stopped the launch above, and the message
    // must name the settings that could not be loaded instead.
    std::filesystem::create_directories(empty);
    auto noFiles = RunProcess({SWIRL_BINARY, "--headless", "--frames", "1", "--profile", profile}, "",
                              {{"SWIRL_DATA_DIR", empty}});
    EXPECT_EQ(noFiles.exitCode, 1);
    EXPECT_NE(noFiles.err.find("start-up failed: "), std::string::npos) << noFiles.err;
    EXPECT_NE(noFiles.err.find("GameSettings"), std::string::npos) << noFiles.err;

    std::string broken = profile + "/broken-data";
    // A full copy of the real data with a single file overwritten below, so the broken JSON is the
    // only fault that can stop this launch.
    std::filesystem::copy(std::string(SWIRL_SOURCE_DIR) + "/data", broken,
                          std::filesystem::copy_options::recursive);
    // The temporary stream empties the file, writes the text and closes it at the end of the
    // statement, so the child started next reads exactly this unfinished object.
    std::ofstream(broken + "/settings/GameSettings.json") << "{\"unfinished\": ";
    auto badFile = RunProcess({SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile},
                              "{\"op\":\"step\",\"frames\":1}\n", {{"SWIRL_DATA_DIR", broken}});
    EXPECT_EQ(badFile.exitCode, 1);
    EXPECT_EQ(badFile.signal, 0);
    EXPECT_TRUE(badFile.out.empty()) << "no command is answered when the game can't start";
    EXPECT_NE(badFile.err.find("start-up failed: "), std::string::npos) << badFile.err;
    EXPECT_NE(badFile.err.find("GameSettings.json"), std::string::npos) << badFile.err;

    auto noScript = RunProcess({SWIRL_BINARY, "--headless", "--script", profile + "/missing.jsonl"});
    EXPECT_EQ(noScript.exitCode, 2);
    EXPECT_NE(noScript.err.find("--script: cannot open"), std::string::npos) << noScript.err;
    // A folder opens like a file on Linux and only fails when read: it is a bad value all the same.
    auto folderScript = RunProcess({SWIRL_BINARY, "--headless", "--script", profile, "--profile", profile});
    EXPECT_EQ(folderScript.exitCode, 2);
    EXPECT_EQ(folderScript.signal, 0);
    EXPECT_NE(folderScript.err.find("--script: cannot open '" + profile + "': it is a folder"),
              std::string::npos)
        << folderScript.err;
}

TEST_F(ApplicationTest, AProfileThatCantBeWrittenStillPlaysAndSaysValuesAreNotPersisted)
{
    // A plain file stands where a parent folder would have to be, so making `inner` below it fails
    // for every user. Taking away write permission would not stop a test run as root.
    std::string file = profile + "/plain-file";
    std::ofstream(file) << "not a folder";
    auto r = RunProcess({SWIRL_BINARY, "--headless", "--script", "-", "--profile", file + "/inner"},
                        "{\"op\":\"setpref\",\"key\":\"coin\",\"int\":3}\n{\"op\":\"prefs\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("saving stopped"), std::string::npos) << r.err;
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 2u) << r.out;
    // The value is accepted for this run, and `persisted` tells the caller that it will not
    // outlive it. The next answer shows that it can still be read back.
    EXPECT_EQ(a[0], (nlohmann::json{{"ok", true}, {"persisted", false}}));
    EXPECT_EQ(a[1]["prefs"]["coin"], 3);
}

// A muted launch starts no sound at all, where the same launch without the flag plays the menu and the
// buttons; the saved switches a player set in the settings panel stay as they were.
TEST_F(ApplicationTest, AMutedLaunchPlaysNoSoundAndKeepsTheSavedSwitches)
{
    // Answers 0 and 2 are the steps, 1 the tap, 3 the stats and 4 the saved values. The 60 frames
    // come first because a tap on an element that has not grown in yet is refused.
    const std::string script = "{\"op\":\"step\",\"frames\":60}\n"
                               "{\"op\":\"tap\",\"path\":\"Canvas/SafeArea/SettingsButton\"}\n"
                               "{\"op\":\"step\",\"frames\":30}\n"
                               "{\"op\":\"stats\"}\n"
                               "{\"op\":\"prefs\"}\n";
    auto heard = Script(script);
    ASSERT_EQ(heard.exitCode, 0) << heard.err;
    auto loud = Answers(heard);
    ASSERT_EQ(loud.size(), 5u) << heard.out;
    EXPECT_EQ(loud[3]["audio"]["muted"], false);
    // Guards the comparison below: if the ordinary launch played nothing either, a count of zero
    // under --mute would prove nothing.
    EXPECT_GT(loud[3]["audio"]["soundsStarted"].get<int>(), 0) << loud[3];

    auto silent = Script(script, {"--mute"});
    ASSERT_EQ(silent.exitCode, 0) << silent.err;
    auto quiet = Answers(silent);
    ASSERT_EQ(quiet.size(), 5u) << silent.out;
    EXPECT_TRUE(quiet[1]["ok"].get<bool>()) << "the interface works as usual: " << quiet[1];
    // Compared as a whole object, so a missing or an extra field fails as well as a wrong value.
    EXPECT_EQ(quiet[3]["audio"], (nlohmann::json{{"output", "null"}, {"muted", true}, {"soundsStarted", 0}}));
    // A key that was never saved reads as null on both sides, so "absent in both" counts as equal,
    // while a key that only one launch wrote is caught.
    for (const char* key : {"sound_muted", "music_muted", "haptic_muted"})
        EXPECT_EQ(quiet[4]["prefs"].value(key, nlohmann::json()),
                  loud[4]["prefs"].value(key, nlohmann::json()))
            << key;
    // The comparison above would also pass if both launches had saved a 1, so the value itself is
    // checked. An absent key reads as 0 here and passes.
    EXPECT_NE(quiet[4]["prefs"].value("sound_muted", 0), 1) << "--mute is not saved";
}

TEST_F(ApplicationTest, ScriptFromAFileEndsTheGameAtItsEndAndQuitStopsReading)
{
    std::string file = profile + "/script.jsonl";
    std::ofstream(file) << "{\"op\":\"step\",\"frames\":2}\n";
    // There is no frame limit and no quit command, so reaching the end of the file is what must
    // stop the game.
    auto r = RunProcess({SWIRL_BINARY, "--headless", "--script", file, "--profile", profile});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Answers(r).size(), 1u);

    auto q = Script("{\"op\":\"quit\",\"id\":1}\n{\"op\":\"step\",\"frames\":1}\n");
    EXPECT_EQ(q.exitCode, 0);
    // Two commands but one answer: the step after `quit` must not be run or answered.
    ASSERT_EQ(Answers(q).size(), 1u) << q.out;
    // An `id` sent with a command comes back in its answer.
    EXPECT_EQ(Answers(q)[0], (nlohmann::json{{"ok", true}, {"id", 1}}));
}

// A tap is refused, naming the fault, where a player's finger could press nothing: no such object, not an
// interface element, or an element that has not grown in yet (the levels path's bar starts at nothing).
TEST_F(ApplicationTest, TapRefusesWhatAFingerCouldNotPressAndPressesWhatItCan)
{
    // Answers 1 to 3 are the refused taps, in the order of `faults` below. The progress bar is
    // tapped after a single frame, while it still has no size; the settings button is tapped 60
    // frames later and must work.
    auto r = Script("{\"op\":\"step\",\"frames\":1}\n"
                    "{\"op\":\"tap\",\"path\":\"Nope/x\"}\n"
                    "{\"op\":\"tap\",\"path\":\"Managers\"}\n"
                    "{\"op\":\"tap\",\"path\":\"Canvas/SafeArea/LevelsSection/LevelProgress\"}\n"
                    "{\"op\":\"step\",\"frames\":60}\n"
                    "{\"op\":\"tap\",\"path\":\"Canvas/SafeArea/SettingsButton\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = Answers(r);
    ASSERT_EQ(answers.size(), 6u) << r.out;
    const char* faults[] = {"no object at that path", "not an interface element", "no area on screen"};
    // Answer 0 belongs to the step, so fault i is found in answer 1 + i.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(answers[1 + i]["ok"].get<bool>()) << answers[1 + i];
        EXPECT_NE(answers[1 + i].value("error", "").find(faults[i]), std::string::npos) << answers[1 + i];
    }
    EXPECT_TRUE(answers[5]["ok"].get<bool>()) << answers[5];
}

TEST_F(ApplicationTest, FrameLimitAlsoBoundsAScript)
{
    // The limit cuts into the first step: 4 of its 10 frames run and it still answers, with the
    // number that ran. The second step gets no answer, so one line is expected for two commands.
    auto r = Script("{\"op\":\"step\",\"frames\":10}\n{\"op\":\"step\",\"frames\":1}\n", {"--frames", "4"});
    EXPECT_EQ(r.exitCode, 0);
    auto answers = Answers(r);
    ASSERT_EQ(answers.size(), 1u) << r.out;
    EXPECT_EQ(answers[0]["frames"], 4);
}

TEST_F(ApplicationTest, RestartIsANewLaunchOnTheSameSavedData)
{
    // Nine commands give answers 0 to 8. The first restart follows a change of `level` to 4, which
    // the new launch must see; the second follows its change back to 1, and the hash after it is
    // the one compared at the end.
    auto r = Script(R"({"op":"hash"}
{"op":"step","frames":30}
{"op":"setpref","key":"level","int":4}
{"op":"restart"}
{"op":"step","frames":1}
{"op":"prefs"}
{"op":"setpref","key":"level","int":1}
{"op":"restart"}
{"op":"hash"}
)");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 9u) << r.out;
    for (const auto& answer : a)
        EXPECT_EQ(answer["ok"], true) << answer.dump();
    // With 30 frames run before the restart, a frame count that carried on would read 31 here.
    EXPECT_EQ(a[4]["frame"], 1) << "the clocks start again";
    EXPECT_EQ(a[5]["prefs"]["level"], 4);
    // Same saved data as at launch except the key written: the fresh scene hashes as a fresh launch does.
    auto fresh =
        Script("{\"op\":\"setpref\",\"key\":\"level\",\"int\":1}\n{\"op\":\"restart\"}\n{\"op\":\"hash\"}\n");
    // Both hashes are taken right after a restart with `level` at 1, but the first run stepped 31
    // frames before it and this one none. Equality shows that nothing of the earlier play leaks
    // through a restart.
    EXPECT_EQ(Answers(fresh).back()["hash"], a[8]["hash"]);
}

TEST_F(ApplicationTest, SavedValuesOutliveTheProcess)
{
    auto first = Script(R"({"op":"setpref","key":"coins","int":250}
{"op":"setpref","key":"name","string":"玩家"}
)");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // A separate process that shares only the profile folder with the first, so both values have
    // to come from disk. The name outside ASCII checks that text survives the trip unchanged.
    auto second = Script("{\"op\":\"prefs\"}\n");
    auto a = Answers(second);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]["prefs"]["coins"], 250);
    EXPECT_EQ(a[0]["prefs"]["name"], "玩家");
}

TEST_F(ApplicationTest, TheSameScriptAndSeedGiveTheSameAnswers)
{
    // Fifteen commands and a last line that is not JSON. That line must be answered as well, which
    // makes 16 answers, and its error text has to be the same in both runs.
    const std::string script = R"({"op":"step","frames":5,"id":1}
{"op":"pointer","action":"down","x":225,"y":400}
{"op":"step","frames":3}
{"op":"pointer","action":"move","x":300,"y":420}
{"op":"wait","seconds":0.5}
{"op":"pointer","action":"up","x":300,"y":420}
{"op":"step","frames":2}
{"op":"tree","depth":4}
{"op":"hash"}
{"op":"setpref","key":"coins","int":10}
{"op":"restart"}
{"op":"wait","seconds":1.5}
{"op":"tree","depth":4}
{"op":"prefs"}
{"op":"hash"}
bad line
)";
    // The script saves `coins`, so a second run on the fixture's profile would start from
    // different data. It gets an empty folder of its own, and is launched directly because
    // Script() always passes the fixture's.
    std::string other = MakeTempFolder("swirl-app-test");
    auto one = Script(script, {"--seed", "1234"});
    auto two = RunProcess({SWIRL_BINARY, "--headless", "--script", "-", "--profile", other, "--seed", "1234"},
                          script);
    std::filesystem::remove_all(other);
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(two.exitCode, 0) << two.err;
    // Checked before the outputs are compared, since two runs cut short at the same place would
    // also be equal.
    EXPECT_EQ(Answers(one).size(), 16u);
    // Compares the raw text, so an answer to these commands may hold nothing that differs between
    // runs, such as a measured duration or the profile's path.
    EXPECT_EQ(one.out, two.out);
}

TEST_F(ApplicationTest, StopSignalEndsAFreeRunningGameCleanly)
{
    // The debug line about the seed comes after the signal handlers are in place.
    ChildProcess child({SWIRL_BINARY, "--headless", "--profile", profile}, {{"SWIRL_LOG", "debug"}});
    // Waiting for the line instead of a fixed time avoids a race: a SIGTERM that came before the
    // handlers were set would kill the process, and `signal` below would not be 0.
    ASSERT_TRUE(child.WaitForErrorText("random seed", std::chrono::seconds(20))) << child.ErrorOutput();
    child.Kill(SIGTERM);
    auto r = child.Finish(std::chrono::seconds(10));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Every way a terminal or a supervisor stops the game ends it at the end of the frame with the saved data
// written out, also while it reads a script that never ends a line.
TEST_F(ApplicationTest, StopSignalsEndAScriptThatNeverEndsCleanlyWithTheSavedDataCheckpointed)
{
    // By default each of these signals kills a process, so status 0 with no signal shows that the
    // game handled it. The rounds share one profile, so each also needs the one before to have
    // given it up.
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
    {
        SCOPED_TRACE(strsignal(signal));
        // /dev/zero delivers zero bytes for ever, with no line break and no end of file. The
        // script can therefore neither complete a command nor run out, and the signal is the only
        // thing that can end the run.
        ChildProcess child({SWIRL_BINARY, "--headless", "--script", "/dev/zero", "--profile", profile},
                           {{"SWIRL_LOG", "debug"}});
        ASSERT_TRUE(child.WaitForErrorText("random seed", std::chrono::seconds(20))) << child.ErrorOutput();
        // Gives the game time to be inside the endless read when the signal arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        child.Kill(signal);
        auto r = child.Finish(std::chrono::seconds(10));
        EXPECT_FALSE(r.timedOut) << "the endless script was still being read";
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Closed cleanly: the log was copied into the database file and removed.
        EXPECT_TRUE(std::filesystem::exists(profile + "/prefs.db"));
        // SQLite keeps its write-ahead log under this name and deletes it when the last connection
        // closes cleanly; a process that was killed would leave it behind.
        EXPECT_FALSE(std::filesystem::exists(profile + "/prefs.db-wal"));
    }
}

// A second copy of the game on a profile that one copy plays is refused, naming the profile and the
// process, and does not touch the saved data; the first copy plays on undisturbed.
TEST_F(ApplicationTest, ASecondCopyOnTheSameProfileIsRefusedNamingItAndTheOtherProcess)
{
    // Reads commands from a pipe this test holds, so the first copy stays alive between commands
    // while the second is launched.
    ChildProcess first({SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile});
    first.Write("{\"op\":\"setpref\",\"key\":\"coin\",\"int\":1000}\n");
    // The answer proves that the first copy has started and holds the profile. Without this wait
    // the two copies would race for it and either could be the one refused.
    ASSERT_TRUE(first.ReadLine(std::chrono::seconds(20))) << first.ErrorOutput();

    auto second = Script("{\"op\":\"setpref\",\"key\":\"coin\",\"int\":5}\n");
    EXPECT_EQ(second.exitCode, 1);
    // The refusal has to come before any command is run; the check of `coin` further down shows
    // that the 5 was not written either.
    EXPECT_TRUE(second.out.empty()) << "the refused copy answered: " << second.out;
    EXPECT_NE(second.err.find(profile), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("another copy of the game (process " + std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << second.err;

    first.Write("{\"op\":\"prefs\"}\n");
    auto prefs = first.ReadLine(std::chrono::seconds(20));
    ASSERT_TRUE(prefs);
    EXPECT_EQ(nlohmann::json::parse(*prefs)["prefs"]["coin"], 1000);
    EXPECT_EQ(first.Finish(std::chrono::seconds(20)).exitCode, 0);

    // Once the first has quit the profile is free again, with the first copy's coins.
    auto after = Script("{\"op\":\"prefs\"}\n");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    // at() throws on an empty list and so fails the test, where [] would read past the end.
    EXPECT_EQ(Answers(after).at(0)["prefs"]["coin"], 1000);
}

TEST_F(ApplicationTest, StatsCountFramesAndAHeadlessRunDrawsNothingNorTakesScreenshots)
{
    // Answers 0 and 2 are stats before and after five frames, 3 and 4 are refused screenshots, and
    // 5 and 6 are stats commands with a bad field.
    auto r = Script("{\"op\":\"stats\"}\n"
                    "{\"op\":\"step\",\"frames\":5}\n"
                    "{\"op\":\"stats\"}\n"
                    "{\"op\":\"screenshot\",\"file\":\"" +
                    profile +
                    "/x.png\"}\n"
                    "{\"op\":\"screenshot\",\"file\":\"\"}\n"
                    "{\"op\":\"stats\",\"detail\":1}\n"
                    "{\"op\":\"stats\",\"fragments\":1}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 7u) << r.out;
    EXPECT_EQ(a[0]["frames"], 0);
    const nlohmann::json& stats = a[2];
    EXPECT_EQ(stats["ok"], true);
    EXPECT_EQ(stats["frames"], 5);
    EXPECT_EQ(stats["drawCalls"], 0) << "a headless run draws nothing";
    EXPECT_TRUE(stats["plannedDrawCalls"].is_number());
    EXPECT_EQ(stats["headless"], true);
    // Null keeps "not counted" apart from a count of zero.
    EXPECT_TRUE(stats["fragments"].is_null()) << "nothing drawn, nothing counted";
    // Durations differ from machine to machine, so just their presence, type and sign are checked;
    // get<double>() throws if the field is not a number.
    EXPECT_GE(stats["simulationMs"].get<double>(), 0.0);
    EXPECT_GE(stats["renderMs"].get<double>(), 0.0);
    EXPECT_EQ(a[3]["ok"], false);
    EXPECT_NE(a[3]["error"].get<std::string>().find("screenshot: screenshots need a window"),
              std::string::npos)
        << a[3];
    EXPECT_FALSE(std::filesystem::exists(profile + "/x.png"));
    // This run has no window either, yet the complaint is about the name: the arguments are
    // checked before the window is.
    EXPECT_EQ(a[4]["error"], "screenshot: \"file\" must name a file");
    EXPECT_EQ(a[5]["error"], "stats: unknown field \"detail\"");
    // The number 1 is not taken as true; the field must be a JSON boolean.
    EXPECT_EQ(a[6]["error"], "stats: \"fragments\" must be true or false");
}

TEST_F(ApplicationTest, EscapeQuitsFromTheMainMenuButNotDuringALevel)
{
    const std::string settle = "{\"op\":\"step\",\"frames\":120}\n";
    // Two steps follow the key so that the answers show which way it went. A game that quits
    // answers the first with 1 frame and leaves the second unanswered; one that plays on answers
    // both with 3.
    const std::string escape = "{\"op\":\"key\",\"key\":\"escape\"}\n"
                               "{\"op\":\"step\",\"frames\":3}\n"
                               "{\"op\":\"step\",\"frames\":3}\n";
    auto menu = Script(settle + "{\"op\":\"state\"}\n" + escape);
    EXPECT_EQ(menu.exitCode, 0) << menu.err;
    auto a = Answers(menu);
    // The settling step, the state, the key and the step cut short; the last step has no answer.
    ASSERT_EQ(a.size(), 4u) << menu.out;
    EXPECT_EQ(a[1]["gameState"], "MainMenu");
    EXPECT_EQ(a[3]["frames"], 1) << "the frame that saw the key is the last one";

    // A press starts the level; the interface then keeps the game running.
    auto level = Script(settle +
                        "{\"op\":\"pointer\",\"action\":\"down\",\"x\":225,\"y\":300}\n"
                        "{\"op\":\"step\",\"frames\":2}\n"
                        "{\"op\":\"pointer\",\"action\":\"up\",\"x\":225,\"y\":300}\n"
                        "{\"op\":\"step\",\"frames\":60}\n"
                        "{\"op\":\"state\"}\n" +
                        escape);
    EXPECT_EQ(level.exitCode, 0) << level.err;
    auto b = Answers(level);
    // Six answers up to the state at index 5, then the key at 6 and both steps at 7 and 8, so the
    // game did not quit.
    ASSERT_EQ(b.size(), 9u) << level.out;
    EXPECT_EQ(b[5]["gameState"], "InGame");
    EXPECT_EQ(b[7]["frames"], 3);
    EXPECT_EQ(b[8]["frames"], 3);

    // The demo has no main menu to go back to: Escape always quits it.
    auto demo = RunProcess({SWIRL_BINARY, "--demo", "--headless", "--script", "-", "--profile", profile},
                           "{\"op\":\"step\",\"frames\":30}\n" + escape);
    EXPECT_EQ(demo.exitCode, 0) << demo.err;
    auto c = Answers(demo);
    // The first step, the key and the step cut short, as in the main menu.
    ASSERT_EQ(c.size(), 3u) << demo.out;
    EXPECT_EQ(c[2]["frames"], 1);
}

TEST_F(ApplicationTest, TheDemoRunsHeadlessWithItsCharacterWalkingTheCameraFollowingAndTheButtonCounting)
{
    const std::string label = "Canvas/SafeArea/Banner/Label";
    const std::string counter = "Canvas/SafeArea/Button/Counter/Label";
    // Sixteen commands. Character and camera are queried at 1 and 2, then again at 4 and 5 after
    // two seconds of play; 7 and 8 are the taps, 9 the counter, 10 the demo object, 11 to 13 the
    // label changes, and 15 the wall after two more seconds.
    auto r = RunProcess({SWIRL_BINARY, "--demo", "--headless", "--script", "-", "--profile", profile},
                        "{\"op\":\"step\",\"frames\":2}\n"
                        "{\"op\":\"query\",\"path\":\"Character\"}\n"
                        "{\"op\":\"query\",\"path\":\"Cameras/Main Camera\"}\n"
                        "{\"op\":\"wait\",\"seconds\":2}\n"
                        "{\"op\":\"query\",\"path\":\"Character\"}\n"
                        "{\"op\":\"query\",\"path\":\"Cameras/Main Camera\"}\n"
                        "{\"op\":\"stats\"}\n"
                        "{\"op\":\"tap\",\"path\":\"Canvas/SafeArea/Button\"}\n"
                        "{\"op\":\"tap\",\"path\":\"Canvas/SafeArea/Button\"}\n"
                        "{\"op\":\"query\",\"path\":\"" +
                            counter +
                            "\"}\n"
                            "{\"op\":\"query\",\"path\":\"Demo\"}\n"
                            "{\"op\":\"settext\",\"path\":\"" +
                            label +
                            "\",\"text\":\"\"}\n"
                            "{\"op\":\"query\",\"path\":\"" +
                            label +
                            "\"}\n"
                            "{\"op\":\"settext\",\"path\":\"Character\",\"text\":\"x\"}\n"
                            "{\"op\":\"wait\",\"seconds\":2}\n"
                            "{\"op\":\"query\",\"path\":\"Wall\"}\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto a = Answers(r);
    ASSERT_EQ(a.size(), 16u) << r.out;
    // Adds up the distance along each axis rather than the straight line: a move of 0.3 in x and
    // 0.4 in z gives 0.7, not 0.5. The thresholds below are measured that way.
    auto moved = [](const nlohmann::json& before, const nlohmann::json& after)
    {
        double d = 0;
        for (int i = 0; i < 3; ++i)
            d += std::abs(after["position"][i].get<double>() - before["position"][i].get<double>());
        return d;
    };
    EXPECT_GT(moved(a[1], a[4]), 0.5) << "the character walks";
    EXPECT_GT(moved(a[2], a[5]), 0.3) << "the camera follows";
    EXPECT_GT(a[6]["plannedDrawCalls"].get<int>(), 3);
    EXPECT_GT(a[6]["objects"].get<int>(), 20);
    // The markup is part of the label's text, so the query returns the tags as well.
    EXPECT_EQ(a[9]["text"], "<b>2</b>") << "two taps on the button";
    EXPECT_EQ(a[10]["celebrations"], 2);
    // `settext` answers with the text it replaced, so the old banner can be checked after it is
    // gone.
    EXPECT_NE(a[11]["previous"].get<std::string>().find("能量耗尽"), std::string::npos) << a[11];
    EXPECT_EQ(a[12]["text"], "");
    // A refused command does not end the script: the wait and the wall query after it are still
    // answered.
    EXPECT_EQ(a[13]["error"], "settext: \"Character\" has no label");
    // By then the wall has broken and lies in fragments.
    EXPECT_EQ(a[15]["standing"], false) << a[15];
    EXPECT_GT(a[15]["fragments"].get<int>(), 10) << a[15];
}
} // namespace
} // namespace swirl
