/*
 * Checks the shop screen built from its real templates: which cells and tabs appear, what a cell
 * shows for its item's state, and how refusals, presses and closing behave. SetUp makes the
 * canvas, session, wearer and a catalogue with known owned flags; Open then adds the screen,
 * registers it with the shop and steps once so that it fills itself. Cells are found by uid in the
 * shopButtons map of the shown tab. A changed record appears after a refreshing OpenShop or an
 * UpdateCell, not by itself. Animation checks advance scene time and then read colour, scale or
 * rotation.
 */
#include "economy/ShopUIController.h"

#include "app/GameScene.h"
#include "content/art/UiSprites.h"
#include "content/data/DesignData.h"
#include "content/looks/CharacterModel.h"
#include "content/templates/ShopTemplates.h"
#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "core/SessionFixture.h"
#include "economy/CharEquipment.h"
#include "economy/ItemHolderController.h"
#include "economy/ShopManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "support/NoPointerInput.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

using NoPointer = swirl::testing::NoPointerInput;

// Builds a catalogue record without a set-up pass. The price comes from the shop's own PriceOf, so
// a Rare record costs 4000 here just as it would in a running shop, and the name is always "Item "
// plus the uid, which the caption checks rely on.
ShopManager::GameAvailableItem Record(const ResourceStore& store, int uid, ItemQuality quality,
                                      ItemSource source, bool unlocked, ItemType type)
{
    ShopManager::GameAvailableItem r;
    r.itemUID = uid;
    r.itemName = "Item " + std::to_string(uid);
    r.itemQuality = quality;
    r.itemSource = source;
    r.itemPrice = ShopManager::PriceOf(quality);
    r.itemType = type;
    r.itemUnlocked = unlocked;
    // Each item gets an icon of its own, so a cell that shows the wrong item is seen.
    r.itemIcon = store.GetData<Sprite>(uid % 2 ? "Canvas/Star" : "Canvas/Crown");
    return r;
}

/// How far a cell is turned from rest, in degrees.
float TiltDegrees(const Component& cell)
{
    // For a unit quaternion w is the cosine of half the angle, so twice its arc cosine is the full
    // turn: w = 0.9962 gives about 10 degrees. The absolute value is there because q and -q are
    // the same rotation, and the cap at 1 keeps a rounding excess from turning acos into NaN,
    // which would fail every comparison.
    Quaternion q = cell.GetTransform().GetLocalRotation();
    return 2.0f * std::acos(std::min(1.0f, std::abs(q.w))) * 57.29578f;
}

// Compares the channels one by one, alpha included. The tolerance of 0.001 is finer than one step
// of an 8-bit channel (about 0.004), so two colours that differ visibly do not pass as equal.
bool Near(Color a, Color b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// A canvas with the real shop templates, a catalogue with the switch off (so nothing is loaded from
// saved data behind the test's back: the owned flags are the test's), a session whose player record
// points at a wearer, and a stand-in shop-opening button.
class ShopUIControllerTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since everything below works on its scene.
        SessionFixture::SetUp();
        ResourceStore& store = scene.Engine().GetResources();
        // The sprites must be in the store before the records are made: Record looks its icon up
        // at once and keeps the pointer it gets.
        UiSprites::Install(store);
        RegisterShopTemplates(store);
        canvas = &Canvas::Create(scene);
        // The canvas system is given the address of a fixture member, which is why TearDown hands
        // it a null input again.
        CanvasSystem::Of(scene).SetInput(&input);

        // Must exist before the player record is adopted, because the code below reaches the
        // session through RootManager::gameplayManager.
        scene.Instantiate([](GameObject& go) { go.AddComponent<GameplayManager>(); }, "GameplayManager");
        GameObject& wearer = scene.CreateGameObject("Wearer");
        equipment = &wearer.AddComponent<CharEquipment>();
        Player record;
        // Cells decide whether an item is worn from this component, so a test changes the worn
        // item by editing its equippedItems.
        record.equipment = equipment;
        RootManager::gameplayManager.Get()->Level().AdoptPlayer(record);

        RectTransform& button = RectTransform::Create(scene, "ShopButton", &canvas->Root());
        shopButton = &button.GetGameObject().AddComponent<Button>();

        // Everything is set inside the callback, so the switch is already off and both lists are
        // full when the manager starts at the step below.
        scene.Instantiate(
            [&](GameObject& go)
            {
                ShopManager& m = go.AddComponent<ShopManager>();
                m.shopActive = false;
                m.lockedItemSprite = scene.Engine().GetResources().GetData<Sprite>("Canvas/Lock");
                m.rewardedItemSprite = scene.Engine().GetResources().GetData<Sprite>("Canvas/Chest");
                // The uids are out of numeric order on purpose of the order check: 4, 0, 7, 2, 3
                // can be told from a grid sorted by uid. Uids 0 and 3 occur among the skins as
                // well, so a lookup that ignores the type finds the wrong item.
                m.availableHatItems = {
                    Record(store, 4, ItemQuality::Rare, ItemSource::Shop, false, ItemType::Hat),
                    Record(store, 0, ItemQuality::Common, ItemSource::Shop, true, ItemType::Hat),
                    Record(store, 7, ItemQuality::Epic, ItemSource::Rewarded, false, ItemType::Hat),
                    Record(store, 2, ItemQuality::Legendary, ItemSource::Shop, true, ItemType::Hat),
                    Record(store, 3, ItemQuality::Epic, ItemSource::External, false, ItemType::Hat),
                };
                m.availableSkinItems = {
                    Record(store, 0, ItemQuality::Common, ItemSource::Shop, true, ItemType::Skin),
                    Record(store, 3, ItemQuality::Legendary, ItemSource::Shop, false, ItemType::Skin),
                    Record(store, 5, ItemQuality::Rare, ItemSource::Rewarded, true, ItemType::Skin),
                };
                shop = &m;
            },
            "ShopManager");
        shop->shopButton = shopButton;
        Steps(1);
    }
    void TearDown() override
    {
        // The pointer stand-in goes before the fixture's scene does.
        CanvasSystem::Of(scene).SetInput(nullptr);
        SessionFixture::TearDown();
    }

    /// Opens the shop as its button does and lets its start step run.
    ShopUIController& Open()
    {
        GameObject& go = scene.Instantiate(SHOP_UI_TEMPLATE, {}, std::nullopt, &canvas->Root());
        go.GetTransform().SetLocalPosition({});
        screen = go.GetComponent<ShopUIController>();
        // Registered before the step, so the shop already knows the screen when its start code
        // runs.
        shop->activeUiController = screen;
        Steps(1);
        return *screen;
    }

    /// The uids of the grid's cells in grid order, leaving out cells being destroyed.
    std::vector<std::string> CellNames() const
    {
        // Destruction is deferred, so between a rebuild and the next step the container holds old
        // and new cells together. Without the filter a check made in that gap would list both
        // sets.
        std::vector<std::string> names;
        for (Transform* t : screen->itemGridContainer.Get()->Children())
            if (!t->GetGameObject().IsPendingDestroy())
                names.push_back(t->GetGameObject().Name());
        return names;
    }
    // Looks the cell up anew at each call. A refresh replaces the cell objects, so a reference
    // taken earlier must not be used once the old cell has been destroyed; at() throws for a uid
    // that has no cell in the shown tab.
    ItemHolderController& Cell(int uid) const
    {
        ItemHolderController* cell = screen->shopButtons.at(uid).Get();
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    static float TabAlpha(const Button* tab)
    {
        return tab->GetGameObject().GetComponent<UiImage>()->GetAlpha();
    }

    NoPointer input;
    Canvas* canvas = nullptr;
    ShopManager* shop = nullptr;
    CharEquipment* equipment = nullptr;
    Button* shopButton = nullptr;
    // Set by Open and read by Cell and CellNames, so Open has to come first. A second Open points
    // it at the newer screen.
    ShopUIController* screen = nullptr;
};

TEST_F(ShopUIControllerTest, OpensOnHatsWithACellPerShopItemInCatalogueOrder)
{
    // Set before Open, because the label takes the balance when the screen starts.
    PlayerPreferences::Instance().coins = 12345;
    ShopUIController& s = Open();

    ASSERT_EQ(s.activeTab, ItemType::Hat);
    // Every item has its cell, the rewarded hat 7 too: the shop shows how each one is had.
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"Cell4", "Cell0", "Cell7", "Cell2", "Cell3"}));
    // The map must agree with the grid: five hats, five entries, each under its uid.
    EXPECT_EQ(s.shopButtons.size(), 5u);
    EXPECT_EQ(s.shopButtons.count(7), 1u);
    EXPECT_EQ(s.shopCoinText.Get()->GetText(), "12,345");
    EXPECT_FALSE(shopButton->GetGameObject().ActiveSelf()) << "the shop button hides behind the screen";

    ASSERT_NE(s.addedHatsTab.Get(), nullptr);
    ASSERT_NE(s.addedSkinsTab.Get(), nullptr);
    EXPECT_EQ(s.addedHatsTab.Get()->GetGameObject().GetComponentInChildren<Label>()->GetText(), "HATS");
    EXPECT_EQ(s.addedSkinsTab.Get()->GetGameObject().GetComponentInChildren<Label>()->GetText(), "SKINS");
    EXPECT_FLOAT_EQ(TabAlpha(s.addedHatsTab.Get()), 1.0f);
    EXPECT_FLOAT_EQ(TabAlpha(s.addedSkinsTab.Get()), 0.5f);
    // Automation reaches the parts by these paths.
    EXPECT_NE(scene.Find("Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins"), nullptr);
    EXPECT_NE(scene.Find("Canvas/ShopUI/SafeArea/Panel/Grid/Cell4"), nullptr);
    EXPECT_NE(scene.Find("Canvas/ShopUI/SafeArea/Panel/Close"), nullptr);
}

TEST_F(ShopUIControllerTest, TabsSwitchTheGridAndTheHighlightAndAreMadeOnce)
{
    ShopUIController& s = Open();
    Button* hats = s.addedHatsTab.Get();
    Button* skins = s.addedSkinsTab.Get();
    skins->Click();
    Steps(1);
    EXPECT_EQ(s.activeTab, ItemType::Skin);
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"Cell0", "Cell3", "Cell5"}));
    EXPECT_FLOAT_EQ(TabAlpha(hats), 0.5f);
    EXPECT_FLOAT_EQ(TabAlpha(skins), 1.0f);
    // Both tabs have an item 3, so the uid alone would not show that the cell was rebuilt for the
    // skin.
    EXPECT_EQ(Cell(3).myItemType, ItemType::Skin);

    hats->Click();
    Steps(1);
    EXPECT_EQ(s.activeTab, ItemType::Hat);
    EXPECT_EQ(s.addedHatsTab.Get(), hats);
    EXPECT_EQ(s.addedSkinsTab.Get(), skins);
    // Still two children after switching there and back; tabs made again at each switch would add
    // up here.
    EXPECT_EQ(s.tabButtonContainer.Get()->ChildCount(), 2);
}

TEST_F(ShopUIControllerTest, ReopeningTheShownTabKeepsTheCellsAndARefreshRebuildsThem)
{
    ShopUIController& s = Open();
    // Kept as an address, because a rebuilt cell has the same uid and name and could not be told
    // from the old one by those.
    ItemHolderController* before = &Cell(4);

    s.OpenShop(ItemType::Hat, false);
    Steps(1);
    EXPECT_EQ(&Cell(4), before) << "the same cell objects";
    EXPECT_FALSE(before->GetGameObject().IsPendingDestroy());

    // The catalogue changed behind the screen: only a refresh shows it.
    shop->availableHatItems[0].itemUnlocked = true;
    s.OpenShop(ItemType::Hat, false);
    // The record is owned by now, yet the cell still shows the Rare price: reopening the shown tab
    // without a refresh does not read the catalogue again.
    EXPECT_EQ(Cell(4).priceTextMesh.Get()->GetText(), "4,000");
    s.OpenShop(ItemType::Hat, true);
    // Compared before the next step, while the old cell is still awaiting destruction and keeps
    // its memory, so the new cell cannot happen to have the same address.
    EXPECT_NE(&Cell(4), before);
    EXPECT_EQ(Cell(4).priceTextMesh.Get()->GetText(), "Owned");
    EXPECT_EQ(CellNames(), (std::vector<std::string>{"Cell4", "Cell0", "Cell7", "Cell2", "Cell3"}));
    Steps(1);
    EXPECT_EQ(s.itemGridContainer.Get()->ChildCount(), 5) << "the old cells are gone";
}

// What a cell says and shows for each state of its item.
TEST_F(ShopUIControllerTest, CellsShowWornOwnedLockedAndRewardedItems)
{
    // The first fields describe the item and whether it is worn; those from price down are what
    // the cell must show for that state.
    struct Case
    {
        const char* what;
        ItemQuality quality;
        ItemSource source;
        bool unlocked;
        bool worn;
        std::string price;
        Color priceColor;
        std::string caption;
        bool coin;
        bool glow;
        bool shadow;
        const char* icon; ///< null: the item's own
        bool outlineLocked;
    };
    ShopManager& m = *shop;
    const Case cases[] = {
        {"worn", ItemQuality::Rare, ItemSource::Shop, true, true, "Using", m.equippedTextColor, "Item 9",
         false, false, false, nullptr, false},
        {"owned", ItemQuality::Epic, ItemSource::Shop, true, false, "Owned", m.ownedTextColor, "Item 9",
         false, false, false, nullptr, false},
        {"owned legendary", ItemQuality::Legendary, ItemSource::Shop, true, false, "Owned", m.ownedTextColor,
         "Item 9", false, true, false, nullptr, false},
        {"locked", ItemQuality::Legendary, ItemSource::Shop, false, false, "10,000", m.priceTextColor, "???",
         true, false, true, "Canvas/Lock", true},
        {"locked common", ItemQuality::Common, ItemSource::Shop, false, false, "2,000", m.priceTextColor,
         "???", true, false, true, "Canvas/Lock", true},
        {"rewarded, not won", ItemQuality::Epic, ItemSource::Rewarded, false, false, "Reward",
         m.rewardedWatchTextColor, "???", false, false, true, "Canvas/Chest", true},
        {"rewarded, won", ItemQuality::Rare, ItemSource::Rewarded, true, false, "Owned", m.ownedTextColor,
         "Item 9", false, false, false, nullptr, false},
    };
    Open();
    ItemHolderController& cell = Cell(4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShopManager::GameAvailableItem r =
            Record(scene.Engine().GetResources(), 9, c.quality, c.source, c.unlocked, ItemType::Hat);
        // Cleared for each row, or the item worn in the first row would make the owned rows read
        // "Using".
        equipment->equippedItems.clear();
        if (c.worn)
            equipment->equippedItems[ItemType::Hat] = {ShopItem{9, ItemType::Hat}, {}};
        // One cell serves all the rows, so each call has to undo the previous state as well as set
        // its own. The glow switched on by "owned legendary" must be off again for "locked", and
        // the lock picture must give way to the item's own icon later.
        cell.SetItemButton(r);

        EXPECT_EQ(cell.myItemUid, 9);
        EXPECT_EQ(cell.priceTextMesh.Get()->GetText(), c.price);
        EXPECT_TRUE(Near(cell.priceTextMesh.Get()->GetColor(), c.priceColor));
        EXPECT_EQ(cell.qualityTextMesh.Get()->GetText(), c.caption);
        EXPECT_TRUE(Near(cell.qualityTextMesh.Get()->GetColor(),
                         c.unlocked ? m.QualityColor(c.quality) : m.lockedItemColor));
        EXPECT_TRUE(Near(cell.bgOutline.Get()->GetColor(),
                         c.outlineLocked ? m.lockedItemColor : m.QualityColor(c.quality)));
        EXPECT_TRUE(Near(cell.itemIcon.Get()->GetColor(), c.unlocked ? Color::White() : m.lockedItemColor));
        EXPECT_EQ(cell.itemIcon.Get()->GetSprite(),
                  c.icon ? scene.Engine().GetResources().GetData<Sprite>(c.icon) : r.itemIcon);
        EXPECT_EQ(cell.collectibleIcon.Get()->GetGameObject().ActiveSelf(), c.coin);
        EXPECT_EQ(cell.legendVfx.Get()->ActiveSelf(), c.glow);
        EXPECT_EQ(cell.outlineShadow.Get()->ActiveSelf(), c.shadow);
        EXPECT_TRUE(Near(cell.bgColor.Get()->GetColor(), Color::White()));
        EXPECT_TRUE(cell.itemIcon.Get()->GetGameObject().ActiveSelf());
        if (!c.coin)
        {
            // With no coin beside it the text goes back to the middle; a shift left over from a
            // row with a coin would show up here.
            EXPECT_FLOAT_EQ(cell.priceTextMesh.Get()->GetRectTransform()->GetAnchoredPosition().x, 0);
        }
    }
}

TEST_F(ShopUIControllerTest, AnItemWithoutAPictureShowsNoFlatBox)
{
    Open();
    ItemHolderController& cell = Cell(0);
    ShopManager::GameAvailableItem r =
        Record(scene.Engine().GetResources(), 0, ItemQuality::Common, ItemSource::Shop, true, ItemType::Hat);
    // The icon's whole object is switched off for a missing sprite, since an image with nothing to
    // draw would appear as a plain box.
    r.itemIcon = nullptr;
    cell.SetItemButton(r);
    EXPECT_FALSE(cell.itemIcon.Get()->GetGameObject().ActiveSelf());
    // Locked, it shows the catalogue's locked picture instead.
    r.itemUnlocked = false;
    // The same cell again, so the icon that was just hidden has to be switched back on.
    cell.SetItemButton(r);
    EXPECT_TRUE(cell.itemIcon.Get()->GetGameObject().ActiveSelf());
}

TEST_F(ShopUIControllerTest, TheCoinStandsJustLeftOfThePriceAndThePairIsCentred)
{
    Open();
    // Two locked hats that show prices, 4,000 and 6,000, so the layout is measured on more than
    // one text.
    for (int uid : {4, 3})
    {
        ItemHolderController& cell = Cell(uid);
        RectTransform* coin = cell.collectibleIcon.Get()->GetRectTransform();
        Label& price = *cell.priceTextMesh.Get();
        Rect text = price.GetTextBounds();
        float priceX = price.GetRectTransform()->GetAnchoredPosition().x;
        // The text bounds are relative to the label, so the label's own position is added to
        // compare them with the coin in the same space.
        float textLeft = priceX + text.x, textRight = textLeft + text.width;
        // The coin's position is taken as its centre, hence half its width to either side.
        float coinLeft = coin->GetAnchoredPosition().x - coin->GetSize().x * 0.5f;
        float coinRight = coin->GetAnchoredPosition().x + coin->GetSize().x * 0.5f;
        // Together the next two checks keep the coin's right edge between 20 units left of the
        // digits and half a unit over them. The third lets the middle of the pair stray up to 10
        // units from the cell's centre.
        EXPECT_LE(coinRight, textLeft + 0.5f) << "the coin does not cover the digits";
        EXPECT_GT(coinRight, textLeft - 20) << "but stands beside them";
        EXPECT_NEAR((coinLeft + textRight) * 0.5f, 0, 10) << "coin and price centred in the cell";
    }
}

TEST_F(ShopUIControllerTest, CellUpdatesReachOnlyTheShownItemOfTheShownType)
{
    ShopUIController& s = Open();
    shop->availableHatItems[0].itemUnlocked = true;  // hat 4
    shop->availableSkinItems[1].itemUnlocked = true; // skin 3

    // Skin 3 shares its uid with the shown hat 3: the hat's cell must not take the skin's data.
    s.UpdateCell(ShopItem{3, ItemType::Skin});
    EXPECT_EQ(Cell(3).myItemType, ItemType::Hat);
    EXPECT_EQ(Cell(3).priceTextMesh.Get()->GetText(), "6,000");
    s.TriggerCellNegativity(ShopItem{3, ItemType::Skin});
    // No tween under the refusal's id has started, so the mismatched type was turned away before
    // any animation began.
    EXPECT_EQ(scene.Tweens().CountById(ItemHolderController::RESET_ERROR_ID), 0);

    s.UpdateCell(ShopItem{4, ItemType::Hat});
    EXPECT_EQ(Cell(4).priceTextMesh.Get()->GetText(), "Owned");
    EXPECT_EQ(Cell(0).priceTextMesh.Get()->GetText(), "Owned");
    // An item without a cell (one the catalogue does not hold) is ignored.
    s.UpdateCell(ShopItem{9, ItemType::Hat});
    s.TriggerCellNegativity(ShopItem{9, ItemType::Hat});
    // Still five entries: looking up an unknown uid must not insert an empty one, as operator[] on
    // a map would.
    EXPECT_EQ(s.shopButtons.size(), 5u);
}

TEST_F(ShopUIControllerTest, TheRefusalFlashesRedAndShakesBackToRest)
{
    ShopUIController& s = Open();
    ItemHolderController& cell = Cell(4);
    s.TriggerCellNegativity(ShopItem{4, ItemType::Hat});
    // One step is enough for the flash to be applied and too short for it to fade far from red.
    Steps(1);
    EXPECT_GT(cell.bgOutline.Get()->GetColor().r, 0.9f);
    EXPECT_LT(cell.bgOutline.Get()->GetColor().g, 0.2f) << "starts red";
    EXPECT_LT(s.shopCoinText.Get()->GetColor().g, 0.2f);
    Seconds(0.3f);
    EXPECT_GT(TiltDegrees(cell), 0.1f) << "the cell is shaking";
    Seconds(0.6f);
    // Rest is the colour that fits the item's state and not plain white: hat 4 is locked, so its
    // outline returns to the locked colour. By now about 0.9 seconds have passed since the
    // refusal.
    EXPECT_TRUE(Near(cell.bgOutline.Get()->GetColor(), shop->lockedItemColor));
    EXPECT_TRUE(Near(cell.priceTextMesh.Get()->GetColor(), shop->priceTextColor));
    EXPECT_TRUE(Near(s.shopCoinText.Get()->GetColor(), shop->equippedTextColor));
    EXPECT_LT(TiltDegrees(cell), 1e-3f);
}

TEST_F(ShopUIControllerTest, ARefusalDuringARefusalCompletesTheOldShakeFirst)
{
    ShopUIController& s = Open();
    ItemHolderController& cell = Cell(4);
    s.TriggerCellNegativity(ShopItem{4, ItemType::Hat});
    Seconds(0.2f);
    // An ASSERT, because the second refusal proves nothing unless the first shake has really
    // tilted the cell.
    ASSERT_GT(TiltDegrees(cell), 0.1f);
    // A second refusal mid-shake: were the first shake left running, the second would shake about the
    // tilted pose and leave the cell tilted.
    s.TriggerCellNegativity(ShopItem{4, ItemType::Hat});
    // One refusal runs four animations under this id; a count of eight would mean the first four
    // were left going.
    EXPECT_EQ(scene.Tweens().CountById(ItemHolderController::RESET_ERROR_ID), 4)
        << "only the new refusal's animations run";
    Seconds(1.0f);
    EXPECT_LT(TiltDegrees(cell), 1e-3f);
    EXPECT_TRUE(Near(cell.bgOutline.Get()->GetColor(), shop->lockedItemColor));
}

TEST_F(ShopUIControllerTest, PressingACellBouncesItFromEightTenths)
{
    Open();
    ItemHolderController& cell = Cell(0);
    cell.myButton.Get()->Click();
    // Checked with no step in between: the click itself sets the scale to 0.8, and time only
    // brings it back up.
    EXPECT_NEAR(cell.GetTransform().GetLocalScale().x, 0.8f, 1e-4f);
    Seconds(0.25f);
    float mid = cell.GetTransform().GetLocalScale().x;
    EXPECT_GT(mid, 0.8f);
    // Pressed again mid-bounce: one bounce again from 0.8, not two fighting over the scale.
    cell.myButton.Get()->Click();
    EXPECT_NEAR(cell.GetTransform().GetLocalScale().x, 0.8f, 1e-4f);
    // Long enough for a full bounce counted from the second press, which also bounds its length at
    // 0.55 seconds.
    Seconds(0.55f);
    EXPECT_NEAR(cell.GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
}

TEST_F(ShopUIControllerTest, ClosingClearsTheOpenScreenAndBringsTheButtonBack)
{
    ShopUIController& s = Open();
    // Taken while the screen is open. The object stays valid through the click, as closing only
    // marks it for destruction, and must not be used after the step below.
    GameObject* go = &s.GetGameObject();
    Button* close = scene.Find("Canvas/ShopUI/SafeArea/Panel/Close")->GetComponent<Button>();
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_EQ(shop->activeUiController.Get(), nullptr);
    EXPECT_TRUE(shopButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(go->IsPendingDestroy());
    Steps(1);
    EXPECT_EQ(scene.Find("Canvas/ShopUI"), nullptr);
    // The shown type is read through the registered screen, so with none registered there is no
    // type to give.
    EXPECT_FALSE(shop->GetActiveShopType().has_value());
}

TEST_F(ShopUIControllerTest, ClosingAnOlderScreenLeavesTheOpenOneRegistered)
{
    ShopUIController& first = Open();
    ShopUIController& second = Open();
    // Closing may clear the registration only if it still names the screen being closed. Clearing
    // it regardless would leave the second screen visible but unknown to the shop.
    first.CloseShop();
    EXPECT_EQ(shop->activeUiController.Get(), &second);
}

} // namespace
