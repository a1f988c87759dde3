// The result screens: the success and failure screens' requests, the end-of-level screen's life and the
// settling of a level after the reward flow.
#include "ui/ResultScreens.h"

#include "core/GameSettings.h"
#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/BestAdManager.h"
#include "economy/EndLevelUIController.h"
#include "platform/scene/GameObject.h"
#include "world/AudioManager.h"

#include <stdexcept>

namespace swirl
{

ResultScreens::ResultScreens(GUIManager& owner) : owner(owner) {}

EndLevelUIController* ResultScreens::EndLevelScreen() const
{
    return endLevelUi.Get();
}

void ResultScreens::HandleWinInterface()
{
    bool usingFillObject = false;
    UnlockFill fill;
    // The item being earned and its progress belong to the reward flow.
    BestAdManager* ads = RootManager::adManager.Get();
    std::optional<ShopItem> unlockItem = ads ? ads->currentUnlockItem : std::nullopt;
    const GameSettings* settings = owner.Settings();
    // The progress fill needs both an item being earned and the setting; otherwise the default
    // fill goes along with usingFillObject false. An item implies that ads is not null, so the
    // next line may use it.
    if (unlockItem && settings && settings->UsingFillObject)
    {
        fill = GUIManager::UnlockFillFor(ads->currentUnlockProgress);
        usingFillObject = true;
    }
    GameplayManager* session = RootManager::gameplayManager.Get();
    const GameTexts& texts = GameTexts::For(owner.GetScene());
    owner.SetUIState(UIState::SuccessLevel, false, session ? session->CollectedCoins() : 0,
                     settings ? settings->winBonusCoinMultiplier : 1.0f, texts.Get(TextKeys::SKIP_LEVEL),
                     texts.Get(TextKeys::NO_THANKS), true, usingFillObject, fill.start, fill.end, unlockItem,
                     session ? session->GetBeatenPlayerPercentage() : 50, false);
}

void ResultScreens::HandleLoseInterface()
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("LevelFail");
    // A used revive turns the failure screen's offer into a plain retry.
    BestAdManager* ads = RootManager::adManager.Get();
    bool overrideRetry = ads && ads->usedReviveCount > 0;
    const GameTexts& texts = GameTexts::For(owner.GetScene());
    // Nothing is earned on a loss, so the amounts are fixed: 1 coin, a multiplier of 1, no item
    // and a fill running from 0 to 0.2.
    owner.SetUIState(UIState::FailLevel, false, 1, 1, texts.Get(TextKeys::SKIP_LEVEL),
                     texts.Get(TextKeys::NO_THANKS), true, true, 0, 0.2f, std::nullopt, 50, overrideRetry);
}

// Settles the level after a rewarded offer in two steps: the coin animation starts now, and the
// win or loss is recorded and the screen ended after a delay.
void ResultScreens::RewardedAdCompleted(RewardedContext context, bool isWin)
{
    float delay = 0.2f;
    if (context == RewardedContext::MultiplyCoin)
    {
        if (EndLevelUIController* screen = endLevelUi.Get())
            screen->RunMultiplyCoinAnimation();
        // The coin count runs 1.8 s when there is something to count.
        GameplayManager* session = RootManager::gameplayManager.Get();
        // With 12 coins collected the wait is 1.8 s; with 0 coins, or no session, it stays at 0.2
        // s.
        delay = session && session->CollectedCoins() != 0 ? 1.8f : 0.2f;
    }
    // The deferred step holds a reference it can test rather than this object, since the interface
    // may be gone when the delay ends. The level is still recorded in that case, as it is reached
    // through RootManager.
    Ref<GUIManager> self = &owner;
    owner.Defer(
        [self, context, isWin]
        {
            if (LevelManager* levels = RootManager::levelManager.Get())
            {
                // The claimed item is this cycle's reward: the claim's win does not count towards the next.
                if (isWin)
                    levels->OnLevelSuccess(context != RewardedContext::ClaimItem);
                else
                    levels->OnLevelFail();
            }
            // The screen is looked up again after the delay, so one that was closed or replaced
            // meanwhile is not touched through an old pointer.
            if (GUIManager* ui = self.Get())
                if (EndLevelUIController* screen = ui->Results().endLevelUi.Get())
                    screen->EndCurrentLevel();
        },
        delay);
}

// The same settling without a reward: there is no coin animation, the delay is a fixed 0.2 s and a
// win counts towards the next item.
void ResultScreens::InterstitialAdCompleted(bool isWin)
{
    Ref<GUIManager> self = &owner;
    owner.Defer(
        [self, isWin]
        {
            if (LevelManager* levels = RootManager::levelManager.Get())
            {
                if (isWin)
                    levels->OnLevelSuccess(true);
                else
                    levels->OnLevelFail();
            }
            if (GUIManager* ui = self.Get())
                if (EndLevelUIController* screen = ui->Results().endLevelUi.Get())
                    screen->EndCurrentLevel();
        },
        0.2f);
}

void ResultScreens::EndLevelUI(const EndScreenRequest& request)
{
    // Kept before the template check, so LastEndScreen reports the request even when no screen can
    // be built.
    lastEndScreen = request;
    if (!endLevelUIPrefab)
        return;
    // One result screen at a time.
    KillEndLevelUI();
    GameObject& screen = owner.InstantiateUnderRoot(endLevelUIPrefab, "EndLevelUI");
    EndLevelUIController* controller = screen.GetComponent<EndLevelUIController>();
    if (!controller)
        throw std::runtime_error("Prefabs/UI/EndLevel/EndLevelUI: the template has no EndLevelUIController");
    // Stored before the set-up call, so EndLevelScreen already finds the new screen while it is
    // being filled.
    endLevelUi = controller;
    controller->InitEndLevelUI(request.screenType, request.collectedAmount, request.multiplierAmount,
                               request.rewardedLoseText, request.interstitialLoseText,
                               request.usingRewardSlider, request.usingFillObject, request.fillPercentStart,
                               request.fillPercentEnd, request.fillObject, request.youBeatPercent,
                               request.overrideRetry);
}

// May be called with no screen open; then it only clears the reference.
void ResultScreens::KillEndLevelUI()
{
    if (EndLevelUIController* screen = endLevelUi.Get())
        owner.GetScene().Destroy(&screen->GetGameObject());
    // Cleared at once, so EndLevelScreen returns null from here on without depending on when the
    // scene carries out the destruction.
    endLevelUi = nullptr;
}

} // namespace swirl
