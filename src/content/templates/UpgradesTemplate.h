#pragma once

namespace swirl
{

class ResourceStore;

/// The resource path of the upgrades panel's template.
inline constexpr const char* UPGRADES_TEMPLATE = "Prefabs/UI/Upgrades/Upgrades";

/// Registers the upgrades panel: three cards in a row along the bottom of the main menu, below the
/// tutorial finger, made from the upgrades of the design data (DesignData::GetUpgradeSettings) and
/// the pictures of UpgradeSprites (painted and registered here when missing).
void RegisterUpgradesTemplate(ResourceStore& store);

} // namespace swirl
