/*
 * Paints one shop cell from a catalogue record and plays its two reactions, the bounce of a press
 * and the red shake of a refusal. SetItemButton sorts the record into worn, owned, reward or
 * priced, sets text, colours and icon to match, and hooks up the button once. A press then goes
 * through OnClicked to ShopManager with the uid and type kept from the last fill, so a cell has to
 * be filled before it can react. A widget that is not set is skipped.
 */
#include "economy/ItemHolderController.h"

#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/CharEquipment.h"
#include "economy/ShopUIController.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "world/AudioManager.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
const Color ERROR_RED{1, 0, 0, 1};

void SetAnchoredX(Label& label, float x)
{
    if (RectTransform* rect = label.GetRectTransform())
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
}

// False when there is no session or no character, as between levels; an owned item the player
// wears then reads as owned.
bool IsWorn(const ShopItem& item)
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    CharEquipment* equipment = session ? session->CurrentPlayer().equipment.Get() : nullptr;
    return equipment && equipment->IsWearingItem(item);
}
} // namespace

void ItemHolderController::Inspect(nlohmann::json& out) const
{
    out["uid"] = myItemUid;
    out["itemType"] = myItemType == ItemType::Hat ? "Hat" : "Skin";
    if (const Label* price = priceTextMesh.Get())
        out["price"] = price->GetText();
    if (const Label* caption = qualityTextMesh.Get())
        out["caption"] = caption->GetText();
    if (shopItemData)
    {
        out["unlocked"] = shopItemData->itemUnlocked;
        if (ShopManager* shop = RootManager::shopManager.Get())
            out["quality"] = shop->QualityName(shopItemData->itemQuality);
    }
}

void ItemHolderController::SetItemButton(const ShopManager::GameAvailableItem& record)
{
    ShopManager* shop = RootManager::shopManager.Get();
    // Leaves before any field changes, so without a catalogue the cell keeps its previous item and
    // look.
    if (!shop)
        return;
    const GameTexts& texts = GameTexts::For(GetScene());
    myItemUid = record.itemUID;
    myItemType = record.itemType;
    shopItemData = record;
    const ShopItem item{record.itemUID, record.itemType};
    const bool unlocked = record.itemUnlocked;
    const bool worn = IsWorn(item);
    const Color qualityColor = shop->QualityColor(record.itemQuality);
    Color outlineColor = qualityColor;
    std::shared_ptr<const Sprite> icon = record.itemIcon;
    Label* price = priceTextMesh.Get();
    UiImage* coin = collectibleIcon.Get();
    // Also undoes the shift a priced fill gave the text, so the cell of an item just bought is
    // centred again.
    auto hideCoin = [&]
    {
        if (coin)
            coin->GetGameObject().SetActive(false);
        if (price)
            SetAnchoredX(*price, 0);
    };

    // Worn is tested before owned, since a worn item is normally owned too and would otherwise
    // read as owned.
    if (worn)
    {
        if (price)
        {
            price->SetText(texts.Get(TextKeys::SHOP_USING));
            price->SetColor(shop->equippedTextColor);
        }
        hideCoin();
    }
    else if (unlocked || record.itemSource == ItemSource::Rewarded)
    {
        if (price)
        {
            price->SetText(texts.Get(TextKeys::SHOP_OWNED));
            price->SetColor(shop->ownedTextColor);
        }
        if (!unlocked)
        {
            // A rewarded item is won as the picture a run of wins fills on the end-of-level screen.
            outlineColor = shop->lockedItemColor;
            icon = shop->rewardedItemSprite;
            hideCoin();
            if (price)
            {
                price->SetText(texts.Get(TextKeys::SHOP_REWARD));
                price->SetColor(shop->rewardedWatchTextColor);
            }
        }
    }
    else
    {
        outlineColor = shop->lockedItemColor;
        icon = shop->lockedItemSprite;
        if (price)
        {
            price->SetText(texts.Number(record.itemPrice));
            price->SetColor(shop->priceTextColor);
        }
    }

    if (UiImage* back = bgColor.Get())
        back->SetColor(Color::White());
    if (UiImage* outline = bgOutline.Get())
        outline->SetColor(outlineColor);
    if (UiImage* image = itemIcon.Get())
    {
        // An image without a sprite draws a flat box; an item with no picture shows none.
        image->SetSprite(icon);
        image->GetGameObject().SetActive(icon != nullptr);
    }
    if (GameObject* glow = legendVfx.Get())
        glow->SetActive(unlocked && record.itemQuality == ItemQuality::Legendary);
    if (Label* quality = qualityTextMesh.Get())
    {
        // The name tells two items of one quality apart; the quality still shows in the colour.
        quality->SetText(unlocked ? ShopManager::ShownName(texts, record)
                                  : texts.Get(TextKeys::SHOP_UNKNOWN_ITEM));
        quality->SetColor(unlocked ? qualityColor : shop->lockedItemColor);
    }

    if (unlocked)
    {
        if (GameObject* shadow = outlineShadow.Get())
            shadow->SetActive(false);
        if (UiImage* image = itemIcon.Get())
            image->SetColor(Color::White());
        hideCoin();
    }
    else
    {
        if (GameObject* shadow = outlineShadow.Get())
            shadow->SetActive(true);
        if (UiImage* image = itemIcon.Get())
            image->SetColor(shop->lockedItemColor);
        if (!worn && price && record.itemSource != ItemSource::Rewarded)
        {
            // The price and its coin are centred as a pair: the text moves right by half the coin, and
            // the coin sits just left of the text.
            float halfIcon = 0;
            if (coin)
                if (RectTransform* coinRect = coin->GetRectTransform())
                    halfIcon = coinRect->GetSize().x * coinRect->GetLocalScale().x * 0.5f;
            SetAnchoredX(*price, halfIcon);
            if (coin)
            {
                coin->GetGameObject().SetActive(true);
                if (RectTransform* coinRect = coin->GetRectTransform())
                {
                    // The text was set earlier in this call, so it is laid out now; the bounds
                    // read next must belong to the new price.
                    price->ForceLayout();
                    // Label and coin share their anchor, so the text's left edge in the cell is the label's
                    // x plus the left of its text bounds; the coin's centre goes half a coin further left.
                    float textLeft = halfIcon + price->GetTextBounds().x;
                    // For example, a coin 40 wide at scale 1 gives a half of 20, and a text
                    // reaching from -50 to 50 moves to -30 to 70. The coin's centre lands at -30 -
                    // 6 - 20 = -56, so with a centred pivot it covers -76 to -36 and the gap of 6
                    // stays free.
                    float x = textLeft - COIN_GAP - halfIcon;
                    coinRect->SetAnchoredPosition({x, coinRect->GetAnchoredPosition().y});
                }
            }
        }
    }

    // A cell can be filled many times but must hold one listener: with two, a single press could
    // buy an item and at once be handled again as a press on an owned one. The flag is set only
    // when a button was found, so a later fill can still wire it.
    if (!clickWired)
    {
        if (Button* button = myButton.Get())
        {
            clickWired = true;
            // A Ref rather than the bare pointer, so a press after the cell is gone finds null and
            // does nothing.
            Ref<ItemHolderController> self = this;
            button->AddListener(
                [self]
                {
                    if (ItemHolderController* cell = self.Get())
                        cell->OnClicked();
                });
        }
    }
}

void ItemHolderController::OnClicked()
{
    // Ends the bounce of an earlier press, so two tweens don't drive the scale at once; the new
    // one restarts from 0.8 whatever size the cell had.
    clickTween.Kill();
    Transform& t = GetTransform();
    t.SetLocalScale(Vector3::One() * CLICK_FROM_SCALE);
    clickTween = TransformTweens::Scale(t, 1.0f, CLICK_DURATION).SetEase(Ease::OutBounce);
    // The bounce works on scale and the refusal's shake on rotation, so both can play for one
    // refused press.
    if (ShopManager* shop = RootManager::shopManager.Get())
        shop->ShopItemClicked(ShopItem{myItemUid, myItemType});
}

void ItemHolderController::TriggerNegativity()
{
    // The id is one constant shared by the cells, so this also finishes a flash still running on
    // another cell of the scene. Finishing rather than killing puts colours and rotation at their
    // end values before the new tweens start.
    GetScene().Tweens().CompleteById(RESET_ERROR_ID);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Error");
    ShopManager* shop = RootManager::shopManager.Get();
    if (!shop)
        return;
    ShopUIController* screen = GetGameObject().GetComponentInParent<ShopUIController>();
    if (Label* coins = screen ? screen->shopCoinText.Get() : nullptr)
        UiTweens::Color(*coins, shop->equippedTextColor, ERROR_DURATION)
            .From(ERROR_RED)
            .SetId(RESET_ERROR_ID);
    // Ends in the colour SetItemButton gives a locked outline, which fits because ShopManager
    // refuses only locked items.
    if (UiImage* outline = bgOutline.Get())
        UiTweens::Color(*outline, shop->lockedItemColor, ERROR_DURATION)
            .From(ERROR_RED)
            .SetId(RESET_ERROR_ID);
    if (Label* price = priceTextMesh.Get())
        UiTweens::Color(*price, shop->priceTextColor, ERROR_DURATION).From(ERROR_RED).SetId(RESET_ERROR_ID);
    TransformTweens::ShakeRotation(GetTransform(), ERROR_DURATION, ERROR_SHAKE_STRENGTH, ERROR_SHAKE_VIBRATO,
                                   ERROR_SHAKE_RANDOMNESS, true)
        .SetId(RESET_ERROR_ID);
}

} // namespace swirl
