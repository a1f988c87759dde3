#pragma once

#include "economy/ItemEnums.h"
#include "economy/ShopManager.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

#include <optional>

namespace swirl
{

class Button;
class GameObject;
class Label;
class UiImage;

// One cell of the shop screen: an item's icon in a rounded square whose outline shows the quality, the
// item's name (or "???" while locked) and, below, what pressing it does: "Using" for the worn item,
// "Owned" for one the player has, or the price in coins. Pressing it bounces the cell and hands the item
// to the catalogue, which buys, unlocks or wears it; a refused purchase shakes the cell red.
class ItemHolderController : public Behaviour
{
public:
    /// Id of the refusal's animations: a new refusal completes the running ones first, so a cell never
    /// stays tilted or red half way.
    static constexpr const char* RESET_ERROR_ID = "resetError";
    static constexpr float ERROR_DURATION = 0.75f;
    static constexpr float ERROR_SHAKE_STRENGTH = 15;
    static constexpr int ERROR_SHAKE_VIBRATO = 15;
    static constexpr float ERROR_SHAKE_RANDOMNESS = 90;
    static constexpr float CLICK_FROM_SCALE = 0.8f;
    static constexpr float CLICK_DURATION = 0.5f;
    /// Canvas units between the coin icon and the price it stands beside.
    static constexpr float COIN_GAP = 6;
    /// What the cell of a rewarded item not yet won says instead of a price: it is a prize, not for sale.
    static constexpr const char* REWARD_TEXT = "Reward";

    const char* TypeName() const override { return "ItemHolderController"; }
    void Inspect(nlohmann::json& out) const override;

    Ref<UiImage> bgOutline;
    Ref<UiImage> bgColor;
    Ref<UiImage> itemIcon;
    /// The coin beside a price.
    Ref<UiImage> collectibleIcon;
    /// The glow behind an owned legendary item.
    Ref<GameObject> legendVfx;
    /// The outline's drop shadow: shown under locked cells, which stand out of the grid.
    Ref<GameObject> outlineShadow;
    Ref<Label> qualityTextMesh;
    Ref<Label> priceTextMesh;
    ItemType myItemType = ItemType::Hat;
    int myItemUid = 0;
    Ref<Button> myButton;
    /// The catalogue record shown (a copy taken at the last fill).
    std::optional<ShopManager::GameAvailableItem> shopItemData;

    /// Fills the cell from a catalogue record, with the colours and names of the catalogue.
    void SetItemButton(const ShopManager::GameAvailableItem& record);
    /// The refusal: the cell shakes and its outline, price and the screen's coin balance flash red.
    void TriggerNegativity();
    /// What a press does: the bounce, then the catalogue's handling of the item.
    void OnClicked();

private:
    Tween clickTween;
    bool clickWired = false;
};

} // namespace swirl
