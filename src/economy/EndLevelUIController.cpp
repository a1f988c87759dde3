/*
 * Runs the result screen at the end of a level. InitEndLevelUI readies the buttons and fades in
 * the dim, then BuildScreen lays out success or failure and may start the item fill or the coin
 * multiplier slider. A press, or a countdown slider running out, reaches one of two click
 * handlers, which lock the buttons, open a settlement and pass the choice to BestAdManager. Which
 * branch they take rests on state left by the layout: activeScreen, fillItemUnlocked and whether
 * the slider group is active. EndCurrentLevel ends the session, then closes the settlement.
 * Delayed callbacks go through Ref handles, as their targets may be gone by then.
 */
#include "economy/EndLevelUIController.h"

#include "core/AnimationManager.h"
#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/BestAdManager.h"
#include "economy/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/haptics/HapticType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/BrekkoExtensions.h"
#include "ui/GUIManager.h"
#include "world/AudioManager.h"
#include "world/HapticManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace swirl
{

namespace
{
constexpr Ease EASE = Ease::InOutSine;
const Vector3 ARROW_MIDDLE{0, -45, 0};
const Vector3 ARROW_END{-168, -68, 0};
// Alpha of the zone under the arrow. The other zones are drawn at 1, so the active one is the
// fainter.
constexpr float ZONE_DIMMED = 0.65f;

// A reference that is empty or whose object is gone is passed over, so a layout that lacks a part
// still builds. The overloads below keep the same rule.
void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* go = object.Get())
        go->SetActive(shown);
}
void SetShown(const Ref<Transform>& t, bool shown)
{
    if (Transform* transform = t.Get())
        transform->GetGameObject().SetActive(shown);
}
void SetShown(Transform* t, bool shown)
{
    if (t)
        t->GetGameObject().SetActive(shown);
}
// Gives null both when the object is gone and when it has no parent, so callers test the result or
// hand it to SetShown, which accepts null.
Transform* ParentOf(const Ref<GameObject>& object)
{
    GameObject* go = object.Get();
    return go ? go->GetTransform().GetParent() : nullptr;
}
void SetText(const Ref<Label>& label, std::string text)
{
    if (Label* l = label.Get())
        l->SetText(std::move(text));
}
// "Scale from `from` to its own scale" and friends: every entrance of the screen pops in this way.
Tween ScaleFrom(Transform& t, Vector3 end, Vector3 from, float duration)
{
    return TransformTweens::Scale(t, end, duration).From(from).SetEase(EASE);
}
} // namespace

void EndLevelUIController::Inspect(nlohmann::json& out) const
{
    out["activeScreen"] = activeScreen == EndScreen::Success ? "Success" : "Fail";
    out["sliderValue"] = sliderValue;
    out["extraMultiplierAmount"] = extraMultiplierAmount;
    out["fillItemUnlocked"] = fillItemUnlocked;
    out["levelCollectedAmount"] = levelCollectedAmount;
    out["levelMultiplierAmount"] = levelMultiplierAmount;
}

void EndLevelUIController::OnDestroy()
{
    // The arrow's tween loops without end, so it has to be stopped when the screen goes.
    sliderTween.Kill();
    redTween.Kill();
    yellowTween.Kill();
    greenTween.Kill();
}

// The bounds may come in either order and both belong to the range, so 0.25 lies in 0 to 0.25 and
// also in 0.25 to 0.45. ApplySliderValue settles such ties.
bool EndLevelUIController::IsBetween(float value, float bound1, float bound2)
{
    return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

// A value of 12.5 becomes 13 here, whereas FillPercentText turns the same half into 12.
std::string EndLevelUIController::WholeNumberText(const GameTexts& texts, double value)
{
    // Like a "n0" format: rounded half away from zero, thousands grouped.
    return texts.Number(static_cast<long long>(std::llround(value)));
}

// Takes a fraction, not a percentage: 0.2 gives 20. The rounding also absorbs the small error a
// float such as 0.2 carries.
std::string EndLevelUIController::FillPercentText(const GameTexts& texts, float fillAmount)
{
    // std::nearbyint in the default rounding mode sends halves to the even neighbour (12.5 -> 12).
    auto percent = static_cast<long long>(std::nearbyint(static_cast<double>(fillAmount) * 100.0));
    // The number first and the sign after it, smaller: "18 %" in English, "18%" in Chinese.
    return texts.Format(TextKeys::FILL_PERCENT, {std::to_string(percent)});
}

void EndLevelUIController::PlaySfx(const std::string& name, float pitch) const
{
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx(name, pitch);
}

// ---- Opening ----------------------------------------------------------------------------------------

void EndLevelUIController::InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount,
                                          float setLevelMultiplierAmount, const std::string&,
                                          const std::string& optionalInterstitialLoseText,
                                          bool usingRewardSlider, bool usingFillObject,
                                          float fillPercentStart, float fillPercentEnd,
                                          std::optional<ShopItem> fillObject, int youBeatPercent,
                                          bool overrideRetry)
{
    // Set before the fade starts, because both click handlers choose their branch by it and the
    // button gets its listener before the content is built.
    activeScreen = screenType;
    if (GameObject* win = winRewardedButtonParent.Get())
        win->GetTransform().SetLocalPosition({-65, 0, 0});
    for (const Ref<GameObject>* parent : {&loseRewardedButtonParent, &fillRewardedButtonParent})
        if (GameObject* go = parent->Get())
            if (Label* label = go->GetComponentInChildren<Label>(true))
                label->GetTransform().SetLocalPosition(Vector3::Zero());
    if (Button* button = interstitialButton.Get())
        button->GetGameObject().SetActive(false);
    for (const Ref<GameObject>& icon : rewardedVideoIcon)
        SetShown(icon, false);
    // The listener holds a Ref instead of `this`, so a click after the screen is destroyed does
    // nothing. Listeners add up, so this method is meant to run once per screen; a second run
    // would handle one click twice.
    Ref<EndLevelUIController> self = this;
    if (Button* button = rewardedButton.Get())
        button->AddListener(
            [self]
            {
                if (EndLevelUIController* screen = self.Get())
                    screen->RewardedButtonOnClick();
            });

    // The content waits for the dim: the level behind darkens first, then the result builds on top.
    auto build = [self, screenType, setLevelCollectedAmount, setLevelMultiplierAmount,
                  optionalInterstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart,
                  fillPercentEnd, fillObject, youBeatPercent, overrideRetry]
    {
        if (EndLevelUIController* screen = self.Get())
            screen->BuildScreen(screenType, setLevelCollectedAmount, setLevelMultiplierAmount,
                                optionalInterstitialLoseText, usingRewardSlider, usingFillObject,
                                fillPercentStart, fillPercentEnd, fillObject, youBeatPercent, overrideRetry);
    };
    // The captured arguments move into one shared object, so the completion callback carries just
    // a pointer and both branches below run the same build. `build` itself is moved from and must
    // not be used after this.
    auto shared = std::make_shared<decltype(build)>(std::move(build));
    // Without a dim image there is no fade to wait for, so the content is built at once; otherwise
    // it follows after half a second.
    if (UiImage* dim = shadowDimBg.Get())
        UiTweens::Fade(*dim, 0.95f, 0.5f).From(0.0f).SetEase(EASE).OnComplete([shared] { (*shared)(); });
    else
        (*shared)();
}

// Success and failure use the same objects, so each half has to hide the other's parts as well as
// show its own. The success half returns early; what follows it is the failure layout.
void EndLevelUIController::BuildScreen(EndScreen screenType, int setLevelCollectedAmount,
                                       float setLevelMultiplierAmount,
                                       const std::string& optionalInterstitialLoseText,
                                       bool usingRewardSlider, bool usingFillObject, float fillPercentStart,
                                       float fillPercentEnd, std::optional<ShopItem> fillObject,
                                       int youBeatPercent, bool overrideRetry)
{
    const GameTexts& texts = GameTexts::For(GetScene());
    SetShown(UIContainer, true);
    if (screenType == EndScreen::Success)
    {
        // Kept in fields because the slider, the plain choice and the coin animations work out
        // their amounts from them long after this call.
        levelCollectedAmount = static_cast<float>(setLevelCollectedAmount);
        levelMultiplierAmount = setLevelMultiplierAmount;
        // The face's own scale is read as the end value before the tween starts from zero. Reading
        // it afterwards could give zero as the target.
        if (Transform* face = happy.Get())
            ScaleFrom(*face, face->GetLocalScale(), Vector3::Zero(), 0.5f);
        SetShown(happy, true);
        SetShown(sad, false);
        SetText(titleText, texts.Get(TextKeys::SUCCESS_TITLE));
        FooterAndTitleEntrance(0.6f, 0.5f);
        // The opening text is the collected amount alone; once the slider moves, ApplySliderValue
        // replaces it with the multiplied one. The plain choice beside it shows collected times
        // win bonus, so 40 coins at 1.5 read 60.
        SetText(winRewardedButtonText, WholeNumberText(texts, levelCollectedAmount));
        SetText(winInterstitialButtonText,
                WholeNumberText(texts, static_cast<double>(levelCollectedAmount) * levelMultiplierAmount));
        SetText(winInterstitialMultipText, "x" + BrekkoExtensions::FormattedText(levelMultiplierAmount, 1));
        // Must come before the fill and slider branches below, which show their own groups again.
        // Run after them, it would hide what they had just opened.
        HideFillAndSliderGroups();
        if (Transform* fx = fxRewardedButton.Get())
            ScaleFrom(*fx, {2.25f, 1.15f, 1}, {1.5f, 0.75f, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        SetShown(loseFx, false);
        SetShown(loseRewardedButtonParent, false);
        SetShown(loseInterstitialButtonParent, false);
        SetShown(winFx, true);
        AnimateResultFx(true);
        SetShown(winRewardedButtonParent, true);
        SetShown(winInterstitialButtonParent, true);
        if (Label* beat = youBeatText.Get())
        {
            beat->GetGameObject().SetActive(true);
            beat->SetText(texts.Format(TextKeys::YOU_BEAT, {std::to_string(youBeatPercent)}));
        }
        if (usingFillObject)
        {
            // An exact comparison: an end of 1 wins the item, while 0.8 or even 0.999 leaves the
            // coin choices in place. StartItemFill makes the same test, and the two have to agree.
            if (fillPercentEnd == 1)
            {
                // The item is won: the claim takes the place of the coin choices.
                if (Transform* footer = footerParent.Get())
                    footer->SetLocalPosition(footer->GetLocalPosition() + Vector3{0, 100, 0});
                // Tells the click handlers that an item is at stake: the rewarded button claims
                // it, the other one gives it up.
                fillItemUnlocked = true;
                SetShown(fxRewardedButton, false);
                SetShown(winRewardedButtonParent, false);
                SetShown(winInterstitialButtonParent, false);
                // The parents are hidden too, so nothing in them shows while the picture fills.
                // CompleteItemFill shows the claim button's parent again.
                SetShown(ParentOf(winRewardedButtonParent), false);
                SetShown(ParentOf(winInterstitialButtonParent), false);
            }
            StartItemFill(fillPercentStart, fillPercentEnd, fillObject);
        }
        // A won item rules out the slider, so one press never settles both. The test reads
        // fillPercentEnd even when no fill is used, so a caller who wants the slider alone must
        // pass an end below 1.
        if (usingRewardSlider && fillPercentEnd < 1)
            StartRewardSlider();
        return;
    }

    levelCollectedAmount = static_cast<float>(setLevelCollectedAmount);
    SetText(titleText, texts.Get(TextKeys::FAIL_TITLE));
    if (Transform* face = sad.Get())
        ScaleFrom(*face, face->GetLocalScale(), Vector3::Zero(), 0.5f);
    SetShown(sad, true);
    SetShown(happy, false);
    FooterAndTitleEntrance(0.25f, 1);
    // The shift adds to the present position, so it must run once per layout; a second run would
    // raise the footer by another 100.
    if (Transform* footer = footerParent.Get())
        footer->SetLocalPosition(footer->GetLocalPosition() + Vector3{0, 100, 0});
    // The big button takes the rewarded retry, the small one turns the offer down (and the level is
    // retried all the same): they say so differently.
    SetText(loseRewardedButtonText, texts.Get(TextKeys::TRY_AGAIN));
    SetText(loseInterstitialButtonText, optionalInterstitialLoseText.empty() ? texts.Get(TextKeys::NO_THANKS)
                                                                             : optionalInterstitialLoseText);
    if (Label* beat = youBeatText.Get())
        beat->GetGameObject().SetActive(false);
    HideFillAndSliderGroups();
    if (Transform* fx = fxRewardedButton.Get())
        ScaleFrom(*fx, {2.25f, 1.15f, 0.5f}, {1.5f, 0.75f, 1}, 1).SetLoops(-1, LoopType::Yoyo);
    SetShown(loseFx, true);
    AnimateResultFx(false);
    SetShown(loseRewardedButtonParent, true);
    SetShown(loseInterstitialButtonParent, true);
    SetShown(winFx, false);
    SetShown(winRewardedButtonParent, false);
    SetShown(winInterstitialButtonParent, false);
    if (!overrideRetry)
    {
        // An unattended failure screen takes the rewarded retry by itself when the slider runs out.
        SetShown(reviveIcon, true);
        RunDecay(loseRewardedButtonDecaySlider);
        return;
    }
    if (GameObject* win = winRewardedButtonParent.Get())
        win->GetTransform().SetLocalPosition({-65, 0, 0});
    for (const Ref<GameObject>* parent : {&loseRewardedButtonParent, &fillRewardedButtonParent})
        if (GameObject* go = parent->Get())
            if (Label* label = go->GetComponentInChildren<Label>(true))
                label->GetTransform().SetLocalPosition(Vector3::Zero());
    // The revive has been used: the one button left is a plain retry.
    SetText(loseRewardedButtonText, texts.Get(TextKeys::TRY_AGAIN));
    if (Button* button = rewardedButton.Get())
    {
        Ref<EndLevelUIController> self = this;
        // The listener added at opening asks for a revive. It has to go first, or one press would
        // request the revive and also report the loss.
        button->RemoveAllListeners();
        button->AddListener(
            [self]
            {
                if (EndLevelUIController* screen = self.Get())
                    screen->InterstitialButtonOnClick();
            });
    }
    if (Button* button = interstitialButton.Get())
        button->GetGameObject().SetActive(false);
    // No countdown is started on this path, so the retry waits for a press.
    SetShown(reviveIcon, false);
    if (Slider* decay = loseRewardedButtonDecaySlider.Get())
        decay->GetGameObject().SetActive(false);
    for (const Ref<GameObject>& icon : rewardedVideoIcon)
        SetShown(icon, false);
}

// The entrances animate scale and leave position alone, so callers are free to shift the footer
// before or after this. The footer grows to footerScale, not to the scale it had.
void EndLevelUIController::FooterAndTitleEntrance(float footerDelay, float titleFade)
{
    if (Transform* footer = footerParent.Get())
        ScaleFrom(*footer, Vector3::One() * footerScale, Vector3::Zero(), 0.5f).SetDelay(footerDelay);
    if (Button* button = interstitialButton.Get())
        ScaleFrom(button->GetTransform(), Vector3::One(), Vector3::Zero(), 0.5f).SetDelay(buttonAppearDelay);
    if (Label* title = titleText.Get())
        UiTweens::Fade(*title, 1, titleFade).From(0.0f);
}

// Both results use this to start from a clean layout. It also starts an endless pulse on the
// parent of the failure screen's big button, which runs until something kills the tweens on that
// transform.
void EndLevelUIController::HideFillAndSliderGroups()
{
    SetShown(fillRewardedButtonParent, false);
    SetShown(fillInterstitialButtonParent, false);
    SetShown(fillingRewardParent, false);
    SetShown(multiplierSliderParent, false);
    if (Transform* button = ParentOf(loseRewardedButtonParent))
        ScaleFrom(*button, Vector3::One(), Vector3::One() * 0.9f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

// End values are taken from each piece's present pose, so this belongs at the start, before other
// motion has moved the pieces.
void EndLevelUIController::AnimateResultFx(bool won)
{
    GameObject* fx = (won ? winFx : loseFx).Get();
    if (!fx)
        return;
    Transform& parent = fx->GetTransform();
    for (int i = 0; i < parent.ChildCount(); ++i)
    {
        Transform& piece = *parent.GetChild(i);
        // Neighbours turn opposite ways: child 0 swings to +8 degrees, child 1 to -8, and back. On
        // a loss the sign is unused: the pieces drop 40 units at steady speed and jump back to the
        // top.
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        if (won)
            TransformTweens::LocalRotate(piece, piece.GetLocalEulerAngles() + Vector3{0, 0, 8 * side}, 1.6f)
                .SetEase(EASE)
                .SetLoops(-1, LoopType::Yoyo);
        else
            TransformTweens::LocalMoveY(piece, piece.GetLocalPosition().y - 40, 0.9f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
    }
}

// ---- Item fill --------------------------------------------------------------------------------------

void EndLevelUIController::StartItemFill(float fillPercentStart, float fillPercentEnd,
                                         std::optional<ShopItem> fillObject)
{
    SetShown(fillingRewardParent, true);
    SetShown(fillCompletedFx, false);
    // Remembered for later: CompleteItemFill prints its name, and a claim hands this same item to
    // BestAdManager, so what was shown is what is granted.
    myRewardItem = fillObject;
    {
        ShopManager* shop = RootManager::shopManager.Get();
        // With no shop or no icon for the item, the fallback picture is used. Both images get the
        // same sprite, so the filled part lines up with the dark one.
        auto icon = shop ? shop->GetItemIcon(myRewardItem) : nullptr;
        if (!icon)
            icon = fallbackItemIcon;
        if (UiImage* white = fillWhite.Get())
            white->SetSprite(icon);
        if (UiImage* dark = fillBgDark.Get())
            dark->SetSprite(icon);
    }
    bool completes = fillPercentEnd == 1;
    PlaySfx(completes ? "DrumRoll" : "GoingUp");
    // The fill tween runs on this image and drives both the percentage text and the completion
    // step, so neither happens without it.
    UiImage* white = fillWhite.Get();
    if (!white)
        return;
    white->SetFillAmount(fillPercentStart);
    // Written once before the tween starts, so the label shows the starting value and not a
    // leftover text.
    SetText(fillPercentageText, FillPercentText(GameTexts::For(GetScene()), white->GetFillAmount()));
    Ref<EndLevelUIController> self = this;
    Ref<UiImage> image = white;
    Tween fill = UiTweens::FillAmount(*white, fillPercentEnd, fillDuration)
                     .OnUpdate(
                         [self, image]
                         {
                             EndLevelUIController* screen = self.Get();
                             UiImage* filling = image.Get();
                             if (screen && filling)
                                 SetText(screen->fillPercentageText,
                                         FillPercentText(GameTexts::For(screen->GetScene()),
                                                         filling->GetFillAmount()));
                         });
    // A partial fill, say from 0.2 to 0.4, simply stops at its end and leaves the coin choices
    // standing. The claim is offered after a full one.
    if (completes)
        fill.OnComplete(
            [self]
            {
                if (EndLevelUIController* screen = self.Get())
                    screen->CompleteItemFill();
            });
}

void EndLevelUIController::CompleteItemFill()
{
    if (UiImage* white = fillWhite.Get())
        white->RemoveMaterialOverride();
    if (Label* percent = fillPercentageText.Get())
        UiTweens::Fade(*percent, 0.5f, 0.5f).SetEase(EASE).SetLoops(-1, LoopType::Yoyo);
    // The win effect shrinks away to make room for the item's own effect, shown further down.
    if (GameObject* fx = winFx.Get())
        TransformTweens::Scale(fx->GetTransform(), 0.0f, 0.5f).SetEase(EASE);
    UiImage* white = fillWhite.Get();
    UiImage* dark = fillBgDark.Get();
    if (white && dark)
    {
        // The white picture starts at three quarters of the dark one's scale and ends exactly at
        // it, so the two coincide again after the pop.
        Vector3 scale = dark->GetTransform().GetLocalScale();
        ScaleFrom(white->GetTransform(), scale, scale * 0.75f, 0.5f);
    }
    if (GameObject* fx = fillCompletedFx.Get())
    {
        Transform& t = fx->GetTransform();
        // The target is 1.25 times the effect's present scale, read before the tween sets it to
        // zero. The object is activated after that, so it does not appear at its old size first.
        ScaleFrom(t, t.GetLocalScale() * 1.25f, Vector3::Zero(), 1);
        fx->SetActive(true);
    }
    // The name goes on a second line under the percentage. This has to wait for the end of the
    // fill, whose updates rewrite the whole text.
    if (Label* percent = fillPercentageText.Get())
        if (ShopManager* shop = RootManager::shopManager.Get())
            percent->SetText(percent->GetText() + "\n" + shop->GetItemName(myRewardItem));

    SetShown(fillRewardedButtonParent, true);
    if (Transform* claim = ParentOf(fillRewardedButtonParent))
    {
        // The claim button had the waiting pulse of the coin choice; it gets a pulse of its own.
        GetScene().Tweens().KillByTarget(claim);
        Ref<Transform> target = claim;
        // Two stages: grow from 0 to 0.85, then swing between 0.85 and 0.9. The pulse begins where
        // the entrance ends, so there is no jump.
        ScaleFrom(*claim, Vector3::One() * 0.85f, Vector3::Zero(), 0.5f)
            .OnComplete(
                [target]
                {
                    if (Transform* t = target.Get())
                        ScaleFrom(*t, Vector3::One() * 0.9f, Vector3::One() * 0.85f, 0.5f)
                            .SetLoops(-1, LoopType::Yoyo);
                });
    }
    // The refusal gets the same treatment but grows in after buttonAppearDelay, so the claim is
    // seen first.
    if (Transform* giveUp = ParentOf(fillInterstitialButtonParent))
    {
        GetScene().Tweens().KillByTarget(giveUp);
        ScaleFrom(*giveUp, Vector3::One(), Vector3::Zero(), 0.5f).SetDelay(buttonAppearDelay);
    }
    SetShown(fillInterstitialButtonParent, true);
    // BuildScreen may have hidden this parent along with the coin choices, and a child cannot show
    // under an inactive parent.
    SetShown(ParentOf(fillRewardedButtonParent), true);

    PlaySfx("FillComplete");
    // Left alone, the screen claims the item by itself when the slider runs out.
    RunDecay(fillRewardedButtonDecaySlider);
}

// Runs the slider down to 0 and then calls the same handler as a press on the rewarded button. The
// tween's target is the slider, which is how StopDecaySliders finds it. Without a slider there is
// no countdown, and the choice waits for a press.
void EndLevelUIController::RunDecay(const Ref<Slider>& slider)
{
    Slider* decay = slider.Get();
    if (!decay)
        return;
    Ref<EndLevelUIController> self = this;
    UiTweens::Value(*decay, 0, buttonDecayDuration)
        .SetEase(Ease::Linear)
        .OnComplete(
            [self]
            {
                if (EndLevelUIController* screen = self.Get())
                    screen->RewardedButtonOnClick();
            });
}

// ---- Reward slider ----------------------------------------------------------------------------------

void EndLevelUIController::StartRewardSlider()
{
    // Showing the group does more than display it: the click handlers read its active state to
    // learn whether a multiplier is on offer.
    SetShown(multiplierSliderParent, true);
    if (UiImage* arrowImage = sliderArrow.Get())
    {
        Transform& arrow = arrowImage->GetTransform();
        const std::array<Vector3, 2> path{ARROW_MIDDLE, ARROW_END};
        Ref<EndLevelUIController> self = this;
        // The handle is kept because the update reads the elapsed share from it and a press kills
        // it to freeze the arrow on its zone.
        sliderTween = TransformTweens::LocalPath(arrow, path, 0.65f, PathOptions{false, 10})
                          .SetEase(EASE)
                          .SetLoops(-1, LoopType::Yoyo)
                          .OnUpdate(
                              [self]
                              {
                                  // The fraction of the current pass by time: both ends are red and the
                                  // zones mirror about green, so the way back reads the same.
                                  if (EndLevelUIController* screen = self.Get())
                                      screen->ApplySliderValue(screen->sliderTween.ElapsedPercentage(false));
                              });
        // Duration, ease and looping match the path above, so the arrow's tilt stays in step with
        // its position.
        TransformTweens::LocalRotate(arrow, Vector3{0, 0, 15}, 0.65f)
            .SetEase(EASE)
            .SetLoops(-1, LoopType::Yoyo);
        // Takes half as long as one pass, so the arrow is at full size in mid-pass and back at
        // 0.85 at either end.
        ScaleFrom(arrow, Vector3::One(), Vector3::One() * 0.85f, 0.325f).SetLoops(-1, LoopType::Yoyo);
    }
    // Labels show the total factor, not the zone's alone: a bonus of 1.5 and a zone of 3 make 4.5.
    auto label = [this](float zone)
    { return "x" + BrekkoExtensions::FormattedText(levelMultiplierAmount * zone, 1); };
    SetText(greenMultiplierText, label(greenMultiplier));
    SetText(yellowMultiplierText1, label(yellowMultiplier));
    SetText(yellowMultiplierText2, label(yellowMultiplier));
    SetText(redMultiplierText1, label(redMultiplier));
    SetText(redMultiplierText2, label(redMultiplier));
}

// Called on each update of the arrow with its position from 0 to 1. It refreshes the active zone,
// the zones' alpha and the amount on the button, and RewardedButtonOnClick later reads the zone
// left here.
void EndLevelUIController::ApplySliderValue(float value)
{
    // A copy, since the loop below may replace the field. Comparing the two at the end makes the
    // sound play on a change of zone and not on every update.
    Ref<UiImage> previous = rewardSliderActiveArea;
    sliderValue = value;
    float amount = 0;
    struct Zone
    {
        // Refers to the screen's own field without copying it, so a Zone must not outlive this
        // call.
        const Ref<UiImage>& image;
        float multiplier;
        bool matches;
    };
    // Tested in this order; where two zones share a bound the later one wins.
    const Zone zones[] = {
        {sliderRed, redMultiplier, IsBetween(value, 0, 0.25f) || IsBetween(value, 0.75f, 1)},
        {sliderYellow, yellowMultiplier, IsBetween(value, 0.25f, 0.45f) || IsBetween(value, 0.55f, 0.75f)},
        {sliderGreen, greenMultiplier, IsBetween(value, 0.45f, 0.55f)},
    };
    // At exactly 0.25 red and yellow both match: both are dimmed, but yellow comes later, so its
    // multiplier and image are the ones kept. A value outside 0 to 1 matches none, which gives an
    // amount of 0 and leaves the active zone as it was.
    for (const Zone& zone : zones)
    {
        UiImage* image = zone.image.Get();
        if (zone.matches)
        {
            amount = zone.multiplier * levelCollectedAmount;
            rewardSliderActiveArea = zone.image;
        }
        if (image)
            image->SetAlpha(zone.matches ? ZONE_DIMMED : 1);
    }
    // The win bonus applies on top of the zone: 40 coins in a zone of 3 give 120, and a bonus of
    // 1.5 makes that 180.
    amount *= levelMultiplierAmount;
    SetText(winRewardedButtonText, WholeNumberText(GameTexts::For(GetScene()), amount));
    if (rewardSliderActiveArea != previous)
        PlaySfx("Bip");
}

// The null test matters: without it, a null zone would equal a zone image that is missing and be
// given its multiplier. An image that is none of the three gives 0.
float EndLevelUIController::MultiplierOf(const UiImage* zone) const
{
    if (zone && zone == sliderGreen.Get())
        return greenMultiplier;
    if (zone && zone == sliderYellow.Get())
        return yellowMultiplier;
    if (zone && zone == sliderRed.Get())
        return redMultiplier;
    return 0;
}

// ---- Choices ----------------------------------------------------------------------------------------

void EndLevelUIController::LockChoices()
{
    // The list is copied into the delayed call, so unlocking does not depend on this screen still
    // being there. The timer belongs to AnimationManager and can outlast it.
    std::vector<Ref<Button>> buttons{rewardedButton, interstitialButton};
    buttons.insert(buttons.end(), otherChoiceButtons.begin(), otherChoiceButtons.end());
    for (const Ref<Button>& button : buttons)
        if (Button* b = button.Get())
            b->SetInteractable(false);
    AnimationManager* deferred = RootManager::animManager.Get();
    // Nothing else here unlocks the buttons, so without the timer they stay locked.
    if (!deferred)
        return;
    deferred->CallAfter(
        [buttons]
        {
            // The screen may be gone by then (the level ended): only buttons that all still exist unlock.
            for (const Ref<Button>& button : buttons)
                if (!button.Get())
                    return;
            // Needs no further null tests, since the loop above has found them all present. An
            // empty entry counts as gone there and keeps the whole set locked.
            for (const Ref<Button>& button : buttons)
                button.Get()->SetInteractable(true);
        },
        BUTTON_LOCK_SECONDS);
}

// Has to follow any choice, or a countdown still running would press the rewarded button after the
// player has decided. Both sliders are covered, whichever of them is in use.
void EndLevelUIController::StopDecaySliders()
{
    for (const Ref<Slider>* decay : {&loseRewardedButtonDecaySlider, &fillRewardedButtonDecaySlider})
        if (Slider* slider = decay->Get())
            GetScene().Tweens().KillByTarget(slider);
}

// Also reached without a press, when a countdown ends. The order matters: buttons are locked and
// countdowns stopped first, then the settlement is opened, because BestAdManager grants the reward
// and writes the saved data before ShowRewardedWith returns.
void EndLevelUIController::RewardedButtonOnClick()
{
    if (activeScreen != EndScreen::Success && activeScreen != EndScreen::Fail)
        throw std::invalid_argument(Str("activeScreen: ", static_cast<int>(activeScreen),
                                        " is neither the success nor the failure screen"));
    PlaySfx("Button");
    if (Button* button = rewardedButton.Get())
    {
        Transform& t = button->GetTransform();
        // The old tweens are removed first so they do not fight the new one over the scale. The
        // shrink is relative: a first press takes 1 to 0.85, a second one to about 0.72.
        GetScene().Tweens().KillByTarget(&t);
        float x = t.GetLocalScale().x;
        ScaleFrom(t, t.GetLocalScale() * 0.85f, Vector3{x, x, x}, 0.35f);
    }
    LockChoices();
    StopDecaySliders();
    // Opened once and kept until EndCurrentLevel. The buttons unlock again after a while, so a
    // later press must join the same settlement and not start another.
    if (!settlement)
        settlement.emplace(GetScene().Engine().GetPreferences());
    BestAdManager* ads = RootManager::adManager.Get();
    if (activeScreen == EndScreen::Fail)
    {
        if (ads)
            ads->ShowRewardedWith(RewardedContext::Revive, false);
        return;
    }
    GameObject* slider = multiplierSliderParent.Get();
    if (slider && slider->ActiveSelf())
    {
        // There is a zone to read once the arrow has moved at least once; before that the
        // multiplier keeps its earlier value.
        if (UiImage* area = rewardSliderActiveArea.Get())
        {
            UiTweens::Fade(*area, 1, 0.35f).From(0.5f).SetEase(EASE).SetLoops(-1, LoopType::Yoyo);
            extraMultiplierAmount = MultiplierOf(area);
            // Must be passed on before ShowRewardedWith below, which reads it from the GUI at once
            // to work out the coins.
            if (GUIManager* ui = RootManager::uiManager.Get())
                ui->extraMultiplierAmount = extraMultiplierAmount;
        }
        // Ends the updates that would otherwise go on changing the active zone and resetting the
        // alpha that the fade above animates. The arrow's tilt and pulse are separate tweens, so
        // they are stopped by target.
        sliderTween.Kill();
        if (UiImage* arrow = sliderArrow.Get())
            GetScene().Tweens().KillByTarget(&arrow->GetTransform());
        if (HapticManager* haptics = RootManager::hapticManager.Get())
            haptics->Haptic(HapticType::MediumImpact);
        // With 40 coins, a bonus of 1.5 and a zone of 3 this pays 40 x 1.5 x 2 = 120. The 40 from
        // play and the 20 paid at the session's end bring the total to 180, the number on the
        // button.
        if (ads)
            ads->ShowRewardedWith(RewardedContext::MultiplyCoin, true);
    }
    if (fillItemUnlocked && ads)
    {
        // The claim grants whatever currentUnlockItem holds, so the item shown here has to be put
        // there before the call.
        ads->currentUnlockItem = myRewardItem;
        ads->currentUnlockProgress = 0;
        ads->ShowRewardedWith(RewardedContext::ClaimItem, true);
    }
}

// Turns the offer down and lets the flow go on. When the revive has been used, the big button is
// wired to this handler too, as a plain retry.
void EndLevelUIController::InterstitialButtonOnClick()
{
    if (activeScreen != EndScreen::Success && activeScreen != EndScreen::Fail)
        throw std::invalid_argument(Str("activeScreen: ", static_cast<int>(activeScreen),
                                        " is neither the success nor the failure screen"));
    PlaySfx("Button", 0.5f);
    // The rewarded button was not chosen, so its motion stops and the attention moves to the
    // pressed one.
    if (Button* button = rewardedButton.Get())
        GetScene().Tweens().KillByTarget(&button->GetTransform());
    if (Button* button = interstitialButton.Get())
    {
        Transform& t = button->GetTransform();
        float x = t.GetLocalScale().x;
        ScaleFrom(t, t.GetLocalScale() * 0.85f, Vector3{x, x, x}, 0.35f);
    }
    LockChoices();
    StopDecaySliders();
    if (!settlement)
        settlement.emplace(GetScene().Engine().GetPreferences());
    BestAdManager* ads = RootManager::adManager.Get();
    if (activeScreen == EndScreen::Success)
    {
        GameObject* slider = multiplierSliderParent.Get();
        if (slider && slider->ActiveSelf())
        {
            // Hiding the group also marks the multiplier as settled: a later press finds it
            // inactive and does not ask for the coin animation again.
            slider->SetActive(false);
            // The plain choice keeps the win bonus, which the session pays when the level ends.
            double bonus = static_cast<double>(levelCollectedAmount) * (levelMultiplierAmount - 1.0);
            // The collected coins are already counted, so just the bonus part is animated: 45
            // coins at 1.5 give 22.5, cut to 22, with at most 15 icons.
            RequestCoinAnimation(static_cast<int>(std::trunc(bonus)), 15);
        }
        // Picks and saves the next target before LevelCompleted, which reports the outcome to the
        // GUI at once. The progress is left as it is.
        if (fillItemUnlocked && ads)
            ads->LoseCurrentUnlockItem();
        if (ads)
            ads->LevelCompleted(true);
        return;
    }
    if (ads)
        ads->LevelCompleted(false);
}

// The icon count is capped but the amount is not: 22 coins with a limit of 15 fly as 15 icons and
// still add up to 22. A negative amount gives no icons. maxIcons must not be negative, as the
// clamp needs ordered bounds.
void EndLevelUIController::RequestCoinAnimation(int amount, int maxIcons)
{
    CoinAnimationRequest request{amount, std::clamp(amount, 0, maxIcons)};
    // Recorded before the GUI is looked up, so the request can be read back even when there is no
    // GUI.
    lastCoinAnimation = request;
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->AddCollectibleToUI(request.amount, -175, 1.25f, true, true, Vector3::Zero(),
                               request.floatingIcons, false);
}

void EndLevelUIController::RunMultiplyCoinAnimation()
{
    // Exact equality of floats works here because MultiplierOf returned this very field, with no
    // arithmetic in between.
    if (extraMultiplierAmount == greenMultiplier)
        PlaySfx("GreenWin");
    // The gain beyond what was collected in play: 40 coins, a zone of 3 and a bonus of 1.5 give 40
    // x 3.5 = 140. That is the 120 paid for the offer plus the 20 of the win bonus. It relies on
    // the multiplier stored by RewardedButtonOnClick.
    double amount = static_cast<double>(levelCollectedAmount) *
                    (static_cast<double>(extraMultiplierAmount) * levelMultiplierAmount - 1.0);
    RequestCoinAnimation(static_cast<int>(std::trunc(amount)), 40);
}

void EndLevelUIController::EndCurrentLevel()
{
    // The session ends while the settlement is still open, so the win bonus it pays is committed
    // with the rest. The menu is shown last, after the settlement has closed.
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        session->EndSession();
    // The level is settled: everything the choice changed is committed (and synced soon) as one.
    settlement.reset();
    if (GUIManager* ui = RootManager::uiManager.Get())
        ui->SetUIState(UIState::MainMenu);
}

} // namespace swirl
