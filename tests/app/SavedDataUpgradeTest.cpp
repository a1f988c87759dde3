/*
 * Runs the game's own binary as a headless child process on a profile folder holding a saved
 * preferences database, and judges it from outside by its exit code, output and error text. The
 * fixture gives each test a new folder with its own copy of the checked-in database, so a run may
 * write to the file without changing the source tree. One test drives the game through a script
 * and reads its JSON replies; the other raises the version number in the database first and
 * expects a refusal that leaves the file's bytes alone.
 */
#include "platform/storage/PreferenceStore.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>

namespace swirl
{
namespace
{
namespace fs = std::filesystem;
using swirl::testing::MakeTempFolder;
using swirl::testing::RunProcess;

// Each test plays a copy of the file a player of the game before saved-file layouts would have.
class SavedDataUpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile = MakeTempFolder("swirl-upgrade-test");
        fs::copy_file(fs::path(SWIRL_SOURCE_DIR) / "tests/platform/storage/fixtures/prefs-unversioned.db",
                      fs::path(profile) / PreferenceStore::FILE_NAME);
    }
    void TearDown() override { fs::remove_all(profile); }

    std::string profile;
};

// The game, not only its store, takes the old file as the player left it: balance, level, upgrades,
// owned and worn items, the item being unlocked and the switches.
TEST_F(SavedDataUpgradeTest, TheGameStartsWithTheProgressAnOlderBuildSaved)
{
    const auto r = RunProcess({SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile},
                              "{\"op\":\"step\",\"frames\":5}\n{\"op\":\"state\"}\n{\"op\":\"prefs\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    // Replies come one line per script command. The first, to the step command, is overwritten
    // here unread; this second one is the state.
    std::getline(lines, line);
    const nlohmann::json state = nlohmann::json::parse(line);
    EXPECT_EQ(state["coins"], 48213);
    EXPECT_EQ(state["currentLevel"], 17);
    EXPECT_EQ(state["upgradeLevels"], (nlohmann::json{{"Size", 4}, {"Income", 2}, {"Speed", 3}}));
    EXPECT_EQ(state["unlockItem"], (nlohmann::json{{"uid", 6}, {"type", "Skin"}}));
    EXPECT_EQ(state["unlockProgress"], 60);
    EXPECT_EQ(state["wornHat"], 5);
    EXPECT_EQ(state["wornSkin"], 3);
    // Only presence is checked, so further owned items would not fail the test.
    for (const char* owned : {"2-0", "5-0", "3-1", "6-0"})
        EXPECT_NE(std::find(state["ownedItems"].begin(), state["ownedItems"].end(), owned),
                  state["ownedItems"].end())
            << owned << " in " << state["ownedItems"];
    std::getline(lines, line);
    const nlohmann::json prefs = nlohmann::json::parse(line)["prefs"];
    // The JSON library holds strings as UTF-8, so this also proves that accented and Chinese
    // letters come through the upgrade whole.
    EXPECT_EQ(prefs["player_name"], "Zo\u00eb \u65cb\u6da1");
    EXPECT_EQ(prefs["sound_muted"], 1);
    EXPECT_EQ(prefs["music_muted"], 1);
    EXPECT_EQ(prefs["haptic_muted"], 0);
}

TEST_F(SavedDataUpgradeTest, AProfileFromANewerBuildStopsStartUpWithAMessageAndIsLeftAsItWas)
{
    const fs::path file = fs::path(profile) / PreferenceStore::FILE_NAME;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    // The test's own connection has to be gone before the bytes are read and the game opens the
    // same file.
    sqlite3_close(db);
    const auto read = [&]
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Taken after the version change, so the comparison at the end covers only what the game
    // itself does to the file.
    const std::string before = read();
    const auto r = RunProcess({SWIRL_BINARY, "--headless", "--frames", "5", "--profile", profile});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(profile), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("newer version of the game"), std::string::npos) << r.err;
    EXPECT_EQ(read(), before);
}
} // namespace
} // namespace swirl
