#pragma once

#include "economy/CharEquipment.h"

namespace swirl
{

// Equipment for a set-up that keeps the player's data apart from the character on display: the data
// character (isRealPlayer) only records and saves what is worn, with no visuals; the display character
// (isPlayerChar) shows the items without saving. Anything else ignores equip requests.
class MultiCharEquipment : public Behaviour
{
public:
    using WornItem = CharEquipment::WornItem;

    const char* TypeName() const override { return "MultiCharEquipment"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    /// The data character: its worn items are the saved ones.
    bool isRealPlayer = false;
    /// The display character; set in the scene only.
    bool isPlayerChar = false;
    std::map<ItemType, Ref<GameObject>> equipPlaces;
    std::map<ItemType, WornItem> equippedItems;
    Ref<SkinnedMeshRenderer> playerRenderer;

    void EquipItem(const ShopItem& item);
    std::optional<ShopItem> GetEquippedItemFor(ItemType type) const;
    bool IsWearingItem(const ShopItem& item) const;
};

} // namespace swirl
