#pragma once

#include "economy/ItemEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class GameTexts;

class Button;
class ShopUIController;
struct Sprite;

// The one catalogue of cosmetic items (hats and skins). It fixes every item's price from its quality,
// marks what the player owns from the saved item list, and carries out every acquisition: bought with
// coins in the shop or granted by the reward flow. Every acquired item is worn at once. It also makes the
// button that opens the shop screen and knows the open screen. Registers itself as
// RootManager::shopManager in its creation step.
class ShopManager : public Behaviour
{
public:
    static constexpr int COMMON_PRICE = 2000;
    static constexpr int RARE_PRICE = 4000;
    static constexpr int EPIC_PRICE = 6000;
    static constexpr int LEGENDARY_PRICE = 10000;

    // One item of the catalogue, from design-time data.
    struct GameAvailableItem
    {
        int itemUID = 0;
        /// Shown on the end screen when the item is won (unless the string table names it).
        std::string itemName;
        /// The string table's key of the name shown in the screen's language; empty: itemName as it is.
        std::string itemNameKey;
        ItemQuality itemQuality = ItemQuality::Common;
        ItemSource itemSource = ItemSource::Shop;
        /// A hat: the hat model spawned on the "HatPlace" anchor. A skin: an object whose first skinned
        /// mesh renderer carries the skin's material.
        TemplateBuilder itemPrefab;
        std::shared_ptr<const Sprite> itemIcon;
        /// Overwritten from the quality when the catalogue is set up.
        int itemPrice = 0;
        /// Overwritten with the type of the list that holds the record.
        ItemType itemType = ItemType::Hat;
        /// Owned; set from saved data and on acquisition, never cleared during a run.
        bool itemUnlocked = false;
    };

    const char* TypeName() const override { return "ShopManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;

    // ---- Fields ----------------------------------------------------------------------------------
    /// When false the shop is switched off: no button, no saved items loaded (lookups still answer).
    bool shopActive = true;
    TemplateBuilder shopUIPrefab;
    TemplateBuilder shopUIButton;
    Color equippedTextColor{0.5f, 0.9f, 0.1f, 1};
    Color ownedTextColor{0.1f, 0.65f, 0.9f, 1};
    Color priceTextColor{0.1f, 0.65f, 0.9f, 1};
    Color lockedItemColor{0.8f, 0.8f, 0.8f, 1};
    Color rewardedWatchTextColor{1, 0.45f, 0.55f, 1};
    std::shared_ptr<const Sprite> lockedItemSprite;
    std::shared_ptr<const Sprite> rewardedItemSprite;
    std::string legendaryQualityName = "Legend";
    Color legendaryColor{1, 0.625f, 0, 1};
    std::string epicQualityName = "Epic";
    Color epicColor{0.835f, 0, 0.835f, 1};
    std::string rareQualityName = "Rare";
    Color rareColor{0, 0.8f, 0.8f, 1};
    std::string commonQualityName = "Basic";
    Color commonColor{0.65f, 0.65f, 0.65f, 1};
    std::vector<GameAvailableItem> availableHatItems;
    std::vector<GameAvailableItem> availableSkinItems;
    /// The open shop screen, or empty.
    Ref<ShopUIController> activeUiController;
    /// The shop-opening button, or empty.
    Ref<Button> shopButton;

    // ---- Lookups ---------------------------------------------------------------------------------
    /// The list of a type (empty for any other value).
    const std::vector<GameAvailableItem>& GetAvailableItemsFor(ItemType type) const;
    std::vector<GameAvailableItem>& GetAvailableItemsFor(ItemType type);
    /// The first record of the item's type with its uid; null for none or an identity not in the lists.
    const GameAvailableItem* GetItemInfo(const std::optional<ShopItem>& item) const;
    GameAvailableItem* GetItemInfo(const std::optional<ShopItem>& item);
    std::shared_ptr<const Sprite> GetItemIcon(const std::optional<ShopItem>& item) const;
    /// The item's template; an empty builder for none.
    TemplateBuilder GetItemObj(const std::optional<ShopItem>& item) const;
    /// The item's name in the language shown; empty for an item the catalogue lacks.
    std::string GetItemName(const std::optional<ShopItem>& item) const;
    /// The string table's key of an item's shown name ("item.hat.3").
    static std::string ItemNameKey(ItemType type, int uid);
    /// The name a record shows: the string table's under its key in the language shown, else its own.
    static std::string ShownName(const GameTexts& texts, const GameAvailableItem& record);
    /// The open shop screen's tab, or none when no shop screen is open.
    std::optional<ItemType> GetActiveShopType() const;
    /// The price of a quality.
    static int PriceOf(ItemQuality quality);
    /// The display name and colour of a quality.
    const std::string& QualityName(ItemQuality quality) const;
    Color QualityColor(ItemQuality quality) const;

    // ---- Acquisition -----------------------------------------------------------------------------
    /// A shop cell was pressed: buy a locked shop item, ask the reward flow for a rewarded one, or wear
    /// an owned one.
    void ShopItemClicked(const ShopItem& item);
    /// A coin purchase; without enough coins only the cell's refusal effect runs. An owned item is not sold
    /// again.
    void TryBuyItem(const ShopItem& item);
    /// Grants an item: saved, owned, worn at once, counter refreshed. A claimed end-of-level item passes
    /// true, which resets the unlock progress when it was the unlock target.
    void ItemBought(const ShopItem& item, bool isUnlockedExternally);
    /// Reads the saved item list (a first launch saves the basic items) and marks the owned records.
    void LoadSavedItems();

private:
    /// Puts an item on the player and refreshes its cell and the cell of what it replaced.
    void WearAndRefresh(const ShopItem& item);
};

} // namespace swirl
