#include "economy/ShopManager.h"

#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/BestAdManager.h"
#include "economy/CharEquipment.h"
#include "economy/ShopUIController.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveBatch.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/GUIManager.h"
#include "world/AudioManager.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
const std::vector<ShopManager::GameAvailableItem> NO_ITEMS;
std::vector<ShopManager::GameAvailableItem> noItems;

constexpr ItemType ITEM_TYPES[] = {ItemType::Hat, ItemType::Skin};
// The shop counter rolls up to the new balance over this long after a purchase.
constexpr float COIN_COUNTER_SECONDS = 1.0f;

// The player's equipment, when there is a player on the course (there is none between levels).
CharEquipment* PlayerEquipment()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    return session ? session->CurrentPlayer().equipment.Get() : nullptr;
}

bool IsKnownQuality(ItemQuality quality)
{
    switch (quality)
    {
    case ItemQuality::Legendary:
    case ItemQuality::Epic:
    case ItemQuality::Rare:
    case ItemQuality::Common:
        return true;
    }
    return false;
}

// The number a counter label shows: its text without group separators; unreadable text counts as 0.
int ShownNumber(const std::string& text)
{
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != ','; });
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}
} // namespace

void ShopManager::Inspect(nlohmann::json& out) const
{
    out["shopActive"] = shopActive;
    out["shopOpen"] = static_cast<bool>(activeUiController.Get());
    nlohmann::json owned = nlohmann::json::array();
    for (ItemType type : ITEM_TYPES)
        for (const GameAvailableItem& record : GetAvailableItemsFor(type))
            if (record.itemUnlocked)
                owned.push_back(PlayerPreferences::FormatItem({record.itemUID, type}));
    out["ownedItems"] = owned;
}

void ShopManager::Awake()
{
    RootManager::shopManager = this;
    // Prices follow the quality band whatever the data says, and each record takes the type of the list
    // that holds it, so a record copied between lists can't end up sold as the other kind.
    for (ItemType type : ITEM_TYPES)
        for (GameAvailableItem& record : GetAvailableItemsFor(type))
        {
            record.itemType = type;
            if (IsKnownQuality(record.itemQuality))
                record.itemPrice = PriceOf(record.itemQuality);
        }
}

void ShopManager::Start()
{
    if (!shopActive)
        return;
    GUIManager* ui = RootManager::uiManager.Get();
    if (!shopButton && shopUIButton && ui)
    {
        Transform& root = ui->GetTransform();
        GameObject& go =
            GetScene().Instantiate(shopUIButton, "ShopButton", root.GetPosition(), std::nullopt, &root);
        Button* button = go.GetComponentInChildren<Button>(true);
        shopButton = button;
        Ref<ShopManager> self = this;
        if (button)
            button->AddListener(
                [self]
                {
                    ShopManager* shop = self.Get();
                    GUIManager* gui = RootManager::uiManager.Get();
                    // One shop screen at a time: a second press while it is open does nothing.
                    if (!shop || shop->activeUiController.Get() || !shop->shopUIPrefab || !gui)
                        return;
                    if (AudioManager* audio = RootManager::audioManager.Get())
                        audio->PlaySfx("Button", 0.8f);
                    Transform& parent = gui->GetTransform();
                    GameObject& screen = shop->GetScene().Instantiate(
                        shop->shopUIPrefab, "ShopUI", parent.GetPosition(), std::nullopt, &parent);
                    shop->activeUiController = screen.GetComponentInChildren<ShopUIController>(true);
                });
    }
    LoadSavedItems();
}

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
    return record ? ShownName(GameTexts::For(GetScene()), *record) : std::string{};
}

std::string ShopManager::ItemNameKey(ItemType type, int uid)
{
    return Str(TextKeys::ITEM_NAME_PREFIX, type == ItemType::Hat ? "hat." : "skin.", uid);
}

std::string ShopManager::ShownName(const GameTexts& texts, const GameAvailableItem& record)
{
    return texts.Table().Has(record.itemNameKey) ? texts.Get(record.itemNameKey) : record.itemName;
}

std::optional<ItemType> ShopManager::GetActiveShopType() const
{
    if (const ShopUIController* screen = activeUiController.Get())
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

void ShopManager::ShopItemClicked(const ShopItem& item)
{
    GameAvailableItem* record = GetItemInfo(item);
    if (!record)
        return;
    if (!record->itemUnlocked)
    {
        if (record->itemSource != ItemSource::Rewarded)
        {
            TryBuyItem(item);
            return;
        }
        // A rewarded item is neither sold nor given for a press (offers are granted at once, so that would
        // make it free): it is won on the end-of-level screen, and the cell refuses the press.
        if (GUIManager* ui = RootManager::uiManager.Get())
            ui->TriggerShopCellNegativity(item);
        return;
    }
    // An owned item: put it on (also when it is already worn, which refreshes its cell).
    WearAndRefresh(item);
    GetScene().Engine().GetPreferences().Flush();
}

void ShopManager::TryBuyItem(const ShopItem& item)
{
    GameAvailableItem* record = GetItemInfo(item);
    // An item is paid for once: buying an owned one would take coins for nothing.
    if (!record || record->itemUnlocked)
        return;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    if (prefs.coins < record->itemPrice)
    {
        if (GUIManager* ui = RootManager::uiManager.Get())
            ui->TriggerShopCellNegativity(item);
        return;
    }
    // The coins and the item are one purchase: on disk both or neither.
    SaveBatch purchase(GetScene().Engine().GetPreferences());
    prefs.UpdateCoins(prefs.coins - record->itemPrice);
    ItemBought(item, false);
}

void ShopManager::ItemBought(const ShopItem& item, bool isUnlockedExternally)
{
    // The owned list, the worn list and the next unlock target change together.
    SaveBatch grant(GetScene().Engine().GetPreferences());
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<ShopItem> saved = prefs.GetSavedItems();
    // Granting an owned item again (a second claim of the same reward) must not grow the saved list.
    if (std::find(saved.begin(), saved.end(), item) == saved.end())
    {
        saved.push_back(item);
        prefs.SaveItems(saved);
    }
    if (GameAvailableItem* record = GetItemInfo(item))
        record->itemUnlocked = true;

    // Every acquired item is put on at once, also one won on the end screen.
    WearAndRefresh(item);

    GUIManager* ui = RootManager::uiManager.Get();
    if (ui)
        ui->UpdateCoinText(prefs.coins);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("ShopBought");

    if (ShopUIController* screen = activeUiController.Get())
        if (Label* label = screen->shopCoinText.Get())
        {
            GetScene().Tweens().KillByTarget(label, false);
            Ref<Label> target = label;
            Tween::Counter(GetScene().Tweens(), ShownNumber(label->GetText()), prefs.coins,
                           COIN_COUNTER_SECONDS,
                           [target](int value)
                           {
                               if (Label* l = target.Get())
                                   l->SetText(GameTexts::For(l->GetScene()).Number(value));
                           })
                .SetTarget(label);
        }

    if (BestAdManager* ads = RootManager::adManager.Get())
        if (ads->currentUnlockItem && *ads->currentUnlockItem == item)
            // The unlock target was just acquired: aim at the next one. Its progress only restarts when the
            // item came from the end screen's claim; a shop purchase keeps what the player has earned.
            ads->IterateCurrentUnlockItem(isUnlockedExternally);

    // A purchase spends coins and adds an item: both must survive a power loss right after (the sync
    // runs once the outermost batch has committed).
    GetScene().Engine().GetPreferences().Flush();
}

void ShopManager::WearAndRefresh(const ShopItem& item)
{
    ItemType shownType = GetActiveShopType().value_or(ItemType::Hat);
    CharEquipment* equipment = PlayerEquipment();
    std::optional<ShopItem> previous = equipment ? equipment->GetEquippedItemFor(shownType) : std::nullopt;
    if (equipment)
        equipment->EquipItem(item);
    else
    {
        // No character between levels: the next one puts on what is saved as worn, so the item goes
        // there in place of the worn one of its type.
        PlayerPreferences& prefs = PlayerPreferences::Instance();
        std::vector<ShopItem> worn = prefs.GetSavedActiveItems();
        if (worn.empty())
            worn = CharEquipment::BASIC_ITEMS;
        std::erase_if(worn, [&](const ShopItem& w) { return w.type == item.type; });
        worn.push_back(item);
        std::sort(worn.begin(), worn.end(),
                  [](const ShopItem& a, const ShopItem& b) { return a.type < b.type; });
        prefs.SaveActiveItems(worn);
    }
    GUIManager* ui = RootManager::uiManager.Get();
    if (!ui)
        return;
    ui->UpdateSingleShopCell(item);
    if (previous)
        ui->UpdateSingleShopCell(*previous);
}

void ShopManager::LoadSavedItems()
{
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    std::vector<ShopItem> saved = prefs.GetSavedItems();
    if (saved.empty())
    {
        saved = CharEquipment::BASIC_ITEMS;
        prefs.SaveItems(saved);
    }
    for (ItemType type : ITEM_TYPES)
        for (GameAvailableItem& record : GetAvailableItemsFor(type))
            for (const ShopItem& owned : saved)
                if (owned.type == record.itemType && owned.uid == record.itemUID)
                    record.itemUnlocked = true;
    // An owned item the catalogue no longer sells stays in the saved list (a later catalogue may sell it
    // again); it is named once so a broken profile or a dropped item can be traced.
    for (const ShopItem& owned : saved)
        if (!GetItemInfo(owned))
            Log::Warning(Str("saved \"", PlayerPreferences::ITEMS, "\": item ",
                             PlayerPreferences::FormatItem(owned),
                             " is not in the catalogue; it is kept but not shown"));
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->UpdateShop();
}

} // namespace swirl
