/*
 * Holds the session's upgrade levels between the saved profile and the game. SetMaxLevel has to
 * run before InitUpgradedLevels, since levels are held to their highest only when read and when
 * bought. A purchase raises one level and writes the whole list back.
 */
#include "core/UpgradeLevels.h"

#include "core/PlayerPreferences.h"
#include "economy/Upgradable.h"

#include <algorithm>
#include <climits>

namespace swirl
{

void UpgradeLevels::SetMaxLevel(UpgradeType type, int max)
{
    auto index = static_cast<std::size_t>(type);
    // Setting index 2 first makes three entries, the first two INT_MAX, so an upgrade whose
    // highest is not set has no practical limit.
    if (upgradeMaxLevels.size() <= index)
        upgradeMaxLevels.resize(index + 1, INT_MAX);
    upgradeMaxLevels[index] = max;
}

void UpgradeLevels::InitUpgradedLevels()
{
    upgradedLevels = PlayerPreferences::Instance().GetSavedUpgradeStatus();
    // A saved level past an upgrade's highest (an edited or foreign profile) would pay and reach beyond
    // the design; a missing one is level 1.
    if (upgradedLevels.size() < upgradeMaxLevels.size())
        upgradedLevels.resize(upgradeMaxLevels.size(), 1);
    // std::clamp needs a low bound no higher than its high one, so a highest level of 0 counts as
    // 1.
    for (std::size_t i = 0; i < upgradedLevels.size() && i < upgradeMaxLevels.size(); ++i)
        upgradedLevels[i] = std::clamp(upgradedLevels[i], 1, std::max(1, upgradeMaxLevels[i]));
}

int UpgradeLevels::GetUpgradeLevel(UpgradeType upgradeType) const
{
    return upgradedLevels.at(static_cast<std::size_t>(upgradeType));
}

float UpgradeLevels::GetValue(UpgradeType upgradeType) const
{
    switch (upgradeType)
    {
    case UpgradeType::Size:
    case UpgradeType::Income:
    case UpgradeType::Speed:
        return static_cast<float>(GetUpgradeLevel(upgradeType));
    }
    return 0.0f;
}

void UpgradeLevels::IncreaseUpgradeLevelOf(const Upgradable& upgradable)
{
    auto index = static_cast<std::size_t>(upgradable.type);
    if (upgradedLevels.size() <= index)
        upgradedLevels.resize(index + 1, 1);
    upgradedLevels[index] = std::min(upgradable.max, upgradedLevels[index] + 1);
    PlayerPreferences::Instance().SaveUpgradeStatus(upgradedLevels);
}

} // namespace swirl
