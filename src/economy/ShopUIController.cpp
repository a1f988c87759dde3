#include "economy/ShopUIController.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void ShopUIController::Inspect(nlohmann::json& out) const
{
    out["activeTab"] = activeTab ? static_cast<int>(*activeTab) : -1;
}

void ShopUIController::Start()
{
    OpenShop(ItemType::Hat, false);
}

void ShopUIController::OpenShop(std::optional<ItemType> selectedTab, bool isRefresh)
{
    if (selectedTab == activeTab && !isRefresh)
        return;
    activeTab = selectedTab;
}

void ShopUIController::CloseShop() {}

void ShopUIController::UpdateCell(const ShopItem&) {}

void ShopUIController::TriggerCellNegativity(const ShopItem&) {}

} // namespace swirl
