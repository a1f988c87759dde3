#include "economy/BestAdManager.h"

#include "core/RootManager.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void BestAdManager::Inspect(nlohmann::json& out) const
{
    out["currentUnlockProgress"] = currentUnlockProgress;
}

void BestAdManager::Awake()
{
    RootManager::adManager = this;
}

// Placeholders until the reward flow is built.
void BestAdManager::Start() {}
void BestAdManager::ShowRewardedWith(RewardedContext context, bool isWin)
{
    isCurrentLevelWin = isWin;
    currentRewardedContext = context;
    RewardedCompleted(true);
}
void BestAdManager::RewardedCompleted(bool) {}
void BestAdManager::LevelCompleted(bool isWin)
{
    isCurrentLevelWin = isWin;
    InterstitialCompleted();
}
void BestAdManager::InterstitialCompleted() {}
void BestAdManager::LoadCurrentUnlockItem() {}
void BestAdManager::IterateCurrentUnlockItem(bool) {}
void BestAdManager::LoseCurrentUnlockItem()
{
    IterateCurrentUnlockItem(false);
}
void BestAdManager::IncreaseUnlockProgress() {}

} // namespace swirl
