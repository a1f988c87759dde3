#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{

// The application's one meeting point with the game's process-wide services: the preference store, the
// saved-data singleton and the tween manager (whose per-frame update the composition root hooks into the
// scene). Start-up, relaunch and shut-down go through here so the order of these steps lives in one place.
class GameServices
{
public:
    /// Where saved data lives unless --profile says otherwise.
    static std::filesystem::path DefaultProfileFolder();
    /// Opens the preference store in a profile folder (made when missing); throws std::runtime_error when
    /// the store can't be used at all. A folder that can't be written leaves the store in memory (see
    /// SavedDataPersistent), with a warning.
    static void OpenSavedData(const std::filesystem::path& profile);
    /// Writes everything pending and closes the store.
    static void CloseSavedData();
    /// Whether saved values reach the disk.
    static bool SavedDataPersistent();
    /// Every saved key with its value (an integer or a string), by key.
    static nlohmann::json SavedData();
    /// Saves a value; when the store is persistent it is committed (a killed process keeps it) on return.
    static void SaveInt(const std::string& key, int value);
    static void SaveString(const std::string& key, const std::string& value);

    static void KillAllTweens();
    /// Forgets the game singletons that cache saved data, so the next use reads the store afresh.
    static void ResetGameSingletons();
};

} // namespace swirl
