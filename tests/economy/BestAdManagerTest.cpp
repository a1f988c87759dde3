#include "RewardFlowFixture.h"
#include "core/AnimationManager.h"
#include "core/PlayerPreferences.h"
#include "ui/ResultScreens.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace swirl;

namespace
{

class BestAdManagerTest : public RewardFlowFixture
{
};

// Five counted wins make a cycle: 0, 20, 40, 60, 80, then the win shown at 80 fills the picture to the
// full and the next count wraps to 0 (it is not capped at 100). Every step is saved.
TEST_F(BestAdManagerTest, CountedWinsStepTheProgressByAFifthAndWrapAfterTheFullPicture)
{
    BuildFlow();
    ASSERT_EQ(ads->currentUnlockProgress, 0);
    for (int expected : {20, 40, 60, 80, 0, 20})
    {
        ads->IncreaseUnlockProgress();
        EXPECT_EQ(ads->currentUnlockProgress, expected);
        EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItemProgress(), expected);
    }
    UnlockFill last = GUIManager::UnlockFillFor(80);
    EXPECT_FLOAT_EQ(last.start, 0.8f);
    EXPECT_FLOAT_EQ(last.end, 1.0f);
}

// Level progression's counted win goes through the reward flow.
TEST_F(BestAdManagerTest, AWonLevelAdvancesTheUnlockProgressUnlessItWasTheClaim)
{
    BuildFlow();
    levels->OnLevelSuccess(true);
    EXPECT_EQ(ads->currentUnlockProgress, 20);
    levels->OnLevelSuccess(false);
    EXPECT_EQ(ads->currentUnlockProgress, 20);
}

// The target is always the first lacking item that can be won (sold in the shop, or a reward) in catalogue
// order (hats, then skins), never the reference itself; an identity matches only with both its uid and
// its type.
TEST_F(BestAdManagerTest, IterationPicksTheFirstLackingWinnableItemOtherThanTheReference)
{
    BuildFlow();
    struct Case
    {
        std::optional<ShopItem> reference;
        std::optional<ShopItem> expected;
    };
    const Case cases[] = {
        {std::nullopt, ShopItem{1, ItemType::Hat}},
        // A rewarded item is had only this way.
        {ShopItem{1, ItemType::Hat}, ShopItem{2, ItemType::Hat}},
        // The same uid as a skin is another item: hat 1 is still eligible.
        {ShopItem{1, ItemType::Skin}, ShopItem{1, ItemType::Hat}},
        // From a later item the choice starts over at the front, not after it.
        {ShopItem{3, ItemType::Hat}, ShopItem{1, ItemType::Hat}},
    };
    for (const Case& c : cases)
    {
        ads->currentUnlockItem = c.reference;
        ads->currentUnlockProgress = 40;
        PlayerPreferences::Instance().SaveUnlockItemProgress(40);
        ads->IterateCurrentUnlockItem(false);
        EXPECT_EQ(ads->currentUnlockItem, c.expected);
        EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItem(), c.expected);
        EXPECT_EQ(ads->currentUnlockProgress, 40) << "moving on without reset keeps the progress";
    }
    ads->IterateCurrentUnlockItem(true);
    EXPECT_EQ(ads->currentUnlockProgress, 0);
    EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItemProgress(), 0);
}

// Only external items left: with every shop and rewarded item owned the target is none, saved as the
// empty value, and the success screen shows no fill.
TEST_F(BestAdManagerTest, WithEveryWinnableItemOwnedTheTargetIsNoneAndNoFillShows)
{
    BuildFlow({{0, ItemSource::Shop, true}, {1, ItemSource::Shop, true}, {2, ItemSource::Rewarded, true}},
              {{0, ItemSource::Shop, true}, {1, ItemSource::External, false}});
    EXPECT_EQ(ads->currentUnlockItem, std::nullopt);
    EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItem(), std::nullopt);
    EXPECT_EQ(PlayerPreferences::Instance().GetUnlockItemProgress(), 0);
    EnterGame();
    ui->HandleWinInterface();
    ASSERT_TRUE(ui->LastEndScreen());
    EXPECT_FALSE(ui->LastEndScreen()->usingFillObject);
    Seconds(1);
    EXPECT_FALSE(Shown("FillingReward"));
    EXPECT_TRUE(Shown("MultiplierSlider"));
}

// A saved target the player already owns (bought meanwhile) stays until it is iterated, and iteration
// then picks the first lacking item, here one before it.
TEST_F(BestAdManagerTest, AnOwnedSavedTargetStaysUntilIterated)
{
    PlayerPreferences::Instance().SaveUnlockItem(ShopItem{3, ItemType::Hat});
    PlayerPreferences::Instance().SaveUnlockItemProgress(60);
    BuildFlow({{0, ItemSource::Shop, true},
               {1, ItemSource::Shop, false},
               {2, ItemSource::Rewarded, false},
               {3, ItemSource::Shop, true}});
    EXPECT_EQ(ads->currentUnlockItem, (ShopItem{3, ItemType::Hat}));
    EXPECT_EQ(ads->currentUnlockProgress, 60);
    ads->LoseCurrentUnlockItem();
    EXPECT_EQ(ads->currentUnlockItem, (ShopItem{1, ItemType::Hat}));
    EXPECT_EQ(ads->currentUnlockProgress, 60);
}

// Every granted offer starts a 30 s quiet period; a second one within it replaces the pending clear, so
// the flag drops 30 s after the second, not the first.
TEST_F(BestAdManagerTest, TwoOffersWithinThirtySecondsLeaveOnePendingClear)
{
    BuildFlow();
    auto* deferred = RootManager::animManager.Get();
    ASSERT_NE(deferred, nullptr);
    ads->ShowRewardedWith(RewardedContext::None, true);
    Seconds(10);
    ads->ShowRewardedWith(RewardedContext::None, true);
    EXPECT_TRUE(ads->isJustRewardedWatched);
    EXPECT_TRUE(deferred->IsCallActive(BestAdManager::JUST_REWARDED_TAG));
    Seconds(25);
    EXPECT_TRUE(ads->isJustRewardedWatched) << "the first offer's clear still ran";
    Seconds(6);
    EXPECT_FALSE(ads->isJustRewardedWatched);
    EXPECT_FALSE(deferred->IsCallActive(BestAdManager::JUST_REWARDED_TAG));
    EXPECT_EQ(ads->currentRewardedContext, RewardedContext::None);
    EXPECT_EQ(ads->lastRewardedLevel, 1);
}

// The multiplied collect adds what the level has not paid yet: collected x bonus x zone in all, with
// the bonus counted at least once and the zone's extra share at least once.
TEST_F(BestAdManagerTest, TheMultipliedCollectAddsTheMissingShare)
{
    BuildFlow();
    struct Case
    {
        int collected;
        float bonus;
        float zone;
        int added;
    };
    const Case cases[] = {
        {100, 0.5f, 3, 200}, // both factors floored at 1
        {120, 1.5f, 5, 720}, // 1.5 x 120 x 4
        {100, 2, 1, 200},    // no zone: its share counts once
        {7, 1.5f, 2, 10},    // 10.5 truncated
        {0, 1.5f, 5, 0},
    };
    for (const Case& c : cases)
    {
        GameSettings s = settings;
        s.winBonusCoinMultiplier = c.bonus;
        session->gameSettings = std::make_shared<GameSettings>(s);
        // Each case is a level of its own: the last one is ended before this one collects.
        session->EndSession();
        session->GainCoin(c.collected);
        ui->extraMultiplierAmount = c.zone;
        int before = PlayerPreferences::Instance().coins;
        ads->currentRewardedContext = RewardedContext::MultiplyCoin;
        ads->RewardedCompleted(true);
        EXPECT_EQ(PlayerPreferences::Instance().coins - before, c.added)
            << c.collected << " x " << c.bonus << " x " << c.zone;
        ads->currentRewardedContext = RewardedContext::MultiplyCoin;
        before = PlayerPreferences::Instance().coins;
        ads->RewardedCompleted(false);
        EXPECT_EQ(PlayerPreferences::Instance().coins, before) << "an offer without its benefit pays nothing";
        Seconds(2.5f);
    }
}

// A revive grants nothing and still reports the lost level: the same level is built again and the menu
// returns.
TEST_F(BestAdManagerTest, AReviveGrantsNothingAndReportsTheFailure)
{
    BuildFlow();
    OpenFail();
    Seconds(1);
    int coins = PlayerPreferences::Instance().coins;
    int level = PlayerPreferences::Instance().GetLevel();
    ads->ShowRewardedWith(RewardedContext::Revive, false);
    EXPECT_EQ(PlayerPreferences::Instance().coins, coins);
    Seconds(0.5f);
    EXPECT_EQ(ui->Results().EndLevelScreen(), nullptr) << "the level was not settled";
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), level);
    EXPECT_EQ(levels->currentLevel, level);
    EXPECT_EQ(ads->currentUnlockProgress, 0);
}

} // namespace
