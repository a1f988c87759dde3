/*
 * Runs the shop screen from its first tab to its removal. Start and the tab clicks lead to
 * OpenShop, which shows the coin count, makes missing tabs and refills the grid with one cell for
 * each item the ShopManager lists. It records those cells by uid in shopButtons, where UpdateCell
 * and TriggerCellNegativity find them through CellFor. Opening hides the manager's shop button and
 * CloseShop shows it again.
 */
#include "economy/ShopUIController.h"

#include "core/GameTexts.h"
#include "core/LocalizedText.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/ItemHolderController.h"
#include "economy/ShopManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "world/AudioManager.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace swirl
{

namespace
{
constexpr float TAB_SELECTED_ALPHA = 1;
constexpr float TAB_OTHER_ALPHA = 0.5f;

void PlayButton(float pitch)
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Button", pitch);
}

void SetShopButtonShown(bool shown)
{
    ShopManager* shop = RootManager::shopManager.Get();
    if (Button* button = shop ? shop->shopButton.Get() : nullptr)
        button->GetGameObject().SetActive(shown);
}

// White replaces any earlier tint, so the two tabs differ by alpha alone: 1 for the selected one,
// 0.5 for the other.
void ShowTabSelected(Button* tab, bool selected)
{
    if (!tab)
        return;
    UiImage* image = tab->GetGameObject().GetComponent<UiImage>();
    if (!image)
        image = tab->GetGameObject().GetComponentInChildren<UiImage>(true);
    if (image)
        image->SetColor(Color::White().WithAlpha(selected ? TAB_SELECTED_ALPHA : TAB_OTHER_ALPHA));
}
} // namespace

const char* ShopUIController::TabName(ItemType type)
{
    return type == ItemType::Hat ? "Tab Hats" : "Tab Skins";
}

std::string ShopUIController::CellName(int uid)
{
    return "Cell" + std::to_string(uid);
}

void ShopUIController::Inspect(nlohmann::json& out) const
{
    out["activeTab"] = activeTab ? static_cast<int>(*activeTab) : -1;
    out["cells"] = shopButtons.size();
}

void ShopUIController::Start()
{
    // If hats were already opened before this runs, OpenShop returns early and the cells aren't
    // built twice.
    OpenShop(ItemType::Hat, false);
}

Button* ShopUIController::MakeTab(ItemType type, std::string_view caption)
{
    Transform* container = tabButtonContainer.Get();
    if (!shopTabButton || !container)
        return nullptr;
    GameObject& go = GetScene().Instantiate(shopTabButton, TabName(type), {}, std::nullopt, container);
    go.GetTransform().SetLocalPosition({});
    if (Label* label = go.GetComponentInChildren<Label>(true))
        LocalizedText::Show(*label, caption);
    Button* button = go.GetComponent<Button>();
    if (!button)
        button = go.GetComponentInChildren<Button>(true);
    if (button)
    {
        // The listener keeps a Ref and looks it up at each click, so a click that finds no screen
        // does nothing.
        Ref<ShopUIController> self = this;
        button->AddListener(
            [self, type]
            {
                if (ShopUIController* screen = self.Get())
                {
                    // The sound follows even when this tab is already shown and OpenShop returns
                    // at once.
                    screen->OpenShop(type, false);
                    PlayButton(1.35f);
                }
            });
    }
    return button;
}

void ShopUIController::OpenShop(std::optional<ItemType> selectedTab, bool isRefresh)
{
    // Both sides are optional, so an empty selection also matches an activeTab that is still
    // empty.
    if (selectedTab == activeTab && !isRefresh)
        return;
    SetShopButtonShown(false);
    if (Label* coins = shopCoinText.Get())
        coins->SetText(GameTexts::For(GetScene()).Number(PlayerPreferences::Instance().coins));
    // Set before the highlights and the grid, which both read it.
    activeTab = selectedTab;

    // Made only while the Ref is empty, so switching tabs or refreshing keeps the existing buttons
    // and their single listener.
    if (!addedHatsTab.Get())
        addedHatsTab = MakeTab(ItemType::Hat, TextKeys::SHOP_HATS);
    if (!addedSkinsTab.Get())
        addedSkinsTab = MakeTab(ItemType::Skin, TextKeys::SHOP_SKINS);
    ShowTabSelected(addedHatsTab.Get(), activeTab == ItemType::Hat);
    ShowTabSelected(addedSkinsTab.Get(), activeTab == ItemType::Skin);

    Transform* grid = itemGridContainer.Get();
    if (grid)
    {
        // Copied first: destroying detaches nothing now, but the list must not change under the loop.
        std::vector<Transform*> old = grid->Children();
        for (Transform* child : old)
            GetScene().Destroy(&child->GetGameObject());
    }
    // Cleared even when the check below ends the rebuild, so no uid still leads to a cell of the
    // previous contents.
    shopButtons.clear();

    ShopManager* shop = RootManager::shopManager.Get();
    if (!shop || !grid || !itemHolderPrefab || !activeTab)
        return;
    for (const ShopManager::GameAvailableItem& record : shop->GetAvailableItemsFor(*activeTab))
    {
        // Rewarded items are won on the end-of-level screen, never sold: their cells say so, so the shop
        // shows every item the game has and how to get it.
        GameObject& go =
            GetScene().Instantiate(itemHolderPrefab, CellName(record.itemUID), {}, std::nullopt, grid);
        go.GetTransform().SetLocalPosition({});
        ItemHolderController* cell = go.GetComponent<ItemHolderController>();
        if (!cell)
            cell = go.GetComponentInChildren<ItemHolderController>(true);
        if (!cell)
            continue;
        shopButtons[record.itemUID] = cell;
        cell->SetItemButton(record);
    }
}

void ShopUIController::CloseShop()
{
    PlayButton(0.5f);
    // Clears the manager's reference only if it points here; another screen registered there stays
    // registered.
    if (ShopManager* shop = RootManager::shopManager.Get())
        if (shop->activeUiController == this)
            shop->activeUiController = {};
    SetShopButtonShown(true);
    // Comes last because it destroys the object this controller sits on.
    GetScene().Destroy(&GetGameObject());
}

ItemHolderController* ShopUIController::CellFor(const ShopItem& item) const
{
    // Hats and skins share uids, so a cell answers only for the type the screen shows.
    if (!activeTab || *activeTab != item.type)
        return nullptr;
    auto it = shopButtons.find(item.uid);
    if (it == shopButtons.end())
        return nullptr;
    // The map can outlive a cell, so an empty Ref counts as not shown. The cell's own type is
    // checked as well as the tab's: with hats open, skin 3 never gets the cell of hat 3.
    ItemHolderController* cell = it->second.Get();
    return cell && cell->myItemType == item.type ? cell : nullptr;
}

// Takes the record from the manager again instead of keeping a copy. An item of the other tab
// needs no work here, as OpenShop fills its cell from the manager when that tab opens.
void ShopUIController::UpdateCell(const ShopItem& item)
{
    ItemHolderController* cell = CellFor(item);
    ShopManager* shop = RootManager::shopManager.Get();
    if (!cell || !shop)
        return;
    if (const ShopManager::GameAvailableItem* record = shop->GetItemInfo(item))
        cell->SetItemButton(*record);
}

void ShopUIController::TriggerCellNegativity(const ShopItem& item)
{
    if (ItemHolderController* cell = CellFor(item))
        cell->TriggerNegativity();
}

} // namespace swirl
