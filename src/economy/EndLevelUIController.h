#pragma once

#include "core/GameEnums.h"
#include "economy/ShopItem.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/storage/SaveBatch.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class GameTexts;

class Button;
class GameObject;
class Label;
class Slider;
struct Sprite;
class Transform;
class UiImage;

// The result screen after a level. On success: a title, the share of players beaten, the level's coins
// with a swinging multiplier arrow over red, yellow and green zones, and while an unlock item is being
// earned its picture filling up. On failure: a retry screen whose rewarded choice is taken by itself when
// the decay slider runs out. The player's choice becomes a request to the reward flow (BestAdManager),
// which settles the level through the interface. Everything shows after the 0.5 s dim fade.
class EndLevelUIController : public Behaviour
{
public:
    static constexpr float fillDuration = 2.5f;
    /// How long both choices stay locked after one was made.
    static constexpr float BUTTON_LOCK_SECONDS = 3;

    const char* TypeName() const override { return "EndLevelUIController"; }
    void Inspect(nlohmann::json& out) const override;
    void OnDestroy() override;

    // ---- Scene references (filled by the template) ----------------------------------------------
    Ref<GameObject> reviveIcon;
    Ref<UiImage> sliderGreen, sliderYellow, sliderRed, sliderArrow;
    Ref<Label> youBeatText, titleText, winRewardedButtonText, winInterstitialButtonText,
        loseRewardedButtonText, loseInterstitialButtonText, winInterstitialMultipText, greenMultiplierText,
        yellowMultiplierText1, yellowMultiplierText2, redMultiplierText1, redMultiplierText2,
        fillPercentageText;
    Ref<UiImage> fillBgDark, fillWhite;
    Ref<GameObject> fillCompletedFx, winFx, loseFx, fillingRewardParent, multiplierSliderParent,
        winRewardedButtonParent, winInterstitialButtonParent, loseRewardedButtonParent,
        loseInterstitialButtonParent, fillRewardedButtonParent, fillInterstitialButtonParent, UIContainer;
    Ref<Transform> footerParent, fxRewardedButton, happy, sad;
    Ref<Slider> loseRewardedButtonDecaySlider, fillRewardedButtonDecaySlider;
    Ref<UiImage> shadowDimBg;
    std::vector<Ref<GameObject>> rewardedVideoIcon;
    /// Shown for an unlock item without an icon of its own.
    std::shared_ptr<const Sprite> fallbackItemIcon;
    Ref<Button> rewardedButton, interstitialButton;
    /// The other visible choices (continue, retry, give the item up): locked with the two above, so a
    /// second choice cannot settle the same level twice.
    std::vector<Ref<Button>> otherChoiceButtons;

    // ---- Tuning -----------------------------------------------------------------------------------
    float redMultiplier = 2;
    float yellowMultiplier = 3;
    float greenMultiplier = 5;
    float buttonDecayDuration = 10;
    float footerScale = 0.85f;
    float buttonAppearDelay = 1.0f;

    // ---- State ------------------------------------------------------------------------------------
    float sliderValue = 0;
    Tween sliderTween;
    Tween redTween, yellowTween, greenTween;
    std::optional<ShopItem> myRewardItem;
    /// The zone image the arrow is in, or empty.
    Ref<UiImage> rewardSliderActiveArea;
    bool fillItemUnlocked = false;
    float levelCollectedAmount = 0;
    float levelMultiplierAmount = 1;
    float extraMultiplierAmount = 0;
    EndScreen activeScreen = EndScreen::Success;

    // What the last coin-counter request asked the interface for (the amount and the floating icons).
    struct CoinAnimationRequest
    {
        int amount = 0;
        int floatingIcons = 0;
    };
    std::optional<CoinAnimationRequest> lastCoinAnimation;

    // ---- Interface --------------------------------------------------------------------------------
    void InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                        const std::string& optionalRewardedLoseText,
                        const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                        bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                        std::optional<ShopItem> fillObject, int youBeatPercent, bool overrideRetry);
    void RewardedButtonOnClick();
    void InterstitialButtonOnClick();
    void RunMultiplyCoinAnimation();
    void EndCurrentLevel();
    static bool IsBetween(float value, float bound1, float bound2);

    /// One step of the arrow at slider position `value` (0..1 of a pass): picks the zone, dims it, writes
    /// the multiplied amount and beeps when the zone changed.
    void ApplySliderValue(float value);
    /// The fill in whole percent (halves to even), with the sign as the language writes it, smaller.
    static std::string FillPercentText(const GameTexts& texts, float fillAmount);
    /// A count as the screen shows coins: rounded to a whole number, its digits grouped the language's way.
    static std::string WholeNumberText(const GameTexts& texts, double value);

private:
    /// Runs a decay slider down to 0 over buttonDecayDuration; when it runs out, the rewarded choice is
    /// taken.
    void RunDecay(const Ref<Slider>& slider);
    void BuildScreen(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                     const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                     bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                     std::optional<ShopItem> fillObject, int youBeatPercent, bool overrideRetry);
    void FooterAndTitleEntrance(float footerDelay, float titleFade);
    void HideFillAndSliderGroups();
    /// Keeps the confetti swaying (a win) or the rain falling (a loss).
    void AnimateResultFx(bool won);
    void StartItemFill(float fillPercentStart, float fillPercentEnd, std::optional<ShopItem> fillObject);
    void CompleteItemFill();
    void StartRewardSlider();
    void LockChoices();
    void StopDecaySliders();
    void RequestCoinAnimation(int amount, int maxIcons);
    void PlaySfx(const std::string& name, float pitch = 1) const;
    float MultiplierOf(const UiImage* zone) const;

    // From the choice to the level's settlement (coins, level, unlock progress and target, a claimed
    // item) every change is one commit, so a relaunch never finds half a settled level.
    std::optional<SaveBatch> settlement;
};

} // namespace swirl
