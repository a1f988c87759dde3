/*
 * Keeps what one character wears in a map with one entry per item type. Start dresses the
 * character by sending each saved item through EquipItem, which either stores and saves it (data
 * character) or puts it on and remembers the spawned object (display character). The lookups read
 * the same map.
 */
#include "economy/MultiCharEquipment.h"

#include "core/PlayerPreferences.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "ui/BrekkoExtensions.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void MultiCharEquipment::Inspect(nlohmann::json& out) const
{
    out["isRealPlayer"] = isRealPlayer;
    out["isPlayerChar"] = isPlayerChar;
    for (const auto& [type, worn] : equippedItems)
        out[type == ItemType::Hat ? "hat" : "skin"] = worn.item.uid;
}

void MultiCharEquipment::Start()
{
    playerRenderer = GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (isPlayerChar)
        equipPlaces[ItemType::Hat] = BrekkoExtensions::FindObjectWithName(GetTransform(), "HatPlace");
    if (!isRealPlayer && !isPlayerChar)
        return;
    // Read in full before the loop, because on the data character each EquipItem saves the map as
    // filled so far, which at first holds one item.
    std::vector<ShopItem> worn = PlayerPreferences::Instance().GetSavedActiveItems();
    for (const ShopItem& item : worn.empty() ? CharEquipment::BASIC_ITEMS : worn)
        EquipItem(item);
}

void MultiCharEquipment::EquipItem(const ShopItem& item)
{
    // Tested first, so with both flags set the item is saved and nothing is spawned.
    if (isRealPlayer)
    {
        // The data character records the item only; the display character shows it.
        equippedItems[item.type] = WornItem{item, {}};
        CharEquipment::SaveWornItems(equippedItems);
        return;
    }
    if (!isPlayerChar)
        return;
    // PutOn gets the map while it still holds the old entry of this type; the new one replaces it
    // afterwards.
    Ref<GameObject> spawned =
        CharEquipment::PutOn(item, playerRenderer.Get(), equipPlaces[ItemType::Hat].Get(), equippedItems);
    equippedItems[item.type] = WornItem{item, spawned};
}

std::optional<ShopItem> MultiCharEquipment::GetEquippedItemFor(ItemType type) const
{
    auto it = equippedItems.find(type);
    if (it == equippedItems.end())
        return std::nullopt;
    return it->second.item;
}

bool MultiCharEquipment::IsWearingItem(const ShopItem& item) const
{
    auto worn = GetEquippedItemFor(item.type);
    return worn && worn->uid == item.uid;
}

} // namespace swirl
