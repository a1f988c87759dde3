#include "core/GameplayManager.h"

#include "core/LevelManager.h"
#include "core/RootManager.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void GameplayManager::Awake()
{
    RootManager::gameplayManager = this;
}

void GameplayManager::Inspect(nlohmann::json& out) const
{
    out["gameState"] = static_cast<int>(gameState);
    out["setupPrefabLevel"] = setupPrefabLevel;
}

void GameplayManager::Start()
{
    StartRoutine(StartingRoutine());
}

Routine GameplayManager::StartingRoutine()
{
    // One frame later, so that the interface's start step has made the panels a level set-up resets.
    co_await NextFrame{};
    if (LevelManager* levels = RootManager::levelManager.GetUsable())
        SetupGame(levels->prefabLevel);
}

void GameplayManager::SetupGame(int repeatingLevelPrefabNumber)
{
    setupPrefabLevel = repeatingLevelPrefabNumber;
    ++setupCount;
}

} // namespace swirl
