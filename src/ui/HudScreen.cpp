// The heads-up display of a running level: level progress, energy bar and emoji, coin counter, the
// floating amount, the pop text and the screen pulse.
#include "ui/HudScreen.h"

#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/LocalizedText.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/SectionFader.h"
#include "world/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace swirl
{

namespace
{
// Runs the display shown during a level by finding its parts under the canvas and starting tweens
// on them. Bind has to come first, because the section methods return early while their section is
// unbound. BindPlayer then marks where the run starts, and UpdateLevelProgress turns the player's
// distance from there into a target that the slider eases toward. The floating amount and the
// ordinary pop text each pair a flag with a timer, so a repeated call prolongs the text already
// showing. Delayed callbacks hold a Ref to the owning manager or to the label and do nothing once
// that is gone.
Label* LabelIn(GameObject* object)
{
    return object ? object->GetComponent<Label>() : nullptr;
}

// A world point as the main camera sees it, in screen pixels from the bottom-left.
Vector2 WorldToScreen(const Screen& screen, GameObject* cameraObject, Vector3 world)
{
    Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    std::optional<Vector2> seen;
    // The height check keeps the aspect ratio from dividing by zero.
    if (camera && size.y > 0)
        seen = camera->WorldToViewport(world, size.x / size.y);
    // Without a camera, a screen height or a viewport position for the point, the middle of the
    // screen stands in, so the caller still gets a usable place.
    if (!seen)
        return size * 0.5f;
    // The camera answers in fractions of the screen: on a 1080 by 1920 screen, a seen point of
    // (0.25, 0.5) becomes (270, 960).
    return {seen->x * size.x, seen->y * size.y};
}
} // namespace

HudScreen::HudScreen(GUIManager& owner) : owner(owner) {}

// Only the pop text is looked up under the root. The two sections are looked up under the safe
// area, so a null frame leaves them unbound and the methods that need them return without doing
// anything.
void HudScreen::Bind(Transform& root, Transform* safeArea)
{
    auto child = [&](const char* name) -> GameObject*
    {
        Transform* t = safeArea ? safeArea->Find(name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    };
    if (Transform* pop = root.Find("PopUpText"))
        popupText = pop->GetGameObject().GetComponent<Label>();
    _levelProgressSectionUi = child(GUIManager::LevelProgressSectionObjName);
    if (GameObject* progress = _levelProgressSectionUi.Get())
        _levelProgressBar = progress->GetComponentInChildren<Slider>(true);
    _collectibleUi = child(GUIManager::CollectibleUiObjName);
    if (GameObject* coins = _collectibleUi.Get())
    {
        auto part = [&](const char* name) -> GameObject*
        {
            Transform* t = coins->GetTransform().Find(name);
            return t ? &t->GetGameObject() : nullptr;
        };
        _collectibleUiBg = part("CollectibleBG");
        _collectibleUiText = part("CollectibleText");
        _collectibleUiIcon = part("CollectibleIcon");
    }
}

void HudScreen::Stop()
{
    // Both timers call back into this display through the manager, so killing them keeps a pending
    // end of text from firing. Fades and moves already running on the labels are not touched.
    floatingTextTimer.Kill();
    popTextTimer.Kill();
}

// Must be called while the player still stands at the spawn, because progress is measured from
// this z. Only the target drops to 0 here; the shown value eases down to it over the next updates.
void HudScreen::BindPlayer(Transform& player)
{
    _progressSpawnZ = player.GetPosition().z;
    _levelProgressTarget = 0;
}

Slider* HudScreen::LevelProgressBar() const
{
    return _levelProgressBar.Get();
}

void HudScreen::SetLevelProgressBar(Slider* slider)
{
    _levelProgressBar = slider;
}

GameObject* HudScreen::LevelProgressSection() const
{
    return _levelProgressSectionUi.Get();
}

GameObject* HudScreen::CollectibleSection() const
{
    return _collectibleUi.Get();
}

Label* HudScreen::CollectibleLabel() const
{
    return LabelIn(_collectibleUiText.Get());
}

// The active check lets one showing run this once, so a second call neither restarts the fades nor
// reports the screen again. Each known layout reports through the same callback, at the end of a
// label fade or at once when there is no label to fade.
void HudScreen::InitLevelProgressSection()
{
    GameObject* section = _levelProgressSectionUi.Get();
    if (!section || section->ActiveSelf())
        return;
    section->SetActive(true);
    // The fade outlasts this call, so the callback keeps a Ref to the manager and finds null if
    // the manager has gone by then.
    Ref<GUIManager> self = &owner;
    auto shown = [self]
    {
        if (GUIManager* ui = self.Get())
        {
            ui->ScreenShown(UIState::InGame);
        }
    };
    switch (GameType)
    {
    case swirl::GameType::None:
        shown();
        break;
    case swirl::GameType::Race:
    {
        Transform* race = section->GetTransform().Find("RaceTypeLevelText");
        Label* label = race ? race->GetGameObject().GetComponentInChildren<Label>(true) : nullptr;
        if (label)
            UiTweens::Fade(*label, 1, 0.55f).OnComplete(shown);
        else
            shown();
        break;
    }
    case swirl::GameType::Normal:
    {
        std::vector<UiImage*> images;
        section->GetComponentsInChildren<UiImage>(images, true);
        Transform* box = section->GetTransform().Find("CurrentLevelBox");
        Label* label = box ? box->GetGameObject().GetComponentInChildren<Label>(true) : nullptr;
        // The slider and both progress values go back together. With only the slider reset, the
        // next update would set it from the progress of the previous run.
        if (Slider* slider = _levelProgressBar.Get())
            slider->SetValue(slider->GetMinValue());
        _levelProgress = 0;
        _levelProgressTarget = 0;
        if (label)
            label->SetText(std::to_string(owner.CurrentLevel()));
        // The transition opens before the fades start, and the report that the screen is shown
        // comes from the label. Its fade takes 0.55 s against 0.5 s for the images, so they are
        // finished when the report goes out.
        owner.BeginTransition();
        if (label)
            UiTweens::Fade(*label, 1, 0.55f).OnComplete(shown);
        else
            shown();
        for (UiImage* image : images)
            UiTweens::Fade(*image, 1, 0.5f);
        break;
    }
    default:
        throw std::out_of_range("GameType: not a level progress layout");
    }
}

GameObject* HudScreen::FinishLine()
{
    // Searching by tag looks at every object of the scene, and a broken wall adds hundreds: the line
    // found is asked for again only once it is gone, put away or no longer the finish.
    static const std::string FINISH_LINE = "FinishLine";
    if (GameObject* kept = _finishLine.Get();
        kept && kept->ActiveInHierarchy() && kept->CompareTag(FINISH_LINE))
        return kept;
    GameObject* found = owner.GetScene().FindWithTag(FINISH_LINE);
    // A failed search stores null, so the next call searches again until a tagged object turns up.
    _finishLine = found;
    return found;
}

// Runs in two stages: the game state decides the target, then the shown value closes on it. In
// states other than InGame and WinStage the target stays as it was and the bar just finishes
// easing. A missing player or finish line returns before anything is stored, so the bar holds its
// place.
void HudScreen::UpdateLevelProgress(float deltaTime)
{
    GameObject* section = _levelProgressSectionUi.Get();
    Slider* slider = _levelProgressBar.Get();
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!section || !section->ActiveSelf() || !slider || !session)
        return;
    float target = _levelProgressTarget;
    if (session->CurrentGameState() == GameState::WinStage)
        target = 1; // the finish line was crossed, wherever the runner's centre is
    else if (session->CurrentGameState() == GameState::InGame)
    {
        Transform* player = owner.PlayerTransform();
        GameObject* finish = FinishLine();
        if (!player || !finish)
            return;
        // With the spawn at z 10 and the finish at z 110, the length is 100 and a player at z 60
        // gets 0.5. A length of zero or less is refused, as the division would fail or turn the
        // progress around.
        float length = finish->GetTransform().GetPosition().z - _progressSpawnZ;
        if (length <= 0)
            return;
        // The furthest point reached: a step back off a wall doesn't take progress away.
        target = std::max(_levelProgressTarget,
                          Mathf::Clamp01((player->GetPosition().z - _progressSpawnZ) / length));
    }
    // Kept for the next frame, where it is the lower limit of the new target while in game. The
    // share of the gap closed below is clamped to 1, so a long frame lands on the target instead
    // of passing it.
    _levelProgressTarget = target;
    // Eased so a bump or a jump doesn't jitter the bar; snapped at the end so the finish reads full.
    _levelProgress += (target - _levelProgress) * Mathf::Clamp01(deltaTime * GUIManager::LevelProgressEasing);
    // Closing a fraction of the gap each frame would only creep toward the target, so the last bit
    // is jumped: at target 1, a shown 0.9985 leaves a gap of 0.0015 and becomes 1.
    if (std::abs(target - _levelProgress) < 0.002f)
        _levelProgress = target;
    // Progress is spread over the slider's own range: from 0 to 100, a progress of 0.25 shows as
    // 25. The slider is written only when that value differs from what it holds.
    float shown = slider->GetMinValue() + (slider->GetMaxValue() - slider->GetMinValue()) * _levelProgress;
    if (shown != slider->GetValue())
        slider->SetValue(shown);
}

void HudScreen::KillLevelProgressSection()
{
    GameObject* section = _levelProgressSectionUi.Get();
    if (!section || !section->ActiveSelf())
        return;
    std::vector<Label*> labels;
    section->GetComponentsInChildren<Label>(labels, true);
    std::vector<UiImage*> images;
    section->GetComponentsInChildren<UiImage>(images, true);
    // Every label's fade hides the section when it ends.
    SectionFader::FadeOut(*section, {images.begin(), images.end()}, {labels.begin(), labels.end()}, 0.5f);
}

std::string HudScreen::RacePositionText(int playerPos)
{
    const char* suffix = playerPos == 1 ? "st" : playerPos == 2 ? "nd" : playerPos == 3 ? "rd" : "th";
    return Str("<size=55>", playerPos, "</size><size=9> </size>", suffix);
}

void HudScreen::UpdateRacingPos(int playerPos)
{
    GameObject* section = _levelProgressSectionUi.Get();
    if (!section || !section->ActiveSelf() || GameType != swirl::GameType::Race)
        return;
    Transform* race = section->GetTransform().Find("RaceTypeLevelText");
    Label* label = race ? race->GetGameObject().GetComponentInChildren<Label>(true) : nullptr;
    if (!label)
        return;
    std::string text = RacePositionText(playerPos);
    // Comparing with the text on the label makes the animation play only when the place changes,
    // however often this is called.
    if (label->GetText() == text)
        return;
    Transform& t = label->GetTransform();
    // Completing the earlier animation puts the label at its resting scale before that scale is
    // read as the new end value. Read in the middle of an animation, it would be too large and the
    // label would stay enlarged.
    owner.GetScene().Tweens().CompleteByTarget(&t);
    TransformTweens::Scale(t, t.GetLocalScale(), 0.35f).From(Vector3::One() * 1.5f);
    label->SetText(std::move(text));
}

// Higher energy gives a lower step: 0.7 gives 1, 0.1 gives 4, and anything above 0.8 gives 0. NaN
// fails each comparison and gets no step.
std::optional<int> HudScreen::EnergyStepFor(float val)
{
    // Single-precision comparisons: a value of exactly 0.8, 0.6, 0.4 or 0.2 picks no step.
    if (val > 0.8f)
        return 0;
    if (val > 0.6f && val < 0.8f)
        return 1;
    if (val > 0.4f && val < 0.6f)
        return 2;
    if (val > 0.2f && val < 0.4f)
        return 3;
    if (val > 0.0f && val < 0.2f)
        return 4;
    if (val <= 0.0f)
        return 5;
    return std::nullopt;
}

void HudScreen::SetEnergyBar(float val)
{
    if (GameObject* bar = barObject.Get())
        bar->SetActive(true);
    // NaN and negative values become 0 before use, so the bar runs empty and the emoji lands on
    // step 5 instead of getting no step.
    if (std::isnan(val) || val < 0)
        val = 0;
    if (UiImage* fill = energyProgressBar.Get())
    {
        // A fill animation still running is dropped first, otherwise two of them would write the
        // same fill amount.
        owner.GetScene().Tweens().KillByTarget(fill);
        UiTweens::FillAmount(*fill, val, 0.25f).SetEase(Ease::Linear);
    }
    if (Label* caption = energyText.Get())
        LocalizedText::Show(*caption, TextKeys::ENERGY);
    // A value that picks no step leaves the current emoji in place.
    if (std::optional<int> step = EnergyStepFor(val))
        EnergyEmoji(*step);
}

// The step is the index of a child of the carrier, so the order of the children matters. A step
// outside their range is ignored.
void HudScreen::EnergyEmoji(int step)
{
    Transform* carrier = emojisCarrier.Get();
    if (!carrier || step < 0 || step >= carrier->ChildCount())
        return;
    // An emoji already showing is left alone, which spares it from being switched off and on at
    // each energy change.
    if (carrier->GetChild(step)->GetGameObject().ActiveSelf())
        return;
    // Hiding all of them first leaves exactly one active, whichever was showing before.
    for (int i = 0; i < carrier->ChildCount(); ++i)
        carrier->GetChild(i)->GetGameObject().SetActive(false);
    carrier->GetChild(step)->GetGameObject().SetActive(true);
}

void HudScreen::InitCollectibleSection()
{
    GameObject* section = _collectibleUi.Get();
    if (!section || section->ActiveSelf())
        return;
    section->SetActive(true);
    for (GameObject* part : {_collectibleUiBg.Get(), _collectibleUiIcon.Get()})
        if (UiImage* image = part ? part->GetComponent<UiImage>() : nullptr)
            UiTweens::Fade(*image, 1, 0.5f);
    if (Label* label = CollectibleLabel())
        UiTweens::Fade(*label, 1, 0.5f);
}

void HudScreen::KillCollectibleSection()
{
    GameObject* section = _collectibleUi.Get();
    if (!section || !section->ActiveSelf())
        return;
    // A part that is missing or has no image goes into the fade list as null.
    auto image = [](GameObject* part) -> Graphic* { return part ? part->GetComponent<UiImage>() : nullptr; };
    SectionFader::FadeOut(*section, {image(_collectibleUiBg.Get()), image(_collectibleUiIcon.Get())},
                          {CollectibleLabel()}, 0.5f);
}

// An amount that arrives while the section is hidden is dropped, so the section has to be shown
// before its text is set.
void HudScreen::UpdateCoinText(int amount)
{
    GameObject* section = _collectibleUi.Get();
    Label* label = CollectibleLabel();
    if (!section || !section->ActiveSelf() || !label)
        return;
    // A running count-up lands on its end value first, so it can't overwrite the new amount later.
    owner.GetScene().Tweens().CompleteByTarget(label);
    label->SetText(GameTexts::For(owner.GetScene()).Number(amount));
}

void HudScreen::AddCollectibleToUI(int amountToAdd, float, float animSpeedMultiplier, bool, bool,
                                   std::optional<Vector3>, int, bool)
{
    Label* label = CollectibleLabel();
    if (!label)
        return;
    if (label->GetText().empty())
        label->SetText("0");
    // The count-up in progress jumps to its end before the text is read. Otherwise a second pickup
    // would start from a number in the middle of the count and the rest of the first would be
    // lost.
    owner.GetScene().Tweens().CompleteByTarget(label);
    // The counter groups its digits ("4,685"), as the shop does: only the digits count.
    std::string digits = label->GetText();
    // "4,685" becomes "4685", so adding 15 counts from 4685 to 4700. A text without digits reads
    // as 0.
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    long long n = std::strtoll(digits.c_str(), nullptr, 10);
    int from = static_cast<int>(n);
    // A speed of zero or less falls back to 1, which keeps the division below valid. Speed 2 gives
    // 0.3125 s, used both as the delay and as the length of the count.
    float speed = animSpeedMultiplier > 0 ? animSpeedMultiplier : 1;
    float step = 0.625f / speed;
    Ref<Label> target = label;
    // The label is set as the tween's target because that is how this method and UpdateCoinText
    // find a running count and complete it.
    Tween::Counter(owner.GetScene().Tweens(), from, from + amountToAdd, step,
                   [target](int value)
                   {
                       if (Label* l = target.Get())
                           l->SetText(GameTexts::For(l->GetScene()).Number(value));
                   })
        .SetDelay(step)
        .SetTarget(label);
}

// The first amount places the label at the world point and plays the entrance. While the flag
// stays set, later amounts are added to the number on the label, the timer starts over and the
// position is left alone.
void HudScreen::AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos)
{
    GameObject* section = _collectibleUi.Get();
    Transform* t = section ? section->GetTransform().Find("CollectedAmountText") : nullptr;
    Label* label = t ? t->GetGameObject().GetComponent<Label>() : nullptr;
    if (!label)
        return;
    std::string digits;
    for (char c : label->GetText())
        if (c != '-')
            digits += c;
    float parsed = std::strtof(digits.c_str(), nullptr);
    float value = 0;
    Ref<GUIManager> self = &owner;
    auto schedule = [this, self]
    {
        // Killing the old timer first means the 1.75 s run from the latest amount, not from the
        // first.
        floatingTextTimer.Kill();
        floatingTextTimer = Sequence::Create(owner.GetScene().Tweens())
                                .AppendInterval(1.75f)
                                .AppendCallback(
                                    [self]
                                    {
                                        if (GUIManager* ui = self.Get())
                                            ui->Hud().FloatingTextComplete();
                                    })
                                .SetTarget(&owner);
    };
    // Finishes a scale animation in progress, so the scale read below as the end value is the
    // resting one.
    owner.GetScene().Tweens().CompleteByTarget(t);
    if (_floatingTextOnGoing)
    {
        schedule();
        TransformTweens::Scale(*t, t->GetLocalScale(), 0.25f).From(Vector3::One() * 1.35f);
        // The running total lives in the label's text: with "+5" showing, strtof accepts the plus
        // sign and reads 5, and adding 3 shows "+8".
        value = parsed + amountToAdd;
    }
    else
    {
        Vector2 screen =
            WorldToScreen(owner.GetScene().Engine().GetScreen(), owner.MainCamera(), textStartPos);
        schedule();
        TransformTweens::Scale(*t, t->GetLocalScale(), 0.25f).From(Vector3::One() * 1.35f);
        // The label keeps its own z and takes screen pixels for x and y. A point seen at (400,
        // 600) starts the text at (450, 600), from where it rises to y 650 while fading in.
        Vector3 start{screen.x + 50, screen.y, t->GetPosition().z};
        t->SetPosition(start);
        Sequence::Create(owner.GetScene().Tweens())
            .Append(TransformTweens::MoveY(*t, start.y + 50, textAnimDuration))
            .Join(UiTweens::Fade(*label, 1, textAnimDuration))
            .SetId("FloatIntro");
        _floatingTextOnGoing = true;
        value = amountToAdd;
    }
    std::string number = Tween::FormatCounter(static_cast<long long>(std::lround(value)), false);
    // A value more than 0.0001 away from a whole number keeps its fraction, so 2.5 is not rounded,
    // while 7.00001 shows as 7.
    if (std::fabs(value - std::round(value)) > 1e-4f)
        number = Str(value);
    // A negative number already carries its sign; zero and above get a plus.
    label->SetText(value < 0 ? number : "+" + number);
}

void HudScreen::FloatingTextComplete()
{
    GameObject* section = _collectibleUi.Get();
    Transform* t = section ? section->GetTransform().Find("CollectedAmountText") : nullptr;
    Label* label = t ? t->GetGameObject().GetComponent<Label>() : nullptr;
    Ref<GUIManager> self = &owner;
    if (!label)
    {
        // With no label there is no closing animation to clear the flag. Left set, it would make
        // the next amount count as a continuation and skip the entrance.
        _floatingTextOnGoing = false;
        return;
    }
    Sequence::Create(owner.GetScene().Tweens())
        .Append(UiTweens::Fade(*label, 0, 0.35f))
        .Join(TransformTweens::MoveY(*t, t->GetPosition().y + 50, 0.35f))
        .SetId("FloatOutro")
        .OnComplete(
            [self]
            {
                if (GUIManager* ui = self.Get())
                    ui->Hud()._floatingTextOnGoing = false;
            });
}

// Works in two ways. With repeatAnim, each call restarts one whole sequence found by its id.
// Without it, the first call plays the entrance, and calls made while the text is up only change
// the words and colour and push the end back.
void HudScreen::PopText(std::optional<std::string> popText, bool repeatAnim, const std::string& textColor)
{
    Label* label = popupText.Get();
    if (!label)
        return;
    std::string text;
    // With no text given, one of the manager's success texts is picked at random; an empty list
    // leaves the label blank.
    if (popText)
        text = *popText;
    else if (!owner.SuccessTexts.empty())
        text = owner.SuccessTexts[static_cast<std::size_t>(
            owner.GetScene().Engine().GetRandom().Range(0, static_cast<int>(owner.SuccessTexts.size())))];
    // An unreadable colour shows as transparent black.
    Color color{0, 0, 0, 0};
    if (!Color::FromHex(textColor.data(), textColor.size(), color))
        color = Color{0, 0, 0, 0};
    label->SetColor(color);
    label->SetText(text);
    label->GetTransform().SetSiblingIndex(999);
    Transform& t = label->GetTransform();
    Ref<Label> target = label;
    if (repeatAnim)
    {
        owner.GetScene().Tweens().KillById("popTextSeq");
        // The second fade goes from 1 to 1 and serves as a pause of _popTextDuration. With a
        // duration of 1, the text appears over 0.4 s, holds until 1.4 s and then fades and
        // shrinks.
        Sequence::Create(owner.GetScene().Tweens())
            .Append(TransformTweens::Scale(t, 1, 0.4f).From(Vector3::One() * 1.2f).SetEase(Ease::InOutCubic))
            .Join(UiTweens::Fade(*label, 1, 0.4f).From(0.0f).SetEase(Ease::InOutCubic))
            .Append(UiTweens::Fade(*label, 1, _popTextDuration))
            .SetId("popTextSeq")
            .SetTarget(label)
            .OnComplete(
                [target]
                {
                    if (Label* l = target.Get())
                    {
                        UiTweens::Fade(*l, 0, 0.2f);
                        TransformTweens::Scale(l->GetTransform(), 0.5f, 0.5f);
                    }
                });
        return;
    }
    if (!_popTextOnGoing)
    {
        TransformTweens::Scale(t, 1, 0.4f).From(Vector3::One() * 1.2f).SetEase(Ease::InOutCubic);
        // The fade ends at the alpha of the given colour, so a half transparent colour stays half
        // transparent.
        UiTweens::Fade(*label, color.a, 0.4f).From(0.0f).SetEase(Ease::InOutCubic);
        _popTextOnGoing = true;
    }
    Ref<GUIManager> self = &owner;
    // The time counts from the latest call: with a duration of 1, calls at 0 s and 0.6 s take the
    // text away at 1.6 s.
    popTextTimer.Kill();
    popTextTimer = Sequence::Create(owner.GetScene().Tweens())
                       .AppendInterval(_popTextDuration)
                       .AppendCallback(
                           [self]
                           {
                               if (GUIManager* ui = self.Get())
                                   ui->Hud().KillPopText();
                           })
                       .SetTarget(&owner);
}

void HudScreen::KillPopText()
{
    if (Label* label = popupText.Get())
    {
        UiTweens::Fade(*label, 0, 0.5f);
        TransformTweens::Scale(label->GetTransform(), 0, 0.5f);
    }
    // Cleared as the fade starts, not when it ends, so the next ordinary PopText plays its
    // entrance and brings the scale back from 0.
    _popTextOnGoing = false;
}

void HudScreen::Pulse(Color color, bool camShake, float intensity, float duration)
{
    UiImage* flash = pulseFx.Get();
    if (!flash)
        return;
    if (camShake)
        if (CameraManager* camera = RootManager::cameraManager.Get())
            camera->CameraShake(1, 0.8f, 3);
    // The sequence below has the image as its target, so this stops an earlier pulse that would
    // otherwise go on writing the same alpha.
    owner.GetScene().Tweens().KillByTarget(flash);
    // The order matters: the colour brings its own alpha, so the alpha is set to 0 afterwards for
    // the flash to start unseen. It then rises to the intensity and falls back, each taking half
    // the duration: 0.6 s gives 0.3 s up and 0.3 s down.
    flash->SetColor(color);
    flash->SetAlpha(0);
    // Real time, so a pulse plays out while the game is slowed or paused.
    Sequence::Create(owner.GetScene().Tweens())
        .Append(UiTweens::Fade(*flash, intensity, duration * 0.5f))
        .Append(UiTweens::Fade(*flash, 0, duration * 0.5f))
        .SetTarget(flash)
        .SetUpdate(true);
}

} // namespace swirl
