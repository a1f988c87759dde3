#include "economy/CharEquipment.h"

#include <nlohmann/json.hpp>

namespace swirl
{

const std::vector<ShopItem> CharEquipment::BASIC_ITEMS{{0, ItemType::Hat}, {0, ItemType::Skin}};

void CharEquipment::Inspect(nlohmann::json& out) const
{
    out["isPlayerMainChar"] = isPlayerMainChar;
}

// Placeholders until equipment is built.
void CharEquipment::Start() {}

void CharEquipment::EquipItem(const ShopItem& item)
{
    equippedItems[item.type] = WornItem{item, {}};
}

std::optional<ShopItem> CharEquipment::GetEquippedItemFor(ItemType type) const
{
    auto it = equippedItems.find(type);
    if (it == equippedItems.end())
        return std::nullopt;
    return it->second.item;
}

bool CharEquipment::IsWearingItem(const ShopItem& item) const
{
    auto worn = GetEquippedItemFor(item.type);
    return worn && worn->uid == item.uid;
}

} // namespace swirl
