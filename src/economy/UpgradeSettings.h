#pragma once

#include "economy/Upgradable.h"

#include <vector>

namespace swirl
{

// The upgrades the panel offers, in display order, as design-time data: names, highest levels and
// prices (icons and cards are added when the panel is built). Read-only once loaded.
struct UpgradeSettings
{
    std::vector<Upgradable> upgrades;
};

} // namespace swirl
