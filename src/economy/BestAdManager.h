#pragma once

#include "core/GameEnums.h"
#include "economy/ShopItem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

#include <optional>

namespace swirl
{

// The owner of offers and of the unlock target. A rewarded offer (unlock a shop item, claim the
// end-of-level item, multiply the level's coins, revive) is granted at once and settled; no break is
// ever shown between levels, so the flow goes straight on to the level outcome. It also keeps the shop
// item the player earns by winning levels and its progress in percent (0, 20, .. 80, then the fill to
// 100 and the claim). Registers itself as RootManager::adManager in its creation step.
class BestAdManager : public Behaviour
{
public:
    static constexpr bool IS_ADS_ACTIVE = false;
    static constexpr int INTERSTITIAL_INTERVAL = 1;
    static constexpr int UNLOCK_ITEM_PROGRESS = 20;
    static constexpr float INITIAL_NO_ADS_TIME = 60;
    static constexpr float NO_ADS_AFTER_REWARDED_TIME = 30;
    /// Tag of the one pending call that clears isJustRewardedWatched.
    static constexpr int JUST_REWARDED_TAG = 45;

    const char* TypeName() const override { return "BestAdManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;

    std::optional<ShopItem> currentShopItem;
    /// The unlock target, or none when nothing is left to earn.
    std::optional<ShopItem> currentUnlockItem;
    int currentUnlockProgress = 0;
    int usedReviveCount = 0;
    RewardedContext currentRewardedContext = RewardedContext::None;
    int lastRewardedLevel = -1;
    int currentInterstitialCounter = 0;
    bool isCurrentLevelWin = false;
    bool isJustRewardedWatched = false;
    bool isFirstInterstitialControlActive = false;

    /// Asks for a rewarded offer; it is granted and settled at once.
    void ShowRewardedWith(RewardedContext context, bool isWin);
    void RewardedCompleted(bool addBenefit);
    /// The end screen's other choice: no break is shown, the outcome is reported at once.
    void LevelCompleted(bool isWin);
    void InterstitialCompleted();
    bool IsRewardedReady() const { return false; }
    bool IsInterstitialReady() const { return false; }
    void TryShowInterstitial(float delay) { (void)delay; }

    void LoadCurrentUnlockItem();
    /// Moves the unlock target to the first lacking shop item in catalogue order (not the old one).
    void IterateCurrentUnlockItem(bool resetProgress);
    void LoseCurrentUnlockItem();
    /// A counted win: +20, wrapping past 99 to 0.
    void IncreaseUnlockProgress();

private:
    /// The start step's work, one frame late so the catalogue has marked what the player owns.
    Routine StartAfterFirstFrame();
};

} // namespace swirl
