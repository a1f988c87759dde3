/*
 * Checks how coins, level, name, mute flags and item lists are clamped, turned into text and read
 * back through a key-value store on disk. The fixture opens a store on an empty temporary folder,
 * hands it to the preferences singleton and collects log lines of warning level and above. Tests
 * either change values through the singleton and look at the raw keys, or plant raw values and
 * read them through the singleton. Coins sit in a field of the instance, so a value planted after
 * the instance exists needs Relaunch() before it is seen. The format test at the end needs neither
 * store nor instance.
 */
#include "core/PlayerPreferences.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{
namespace fs = std::filesystem;
using Prefs = PlayerPreferences;

// Each test is a fresh install: an empty profile folder, the store opened on it and no instance yet.
class PlayerPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer and not a
        // temporary string.
        std::string pattern = (fs::temp_directory_path() / "swirl-player-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        ASSERT_TRUE(store.Open(dir));
        Prefs::UseStore(&store);
        Log::SetSink(
            [this](LogLevel level, std::string_view line)
            {
                // The line arrives as a view, so it is copied into an owned string that the test
                // can inspect after the log call returns.
                if (level >= LogLevel::Warning)
                    warnings.emplace_back(line);
            });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it is replaced before the fixture is destroyed; a
        // later log line would otherwise write into a dead vector.
        Log::SetSink({});
        // The preferences let go of the store before it is closed, and the store is closed before
        // its folder is deleted.
        Prefs::UseStore(nullptr);
        store.Close();
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a failed
        // deletion cannot fail the test.
        fs::remove_all(dir, ignored);
    }
    // What the next launch of the game reads.
    Prefs& Relaunch()
    {
        // Callers take the returned reference and stop using the one they held before the reset.
        Prefs::ResetInstance();
        return Prefs::Instance();
    }
    PreferenceStore& Store() { return store; }

    PreferenceStore store;
    fs::path dir;
    std::vector<std::string> warnings;
};

TEST_F(PlayerPreferencesTest, AFreshInstallReadsTheDefaults)
{
    Prefs& prefs = Prefs::Instance();
    EXPECT_EQ(prefs.coins, 0);
    EXPECT_EQ(prefs.GetLevel(), 1);
    EXPECT_EQ(prefs.GetPlayerName(), "Player");
    EXPECT_TRUE(prefs.GetSavedItems().empty());
    EXPECT_TRUE(prefs.GetSavedActiveItems().empty());
    EXPECT_EQ(prefs.GetUnlockItem(), std::nullopt);
    EXPECT_EQ(prefs.GetUnlockItemProgress(), 0);
    EXPECT_FALSE(prefs.IsSoundMuted());
    EXPECT_FALSE(prefs.IsMusicMuted());
    // Haptics start muted, unlike sound and music.
    EXPECT_TRUE(prefs.IsHapticMuted());
    EXPECT_EQ(prefs.GetSavedUpgradeStatus(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(prefs.numUpgrades, 3);
    // The constant is no balance a player can have: a fresh install reads 0, and a saved -1 reads
    // 0 too.
    EXPECT_EQ(Prefs::INITIAL_COIN, -1);
    // Reading writes nothing.
    EXPECT_TRUE(Store().All().empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PlayerPreferencesTest, EveryChangeIsSavedUnderItsKeyAndReadByTheNextLaunch)
{
    Prefs& prefs = Prefs::Instance();
    // The balance becomes 50 + 25 = 75, and two increases take the level from its default 1 to 3.
    prefs.UpdateCoins(50);
    prefs.AddCoin(25);
    prefs.UpdatePlayerName("小明");
    prefs.IncreaseLevel();
    prefs.IncreaseLevel();
    prefs.SaveUnlockItemProgress(40);
    prefs.SaveSoundState(true);
    prefs.SaveMusicState(true);
    prefs.SaveHapticState(false);
    prefs.SaveUpgradeStatus({2, 1, 4});

    EXPECT_EQ(Store().GetInt("coin"), 75);
    EXPECT_EQ(Store().GetInt("level"), 3);
    EXPECT_EQ(Store().GetString("player_name"), "小明");
    EXPECT_EQ(Store().GetInt("unlock_item_progress"), 40);
    EXPECT_EQ(Store().GetInt("sound_muted"), 1);
    EXPECT_EQ(Store().GetInt("music_muted"), 1);
    EXPECT_EQ(Store().GetInt("haptic_muted"), 0);
    EXPECT_EQ(Store().GetString("upgrade_status"), "2,1,4");

    // Through the disk, as a real relaunch would.
    Prefs::ResetInstance();
    // Closing and reopening drops what the store holds in memory, so the values below can only
    // come from the files.
    Store().Close();
    ASSERT_TRUE(Store().Open(dir));
    Prefs& next = Prefs::Instance();
    EXPECT_EQ(next.coins, 75);
    EXPECT_EQ(next.GetLevel(), 3);
    EXPECT_EQ(next.GetPlayerName(), "小明");
    EXPECT_EQ(next.GetUnlockItemProgress(), 40);
    EXPECT_TRUE(next.IsSoundMuted());
    EXPECT_TRUE(next.IsMusicMuted());
    EXPECT_FALSE(next.IsHapticMuted());
    EXPECT_EQ(next.GetSavedUpgradeStatus(), (std::vector<int>{2, 1, 4}));
}

TEST_F(PlayerPreferencesTest, CoinsNeverGoBelowZeroNorWrapAround)
{
    Prefs& prefs = Prefs::Instance();
    prefs.UpdateCoins(30);
    prefs.ConsumeCoin(12);
    EXPECT_EQ(prefs.coins, 18);
    // 18 - 100 would be -82, so the balance stops at 0, and the clamped value is what gets saved.
    prefs.ConsumeCoin(100);
    EXPECT_EQ(prefs.coins, 0);
    EXPECT_EQ(Store().GetInt("coin"), 0);

    prefs.UpdateCoins(INT_MAX - 5);
    // INT_MAX - 5 + 100 does not fit an int, so the sum is held at INT_MAX.
    prefs.AddCoin(100);
    EXPECT_EQ(prefs.coins, INT_MAX);
    prefs.UpdateCoins(5);
    // Consuming a negative amount adds it. 5 - INT_MIN is 2147483653, beyond int, and INT_MIN
    // cannot even be negated as an int, so the sum needs a wider type or a check beforehand.
    prefs.ConsumeCoin(INT_MIN);
    EXPECT_EQ(prefs.coins, INT_MAX);
    EXPECT_EQ(Relaunch().coins, INT_MAX);
}

// A saved level or balance from an edited or foreign profile is read within the game's range, so the
// level path's numbers and the coin sums never overflow.
TEST_F(PlayerPreferencesTest, SavedLevelAndCoinsOutOfRangeReadWithinIt)
{
    // Each row pairs a level with a balance only to save runs; the two are clamped independently.
    const struct
    {
        int savedLevel;
        int level;
        int savedCoins;
        int coins;
    } cases[] = {
        {INT_MAX, Prefs::MAX_LEVEL, INT_MIN, 0},
        {INT_MIN, 1, -1, 0},
        {0, 1, INT_MAX, INT_MAX},
        {Prefs::MAX_LEVEL, Prefs::MAX_LEVEL, 7, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.savedLevel);
        Store().SetInt("level", c.savedLevel);
        Store().SetInt("coin", c.savedCoins);
        Prefs& prefs = Relaunch();
        EXPECT_EQ(prefs.GetLevel(), c.level);
        EXPECT_EQ(prefs.coins, c.coins);
        prefs.IncreaseLevel();
        // At MAX_LEVEL an increase changes nothing, while a level read as 1 goes to 2.
        EXPECT_EQ(prefs.GetLevel(), std::min(c.level + 1, Prefs::MAX_LEVEL));
    }
}

// A saved 2 is not mute, and an explicit 0 overrides the muted default of haptics. Text under a
// number key falls back to the default, which for music is unmuted.
TEST_F(PlayerPreferencesTest, MutedOnlyWhenTheSavedValueIsOne)
{
    Store().SetInt("sound_muted", 2);
    Store().SetInt("haptic_muted", 0);
    Store().SetString("music_muted", "1"); // wrong kind: as if absent
    Prefs& prefs = Prefs::Instance();
    EXPECT_FALSE(prefs.IsSoundMuted());
    EXPECT_FALSE(prefs.IsHapticMuted());
    EXPECT_FALSE(prefs.IsMusicMuted());
}

TEST_F(PlayerPreferencesTest, ItemsAreSavedAsUidDashTypeJoinedByCommasAndReadBackInOrder)
{
    Prefs& prefs = Prefs::Instance();
    const std::vector<ShopItem> items = {{3, ItemType::Hat}, {5, ItemType::Skin}};
    prefs.SaveItems(items);
    // Hat is written as 0 and Skin as 1, so reordering the item types would change the meaning of
    // saved profiles.
    EXPECT_EQ(Store().GetString("items"), "3-0,5-1");
    EXPECT_EQ(prefs.GetSavedItems(), items);

    prefs.SaveActiveItems({{5, ItemType::Skin}, {3, ItemType::Hat}, {12, ItemType::Hat}});
    EXPECT_EQ(Store().GetString("active_items"), "5-1,3-0,12-0");
    EXPECT_EQ(prefs.GetSavedActiveItems(),
              (std::vector<ShopItem>{{5, ItemType::Skin}, {3, ItemType::Hat}, {12, ItemType::Hat}}));

    prefs.SaveItems({});
    // An empty list is saved as empty text and the key stays; the fallback "absent" would show up
    // if the key had been removed.
    EXPECT_EQ(Store().GetString("items", "absent"), "");
    EXPECT_TRUE(prefs.GetSavedItems().empty());

    prefs.SaveUnlockItem(ShopItem{7, ItemType::Skin});
    EXPECT_EQ(Store().GetString("unlock_item_uid"), "7-1");
    EXPECT_EQ(prefs.GetUnlockItem(), (ShopItem{7, ItemType::Skin}));
    prefs.SaveUnlockItem(std::nullopt);
    EXPECT_EQ(Store().GetString("unlock_item_uid", "absent"), "");
    EXPECT_EQ(prefs.GetUnlockItem(), std::nullopt);
}

TEST_F(PlayerPreferencesTest, UpgradeLevelsReadAtLeastOneAndKeepTheCountFound)
{
    Prefs& prefs = Prefs::Instance();
    // The text is planted after the instance exists and is still seen, because upgrade levels are
    // read from the store at the call. Values under 1 are raised to 1 without a warning, and a
    // list of two is not padded to three.
    Store().SetString("upgrade_status", "0,5,-2");
    EXPECT_EQ(prefs.GetSavedUpgradeStatus(), (std::vector<int>{1, 5, 1}));
    Store().SetString("upgrade_status", "2,3");
    EXPECT_EQ(prefs.GetSavedUpgradeStatus(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(warnings.empty());
}

struct MalformedCase
{
    std::string_view key;
    const char* saved;
    // What the read gives, in the saved format (so one column fits every key).
    const char* reads;
};

// The read of each key in its saved format.
std::string ReadBack(Prefs& prefs, std::string_view key)
{
    if (key == Prefs::ITEMS)
        return Prefs::FormatItemList(prefs.GetSavedItems());
    if (key == Prefs::ACTIVE_ITEMS)
        return Prefs::FormatItemList(prefs.GetSavedActiveItems());
    if (key == Prefs::UNLOCK_ITEM)
    {
        const auto item = prefs.GetUnlockItem();
        // No item becomes empty text, the same form SaveUnlockItem writes for it.
        return item ? Prefs::FormatItem(*item) : "";
    }
    return Prefs::FormatUpgradeList(prefs.GetSavedUpgradeStatus());
}

TEST_F(PlayerPreferencesTest, AnUnreadableSavedTextKeepsTheReadableEntriesNamesTheKeyOnceAndIsLeftAlone)
{
    // Item lists drop a bad entry, but an upgrade's position says which upgrade it is, so there a
    // bad entry becomes 1. "2,,4," has four entries, the second and the last of them empty, and
    // reads 2,1,4,1. The unlock key holds a single item, so a list of two gives none.
    const MalformedCase cases[] = {
        {Prefs::ITEMS, "3-x,5-1", "5-1"},
        {Prefs::ITEMS, "3-0,,5-1", "3-0,5-1"},
        {Prefs::ITEMS, "3-0,5-1,", "3-0,5-1"},
        {Prefs::ITEMS, "3-2,4-1", "4-1"},   // no item type 2
        {Prefs::ITEMS, "3-0-1,4-1", "4-1"}, // trailing junk
        {Prefs::ITEMS, " 3-0,+4-1,4 -1,4-1 ", ""},
        {Prefs::ITEMS, "99999999999-0,8-0", "8-0"}, // overflow
        {Prefs::ITEMS, "3,-,", ""},
        {Prefs::ACTIVE_ITEMS, "1-1,x", "1-1"},
        {Prefs::UNLOCK_ITEM, "3-x", ""},
        {Prefs::UNLOCK_ITEM, "3-0,4-0", ""},
        {Prefs::UPGRADE_STATUS, "2,x,4", "2,1,4"}, // the bad entry keeps its place
        {Prefs::UPGRADE_STATUS, "2,,4,", "2,1,4,1"},
        {Prefs::UPGRADE_STATUS, "3,99999999999,2", "3,1,2"},
        {Prefs::UPGRADE_STATUS, "2.5,3,3", "1,3,3"},
    };
    for (const MalformedCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.saved + "\"");
        warnings.clear();
        Store().SetString(c.key, c.saved);
        // A new instance also forgets which keys it has named; without it, the second case on the
        // same key would log nothing.
        Prefs& prefs = Relaunch();

        EXPECT_EQ(ReadBack(prefs, c.key), c.reads);
        // This must stop the test on failure, since the next line indexes the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings[0];
        EXPECT_EQ(ReadBack(prefs, c.key), c.reads);
        EXPECT_EQ(warnings.size(), 1u) << "named again on the second read";
        EXPECT_EQ(Store().GetString(c.key), c.saved) << "a read changed the saved text";
    }
}

TEST_F(PlayerPreferencesTest, TheNextSaveReplacesAnUnreadableText)
{
    Store().SetString("items", "3-x,5-1");
    Prefs& prefs = Prefs::Instance();
    auto items = prefs.GetSavedItems();
    items.push_back({9, ItemType::Hat});
    prefs.SaveItems(items);
    EXPECT_EQ(Store().GetString("items"), "5-1,9-0");
    EXPECT_EQ(prefs.GetSavedItems(), (std::vector<ShopItem>{{5, ItemType::Skin}, {9, ItemType::Hat}}));
    // The one warning comes from the first read; the text saved afterwards parses without
    // complaint.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(PlayerPreferencesFormat, WhatIsWrittenReadsBackTheSame)
{
    // Negative uids put a minus sign beside the separator: "-4-1" must split at its second dash,
    // giving uid -4 and type 1.
    const std::vector<ShopItem> items = {
        {0, ItemType::Hat}, {-4, ItemType::Skin}, {INT_MAX, ItemType::Skin}, {INT_MIN, ItemType::Hat}};
    const auto text = Prefs::FormatItemList(items);
    EXPECT_EQ(text, "0-0,-4-1,2147483647-1,-2147483648-0");
    const auto parsed = Prefs::ParseItemList(text);
    EXPECT_EQ(parsed.value, items);
    EXPECT_EQ(parsed.malformed, 0);

    const auto levels = Prefs::ParseUpgradeList(Prefs::FormatUpgradeList({7, 1, INT_MAX}), 3);
    EXPECT_EQ(levels.value, (std::vector<int>{7, 1, INT_MAX}));
    // Empty text gives as many ones as the second argument asks for.
    EXPECT_EQ(Prefs::ParseUpgradeList("", 3).value, (std::vector<int>{1, 1, 1}));
}

} // namespace
} // namespace swirl
