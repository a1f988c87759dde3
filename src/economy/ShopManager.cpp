#include "economy/ShopManager.h"

#include "core/RootManager.h"
#include "economy/ShopUIController.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
const std::vector<ShopManager::GameAvailableItem> NO_ITEMS;
std::vector<ShopManager::GameAvailableItem> noItems;
} // namespace

void ShopManager::Inspect(nlohmann::json& out) const
{
    out["shopActive"] = shopActive;
}

void ShopManager::Awake()
{
    RootManager::shopManager = this;
}

void ShopManager::Start() {}

const std::vector<ShopManager::GameAvailableItem>& ShopManager::GetAvailableItemsFor(ItemType type) const
{
    switch (type)
    {
    case ItemType::Hat:
        return availableHatItems;
    case ItemType::Skin:
        return availableSkinItems;
    }
    return NO_ITEMS;
}

std::vector<ShopManager::GameAvailableItem>& ShopManager::GetAvailableItemsFor(ItemType type)
{
    switch (type)
    {
    case ItemType::Hat:
        return availableHatItems;
    case ItemType::Skin:
        return availableSkinItems;
    }
    noItems.clear();
    return noItems;
}

const ShopManager::GameAvailableItem* ShopManager::GetItemInfo(const std::optional<ShopItem>& item) const
{
    if (!item)
        return nullptr;
    for (const GameAvailableItem& record : GetAvailableItemsFor(item->type))
        if (record.itemUID == item->uid)
            return &record;
    return nullptr;
}

ShopManager::GameAvailableItem* ShopManager::GetItemInfo(const std::optional<ShopItem>& item)
{
    return const_cast<GameAvailableItem*>(static_cast<const ShopManager*>(this)->GetItemInfo(item));
}

std::shared_ptr<const Sprite> ShopManager::GetItemIcon(const std::optional<ShopItem>& item) const
{
    const GameAvailableItem* record = GetItemInfo(item);
    return record ? record->itemIcon : nullptr;
}

TemplateBuilder ShopManager::GetItemObj(const std::optional<ShopItem>& item) const
{
    const GameAvailableItem* record = GetItemInfo(item);
    return record ? record->itemPrefab : TemplateBuilder{};
}

std::string ShopManager::GetItemName(const std::optional<ShopItem>& item) const
{
    const GameAvailableItem* record = GetItemInfo(item);
    return record ? record->itemName : std::string{};
}

std::optional<ItemType> ShopManager::GetActiveShopType() const
{
    if (const ShopUIController* screen = activeUiController.GetUsable())
        return screen->activeTab;
    return std::nullopt;
}

int ShopManager::PriceOf(ItemQuality quality)
{
    switch (quality)
    {
    case ItemQuality::Legendary:
        return LEGENDARY_PRICE;
    case ItemQuality::Epic:
        return EPIC_PRICE;
    case ItemQuality::Rare:
        return RARE_PRICE;
    case ItemQuality::Common:
        return COMMON_PRICE;
    }
    return COMMON_PRICE;
}

const std::string& ShopManager::QualityName(ItemQuality quality) const
{
    switch (quality)
    {
    case ItemQuality::Legendary:
        return legendaryQualityName;
    case ItemQuality::Epic:
        return epicQualityName;
    case ItemQuality::Rare:
        return rareQualityName;
    case ItemQuality::Common:
        break;
    }
    return commonQualityName;
}

Color ShopManager::QualityColor(ItemQuality quality) const
{
    switch (quality)
    {
    case ItemQuality::Legendary:
        return legendaryColor;
    case ItemQuality::Epic:
        return epicColor;
    case ItemQuality::Rare:
        return rareColor;
    case ItemQuality::Common:
        break;
    }
    return commonColor;
}

// Placeholders until the catalogue's acquisitions are built.
void ShopManager::ShopItemClicked(const ShopItem&) {}
void ShopManager::TryBuyItem(const ShopItem&) {}
void ShopManager::ItemBought(const ShopItem&, bool) {}
void ShopManager::LoadSavedItems() {}

} // namespace swirl
