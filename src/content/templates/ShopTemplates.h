#pragma once

#include "platform/scene/Scene.h"

namespace swirl
{

class ResourceStore;

inline constexpr const char* SHOP_BUTTON_TEMPLATE = "Prefabs/UI/Shop/ShopButton";
inline constexpr const char* SHOP_UI_TEMPLATE = "Prefabs/UI/Shop/ShopUI";

/// Registers the shop's templates: the round shop-opening button for the main menu and the shop screen
/// (dimmed cover, "SHOP" header, coin balance, two tabs, a paged grid of cells, close button), and the
/// shop's sprites.
void RegisterShopTemplates(ResourceStore& store);

/// The shop screen's parts, also used on their own by tests.
void BuildShopButton(GameObject& root);
void BuildShopScreen(GameObject& root);
void BuildShopCell(GameObject& root);
void BuildShopTab(GameObject& root);

} // namespace swirl
