#pragma once

#include "economy/UpgradeType.h"

#include <vector>

namespace swirl
{

struct Upgradable;

// The player's upgrade levels during a session: one per UpgradeType (0 Size, 1 Income, 2 Speed), each at
// least 1 and at most the upgrade's highest level, read from the saved data and saved at every purchase.
class UpgradeLevels
{
public:
    /// Upgrade level per UpgradeType; empty until read (the upgrades feature switched off).
    const std::vector<int>& Levels() const { return upgradedLevels; }
    /// The highest level per UpgradeType, from the upgrade settings.
    const std::vector<int>& MaxLevels() const { return upgradeMaxLevels; }
    /// Sets the highest level of one upgrade, as the upgrade settings give it; saved levels are kept within.
    void SetMaxLevel(UpgradeType type, int max);
    /// Levels held for a run without reading or saving the profile (a test or benchmark pacing a run).
    void SetLevels(std::vector<int> levels) { upgradedLevels = std::move(levels); }

    /// Reads the saved levels, each kept within 1 and its highest level; a missing one is level 1.
    void InitUpgradedLevels();
    /// The level of one upgrade; an upgrade not read throws std::out_of_range.
    int GetUpgradeLevel(UpgradeType upgradeType) const;
    /// The level as the value the game uses: the level itself for Size, Income and Speed, 0 otherwise.
    float GetValue(UpgradeType upgradeType) const;
    /// One level up, never past the upgradable's highest, and every level saved.
    void IncreaseUpgradeLevelOf(const Upgradable& upgradable);

private:
    std::vector<int> upgradedLevels;
    std::vector<int> upgradeMaxLevels;
};

} // namespace swirl
