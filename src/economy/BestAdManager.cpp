#include "economy/BestAdManager.h"

#include "core/AnimationManager.h"
#include "core/GameSettings.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "economy/ShopManager.h"
#include "platform/core/Saturate.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
const char* ContextName(RewardedContext context)
{
    switch (context)
    {
    case RewardedContext::None:
        return "None";
    case RewardedContext::ShopUnlock:
        return "ShopUnlock";
    case RewardedContext::ClaimItem:
        return "ClaimItem";
    case RewardedContext::MultiplyCoin:
        return "MultiplyCoin";
    case RewardedContext::Revive:
        return "Revive";
    }
    return "Unknown";
}

nlohmann::json ItemJson(const std::optional<ShopItem>& item)
{
    if (!item)
        return nullptr;
    return {{"uid", item->uid}, {"type", item->type == ItemType::Hat ? "Hat" : "Skin"}};
}
} // namespace

void BestAdManager::Inspect(nlohmann::json& out) const
{
    out["currentUnlockItem"] = ItemJson(currentUnlockItem);
    out["currentUnlockProgress"] = currentUnlockProgress;
    out["currentRewardedContext"] = ContextName(currentRewardedContext);
    out["isJustRewardedWatched"] = isJustRewardedWatched;
    out["currentInterstitialCounter"] = currentInterstitialCounter;
}

void BestAdManager::Awake()
{
    RootManager::adManager = this;
}

void BestAdManager::Start()
{
    StartRoutine(StartAfterFirstFrame());
}

Routine BestAdManager::StartAfterFirstFrame()
{
    co_await NextFrame{};
    LoadCurrentUnlockItem();
    // The first minute of a launch never shows a break (breaks are never shown here; kept for a provider).
    isFirstInterstitialControlActive = true;
    if (AnimationManager* deferred = RootManager::animManager.Get())
    {
        Ref<BestAdManager> self = this;
        deferred->CallAfter(
            [self]
            {
                if (BestAdManager* ads = self.Get())
                    ads->isFirstInterstitialControlActive = false;
            },
            INITIAL_NO_ADS_TIME);
    }
}

void BestAdManager::ShowRewardedWith(RewardedContext context, bool isWin)
{
    isCurrentLevelWin = isWin;
    currentRewardedContext = context;
    // No offer provider: every rewarded offer is watched to the end at once.
    RewardedCompleted(true);
}

void BestAdManager::RewardedCompleted(bool addBenefit)
{
    RewardedContext context = currentRewardedContext;
    if (addBenefit)
    {
        ShopManager* shop = RootManager::shopManager.Get();
        switch (context)
        {
        case RewardedContext::ShopUnlock:
            if (currentShopItem && shop)
                shop->ItemBought(*currentShopItem, false);
            break;
        case RewardedContext::MultiplyCoin:
        {
            // The level already paid collected coins during play and the win bonus share when the session
            // ends; this adds what is missing for collected x bonus x zone. Both factors count at least
            // once, so a small bonus never turns the multiplied reward into a loss.
            GameplayManager* session = RootManager::gameplayManager.Get();
            GUIManager* ui = RootManager::uiManager.Get();
            float winBonus =
                session && session->gameSettings ? session->gameSettings->winBonusCoinMultiplier : 1;
            float collected = session ? static_cast<float>(session->CollectedCoins()) : 0;
            float extra = ui ? ui->extraMultiplierAmount : 0;
            double amount = std::max(1.0, static_cast<double>(winBonus)) * collected *
                            std::max(1.0, static_cast<double>(extra) - 1.0);
            PlayerPreferences::Instance().AddCoin(TruncateToInt(amount));
            break;
        }
        case RewardedContext::ClaimItem:
            if (currentUnlockItem && shop)
                shop->ItemBought(*currentUnlockItem, true);
            break;
        case RewardedContext::Revive:
        case RewardedContext::None:
            break;
        }
    }
    if (context == RewardedContext::ClaimItem || context == RewardedContext::MultiplyCoin ||
        context == RewardedContext::Revive)
        if (GUIManager* ui = RootManager::uiManager.Get())
            ui->RewardedAdCompleted(context, isCurrentLevelWin);

    currentShopItem.reset();
    currentRewardedContext = RewardedContext::None;
    if (LevelManager* levels = RootManager::levelManager.Get())
        lastRewardedLevel = levels->currentLevel;
    isJustRewardedWatched = true;
    // One pending clear at a time: a newer offer restarts the 30 s quiet period.
    if (AnimationManager* deferred = RootManager::animManager.Get())
    {
        deferred->StopCall(JUST_REWARDED_TAG);
        Ref<BestAdManager> self = this;
        deferred->CallAfter(
            [self]
            {
                if (BestAdManager* ads = self.Get())
                    ads->isJustRewardedWatched = false;
            },
            NO_ADS_AFTER_REWARDED_TIME, JUST_REWARDED_TAG);
    }
}

void BestAdManager::LevelCompleted(bool isWin)
{
    isCurrentLevelWin = isWin;
    ++currentInterstitialCounter;
    // A break is never ready: it is over as soon as it is asked for.
    InterstitialCompleted();
}

void BestAdManager::InterstitialCompleted()
{
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->InterstitialAdCompleted(isCurrentLevelWin);
}

void BestAdManager::LoadCurrentUnlockItem()
{
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    currentUnlockItem = prefs.GetUnlockItem();
    currentUnlockProgress = prefs.GetUnlockItemProgress();
    if (!currentUnlockItem)
        IterateCurrentUnlockItem(true);
}

void BestAdManager::IterateCurrentUnlockItem(bool resetProgress)
{
    // Without the catalogue there is nothing to choose from; the saved target is kept as it is rather
    // than overwritten with none.
    ShopManager* shop = RootManager::shopManager.Get();
    if (!shop)
        return;
    ShopItem reference = currentUnlockItem.value_or(ShopItem{-1, ItemType::Hat});
    std::optional<ShopItem> next;
    for (ItemType type : {ItemType::Hat, ItemType::Skin})
    {
        for (const ShopManager::GameAvailableItem& record : shop->GetAvailableItemsFor(type))
        {
            bool isReference = record.itemUID == reference.uid && type == reference.type;
            // Shop items can also be bought; rewarded ones are had only this way, as the picture a run
            // of wins fills, so they must be eligible too or nothing in play could ever give them.
            bool winnable =
                record.itemSource == ItemSource::Shop || record.itemSource == ItemSource::Rewarded;
            if (!record.itemUnlocked && winnable && !isReference)
            {
                next = ShopItem{record.itemUID, type};
                break;
            }
        }
        if (next)
            break;
    }
    currentUnlockItem = next;
    PlayerPreferences& prefs = PlayerPreferences::Instance();
    prefs.SaveUnlockItem(currentUnlockItem);
    if (resetProgress)
    {
        currentUnlockProgress = 0;
        prefs.SaveUnlockItemProgress(0);
    }
}

void BestAdManager::LoseCurrentUnlockItem()
{
    IterateCurrentUnlockItem(false);
}

void BestAdManager::IncreaseUnlockProgress()
{
    // The fifth counted win shows the full picture (80 -> 100) and starts the next cycle at 0.
    currentUnlockProgress += UNLOCK_ITEM_PROGRESS;
    if (currentUnlockProgress > 99)
        currentUnlockProgress -= 100;
    PlayerPreferences::Instance().SaveUnlockItemProgress(std::min(currentUnlockProgress, 100));
}

} // namespace swirl
