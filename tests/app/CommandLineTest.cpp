/*
 * Checks the command line in two stages: in process, by handing argument lists to
 * CommandLine::Parse, and from outside, by running the built binary. Accepted lines are judged by
 * the action and the LaunchOptions fields they produce, rejected ones by a piece of the text in
 * the CommandLineError they throw. The subprocess test then confirms how those results reach a
 * user, as exit status, standard output and standard error. The tests share no state, so they can
 * run in any order.
 */
#include "app/CommandLine.h"

#include "support/Subprocess.h"

#include <gtest/gtest.h>
#include <optional>

namespace swirl
{
namespace
{
using swirl::testing::RunProcess;

// Taking the vector by value lets a test write a braced list in place. The list holds the
// arguments alone, without a program name in front. A CommandLineError is not caught here, so a
// line that should be good but is refused fails the calling test.
ParsedCommandLine Parse(std::vector<std::string> args)
{
    return CommandLine::Parse(args);
}

TEST(CommandLineTest, GoodFlagsFillTheLaunchOptions)
{
    // Both spellings of a value are mixed on purpose, "--frames 120" and "--seed=...". The seed is
    // 2^64 - 1, the largest unsigned 64-bit number, which a detour through a signed or
    // floating-point type would spoil. The "-" after --script must be taken as its value even
    // though it starts with a dash.
    ParsedCommandLine p = Parse({"--headless", "--frames", "120", "--seed=18446744073709551615", "--profile",
                                 "/tmp/p", "--script", "-", "--size", "800x450", "--fullscreen",
                                 "--safe-area", "10,44,0,34", "--demo", "--stats-overlay"});
    EXPECT_EQ(p.action, LaunchAction::Run);
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.profile, "/tmp/p");
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 450);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.safeArea, (SafeAreaInsets{10, 44, 0, 34}));
    EXPECT_TRUE(o.demo);
    EXPECT_TRUE(o.statsOverlay);

    // An empty list is a valid line, and its options show what each field holds when its flag is
    // absent.
    LaunchOptions defaults = Parse({}).options;
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.statsOverlay);
    EXPECT_FALSE(defaults.frames);
    EXPECT_FALSE(defaults.seed);
    EXPECT_TRUE(defaults.profile.empty());
    EXPECT_FALSE(defaults.script);
    // Help replaces the Run action even when an ordinary flag comes before it.
    EXPECT_EQ(Parse({"--headless", "--help"}).action, LaunchAction::Help);
    EXPECT_EQ(Parse({"-h"}).action, LaunchAction::Help);
    EXPECT_EQ(Parse({"--version"}).action, LaunchAction::Version);
    // Zero is the low end of the accepted range, so it must parse rather than be refused like -5
    // in the table of bad values.
    EXPECT_EQ(Parse({"--frames=0"}).options.frames, 0u);
    EXPECT_EQ(Parse({"--seed", "1", "--seed", "2"}).options.seed, 2u) << "the last one counts";
}

// The flags a player reaches for: sound, vertical sync and the window's mode; the last of a pair counts.
TEST(CommandLineTest, MuteVSyncAndWindowModeFlags)
{
    struct Case
    {
        std::vector<std::string> args;
        bool mute;
        // Three states: empty when the flag is absent, otherwise on or off. Comparing the
        // optionals keeps "not given" apart from "off", which a plain bool would merge.
        std::optional<bool> vsync;
        // One field serves two flags: --windowed puts it back to false, so the order of the pair
        // decides the result.
        bool fullscreen;
    };
    const Case cases[] = {
        {{}, false, std::nullopt, false},
        {{"--mute"}, true, std::nullopt, false},
        {{"--vsync", "on"}, false, true, false},
        {{"--vsync=off"}, false, false, false},
        {{"--vsync", "off", "--vsync", "on"}, false, true, false},
        {{"--fullscreen"}, false, std::nullopt, true},
        {{"--fullscreen", "--windowed"}, false, std::nullopt, false},
        {{"--windowed", "--fullscreen"}, false, std::nullopt, true},
        {{"--mute", "--vsync", "off", "--windowed", "--headless"}, true, false, false},
    };
    for (const Case& c : cases)
    {
        LaunchOptions o = Parse(c.args).options;
        EXPECT_EQ(o.mute, c.mute) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.vsync, c.vsync) << ::testing::PrintToString(c.args);
        EXPECT_EQ(o.fullscreen, c.fullscreen) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, AutoplayAndItsLevelCount)
{
    LaunchOptions plain = Parse({"--autoplay"}).options;
    EXPECT_TRUE(plain.autoplay);
    EXPECT_FALSE(plain.autoplayLevels) << "the default count is the pilot's own";
    EXPECT_FALSE(Parse({}).options.autoplay);
    // --levels comes before the --autoplay it depends on, so whether the two belong together can
    // only be judged once the whole line has been read.
    LaunchOptions counted = Parse({"--levels=3", "--headless", "--autoplay", "--seed", "4"}).options;
    EXPECT_TRUE(counted.autoplay);
    EXPECT_EQ(counted.autoplayLevels, 3);
    // The top of the range is accepted; 1000001 is refused in the table of bad values.
    EXPECT_EQ(Parse({"--autoplay", "--levels", "1000000"}).options.autoplayLevels, 1000000);
}

TEST(CommandLineTest, BadFlagsAndValuesNameTheFlag)
{
    struct Case
    {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the error text. Some rows spell out the range and the
        // offending value, others pin only the opening words.
        const char* message;
    };
    // A missing value and an empty one are different errors: "--seed" style flags at the end of
    // the line need a value, while "--seed=" fails the check of the value itself. The safe-area
    // rows show which insets add up: 200 + 250 uses up the whole 450 width, and with --size
    // 100x100, 50 + 50 uses up the height. Reaching the full side is already too much.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"-x"}, "unknown flag '-x'"},
        {{"--bogus=3"}, "unknown flag '--bogus'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--profile", "--headless"}, "--profile needs a value"},
        {{"--frames", "ten"}, "--frames: expected a whole number of frames"},
        {{"--frames", "-5"}, "--frames: expected a whole number of frames from 0 to 10000000000, got '-5'"},
        {{"--frames", "99999999999999"}, "--frames: expected a whole number of frames"},
        {{"--seed", "1.5"}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--seed="}, "--seed: expected a whole number"},
        {{"--profile="}, "--profile: expected a folder"},
        {{"--script", ""}, "--script: expected a file"},
        {{"--size", "450"}, "--size: expected WIDTHxHEIGHT in pixels"},
        {{"--size", "0x800"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "450x800x2"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "99999x800"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "-450x800"}, "--size: expected WIDTHxHEIGHT"},
        {{"--safe-area", "1,2,3"}, "--safe-area: expected four insets"},
        {{"--safe-area", "1,2,3,4,5"}, "--safe-area: expected four insets"},
        {{"--safe-area", "1,,3,4"}, "--safe-area: expected four insets"},
        {{"--safe-area", "-1,2,3,4"}, "--safe-area: expected four insets"},
        {{"--safe-area", "200,0,250,0"}, "--safe-area: insets 200,0,250,0 leave nothing of a 450x800 screen"},
        {{"--size", "100x100", "--safe-area", "0,50,0,50"}, "leave nothing of a 100x100 screen"},
        {{"--headless=yes"}, "--headless takes no value, got 'yes'"},
        {{"--mute=1"}, "--mute takes no value, got '1'"},
        {{"--windowed=no"}, "--windowed takes no value, got 'no'"},
        {{"--vsync"}, "--vsync needs a value"},
        {{"--vsync", "--mute"}, "--vsync needs a value"},
        {{"--vsync", "yes"}, "--vsync: expected on or off, got 'yes'"},
        {{"--vsync", "ON"}, "--vsync: expected on or off, got 'ON'"},
        {{"--vsync", "1"}, "--vsync: expected on or off, got '1'"},
        {{"--vsync="}, "--vsync: expected on or off, got ''"},
        {{"--autoplay", "--levels", "0"},
         "--levels: expected a number of level attempts from 1 to 1000000, got '0'"},
        {{"--autoplay", "--levels", "-3"}, "--levels: expected a number of level attempts"},
        {{"--autoplay", "--levels", "ten"}, "--levels: expected a number of level attempts"},
        {{"--autoplay", "--levels", "1000001"}, "--levels: expected a number of level attempts"},
        {{"--autoplay", "--levels"}, "--levels needs a value"},
        {{"--autoplay=yes"}, "--autoplay takes no value, got 'yes'"},
        {{"--levels", "5"}, "--levels: only counts the levels of --autoplay"},
        {{"--autoplay", "--script", "-"}, "--autoplay: the pilot and --script would both drive the pointer"},
        {{"--autoplay", "--demo"}, "--autoplay: the pilot plays the game, not --demo"},
    };
    for (const Case& c : cases)
    {
        try
        {
            CommandLine::Parse(c.args);
            // Not fatal, so the remaining rows still run after one is wrongly accepted.
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.args);
        }
        catch (const CommandLineError& ex)
        {
            EXPECT_NE(std::string(ex.what()).find(c.message), std::string::npos)
                << ::testing::PrintToString(c.args) << " -> " << ex.what();
        }
    }
}

TEST(CommandLineTest, TheBinaryExitsWithStatusTwoAndTheUsageOnABadCommandLine)
{
    auto bad = RunProcess({SWIRL_BINARY, "--headless", "--size", "big"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("swirl: --size: expected WIDTHxHEIGHT"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("usage: swirl"), std::string::npos) << bad.err;
    // The complaint and the usage both go to standard error, leaving standard output empty for
    // whoever reads it.
    EXPECT_TRUE(bad.out.empty());

    auto vsync = RunProcess({SWIRL_BINARY, "--headless", "--vsync", "sometimes"});
    EXPECT_EQ(vsync.exitCode, 2);
    EXPECT_NE(vsync.err.find("swirl: --vsync: expected on or off, got 'sometimes'"), std::string::npos)
        << vsync.err;

    auto help = RunProcess({SWIRL_BINARY, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Requested help goes to standard output instead. Two entries include the form of their value,
    // so the usage must show that as well.
    for (const char* flag : {"--headless", "--frames", "--seed", "--profile", "--script", "--size",
                             "--fullscreen", "--windowed", "--vsync on|off", "--mute", "--safe-area",
                             "--demo", "--stats-overlay", "--autoplay", "--levels N", "--help", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    auto version = RunProcess({SWIRL_BINARY, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // An exact match: one line, ending in a newline, with nothing else printed around it.
    EXPECT_EQ(version.out, std::string("swirl ") + SWIRL_VERSION + "\n");
}
} // namespace
} // namespace swirl
