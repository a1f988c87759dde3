#include "core/GameplayManager.h"

#include "core/LevelManager.h"
#include "core/RootManager.h"
#include "economy/Upgradable.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace swirl
{

void GameplayManager::Awake()
{
    RootManager::gameplayManager = this;
}

void GameplayManager::OnDestroy()
{
    demolitionSubscription.Reset();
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
    co_await NextFrame{};
    if (LevelManager* levels = RootManager::levelManager.GetUsable())
        SetupGame(levels->prefabLevel);
}

void GameplayManager::SetupGame(int repeatingLevelPrefabNumber)
{
    setupPrefabLevel = repeatingLevelPrefabNumber;
    ++setupCount;
}

void GameplayManager::StartGame() {}
void GameplayManager::Win() {}
void GameplayManager::Lose() {}
void GameplayManager::FinishLevel() {}
void GameplayManager::EndSession() {}
void GameplayManager::GainCoin(int count)
{
    collectedCoins += count;
}
void GameplayManager::HandleEnemyDeath(Enemy*)
{
    GainCoin(1);
}
int GameplayManager::GetBeatenPlayerPercentage() const
{
    return 1;
}
int GameplayManager::BeatenPercentageOf(int)
{
    return 1;
}
void GameplayManager::IncreaseUpgradeLevelOf(const Upgradable&) {}
int GameplayManager::GetUpgradeLevel(UpgradeType t) const
{
    return upgradedLevels.at(static_cast<int>(t));
}
float GameplayManager::GetValue(UpgradeType t) const
{
    return static_cast<float>(GetUpgradeLevel(t));
}
Color GameplayManager::GetUniqueBotColor()
{
    return Color{};
}
void GameplayManager::SpawnVfx(const std::string& vfxKey, Vector3, float, Transform*)
{
    if (!vfxs.count(vfxKey))
        throw std::out_of_range("effect \"" + vfxKey + "\" was not loaded");
}
void GameplayManager::FloatingText(const std::string&, std::optional<Color>, int, float, float, float,
                                   Transform*)
{
}
DangerZoneController* GameplayManager::SpawnDangerZone(Vector3, float, bool)
{
    return nullptr;
}

void GameplayManager::LoadResources() {}
void GameplayManager::InitUpgradedLevels() {}
void GameplayManager::CreateWorld(int) {}
void GameplayManager::CreatePlayer() {}
void GameplayManager::HandlePlayerNames() {}
void GameplayManager::HandleRadialProgress() {}
void GameplayManager::HandleEnemies() {}
void GameplayManager::SpawnEnemy(EnemyType, Vector3) {}
void GameplayManager::AddHpBar(int, Color, GameObject&, float) {}
void GameplayManager::ResetBotColorList() {}
void GameplayManager::InitLeaderboard() {}
void GameplayManager::InitPointerArrows() {}
void GameplayManager::DemolishPerformed(Ref<GameObject>, const std::vector<Ref<GameObject>>*) {}
void GameplayManager::BindCamerasToPlayer() {}
const TemplateBuilder& GameplayManager::Prefab(const std::string& key) const
{
    return prefabs.at(key);
}

} // namespace swirl
