/*
 * Runs the shop in a complete economy scene and checks what launches, clicks, purchases and grants
 * do to the coin balance, the owned flags, the saved text and the character's look. A test may
 * write saved data or edit the catalogue first, then calls BuildEconomy or Relaunch and acts
 * through the shop. Clicks and TryBuyItem charge coins for a priced item not yet owned, while
 * ItemBought grants without charging. Ownership goes by uid and type together, and the saved text
 * is what a relaunch reads back.
 */
#include "economy/ShopManager.h"

#include "economy/EconomyFixture.h"
#include "economy/ShopUIController.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "support/LiveObject.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

using ShopManagerTest = EconomyFixture;

TEST_F(ShopManagerTest, SetUpPricesEveryRecordByItsQualityAndTypesItByItsList)
{
    struct Case
    {
        ItemQuality quality;
        int price;
    };
    const Case cases[] = {{ItemQuality::Legendary, 10000},
                          {ItemQuality::Epic, 6000},
                          {ItemQuality::Rare, 4000},
                          {ItemQuality::Common, 2000},
                          // Not one of the four bands: the designer's price stays.
                          {static_cast<ItemQuality>(9), 777}};
    // The callback fills the catalogue before the shop prices it, so a record that goes in at 777
    // comes out at its band's price.
    BuildEconomy(
        [&](ShopManager& m)
        {
            m.availableHatItems.clear();
            m.availableSkinItems.clear();
            for (int i = 0; i < 5; ++i)
            {
                ShopManager::GameAvailableItem record;
                record.itemUID = i;
                record.itemQuality = cases[i].quality;
                // 777 matches none of the four band prices, so a record that set-up skipped cannot
                // pass for a priced one.
                record.itemPrice = 777;
                // Deliberately mistyped: each record belongs to the list that holds it.
                record.itemType = ItemType::Skin;
                m.availableHatItems.push_back(record);
                record.itemType = ItemType::Hat;
                m.availableSkinItems.push_back(record);
            }
        });
    for (ItemType type : {ItemType::Hat, ItemType::Skin})
        for (int i = 0; i < 5; ++i)
        {
            const auto& record = shop->GetAvailableItemsFor(type)[i];
            EXPECT_EQ(record.itemPrice, cases[i].price) << "uid " << i;
            EXPECT_EQ(record.itemType, type) << "uid " << i;
        }
}

TEST_F(ShopManagerTest, AFirstLaunchOwnsAndWearsExactlyTheBasicItems)
{
    BuildEconomy();
    // The saved text lists uid-type pairs, with hats as type 0 and skins as type 1: "0-0,0-1" is
    // hat 0 and skin 0.
    EXPECT_EQ(Saved("items"), "0-0,0-1");
    EXPECT_EQ(Saved("active_items"), "0-0,0-1");
    for (ItemType type : {ItemType::Hat, ItemType::Skin})
        for (const auto& record : shop->GetAvailableItemsFor(type))
            EXPECT_EQ(record.itemUnlocked, record.itemUID == 0) << record.itemName;
    EXPECT_EQ(HatOnPlayer(), "Hat-cap");
    EXPECT_EQ(SkinOnPlayer(), "Skin-basic");
}

TEST_F(ShopManagerTest, AHatAndASkinWithTheSameUidAreDifferentItems)
{
    // Saved before the launch, because the owned flags come from what the shop finds then. The
    // horns and the forest skin share uid 3 and differ only in type, 3-0 against 3-1, so matching
    // by uid alone would unlock both.
    Prefs().SaveItems({HAT0, SKIN0, HORNS});
    BuildEconomy();
    EXPECT_TRUE(Owned(HORNS));
    EXPECT_FALSE(Owned(FOREST));
}

TEST_F(ShopManagerTest, ABuyNeedsThePriceInCoinsAndARefusalChangesNothing)
{
    struct Case
    {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // Horns are Epic: 6000.
    for (Case c : {Case{6000, true, 0}, Case{5999, false, 5999}, Case{9000, true, 3000}})
    {
        SCOPED_TRACE(c.coins);
        scene.Engine().GetPreferences().DeleteAll(); // a fresh install for each case
        Relaunch();
        // The coins are set after the wipe, which would otherwise delete them along with the rest.
        Prefs().UpdateCoins(c.coins);
        shop->ShopItemClicked(HORNS);
        Steps(1);
        EXPECT_EQ(Prefs().coins, c.coinsAfter);
        EXPECT_EQ(Owned(HORNS), c.bought);
        EXPECT_EQ(Saved("items"), c.bought ? "0-0,0-1,3-0" : "0-0,0-1");
        EXPECT_EQ(HatOnPlayer(), c.bought ? "Hat-horns" : "Hat-cap");
        EXPECT_EQ(Saved("active_items"), c.bought ? "3-0,0-1" : "0-0,0-1");
        // The balance is saved, not only held: a new launch reads the same.
        PlayerPreferences::ResetInstance();
        EXPECT_EQ(Prefs().coins, c.coinsAfter);
    }
}

TEST_F(ShopManagerTest, ClickingAnOwnedItemWearsItAndALockedRewardedItemIsRefused)
{
    BuildEconomy();
    Prefs().UpdateCoins(50000);
    shop->TryBuyItem(TOP_HAT);
    shop->TryBuyItem(PROPELLER);
    Steps(1);
    ASSERT_EQ(HatOnPlayer(), "Hat-propeller");
    // Taken after both purchases, so the comparisons below measure the later clicks alone.
    int coins = Prefs().coins;

    // Wearing an owned item costs nothing and swaps the hat.
    shop->ShopItemClicked(TOP_HAT);
    Steps(1);
    EXPECT_EQ(HatOnPlayer(), "Hat-tophat");
    EXPECT_EQ(Prefs().coins, coins);
    EXPECT_EQ(Saved("items"), "0-0,0-1,1-0,5-0");

    // The worn item again: put on anew, still one hat on the anchor.
    shop->ShopItemClicked(TOP_HAT);
    Steps(1);
    EXPECT_EQ(HatOnPlayer(), "Hat-tophat");
    // The worn look hangs under this anchor. A count of 2 would mean the old hat stayed when the
    // same one was put on again.
    Transform& anchor = LiveObject(Equipment()->equipPlaces[ItemType::Hat]).GetTransform();
    EXPECT_EQ(anchor.ChildCount(), 1);

    // A rewarded item is neither sold for coins nor given for a press: it is won on the end-of-level
    // screen.
    shop->ShopItemClicked(HALO);
    Steps(1);
    EXPECT_EQ(Prefs().coins, coins);
    EXPECT_FALSE(Owned(HALO));
    EXPECT_EQ(ads->currentShopItem, std::nullopt);
    EXPECT_EQ(HatOnPlayer(), "Hat-tophat");
}

TEST_F(ShopManagerTest, AnOwnedItemIsNeitherChargedNorSavedTwice)
{
    BuildEconomy();
    Prefs().UpdateCoins(20000);
    shop->TryBuyItem(HORNS);
    shop->TryBuyItem(HORNS);
    shop->ItemBought(HORNS, true);
    // Three grants of the same item cost one price: 20000 - 6000 = 14000.
    EXPECT_EQ(Prefs().coins, 14000);
    EXPECT_EQ(Saved("items"), "0-0,0-1,3-0");
    EXPECT_EQ(HatOnPlayer(), "Hat-horns");
}

TEST_F(ShopManagerTest, AnItemClaimedWithNoShopOpenIsSavedOwnedAndWorn)
{
    BuildEconomy();
    Prefs().UpdateCoins(123);
    // No screen is registered as activeUiController here, so the grant has to work without a coin
    // label or cells to update. The 123 coins, too few for any purchase in this suite, must stay
    // as they are.
    shop->ItemBought(FOREST, true);
    Steps(1);
    EXPECT_EQ(Saved("items"), "0-0,0-1,3-1");
    EXPECT_TRUE(Owned(FOREST));
    EXPECT_EQ(SkinOnPlayer(), "Skin-forest");
    EXPECT_EQ(HatOnPlayer(), "Hat-cap");
    EXPECT_EQ(Prefs().coins, 123);
}

TEST_F(ShopManagerTest, AnItemGrantedWithNoCharacterIsWhatTheNextCharacterWears)
{
    BuildEconomy();
    // Between levels the session holds no character.
    session->Level().AdoptPlayer(Player{});
    shop->ItemBought(FOREST, true);
    shop->ItemBought(HORNS, true);
    // The skin was granted first, yet the hat stands first in the text: the order does not follow
    // the order of the grants.
    EXPECT_EQ(Saved("active_items"), "3-0,3-1");
    Relaunch();
    EXPECT_EQ(HatOnPlayer(), "Hat-horns");
    EXPECT_EQ(SkinOnPlayer(), "Skin-forest");
}

TEST_F(ShopManagerTest, ThePurchaseCountsTheOpenShopsCoinLabelDownToTheNewBalance)
{
    BuildEconomy();
    Prefs().UpdateCoins(12500);
    GameObject& screen = scene.CreateGameObject("ShopUI");
    auto& controller = screen.AddComponent<ShopUIController>();
    Label& coinText = scene.CreateGameObject("Coins", &screen.GetTransform()).AddComponent<Label>();
    coinText.SetText("12,500");
    controller.shopCoinText = coinText;
    // Registering the screen is what lets the purchase find the label; the shop is not told of the
    // label in any other way here.
    shop->activeUiController = controller;
    Steps(1);

    shop->TryBuyItem(FOREST); // Common: 2000
    Seconds(0.5f);
    // The commas are taken out because std::stoi stops at the first one and would read "11,500" as
    // 11.
    int midway = std::stoi(
        [&]
        {
            std::string digits;
            for (char c : coinText.GetText())
                if (c != ',')
                    digits += c;
            return digits;
        }());
    EXPECT_LT(midway, 12500);
    EXPECT_GT(midway, 10500);
    // With the half second above this makes 1.1 seconds, by which time the count has ended on
    // 12500 - 2000 = 10500.
    Seconds(0.6f);
    EXPECT_EQ(coinText.GetText(), "10,500");
}

TEST_F(ShopManagerTest, BuyingTheUnlockTargetMovesItOnAndKeepsItsProgress)
{
    BuildEconomy();
    Prefs().UpdateCoins(100000);
    // Buying something else leaves the target alone.
    ads->currentUnlockItem = HORNS;
    ads->currentUnlockProgress = 40;
    shop->TryBuyItem(TOP_HAT);
    EXPECT_EQ(ads->currentUnlockItem, HORNS);
    EXPECT_EQ(ads->currentUnlockProgress, 40);

    shop->TryBuyItem(HORNS);
    EXPECT_EQ(ads->currentUnlockProgress, 40);
    // Passes for another item and also for an empty target, so the test does not fix which one
    // comes next.
    EXPECT_NE(ads->currentUnlockItem, std::optional<ShopItem>(HORNS)) << "the bought target moves on";
}

TEST_F(ShopManagerTest, SavedItemsTheCatalogueDoesNotHoldAreNamedAndKept)
{
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it must be taken out again before this test
    // returns.
    Log::SetSink(
        [&](LogLevel level, std::string_view line)
        {
            if (level >= LogLevel::Warning)
                warnings.emplace_back(line);
        });
    Prefs().SaveItems({HAT0, SKIN0, {42, ItemType::Hat}});
    Prefs().SaveActiveItems({{42, ItemType::Hat}, SKIN0});
    BuildEconomy();
    Log::SetSink({});
    auto mentions = [&](const std::string& key)
    {
        // The quotes are part of the search: "items" in quotes does not occur inside
        // "active_items" in quotes, so the two keys are counted apart.
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) {
                                 return w.find('"' + key + '"') != std::string::npos &&
                                        w.find("42-0") != std::string::npos;
                             });
    };
    EXPECT_EQ(mentions("items"), 1);
    EXPECT_EQ(mentions("active_items"), 1);
    // Nothing is lost: both texts are as they were, and the unknown hat is worn (without a look).
    EXPECT_EQ(Saved("items"), "0-0,0-1,42-0");
    EXPECT_EQ(Saved("active_items"), "42-0,0-1");
    EXPECT_TRUE(Equipment()->IsWearingItem({42, ItemType::Hat}));
    // The empty name means no look on the anchor, although the equipment still records hat 42 as
    // worn.
    EXPECT_EQ(HatOnPlayer(), "");
}

TEST_F(ShopManagerTest, ARelaunchKeepsOwnedAndWornItems)
{
    BuildEconomy();
    Prefs().UpdateCoins(8000);
    shop->TryBuyItem(TOP_HAT);
    shop->TryBuyItem(FOREST);
    Steps(1);
    Relaunch();
    EXPECT_TRUE(Owned(TOP_HAT));
    EXPECT_TRUE(Owned(FOREST));
    EXPECT_TRUE(Owned(HAT0));
    EXPECT_FALSE(Owned(HORNS));
    EXPECT_EQ(HatOnPlayer(), "Hat-tophat");
    EXPECT_EQ(SkinOnPlayer(), "Skin-forest");
    // 8000 less 4000 for the top hat and 2000 for the forest skin; the relaunch neither charges
    // again nor refunds.
    EXPECT_EQ(Prefs().coins, 2000);
}

TEST_F(ShopManagerTest, ASwitchedOffShopAnswersLookupsButOwnsNothing)
{
    // Switched off in the callback, before the shop starts, so not even the basic items are
    // granted or saved. Names still resolve because they come from the catalogue and not from
    // ownership.
    BuildEconomy([](ShopManager& m) { m.shopActive = false; });
    EXPECT_FALSE(Owned(HAT0));
    EXPECT_EQ(Saved("items"), "");
    EXPECT_EQ(shop->GetItemName(TOP_HAT), "Top Hat");
    EXPECT_FALSE(shop->shopButton);
}

} // namespace
} // namespace swirl
