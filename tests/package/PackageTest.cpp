/*
 * Unpacks a built Debian package with dpkg-deb into a scratch folder, then inspects the files and
 * runs the game from there. The suite set-up does the unpacking once and leaves its result in
 * statics that the tests share; a failed unpacking fails each test through SetUp instead of
 * stopping the run. The tests read the package's control fields, files, icons, menu data and
 * manual page, and compare the manual with what the game itself prints. One test damages a file in
 * the shared tree and has to put it back for the others.
 */
#include "content/art/GameIcon.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace swirl
{
namespace
{
namespace fs = std::filesystem;
using swirl::testing::MakeTempFolder;
using swirl::testing::ProcessResult;
using swirl::testing::RunProcess;

// A missing file reads as an empty string, so callers notice it through their own check of the
// content. Binary mode keeps the bytes as they are, which the PNG check relies on.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Text as a manual page writes it: a plain '-' would be a hyphen.
std::string Roff(const std::string& text)
{
    // For example, "--frames" becomes "\-\-frames"; text without a dash passes through unchanged.
    std::string roff;
    for (char c : text)
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    return roff;
}

/// Width and height from a PNG file's header chunk; 0 x 0 when it isn't one.
std::pair<int, int> PngSize(const fs::path& path)
{
    std::string bytes = ReadFile(path);
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each) and the width and
    // height (4 each). Testing the size first keeps the reads below in bounds, also for the empty
    // text of a missing file.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](std::size_t at)
    {
        // PNG numbers are big-endian, so the bytes 0, 0, 1, 0 give 256. Without the unsigned cast
        // a byte of 0x80 or more could count as negative.
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// The package tools/package built from the tested build tree, unpacked into a scratch root as a machine
// without the source tree would hold it.
class PackageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        scratch = MakeTempFolder("swirl-package-test");
        // With an error code a missing folder gives an empty listing instead of an exception, and
        // the empty deb below then reports it. If the folder holds several packages, the last one
        // listed is used, and that order is unspecified.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(SWIRL_PACKAGE_DIR, ec))
            if (entry.path().extension() == ".deb")
                deb = entry.path().string();
        if (deb.empty())
        {
            unpacked.exitCode = -1;
            unpacked.err = "no package in " SWIRL_PACKAGE_DIR " (ctest builds it first in package_build)";
            return;
        }
        try
        {
            // Option -x only extracts the file tree: nothing is installed on the machine and no
            // maintainer script runs.
            unpacked = RunProcess({"/usr/bin/dpkg-deb", "-x", deb, scratch + "/root"});
        }
        catch (const std::exception& ex)
        {
            // A tool that is not there fails every test below, naming it.
            unpacked.exitCode = -1;
            unpacked.err = ex.what();
        }
    }
    static void TearDownTestSuite() { fs::remove_all(scratch); }

    // A fatal failure here keeps the test body from running, so no test looks into a tree that was
    // not unpacked.
    void SetUp() override { ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err; }

    static fs::path Root() { return scratch + "/root"; }
    static std::string Game() { return (Root() / "usr/games/swirl").string(); }
    /// Runs the unpacked game with no hint of where the source tree's data is.
    static ProcessResult RunGame(std::vector<std::string> args)
    {
        args.insert(args.begin(), Game());
        return RunProcess(args, "", {{"SWIRL_DATA_DIR", std::nullopt}});
    }

    static inline std::string scratch;
    static inline ProcessResult unpacked;
    static inline std::string deb;
};

TEST_F(PackageTest, ThePackageDependsOnTheLibrariesTheGameLinks)
{
    auto depends = RunProcess({"/usr/bin/dpkg-deb", "-f", deb, "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    // This is a substring search, so version limits after a name do not matter, and "libbullet"
    // also matches a longer package name that starts with it.
    for (const char* library :
         {"libc6", "libstdc++6", "libsdl2-2.0-0", "libepoxy0", "libopenal1", "libsqlite3-0", "libfreetype6",
          "libfontconfig1", "libbullet", "libgles2", "fonts-noto-cjk"})
        EXPECT_NE(depends.out.find(library), std::string::npos)
            << library << " missing from: " << depends.out;
    auto section = RunProcess({"/usr/bin/dpkg-deb", "-f", deb, "Section"});
    EXPECT_EQ(section.out, "games\n");
}

TEST_F(PackageTest, EverythingLandsWhereDebianPutsGames)
{
    // The regular-file half is what catches a missing game, because the status of a missing file
    // has unknown permissions rather than none.
    EXPECT_TRUE(fs::status(Game()).permissions() != fs::perms::none && fs::is_regular_file(Game()));
    EXPECT_NE(fs::status(Game()).permissions() & fs::perms::owner_exec, fs::perms::none);
    const fs::path data = Root() / "usr/share/games/swirl";
    for (const char* file :
         {"settings/GameSettings.json", "settings/Levels.json", "settings/Upgrades.json",
          "levels/level1.json", "levels/level20.json", "items/hats.json", "items/skins.json",
          "audio/sounds.json", "Util/EnemyNames.txt", "enemies/DefaultEnemy.json"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
    // The folder name and the real pixel size must agree: a size of 48 would need a 48 x 48 image
    // in 48x48/apps. A missing icon measures 0 x 0 and fails here too.
    for (int size : GameIcon::SIZES)
    {
        std::string side = std::to_string(size);
        fs::path icon = Root() / ("usr/share/icons/hicolor/" + side + "x" + side + "/apps/swirl.png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    std::string svg = ReadFile(Root() / "usr/share/icons/hicolor/scalable/apps/swirl.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(Root() / "usr/share/applications/swirl.desktop"));
    EXPECT_TRUE(fs::is_regular_file(Root() / "usr/share/metainfo/org.swirlgame.Swirl.metainfo.xml"));
}

TEST_F(PackageTest, TheInstalledGameStartsOnItsOwnDataAndNotTheSourceTrees)
{
    std::string profile = scratch + "/profile";
    auto run = RunGame({"--headless", "--frames", "30", "--profile", profile});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(profile + "/prefs.db"));

    // A damaged installed file stops it, naming the installed copy: that is the one it reads.
    fs::path settings = Root() / "usr/share/games/swirl/settings/GameSettings.json";
    // The good text is read before the file is overwritten and written back right after the run,
    // since later runs use the same tree. Each temporary stream closes at the end of its
    // statement, so the game finds the new content on disk.
    std::string kept = ReadFile(settings);
    std::ofstream(settings) << "{\"unfinished\": ";
    auto broken = RunGame({"--headless", "--frames", "1", "--profile", profile});
    std::ofstream(settings) << kept;
    EXPECT_EQ(broken.exitCode, 1) << broken.err;
    EXPECT_NE(broken.err.find("GameSettings.json"), std::string::npos) << broken.err;

    // The player's own data folder still wins over the installed one.
    auto chosen = RunProcess({Game(), "--headless", "--frames", "1", "--profile", profile}, "",
                             {{"SWIRL_DATA_DIR", scratch + "/no-such-data"}});
    EXPECT_EQ(chosen.exitCode, 1);
    EXPECT_NE(chosen.err.find(scratch + "/no-such-data"), std::string::npos) << chosen.err;
}

TEST_F(PackageTest, TheMenuEntryAndSoftwareCentreDataPassTheirValidators)
{
    fs::path desktop = Root() / "usr/share/applications/swirl.desktop";
    auto entry = RunProcess({"/usr/bin/desktop-file-validate", desktop.string()});
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_TRUE(entry.out.empty()) << "no warnings: " << entry.out;
    std::string text = ReadFile(desktop);
    for (const char* line :
         {"Categories=Game;ArcadeGame;", "Keywords=", "Name[zh_CN]=", "Icon=swirl", "Exec=swirl"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // Option --no-net keeps the validator from fetching the addresses in the file, so the result
    // does not depend on a connection.
    auto meta = RunProcess({"/usr/bin/appstreamcli", "validate", "--no-net",
                            (Root() / "usr/share/metainfo/org.swirlgame.Swirl.metainfo.xml").string()});
    EXPECT_EQ(meta.exitCode, 0) << meta.out << meta.err;
    EXPECT_NE(ReadFile(Root() / "usr/share/metainfo/org.swirlgame.Swirl.metainfo.xml").find(SWIRL_VERSION),
              std::string::npos)
        << "the release is the program's version";
}

TEST_F(PackageTest, TheManualPageListsEveryFlagOfTheHelpText)
{
    auto page = RunProcess({"/usr/bin/gzip", "-dc", (Root() / "usr/share/man/man6/swirl.6.gz").string()});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.out.rfind(".TH SWIRL 6 ", 0), 0u) << page.out.substr(0, 80);
    auto help = RunGame({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // Every piece of text between the help's column gaps, flags and their wrapped descriptions alike.
    std::istringstream lines(help.out);
    int flags = 0;
    std::string usage;
    // The first line is read off here and is not compared with the manual.
    std::getline(lines, usage);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("  -", 0) == 0)
        {
            ++flags;
            // "  --frames N" gives "--frames": the search for a space starts at the flag, after
            // the two-space indent. With no space after the flag, the length is cut at the end of
            // the line.
            std::string flag = line.substr(2, line.find(' ', 2) - 2);
            EXPECT_NE(page.out.find(".B " + Roff(flag)), std::string::npos) << flag;
        }
        // "  --help   Show this" splits into "--help" and "Show this", because only two or more
        // spaces count as a gap. A blank line has no first character to find and skips the loop.
        std::size_t at = line.find_first_not_of(' ');
        while (at != std::string::npos)
        {
            std::size_t gap = line.find("  ", at);
            std::string piece = line.substr(at, gap == std::string::npos ? std::string::npos : gap - at);
            EXPECT_NE(page.out.find(Roff(piece)), std::string::npos)
                << "'" << piece << "' is not in the manual page";
            at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
        }
    }
    // The lower bound guards the loop itself: if the help changed its indent, no line would count
    // as a flag and the flag checks above would pass unused.
    EXPECT_GE(flags, 14) << help.out;
}
} // namespace
} // namespace swirl
