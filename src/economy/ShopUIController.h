#pragma once

#include "economy/ItemEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace swirl
{

class ItemHolderController;
class Label;
class Transform;
class Button;

// The shop screen: the catalogue of one type at a time in a grid of cells, two tabs ("HATS", "SKINS"),
// the coin balance and a close control. Made by the shop-opening button and destroyed when closed.
class ShopUIController : public Behaviour
{
public:
    const char* TypeName() const override { return "ShopUIController"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    TemplateBuilder itemHolderPrefab;
    TemplateBuilder shopTabButton;
    Ref<Transform> itemGridContainer;
    Ref<Transform> tabButtonContainer;
    Ref<Label> shopCoinText;
    Ref<Button> addedHatsTab;
    Ref<Button> addedSkinsTab;
    /// The tab shown, or none before the first opening.
    std::optional<ItemType> activeTab;
    /// The cells of the shown tab by item uid.
    std::map<int, Ref<ItemHolderController>> shopButtons;

    /// Shows a tab; reopening the shown tab does nothing unless it is a refresh, which rebuilds the grid.
    void OpenShop(std::optional<ItemType> selectedTab, bool isRefresh);
    void CloseShop();
    /// Refills the cell of an item when it is shown.
    void UpdateCell(const ShopItem& item);
    /// Runs the refusal effect on the cell of an item when it is shown.
    void TriggerCellNegativity(const ShopItem& item);

    /// Names the screen gives its tabs and cells, so that automation and tests reach them by path:
    /// "Tab Hats", "Tab Skins", "Cell<uid>".
    static const char* TabName(ItemType type);
    static std::string CellName(int uid);

private:
    Button* MakeTab(ItemType type, std::string_view caption);
    /// The shown cell of an item of the shown type, or null.
    ItemHolderController* CellFor(const ShopItem& item) const;
};

} // namespace swirl
