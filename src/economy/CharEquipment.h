#pragma once

#include "economy/ItemEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace swirl
{

class GameObject;
class Material;
class Scene;
class SkinnedMeshRenderer;

// Puts cosmetic items on a character: a hat is spawned on the "HatPlace" anchor, a skin replaces the
// material of the character's skinned mesh. The player's character (tag "Player") loads what it wore
// from the saved data when it starts (hat 0 and skin 0 on a first launch) and saves every change.
class CharEquipment : public Behaviour
{
public:
    /// The free starting items: hat 0, then skin 0.
    static const std::vector<ShopItem> BASIC_ITEMS;

    // One worn item: its identity and the spawned hat (empty for a skin).
    struct WornItem
    {
        ShopItem item;
        Ref<GameObject> gameObject;
    };

    const char* TypeName() const override { return "CharEquipment"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    /// Anchors by type; only Hat is filled.
    std::map<ItemType, Ref<GameObject>> equipPlaces;
    std::map<ItemType, WornItem> equippedItems;
    Ref<SkinnedMeshRenderer> playerRenderer;
    bool isPlayerMainChar = false;

    void EquipItem(const ShopItem& item);
    /// The worn identity of a type, or none.
    std::optional<ShopItem> GetEquippedItemFor(ItemType type) const;
    /// True when an item of the type is worn and has the item's uid.
    bool IsWearingItem(const ShopItem& item) const;

    // Shared with MultiCharEquipment, which dresses its display character the same way.
    /// The material a skin template carries on its first skinned mesh renderer, or null.
    static std::shared_ptr<Material> SkinMaterialOf(Scene& scene, const TemplateBuilder& skinTemplate);
    /// Takes off what `worn` has of the item's type and puts the item's look on: a hat spawned on the
    /// anchor (returned), a skin's material on the renderer. Either target may be absent.
    static Ref<GameObject> PutOn(const ShopItem& item, SkinnedMeshRenderer* renderer, GameObject* hatPlace,
                                 const std::map<ItemType, WornItem>& worn);
    /// Saves the worn items in type order (hat, then skin) as the player's active items.
    static void SaveWornItems(const std::map<ItemType, WornItem>& worn);
};

} // namespace swirl
