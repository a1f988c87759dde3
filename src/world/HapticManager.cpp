/*
 * Registers itself with RootManager on waking, reads the player's choice at the start, and passes
 * patterns to the scene's haptic system only while vibration is on.
 */
#include "world/HapticManager.h"

#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/haptics/HapticSystem.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void HapticManager::Awake()
{
    RootManager::hapticManager = this;
}

void HapticManager::Start()
{
    // The preference says "muted", hence the negation.
    isHapticsEnabled = !PlayerPreferences::Instance().IsHapticMuted();
}

void HapticManager::Haptic(HapticType hapticType)
{
    if (isHapticsEnabled)
        HapticSystem::Of(GetScene()).Play(hapticType);
}

void HapticManager::Inspect(nlohmann::json& out) const
{
    out["isHapticsEnabled"] = isHapticsEnabled;
}

} // namespace swirl
