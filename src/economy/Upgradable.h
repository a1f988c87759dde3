#pragma once

#include "economy/UpgradeType.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

namespace swirl
{

class UpgradeButton;
struct Sprite;

// One upgrade of the upgrades panel, filled from the scene: its identity, the highest level and the
// prices. The session reads `type` and `max` when an upgrade is bought; the panel fills `button`.
struct Upgradable
{
    int uid = 0;
    UpgradeType type = UpgradeType::Size;
    /// The button's title.
    std::string name;
    /// The highest level this upgrade reaches.
    int max = 1;
    /// Kept for the content; nothing reads it.
    float multiplier = 1.0f;
    int basePrice = 0;
    int cumulativeIncreasePrice = 0;
    /// Set when the panel is built.
    Ref<UpgradeButton> button;
    std::shared_ptr<Sprite> icon;
};

} // namespace swirl
