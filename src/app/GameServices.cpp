#include "app/GameServices.h"

#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/UpgradesController.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/GUIManager.h"
#include "ui/MainMenuScreen.h"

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

void GameServices::OpenSavedData(PreferenceStore& store, const std::filesystem::path& profile)
{
    // A folder that can't be written still gives a playable game: the store keeps the values in memory
    // and says so in the log.
    if (!store.Open(profile))
        throw std::runtime_error(
            Str("the saved data in '", profile.string(), "' could not be opened: ", store.OpenProblem()));
}

void GameServices::CloseSavedData(PreferenceStore& store)
{
    store.Flush();
    store.Close();
}

bool GameServices::SavedDataPersistent(const PreferenceStore& store)
{
    return store.IsPersistent();
}

nlohmann::json GameServices::SavedData(const PreferenceStore& store)
{
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : store.All())
        std::visit([&](const auto& v) { all[entry.first] = v; }, entry.second);
    return all;
}

void GameServices::SaveInt(PreferenceStore& store, const std::string& key, int value)
{
    store.SetInt(key, value);
    if (key == PlayerPreferences::COIN)
        CoinsSavedFromOutside();
}

void GameServices::CoinsSavedFromOutside()
{
    // The balance is the saved value the running game keeps a copy of, and every payment or purchase
    // writes that copy back: it takes the new value at once, and so do the counter and the upgrade
    // prices on screen, or the next coin would put the old balance back.
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.ReloadCoins();
    if (GUIManager* ui = RootManager::uiManager.Get())
    {
        ui->UpdateCoinText(prefs.coins);
        if (UpgradesController* panel = ui->MainMenu().Upgrades())
            panel->UpdateUpgradeButtons();
    }
}

void GameServices::SaveString(PreferenceStore& store, const std::string& key, const std::string& value)
{
    store.SetString(key, value);
}

void GameServices::UseSavedData(PreferenceStore& store)
{
    PlayerPreferences::UseStore(&store);
}

void GameServices::ResetGameSingletons()
{
    // The singleton lets go of the engine's store too: the next scene names it again.
    PlayerPreferences::UseStore(nullptr);
}

} // namespace swirl
