#include "core/LevelManager.h"

#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/BestAdManager.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Remainder in [0, m) for any sign of n, so that even a nonsensical level number maps onto a template.
std::int64_t Wrap(std::int64_t n, std::int64_t m)
{
    std::int64_t r = n % m;
    return r < 0 ? r + m : r;
}
} // namespace

void LevelManager::Awake()
{
    RootManager::levelManager = this;
    InitWithLevel(PlayerPreferences::Instance().GetLevel());
}

void LevelManager::Inspect(nlohmann::json& out) const
{
    out["currentLevel"] = currentLevel;
    out["prefabLevel"] = prefabLevel;
}

int LevelManager::GetPrefabLevelToPlay(int level) const
{
    // 64-bit arithmetic: a level near the int limit must not wrap into a negative template number.
    std::int64_t n = numLevels < 1 ? 1 : numLevels;
    std::int64_t s = numSkipLevels;
    std::int64_t l = level;
    if (l > n && s > 0 && s < n)
        return static_cast<int>(s + Wrap(l - n - 1, n - s) + 1);
    return static_cast<int>(Wrap(l - 1, n) + 1);
}

void LevelManager::InitWithLevel(int level)
{
    currentLevel = level;
    prefabLevel = GetPrefabLevelToPlay(level);
}

void LevelManager::OnLevelSuccess(bool shouldIncreaseUnlockProgress)
{
    if (shouldIncreaseUnlockProgress)
        AdvanceUnlockProgress();
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.IncreaseLevel();
    OnLevelEnd(prefs.GetLevel());
}

void LevelManager::OnLevelFail()
{
    OnLevelEnd(PlayerPreferences::Instance().GetLevel());
}

void LevelManager::OnLevelEnd(int level)
{
    InitWithLevel(level);
    // One preparation at a time: a second end in the same frame must not build two worlds.
    StopRoutine(pendingPreparation);
    pendingPreparation = StartRoutine(PrepareNewLevel());
}

void LevelManager::OnLevelStart() {}

Routine LevelManager::PrepareNewLevel()
{
    co_await NextFrame{};
    pendingPreparation = {};
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        session->SetupGame(prefabLevel);
}

void LevelManager::AdvanceUnlockProgress()
{
    if (BestAdManager* ads = RootManager::adManager.Get())
        ads->IncreaseUnlockProgress();
}

} // namespace swirl
