#pragma once

#include "economy/ShopItem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class PreferenceStore;

// The only reader and writer of the player's saved data: coins, level, name, owned and worn items,
// the item being unlocked, sound settings and upgrade levels. Every change is saved at once through
// the preference store. Created on first use and not in the service registry, so managers may use it
// from their creation steps.
//
// Saved lists are plain texts: an item entry is "uid-type" (type 0 hat, 1 skin), entries joined by
// ","; upgrade levels are decimals joined by ",". A saved text that is partly unreadable (edited by
// hand, written by a broken build) never stops the game: the readable entries are used, one line
// names the key, and the text stays as it is until the game saves that key again.
class PlayerPreferences
{
public:
    static constexpr std::string_view COIN = "coin";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view PLAYER_NAME = "player_name";
    static constexpr std::string_view UNLOCK_ITEM = "unlock_item_uid";
    static constexpr std::string_view UNLOCK_ITEM_PROGRESS = "unlock_item_progress";
    static constexpr std::string_view ITEMS = "items";
    static constexpr std::string_view ACTIVE_ITEMS = "active_items";
    static constexpr std::string_view SOUND_MUTED = "sound_muted";
    static constexpr std::string_view MUSIC_MUTED = "music_muted";
    static constexpr std::string_view HAPTIC_MUTED = "haptic_muted";
    static constexpr std::string_view UPGRADE_STATUS = "upgrade_status";
    static constexpr std::string_view LANGUAGE = "language";

    /// A fixed starting balance for every launch, or -1 to use the saved balance.
    static constexpr int INITIAL_COIN = -1;
    /// Saved levels read within 1..MAX_LEVEL, so the level path's numbers never overflow; nobody plays
    /// this far (a level takes a minute).
    static constexpr int MAX_LEVEL = 999999;

    /// How many upgrade levels a fresh install has (one per UpgradeType).
    int numUpgrades = 3;
    /// The current coin balance, read by the interface, the shop and the upgrades.
    int coins = 0;
    /// Kept for the launch counter; no operation reads or writes it.
    int launchCount = 0;

    /// The one instance, created on first use.
    static PlayerPreferences& Instance();
    /// Drops the instance so the next Instance() reads the saved data again, as a new launch would.
    /// Used when the scene is relaunched in-process; no reference to the old instance may be kept.
    static void ResetInstance();
    /// Reads and writes the saved values through `store` from now on (null: none; it must outlive the
    /// binding), and drops the instance. The composition root names the engine's store before it builds
    /// the scene.
    static void UseStore(PreferenceStore* store);
    /// The bound store; until one is named, a store of the saved-data singleton's own, in memory only.
    static PreferenceStore& Store();

    void UpdateCoins(int count);
    /// Reads the balance from the store again, as a new launch would: for a value written to the store
    /// past this instance, which would otherwise be overwritten by the next payment.
    void ReloadCoins();
    void AddCoin(int count);
    /// Never lets the balance go below 0.
    void ConsumeCoin(int count);

    void UpdatePlayerName(std::string_view newName);
    std::string GetPlayerName() const;
    /// The saved name, or `unnamed` for a player who never gave one.
    std::string GetPlayerName(std::string_view unnamed) const;

    /// Saves the level after the saved one.
    void IncreaseLevel();
    int GetLevel() const;

    void SaveItems(const std::vector<ShopItem>& items);
    std::vector<ShopItem> GetSavedItems();
    void SaveActiveItems(const std::vector<ShopItem>& items);
    std::vector<ShopItem> GetSavedActiveItems();

    /// Saves the item being unlocked, or none.
    void SaveUnlockItem(const std::optional<ShopItem>& item);
    std::optional<ShopItem> GetUnlockItem();
    void SaveUnlockItemProgress(int progress);
    int GetUnlockItemProgress() const;

    void SaveMusicState(bool isMuted);
    bool IsMusicMuted() const;
    void SaveSoundState(bool isMuted);
    bool IsSoundMuted() const;
    /// Vibration is off until the player turns it on.
    void SaveHapticState(bool isMuted);
    bool IsHapticMuted() const;
    /// The language the player picked in the settings ("en", "zh"); empty until one is picked.
    void SaveLanguage(std::string_view code);
    std::string GetLanguage() const;

    /// Levels in UpgradeType order.
    void SaveUpgradeStatus(const std::vector<int>& curStatus);
    std::vector<int> GetSavedUpgradeStatus();

    // The saved formats, pure functions so they can be checked without a store.
    template <class T> struct Parsed
    {
        T value{};
        /// Entries that could not be read (skipped, or for upgrade levels read as 1).
        int malformed = 0;
    };
    static std::string FormatItem(const ShopItem& item);
    static std::string FormatItemList(const std::vector<ShopItem>& items);
    static std::string FormatUpgradeList(const std::vector<int>& levels);
    /// One "uid-type" entry: both parts whole decimal ints, type 0 or 1; none otherwise.
    static std::optional<ShopItem> ParseItem(std::string_view entry);
    /// "" is an empty list; unreadable entries are skipped, the rest keep their order.
    static Parsed<std::vector<ShopItem>> ParseItemList(std::string_view text);
    /// "" is no item; an unreadable entry is no item and counts as malformed.
    static Parsed<std::optional<ShopItem>> ParseUnlockItem(std::string_view text);
    /// "" gives defaultCount levels of 1; otherwise one level per entry, at least 1. An unreadable
    /// entry reads as 1 and keeps its place, so the levels after it stay with their own upgrade.
    static Parsed<std::vector<int>> ParseUpgradeList(std::string_view text, int defaultCount);

private:
    PlayerPreferences();
    void SaveCoins();
    std::string ReadText(std::string_view key) const;
    void ReportMalformed(std::string_view key, const std::string& text, int malformed, int entries);

    // The text last reported per key, so a bad saved text is named once, not on every read.
    std::map<std::string, std::string, std::less<>> reported;
};

} // namespace swirl
