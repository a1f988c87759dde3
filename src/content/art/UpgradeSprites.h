#pragma once

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;
class SpriteAtlas;

// The pictures of the upgrades panel, painted from shapes like the rest of the interface: the card, the
// price button (affordable and not), the effect arrow and one icon per upgrade (a growing hole for Size,
// a coin stack for Income, a lightning bolt for Speed). Registered under "Canvas/Upgrades/<Name>".
class UpgradeSprites
{
public:
    static constexpr const char* CARD = "Canvas/Upgrades/Card";
    static constexpr const char* PRICE_ACTIVE = "Canvas/Upgrades/PriceActive";
    static constexpr const char* PRICE_DISABLED = "Canvas/Upgrades/PriceDisabled";
    static constexpr const char* ARROW = "Canvas/Upgrades/Arrow";
    static constexpr const char* SIZE_ICON = "Canvas/Upgrades/Size";
    static constexpr const char* INCOME_ICON = "Canvas/Upgrades/Income";
    static constexpr const char* SPEED_ICON = "Canvas/Upgrades/Speed";

    /// Paints every picture into `atlas`.
    static void Paint(SpriteAtlas& atlas);
    /// Paints into the shared atlas once per process and registers the pictures in the store.
    static void Install(ResourceStore& store);
    /// Every picture's resource path.
    static std::vector<std::string> Names();
};

} // namespace swirl
