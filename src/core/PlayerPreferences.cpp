/*
 * Keeps the player's progress and settings in a key-value store, turning lists and items into
 * short texts and back. One lazily created instance caches the coin balance and the malformed
 * texts already reported; other values are read from the store on each call. List getters read the
 * text, parse it with a pure function, report unreadable entries and return what could be used.
 * UseStore has to come before the first use that should reach the engine's store, because until
 * then values go to a store in memory.
 */
#include "core/PlayerPreferences.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

namespace swirl
{
namespace
{
// The saved-data singleton and the engine's store it reads and writes.
struct Holding
{
    std::unique_ptr<PlayerPreferences> instance;
    PreferenceStore* store = nullptr;
    // Until the game names its store the values live here, in memory only.
    std::unique_ptr<PreferenceStore> unnamed;
};
Holding& Held()
{
    // A function-local static is built on first call, so it is ready even for callers that run
    // during static initialization.
    static Holding held;
    return held;
}
std::unique_ptr<PlayerPreferences>& Holder()
{
    return Held().instance;
}

// Coin totals are ints on disk; sums that would overflow stop at the largest int.
int ClampToInt(std::int64_t value)
{
    // The caller adds in 64 bits first: 2147483647 + 1 arrives here intact and comes back as
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The whole text must be one decimal int: no sign but "-", no spaces, nothing after, no overflow.
std::optional<int> ParseWholeInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Calls visit(entry) for each ","-separated entry of a non-empty text.
template <class Visit> void ForEachEntry(std::string_view text, Visit visit)
{
    while (true)
    {
        const std::size_t comma = text.find(',');
        // Without a comma, npos makes substr take all that is left. Empty pieces are visited too,
        // so "a,,b" gives three entries and "a," gives two.
        visit(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return;
        text.remove_prefix(comma + 1);
    }
}

bool IsOne(const PreferenceStore& store, std::string_view key, int defaultValue)
{
    // Any stored number other than 1 counts as false.
    return store.GetInt(key, defaultValue) == 1;
}
} // namespace

PlayerPreferences& PlayerPreferences::Instance()
{
    auto& instance = Holder();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance)
        instance.reset(new PlayerPreferences());
    return *instance;
}

void PlayerPreferences::ResetInstance()
{
    Holder().reset();
}

void PlayerPreferences::UseStore(PreferenceStore* store)
{
    // The instance caches coins from the previous store. Dropping it makes the next Instance()
    // load the balance from the new one.
    Holder().reset();
    Held().store = store;
}

PreferenceStore& PlayerPreferences::Store()
{
    Holding& held = Held();
    if (held.store)
        return *held.store;
    // This store is not discarded when a real one is named, so a later UseStore(nullptr) returns
    // to the values it held.
    if (!held.unnamed)
        held.unnamed = std::make_unique<PreferenceStore>();
    return *held.unnamed;
}

PlayerPreferences::PlayerPreferences()
{
    // Loading here means coins is valid as soon as Instance() returns.
    ReloadCoins();
}

void PlayerPreferences::ReloadCoins()
{
    // A balance is never negative; an edited or foreign profile's negative one reads as 0.
    coins = INITIAL_COIN != -1 ? INITIAL_COIN : std::max(0, Store().GetInt(COIN, 0));
}

void PlayerPreferences::SaveCoins()
{
    Store().SetInt(COIN, coins);
}

void PlayerPreferences::UpdateCoins(int count)
{
    coins = count;
    SaveCoins();
}

void PlayerPreferences::AddCoin(int count)
{
    coins = ClampToInt(std::int64_t{coins} + count);
    SaveCoins();
}

void PlayerPreferences::ConsumeCoin(int count)
{
    // The subtraction is done in 64 bits and floored at 0: a balance of 30 less 50 gives 0. The
    // upper clamp matters for a negative count, which raises the balance.
    coins = ClampToInt(std::max<std::int64_t>(0, std::int64_t{coins} - count));
    SaveCoins();
}

void PlayerPreferences::UpdatePlayerName(std::string_view newName)
{
    Store().SetString(PLAYER_NAME, newName);
}

std::string PlayerPreferences::GetPlayerName() const
{
    return GetPlayerName("Player");
}

std::string PlayerPreferences::GetPlayerName(std::string_view unnamed) const
{
    return Store().GetString(PLAYER_NAME, unnamed);
}

void PlayerPreferences::IncreaseLevel()
{
    // GetLevel never returns more than MAX_LEVEL, so adding 1 cannot overflow, and at the top the
    // level stays put.
    Store().SetInt(LEVEL, std::min(MAX_LEVEL, GetLevel() + 1));
}

int PlayerPreferences::GetLevel() const
{
    // A missing level reads as 1, and so does a stored 0 or negative number.
    return std::clamp(Store().GetInt(LEVEL, 1), 1, MAX_LEVEL);
}

void PlayerPreferences::SaveItems(const std::vector<ShopItem>& items)
{
    Store().SetString(ITEMS, FormatItemList(items));
}

std::vector<ShopItem> PlayerPreferences::GetSavedItems()
{
    const std::string text = ReadText(ITEMS);
    auto parsed = ParseItemList(text);
    // Unreadable entries are left out of the list, so the total is the readable ones plus the
    // malformed ones.
    ReportMalformed(ITEMS, text, parsed.malformed, static_cast<int>(parsed.value.size()) + parsed.malformed);
    // A member of a local struct is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(parsed.value);
}

void PlayerPreferences::SaveActiveItems(const std::vector<ShopItem>& items)
{
    Store().SetString(ACTIVE_ITEMS, FormatItemList(items));
}

std::vector<ShopItem> PlayerPreferences::GetSavedActiveItems()
{
    const std::string text = ReadText(ACTIVE_ITEMS);
    auto parsed = ParseItemList(text);
    ReportMalformed(ACTIVE_ITEMS, text, parsed.malformed,
                    static_cast<int>(parsed.value.size()) + parsed.malformed);
    return std::move(parsed.value);
}

void PlayerPreferences::SaveUnlockItem(const std::optional<ShopItem>& item)
{
    // An empty text stands for no item, and ParseUnlockItem reads it back as such without counting
    // it as malformed.
    Store().SetString(UNLOCK_ITEM, item ? FormatItem(*item) : std::string());
}

std::optional<ShopItem> PlayerPreferences::GetUnlockItem()
{
    const std::string text = ReadText(UNLOCK_ITEM);
    const auto parsed = ParseUnlockItem(text);
    // The whole text is a single entry here, hence the total of 1.
    ReportMalformed(UNLOCK_ITEM, text, parsed.malformed, 1);
    return parsed.value;
}

void PlayerPreferences::SaveUnlockItemProgress(int progress)
{
    Store().SetInt(UNLOCK_ITEM_PROGRESS, progress);
}

int PlayerPreferences::GetUnlockItemProgress() const
{
    return Store().GetInt(UNLOCK_ITEM_PROGRESS, 0);
}

void PlayerPreferences::SaveMusicState(bool isMuted)
{
    Store().SetInt(MUSIC_MUTED, isMuted ? 1 : 0);
}

bool PlayerPreferences::IsMusicMuted() const
{
    return IsOne(Store(), MUSIC_MUTED, 0);
}

void PlayerPreferences::SaveSoundState(bool isMuted)
{
    Store().SetInt(SOUND_MUTED, isMuted ? 1 : 0);
}

bool PlayerPreferences::IsSoundMuted() const
{
    return IsOne(Store(), SOUND_MUTED, 0);
}

void PlayerPreferences::SaveHapticState(bool isMuted)
{
    Store().SetInt(HAPTIC_MUTED, isMuted ? 1 : 0);
}

bool PlayerPreferences::IsHapticMuted() const
{
    // The default is 1, unlike music and sound, so a profile without this key reads as muted.
    return IsOne(Store(), HAPTIC_MUTED, 1);
}

void PlayerPreferences::SaveLanguage(std::string_view code)
{
    Store().SetString(LANGUAGE, code);
}

std::string PlayerPreferences::GetLanguage() const
{
    return Store().GetString(LANGUAGE, "");
}

void PlayerPreferences::SaveUpgradeStatus(const std::vector<int>& curStatus)
{
    Store().SetString(UPGRADE_STATUS, FormatUpgradeList(curStatus));
}

std::vector<int> PlayerPreferences::GetSavedUpgradeStatus()
{
    const std::string text = ReadText(UPGRADE_STATUS);
    // numUpgrades matters only for an empty text; otherwise the saved entries decide the length of
    // the list.
    auto parsed = ParseUpgradeList(text, numUpgrades);
    // Unreadable levels keep a place in the list, so its size is already the total and malformed
    // is not added.
    ReportMalformed(UPGRADE_STATUS, text, parsed.malformed, static_cast<int>(parsed.value.size()));
    return std::move(parsed.value);
}

std::string PlayerPreferences::ReadText(std::string_view key) const
{
    return Store().GetString(key, "");
}

void PlayerPreferences::ReportMalformed(std::string_view key, const std::string& text, int malformed,
                                        int entries)
{
    if (malformed == 0)
        return;
    // The map's transparent comparator allows a lookup by string_view without building a string.
    const auto it = reported.find(key);
    // A different bad text under the same key is reported again. The record belongs to the
    // instance, so after ResetInstance a known text is named once more.
    if (it != reported.end() && it->second == text)
        return;
    reported.insert_or_assign(std::string(key), text);

    constexpr std::size_t SHOWN = 60;
    // Long texts are cut to their first 60 bytes to keep the log line short.
    const std::string shown = text.size() > SHOWN ? text.substr(0, SHOWN) + "..." : text;
    std::string outcome;
    if (key == UNLOCK_ITEM)
        outcome = "no item is being unlocked";
    else if (key == UPGRADE_STATUS)
        outcome = "those upgrades read as level 1";
    else
        outcome = "those entries are skipped";
    Log::Warning(Str("saved data: \"", key, "\" has ", malformed, " unreadable entr",
                     malformed == 1 ? "y" : "ies", " of ", entries, " in \"", shown, "\"; ", outcome,
                     ", and the saved text is kept until the game saves it again"));
}

std::string PlayerPreferences::FormatItem(const ShopItem& item)
{
    return Str(item.uid, "-", static_cast<int>(item.type));
}

std::string PlayerPreferences::FormatItemList(const std::vector<ShopItem>& items)
{
    std::string text;
    for (const ShopItem& item : items)
    {
        // Testing the text instead of an index works because a formatted item always contains "-"
        // and is never empty. Two items give, for example, "3-0,7-1".
        if (!text.empty())
            text += ',';
        text += FormatItem(item);
    }
    return text;
}

std::string PlayerPreferences::FormatUpgradeList(const std::vector<int>& levels)
{
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string(levels[i]);
    }
    return text;
}

std::optional<ShopItem> PlayerPreferences::ParseItem(std::string_view entry)
{
    // The uid may itself start with "-", so the separator is the first "-" after its digits.
    int uid = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, error] = std::from_chars(entry.data(), end, uid);
    // The end check must come before *stop is read, as a bare "12" leaves stop at the end. For
    // "-5-1" the uid is -5 and stop is at the second "-".
    if (error != std::errc() || stop == end || *stop != '-')
        return std::nullopt;
    const auto type = ParseWholeInt(entry.substr(static_cast<std::size_t>(stop + 1 - entry.data())));
    // The type is checked before the cast, so no ItemType outside Hat and Skin gets into the game.
    if (!type || (*type != static_cast<int>(ItemType::Hat) && *type != static_cast<int>(ItemType::Skin)))
        return std::nullopt;
    return ShopItem{uid, static_cast<ItemType>(*type)};
}

PlayerPreferences::Parsed<std::vector<ShopItem>> PlayerPreferences::ParseItemList(std::string_view text)
{
    Parsed<std::vector<ShopItem>> parsed;
    // ForEachEntry would visit one empty entry for an empty text, and an empty list would then
    // count as malformed.
    if (text.empty())
        return parsed;
    ForEachEntry(text,
                 [&](std::string_view entry)
                 {
                     if (const auto item = ParseItem(entry))
                         parsed.value.push_back(*item);
                     else
                         ++parsed.malformed;
                 });
    return parsed;
}

PlayerPreferences::Parsed<std::optional<ShopItem>> PlayerPreferences::ParseUnlockItem(std::string_view text)
{
    Parsed<std::optional<ShopItem>> parsed;
    if (text.empty())
        return parsed;
    parsed.value = ParseItem(text);
    parsed.malformed = parsed.value ? 0 : 1;
    return parsed;
}

PlayerPreferences::Parsed<std::vector<int>> PlayerPreferences::ParseUpgradeList(std::string_view text,
                                                                                int defaultCount)
{
    Parsed<std::vector<int>> parsed;
    if (text.empty())
    {
        // A negative count is raised to 0 first, since converting it to size_t would ask for a
        // huge vector.
        parsed.value.assign(static_cast<std::size_t>(std::max(0, defaultCount)), 1);
        return parsed;
    }
    ForEachEntry(text,
                 [&](std::string_view entry)
                 {
                     const auto level = ParseWholeInt(entry);
                     if (!level)
                         ++parsed.malformed;
                     // "3,x,0" gives 3, 1, 1 with one malformed entry: the 0 is readable and
                     // merely raised to 1.
                     parsed.value.push_back(level ? std::max(1, *level) : 1);
                 });
    return parsed;
}

} // namespace swirl
