#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{

class PreferenceStore;

// The application's one meeting point with the saved data: the engine's preference store and the
// saved-data singleton that reads through it. Start-up, relaunch and shut-down go through here so the
// order of these steps lives in one place.
class GameServices
{
public:
    /// Where saved data lives unless --profile says otherwise.
    static std::filesystem::path DefaultProfileFolder();
    /// Opens the preference store in a profile folder (made when missing); throws std::runtime_error when
    /// the store can't be used at all. A folder that can't be written leaves the store in memory (see
    /// SavedDataPersistent), with a warning.
    static void OpenSavedData(PreferenceStore& store, const std::filesystem::path& profile);
    /// Writes everything pending and closes the store.
    static void CloseSavedData(PreferenceStore& store);
    /// Whether saved values reach the disk.
    static bool SavedDataPersistent(const PreferenceStore& store);
    /// Every saved key with its value (an integer or a string), by key.
    static nlohmann::json SavedData(const PreferenceStore& store);
    /// Saves a value; when the store is persistent it is committed (a killed process keeps it) on return.
    /// The coin balance reaches the running game at once (see CoinsSavedFromOutside).
    static void SaveInt(PreferenceStore& store, const std::string& key, int value);
    static void SaveString(PreferenceStore& store, const std::string& key, const std::string& value);

    /// The balance in the store was written past the saved-data singleton: it reads it again and the
    /// screen shows it.
    static void CoinsSavedFromOutside();

    /// The game singletons that cache saved data read and write `store` from now on (it must outlive them
    /// until ResetGameSingletons).
    static void UseSavedData(PreferenceStore& store);
    /// Forgets the game singletons that cache saved data (and the store they read), so the next use reads
    /// the store afresh.
    static void ResetGameSingletons();
};

} // namespace swirl
