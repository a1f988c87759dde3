// Where the session talks to the interface. The interface manager (GUIManager) arrives with the screens;
// until then every call here finds no interface and does nothing, and a run may always start. Wire each
// to RootManager::uiManager, skipping when it is empty.
#include "core/GameplayManager.h"
#include "core/RootManager.h"

namespace swirl
{

bool GameplayManager::InterfaceAllowsStart() const
{
    // Interface seam: uiManager's active state is UIState::MainMenu and no transition runs.
    return true;
}

void GameplayManager::InterfaceSetPlayer(Transform*)
{
    // Interface seam: uiManager->playerTransform = the player's transform.
}

void GameplayManager::InterfaceSetPlayerName(const std::string&)
{
    // Interface seam: the name entry shows the saved name and passes it on to the player's tag.
}

void GameplayManager::InterfaceSetInGame()
{
    // Interface seam: SetUIState(UIState::InGame, no delay, coins 1, multiplier 1, "SKIP LEVEL?", "重来",
    // reward slider on, fill object on, fill 0 to 0.2, no item, 50 %, no retry override).
}

void GameplayManager::InterfaceSetMainMenu()
{
    // Interface seam: SetUIState(UIState::MainMenu, with the same fixed arguments as InGame).
}

void GameplayManager::InterfaceShowResult(bool)
{
    // Interface seam: the win or loss result (success or failure screen).
}

void GameplayManager::InterfaceSetEnergyBar(float)
{
    // Interface seam: the heads-up display's SetEnergyBar(level).
}

void GameplayManager::InterfaceAddCoins(int)
{
    // Interface seam: AddCollectibleToUI(count, speed 1, centred on the player, from (0, 0, 0), skipping
    // the first step).
}

void GameplayManager::InterfaceRefreshUpgradeButtons()
{
    // Economy seam: the upgrades panel's UpdateUpgradeButtons().
}

} // namespace swirl
