// Where the session talks to the interface (RootManager::uiManager). Every call skips when there is no
// interface (a bare session in a test), and then a run may always start.
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "economy/UpgradesController.h"
#include "ui/GUIManager.h"
#include "ui/MainMenuScreen.h"

namespace swirl
{

// The gate for starting a run. With an interface present, two conditions must hold together: its
// state is MainMenu and no transition is under way. A call during a change of screen therefore
// gets false even if the state already reads MainMenu.
bool GameplayManager::InterfaceAllowsStart() const
{
    GUIManager* ui = RootManager::uiManager.Get();
    return !ui || (ui->ActiveState() == UIState::MainMenu && !ui->IsTransition());
}

// The pointer is handed on unchecked, so a null one reaches SetPlayer as it is.
void GameplayManager::InterfaceSetPlayer(Transform* playerTransform)
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetPlayer(playerTransform);
}

void GameplayManager::InterfaceSetPlayerName(const std::string& name)
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetPlayerName(name);
}

void GameplayManager::InterfaceSetInGame()
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetUIState(UIState::InGame);
}

void GameplayManager::InterfaceSetMainMenu()
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetUIState(UIState::MainMenu);
}

void GameplayManager::InterfaceShowResult(bool won)
{
    if (GUIManager* ui = RootManager::uiManager.Get())
    {
        if (won)
            ui->HandleWinInterface();
        else
            ui->HandleLoseInterface();
    }
}

void GameplayManager::InterfaceSetEnergyBar(float level)
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetEnergyBar(level);
}

void GameplayManager::InterfaceAddCoins(int count)
{
    // Only the count comes from the caller; the other arguments are the same for every call, with
    // the position fixed at the zero vector.
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->AddCollectibleToUI(count, 0, 1, true, true, Vector3{0, 0, 0}, 1, true);
}

void GameplayManager::InterfaceRefreshUpgradeButtons()
{
    // Two things can be absent here, the interface and the upgrades panel on its main menu, and
    // either one turns the refresh into nothing.
    if (GUIManager* ui = RootManager::uiManager.Get())
        if (UpgradesController* panel = ui->MainMenu().Upgrades())
            panel->UpdateUpgradeButtons();
}

} // namespace swirl
