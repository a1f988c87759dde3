#include "support/HeadlessGame.h"

#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{

// The in-process game is the application's own launch: its saved data is the profile's store, which the
// saved-data singleton reads, and a relaunch reads what was saved before it.
TEST(HeadlessGameTest, TheGameReadsItsProfileThroughTheEnginesStoreAndARelaunchSeesWhatWasSaved)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "swirl-inprocess-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path profile = pattern;
    {
        swirl::testing::HeadlessGame game(profile);
        for (int i = 0; i < 3; ++i)
            game.Frame();
        ASSERT_TRUE(RootManager::levelManager);
        EXPECT_EQ(RootManager::levelManager.Get()->currentLevel, 1) << "a fresh profile";

        game.RelaunchWith("level", 3);
        game.Frame();
        EXPECT_EQ(&PlayerPreferences::Store(), &game.Engine().GetPreferences());
        EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), 3);
        ASSERT_TRUE(RootManager::levelManager);
        EXPECT_EQ(RootManager::levelManager.Get()->currentLevel, 3);
        EXPECT_TRUE(game.Engine().GetPreferences().IsPersistent()) << "the profile folder is written";
    }
    // Shut down: the level is in the profile's file.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(profile));
    EXPECT_EQ(reopened.GetInt("level", 0), 3);
    reopened.Close();
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
}

} // namespace
} // namespace swirl
