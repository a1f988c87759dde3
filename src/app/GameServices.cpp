#include "app/GameServices.h"

#include "core/PlayerPreferences.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"

#include <stdexcept>
#include <variant>

namespace swirl
{

std::filesystem::path GameServices::DefaultProfileFolder()
{
    std::filesystem::path folder = PreferenceStore::DefaultProfileDir();
    if (folder.empty())
        throw std::runtime_error(
            "no profile folder: neither XDG_DATA_HOME nor a home folder is set (use --profile)");
    return folder;
}

void GameServices::OpenSavedData(const std::filesystem::path& profile)
{
    // A folder that can't be written still gives a playable game: the store keeps the values in memory
    // and says so in the log.
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.Open(profile))
        throw std::runtime_error(
            Str("the saved data in '", profile.string(), "' could not be opened: ", store.OpenProblem()));
}

void GameServices::CloseSavedData()
{
    PreferenceStore& store = PreferenceStore::Current();
    store.Flush();
    store.Close();
}

bool GameServices::SavedDataPersistent()
{
    return PreferenceStore::Current().IsPersistent();
}

nlohmann::json GameServices::SavedData()
{
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : PreferenceStore::Current().All())
        std::visit([&](const auto& v) { all[entry.first] = v; }, entry.second);
    return all;
}

void GameServices::SaveInt(const std::string& key, int value)
{
    PreferenceStore::Current().SetInt(key, value);
}

void GameServices::SaveString(const std::string& key, const std::string& value)
{
    PreferenceStore::Current().SetString(key, value);
}

void GameServices::KillAllTweens()
{
    TweenManager::Shared().KillAll();
}

void GameServices::ResetGameSingletons()
{
    PlayerPreferences::ResetInstance();
}

} // namespace swirl
