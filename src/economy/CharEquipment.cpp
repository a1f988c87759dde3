#include "economy/CharEquipment.h"

#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/BrekkoExtensions.h"
#include "world/CharActor.h"

#include <nlohmann/json.hpp>

namespace swirl
{

const std::vector<ShopItem> CharEquipment::BASIC_ITEMS{{0, ItemType::Hat}, {0, ItemType::Skin}};

void CharEquipment::Inspect(nlohmann::json& out) const
{
    out["isPlayerMainChar"] = isPlayerMainChar;
    for (const auto& [type, worn] : equippedItems)
        out[type == ItemType::Hat ? "hat" : "skin"] = worn.item.uid;
}

void CharEquipment::Start()
{
    playerRenderer = GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    equipPlaces[ItemType::Hat] = BrekkoExtensions::FindObjectWithName(GetTransform(), "HatPlace");
    isPlayerMainChar = CompareTag("Player");
    if (!isPlayerMainChar)
        return;
    std::vector<ShopItem> worn = PlayerPreferences::Instance().GetSavedActiveItems();
    ShopManager* shop = RootManager::shopManager.Get();
    for (const ShopItem& item : worn)
        if (shop && !shop->GetItemInfo(item))
            Log::Warning(Str("saved \"", PlayerPreferences::ACTIVE_ITEMS, "\": item ",
                             PlayerPreferences::FormatItem(item),
                             " is not in the catalogue; it stays worn but has no look"));
    // Putting on what is saved changes nothing on disk: the items go on unsaved, and the list is saved
    // once, only when it differs (a fresh profile's basic items, a list in another order).
    isPlayerMainChar = false;
    for (const ShopItem& item : worn.empty() ? BASIC_ITEMS : worn)
        EquipItem(item);
    isPlayerMainChar = true;
    SaveWornItems(equippedItems);
}

void CharEquipment::EquipItem(const ShopItem& item)
{
    Ref<GameObject> spawned =
        PutOn(item, playerRenderer.Get(), equipPlaces[ItemType::Hat].Get(), equippedItems);
    equippedItems[item.type] = WornItem{item, spawned};
    if (isPlayerMainChar)
        SaveWornItems(equippedItems);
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

std::shared_ptr<Material> CharEquipment::SkinMaterialOf(Scene& scene, const TemplateBuilder& skinTemplate)
{
    if (!skinTemplate)
        return nullptr;
    // A skin template is only a carrier of its material: build it aside, take the material, drop it.
    GameObject& carrier = scene.Instantiate(skinTemplate, "SkinCarrier");
    carrier.SetActive(false);
    std::shared_ptr<Material> material;
    if (auto* renderer = carrier.GetComponentInChildren<SkinnedMeshRenderer>(true))
        material = renderer->GetSharedMaterial();
    scene.Destroy(&carrier);
    return material;
}

Ref<GameObject> CharEquipment::PutOn(const ShopItem& item, SkinnedMeshRenderer* renderer,
                                     GameObject* hatPlace, const std::map<ItemType, WornItem>& worn)
{
    // What was worn of this type goes first; only a hat has an object of its own.
    auto old = worn.find(item.type);
    if (old != worn.end())
        if (GameObject* instance = old->second.gameObject.Get())
            instance->GetScene().Destroy(instance);
    ShopManager* shop = RootManager::shopManager.Get();
    TemplateBuilder look = shop ? shop->GetItemObj(item) : TemplateBuilder{};
    if (!look)
        return {};
    switch (item.type)
    {
    case ItemType::Skin:
        if (renderer)
            if (auto material = SkinMaterialOf(renderer->GetScene(), look))
            {
                // The hit flash fades back to the actor's skin colour; it must fade back to this skin.
                if (auto* actor = renderer->GetGameObject().GetComponentInParent<CharActor>())
                    actor->skinColor = material->GetMainColor();
                renderer->SetSharedMaterial(std::move(material));
            }
        return {};
    case ItemType::Hat:
        if (!hatPlace)
            return {};
        {
            Transform& anchor = hatPlace->GetTransform();
            GameObject& hat =
                hatPlace->GetScene().Instantiate(look, "Hat", anchor.GetPosition(), std::nullopt, &anchor);
            return Ref<GameObject>(hat);
        }
    }
    return {};
}

void CharEquipment::SaveWornItems(const std::map<ItemType, WornItem>& worn)
{
    std::vector<ShopItem> items;
    for (const auto& [type, entry] : worn)
        items.push_back(entry.item);
    PlayerPreferences::Instance().SaveActiveItems(items);
}

} // namespace swirl
