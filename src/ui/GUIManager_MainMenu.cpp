// The main menu's sections: the levels path (five boxes with keys, the boss skull, the chest and the
// progress bar) and the controls tutorial (the animated finger).
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "economy/UpgradesController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/GUIManager.h"

#include <cmath>
#include <stdexcept>

namespace swirl
{

namespace
{
// Every section part is looked up by name through here. A null parent gives null instead of a
// crash, so callers can pass a section reference that may be empty.
Transform* Child(GameObject* parent, const std::string& name)
{
    return parent ? parent->GetTransform().Find(name) : nullptr;
}
// Gives null when the parent, the child or the component is absent. The result can go straight
// into FadeIf, so a scene may leave out a decoration without the callers testing for it.
template <class T> T* PartOf(GameObject* parent, const std::string& name)
{
    Transform* t = Child(parent, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
// Starts the fade and returns at once; the alpha changes over the following frames. A null graphic
// is skipped.
void FadeIf(Graphic* graphic, float alpha, float duration)
{
    if (graphic)
        UiTweens::Fade(*graphic, alpha, duration);
}
// Puts every animation of a target back to its start values and stops it.
void ResetAnimations(const Object* target)
{
    // Rewinding has to come first: once the tweens are killed there is nothing left to rewind, and
    // the target would stay frozen in mid-animation.
    TweenManager::Shared().RewindByTarget(target, true);
    TweenManager::Shared().KillByTarget(target);
}
} // namespace

// Returns null both when the levels section itself is gone and when it has no child of that name.
GameObject* GUIManager::LevelsChild(const std::string& name) const
{
    Transform* t = Child(_levelsSectionUi.Get(), name);
    return t ? &t->GetGameObject() : nullptr;
}

GameObject* GUIManager::ControllerChild(const std::string& name) const
{
    Transform* t = Child(_controllerUi.Get(), name);
    return t ? &t->GetGameObject() : nullptr;
}

// Maps a positive level to its box in the row of five. Level 7 gives 7 % 5 = 2; level 10 gives
// remainder 0, which becomes box 5 rather than box 0.
int GUIManager::LevelSlot(int level)
{
    int p = level % 5;
    return p == 0 ? 5 : p;
}

// For a positive level, LevelBase plus LevelSlot gives the level back. Level 7 has floor(7 / 5) =
// 1, so (1 + 1) * 5 - 5 = 5, and 5 + 2 = 7. A multiple of five is first lowered by one to stay in
// its own block: level 10 uses floor(9 / 5) = 1 and also gives 5, where floor(10 / 5) would give
// 10 and show boxes 11 to 15.
int GUIManager::LevelBase(int level)
{
    int p = level % 5;
    double block = std::floor(static_cast<double>(level - (p == 0 ? 1 : 0)) / 5.0);
    return static_cast<int>(std::nearbyint((block + 1) * 5 - 5));
}

// Fills and fades in the levels path, then marks the main menu as the active state once the fade
// has ended. The settings button is shown before the guard, so it appears even when the section is
// already up. The guard keeps a second call from stacking another set of endless loops on the same
// objects.
void GUIManager::InitLevelsSection()
{
    if (GameObject* button = settingsButton.Get())
        button->SetActive(true);
    GameObject* section = _levelsSectionUi.Get();
    if (!section || section->ActiveSelf())
        return;

    int level = _currentLevel;
    int slot = LevelSlot(level);
    int base = LevelBase(level);
    int completed = 0;
    for (int i = 1; i <= LevelCount; ++i)
    {
        // Box i carries the i-th level of the block: with level 8 the base is 5, so the boxes read
        // 6 to 10 and box 3 is the current one.
        int n = base + i;
        GameObject* box = LevelsChild(Str("LevelBox", i));
        if (!box)
            continue;
        UiImage* image = box->GetComponent<UiImage>();
        Label* label = box->GetComponentInChildren<Label>(true);
        if (label)
            label->SetText(std::to_string(n));
        FadeIf(image, 1, LevelsAnimDuration);
        FadeIf(label, 1, LevelsAnimDuration);
        Transform& t = box->GetTransform();
        // KillLevelsSection only fades the boxes, so the breathing loop of an earlier showing can
        // still be running on this transform. It is stopped here, and the scale then goes to 1 so
        // that each of the three cases below starts from the same size.
        ResetAnimations(&t);
        t.SetLocalScale(Vector3::One());
        if (n < level)
        {
            if (image)
                image->SetSprite(_levelCompletedSprite);
            t.SetLocalScale(Vector3::One() * 0.85f);
            // Feeds the progress bar after the loop, at 20 per passed box.
            ++completed;
        }
        else if (n > level)
        {
            if (image)
                image->SetSprite(_levelNextSprite);
        }
        else
        {
            if (image)
                image->SetSprite(_levelCurrentSprite);
            // The current level breathes gently.
            TransformTweens::Scale(t, 1.15f, 1).SetLoops(-1, LoopType::Yoyo);
        }
        // Levels 2 and 4 of each block hold a key until they are passed.
        if (KeysLevelsActive && i % KeyLevelsDivider == 0 && i >= slot && i != 5)
            FadeIf(PartOf<UiImage>(section, Str("Level", i, "KeyIcon")), 1, LevelsAnimDuration);
    }

    GameObject* skull = LevelsChild("Level5SkullIcon");
    // The skull pulses only when the current level is the last of its block (5, 10, 15), though it
    // fades in for the others too. Its loop is reset by KillLevelsSection rather than here.
    if (BossLevelActive && level % 5 == 0 && skull)
        TransformTweens::Scale(skull->GetTransform(), 0.85f, 1).SetLoops(-1, LoopType::Yoyo);

    section->SetActive(true);
    FadeIf(skull ? skull->GetComponent<UiImage>() : nullptr, 1, LevelsAnimDuration);

    GameObject* progress = LevelsChild("LevelProgress");
    Slider* slider = progress ? progress->GetComponent<Slider>() : nullptr;
    // With level 8, boxes 6 and 7 are passed, so the bar shows 40. The current level is not
    // counted, so the fifth level of a block shows 80 at most.
    if (slider)
        slider->SetValue(static_cast<float>(completed * 20));

    // The callbacks below run in later frames, so they hold references and check them before use
    // instead of keeping bare pointers.
    Ref<GUIManager> self = this;
    GameObject* shine = LevelsChild("ShineEffect");
    // Whichever branch follows must end by running the shown callback, because that is what clears
    // this flag. If it were left set, the interface would go on refusing state changes.
    _isTransition = true;
    UiImage* shineImage = shine ? shine->GetComponent<UiImage>() : nullptr;
    // One full turn every five seconds. Linear easing with a restart makes the end of one turn run
    // into the start of the next without a visible pause.
    if (shine)
        TransformTweens::Rotate(shine->GetTransform(), {0, 0, -360}, 5, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    auto shown = [self]
    {
        if (GUIManager* ui = self.Get())
        {
            ui->_isTransition = false;
            ui->guiActiveState = UIState::MainMenu;
        }
    };
    // The shine's fade doubles as the timer for the whole section. Without a shine image the same
    // callback is deferred for the same 0.25 seconds, so the transition still ends.
    if (shineImage)
        UiTweens::Fade(*shineImage, 1, LevelsAnimDuration).OnComplete(shown);
    else
        Defer(shown, LevelsAnimDuration);

    // The bar grows back only after the chest has appeared, undoing the shrink to zero from
    // KillLevelsSection. The two steps of 0.125 seconds together match LevelsAnimDuration.
    Ref<GameObject> progressRef = progress;
    if (UiImage* chest = PartOf<UiImage>(section, "ChestIcon"))
        UiTweens::Fade(*chest, 1, 0.125f)
            .OnComplete(
                [progressRef]
                {
                    if (GameObject* bar = progressRef.Get())
                        TransformTweens::Scale(bar->GetTransform(), 1, 0.125f);
                });
}

// Fades the parts out together and switches the section off at the end. The settings button is
// hidden before the guard, so that happens even when the section is already closed.
void GUIManager::KillLevelsSection()
{
    if (GameObject* button = settingsButton.Get())
        button->SetActive(false);
    GameObject* section = _levelsSectionUi.Get();
    if (!section || !section->ActiveSelf())
        return;

    Ref<GUIManager> self = this;
    if (GameObject* skull = LevelsChild("Level5SkullIcon"))
    {
        // The pulse is reset only after the skull has faded out, since putting its scale back
        // earlier would show as a jump. The same callback also switches off the controls section,
        // so the tutorial leaves along with the levels path.
        Ref<GameObject> skullRef = skull;
        if (UiImage* image = skull->GetComponent<UiImage>())
            UiTweens::Fade(*image, 0, 0.125f)
                .OnComplete(
                    [self, skullRef]
                    {
                        if (GameObject* s = skullRef.Get())
                            ResetAnimations(&s->GetTransform());
                        if (GUIManager* ui = self.Get())
                            if (GameObject* tutorial = ui->_controllerUi.Get())
                                tutorial->SetActive(false);
                    });
    }
    if (GameObject* shine = LevelsChild("ShineEffect"))
    {
        // The rotation loops forever and would not end by itself, so it is killed here once the
        // shine can no longer be seen.
        Ref<Transform> shineRef = &shine->GetTransform();
        if (UiImage* image = shine->GetComponent<UiImage>())
            UiTweens::Fade(*image, 0, 0.125f)
                .OnComplete(
                    [shineRef]
                    {
                        if (Transform* t = shineRef.Get())
                            TweenManager::Shared().KillByTarget(t);
                    });
    }
    for (int i = 1; i <= LevelCount; ++i)
    {
        // InitLevelsSection never shows a key on the fifth box, so there is none to fade. Keys
        // that are absent are skipped by FadeIf.
        if (i != 5)
            FadeIf(PartOf<UiImage>(section, Str("Level", i, "KeyIcon")), 0, 0.125f);
        if (GameObject* box = LevelsChild(Str("LevelBox", i)))
        {
            FadeIf(box->GetComponent<UiImage>(), 0, 0.125f);
            FadeIf(box->GetComponentInChildren<Label>(true), 0, 0.125f);
        }
    }
    if (GameObject* progress = LevelsChild("LevelProgress"))
        TransformTweens::Scale(progress->GetTransform(), 0, 0.0625f);
    // The chest's fade takes as long as the others, so its end is the moment to switch the section
    // off. Without a chest nothing would signal that end, and the section goes off at once.
    Ref<GameObject> sectionRef = section;
    if (UiImage* chest = PartOf<UiImage>(section, "ChestIcon"))
        UiTweens::Fade(*chest, 0, 0.125f)
            .OnComplete(
                [sectionRef]
                {
                    if (GameObject* s = sectionRef.Get())
                        s->SetActive(false);
                });
    else
        section->SetActive(false);
}

// Shows the tutorial that fits ControllerType. The ids given to the loops here are the ones
// KillControlsSection uses to stop them, so an id changed in one method must be changed in the
// other. An already active section is left alone, which keeps loops from doubling.
void GUIManager::InitControlsSection()
{
    GameObject* section = _controllerUi.Get();
    if (!section || section->ActiveSelf())
        return;
    section->SetActive(true);
    GameObject* finger = ControllerChild("Finger");
    UiImage* fingerImage = finger ? finger->GetComponent<UiImage>() : nullptr;
    switch (ControllerType)
    {
    case swirl::ControllerType::DragSideWays:
    {
        if (finger)
            TransformTweens::LocalMoveX(finger->GetTransform(), -85, 1)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId("fingerObjMove");
        // The arrow fades in first and the finger after it, half a second each. The sideways
        // movement is a separate tween and does not wait for them.
        Sequence sequence = Sequence::Create();
        if (UiImage* arrow = PartOf<UiImage>(section, "Arrow"))
            sequence.Append(UiTweens::Fade(*arrow, 1, 0.5f));
        if (fingerImage)
            sequence.Append(UiTweens::Fade(*fingerImage, 1, 0.5f));
        break;
    }
    case swirl::ControllerType::DragFourWays:
    {
        if (finger)
        {
            // A figure of eight over the infinity picture, looping for as long as the menu shows.
            Transform& t = finger->GetTransform();
            // The depth is read once and reused in every path point, so the finger moves only
            // within the plane of the picture. The starting position is also the last path point,
            // which lets the loop restart without a jump.
            float z = t.GetLocalPosition().z;
            t.SetLocalPosition({140, -90, z});
            t.SetLocalScale(Vector3::One() * 1.25f);
            const Vector3 path[] = {{-10, 5, z}, {-50, -40, z}, {-10, -90, z},
                                    {140, 5, z}, {185, -40, z}, {140, -90, z}};
            PathOptions options;
            options.closed = true;
            options.resolution = 10;
            TransformTweens::LocalPath(t, path, 2.0f / ControllerUiFingerSpeed, options)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetId("DragFourWaysAnimSeq");
        }
        FadeIf(fingerImage, 1, ControlSectionFadeInDuration);
        FadeIf(PartOf<UiImage>(section, "Infinity"), 1, ControlSectionFadeInDuration);
        break;
    }
    // This type has no animated parts: the section is merely active.
    case swirl::ControllerType::TapToStart:
        break;
    case swirl::ControllerType::HoldToPlay:
    {
        Label* text = PartOf<Label>(section, "Text");
        Transform* area = Child(section, "Area");
        UiImage* areaImage = area ? area->GetGameObject().GetComponent<UiImage>() : nullptr;
        if (text)
            text->SetText(ControllerUiTitle);
        if (finger)
        {
            Transform& t = finger->GetTransform();
            Vector3 p = t.GetLocalPosition();
            t.SetLocalPosition({35, p.y, p.z});
            t.SetLocalScale(Vector3::One() * 1.25f);
            // One round is a press and a release. Joined tweens run alongside the appended one,
            // and the second Append waits until the whole press is over, including the area's 1.5
            // seconds. The release brings the finger's scale back to the 1.25 it started with, so
            // that scale does not jump between rounds.
            Sequence seq = Sequence::Create();
            seq.Append(TransformTweens::LocalMoveY(t, -60, 0.5f).SetEase(Ease::InOutSine));
            seq.Join(
                TransformTweens::LocalRotate(t, {-30, 0, 10}, 0.5f).SetDelay(0.5f).SetEase(Ease::InOutSine));
            seq.Join(TransformTweens::Scale(t, 1.15f, 0.5f).SetEase(Ease::InOutSine));
            if (area)
                seq.Join(TransformTweens::Scale(*area, 1, 1.5f).SetEase(Ease::InOutSine));
            if (areaImage)
                seq.Join(UiTweens::Fade(*areaImage, 0.75f, 1.5f).SetEase(Ease::InOutSine));
            seq.Append(
                TransformTweens::LocalRotate(t, {0, 0, 0}, 0.5f).SetDelay(0.375f).SetEase(Ease::InOutSine));
            if (areaImage)
                seq.Join(UiTweens::Fade(*areaImage, 0, 0.75f).SetEase(Ease::InOutSine));
            if (area)
                seq.Join(TransformTweens::Scale(*area, 1.25f, 0.75f).SetEase(Ease::InOutSine));
            seq.Join(TransformTweens::LocalMoveY(t, -40, 0.5f).SetEase(Ease::InOutSine));
            seq.Join(TransformTweens::Scale(t, 1.25f, 0.5f).SetEase(Ease::InOutSine));
            // The id belongs to the whole sequence, so a single KillObjAnimLoop call stops all of
            // its steps.
            seq.SetDelay(0.5f).SetLoops(-1, LoopType::Restart).SetId("HoldToPlayAnimSeq");
            _fingerSeq = seq;
        }
        if (text)
        {
            // The pulsing starts only after the text has faded in, because both tweens drive the
            // label's alpha and would otherwise work against each other. The label may be gone by
            // then, hence the check.
            Ref<Label> textRef = text;
            UiTweens::Fade(*text, 1, 0.5f)
                .OnComplete(
                    [textRef]
                    {
                        Label* label = textRef.Get();
                        if (!label)
                            return;
                        UiTweens::Fade(*label, 0.5f, 0.5f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo)
                            .SetId("TextAnimFade");
                        TransformTweens::Scale(label->GetTransform(), 0.9f, 0.5f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo)
                            .SetId("TextAnimScale");
                    });
        }
        FadeIf(fingerImage, 1, 0.5f);
        break;
    }
    default:
        throw std::out_of_range("ControllerType: not a controls tutorial");
    }
}

// Fades the tutorial out, then stops its loops and switches the section off. An unsupported type
// throws before any fade has begun.
void GUIManager::KillControlsSection()
{
    GameObject* section = _controllerUi.Get();
    if (!section || !section->ActiveSelf())
        return;
    // Copied because the finish callback runs later and has to stop the loops of the type that was
    // showing when the fade began.
    swirl::ControllerType type = ControllerType;
    if (type != swirl::ControllerType::DragSideWays && type != swirl::ControllerType::DragFourWays &&
        type != swirl::ControllerType::TapToStart && type != swirl::ControllerType::HoldToPlay)
        throw std::out_of_range("ControllerType: not a controls tutorial");
    // The list covers the parts of all the tutorial types; those that the present section lacks
    // are skipped.
    for (const char* name : {"Infinity", "Text", "Area", "Arrow"})
        if (Transform* t = Child(section, name))
            if (Graphic* graphic = t->GetGameObject().GetComponent<Graphic>())
                UiTweens::Fade(*graphic, 0, 0.25f);
    Ref<GUIManager> self = this;
    Ref<GameObject> sectionRef = section;
    // Runs after the finger has faded, since KillObjAnimLoop puts it back at its start and that
    // jump would be visible earlier. The section is switched off even if the manager no longer
    // exists.
    auto finish = [self, sectionRef, type]
    {
        GUIManager* ui = self.Get();
        if (ui)
        {
            switch (type)
            {
            case swirl::ControllerType::DragSideWays:
                ui->KillObjAnimLoop("fingerObjMove");
                break;
            case swirl::ControllerType::DragFourWays:
                ui->KillObjAnimLoop("DragFourWaysAnimSeq");
                break;
            case swirl::ControllerType::HoldToPlay:
                ui->KillObjAnimLoop("HoldToPlayAnimSeq");
                ui->KillObjAnimLoop("TextAnimScale");
                ui->KillObjAnimLoop("TextAnimFade");
                break;
            default:
                break;
            }
        }
        if (GameObject* s = sectionRef.Get())
            s->SetActive(false);
    };
    GameObject* finger = ControllerChild("Finger");
    // With no finger image there is no fade to wait for, so the loops stop and the section closes
    // immediately.
    if (UiImage* fingerImage = finger ? finger->GetComponent<UiImage>() : nullptr)
        UiTweens::Fade(*fingerImage, 0, 0.25f).OnComplete(finish);
    else
        finish();
}

// Works by id through the shared tween manager rather than on one object, so an id reused for
// another animation would be stopped as well.
void GUIManager::KillObjAnimLoop(const std::string& animName)
{
    // Back to the start (so the finger returns where the tutorial put it), then stopped.
    TweenManager::Shared().RestartById(animName, true);
    TweenManager::Shared().KillById(animName);
}

// The upgrades panel: made once from the session's "UpgradesController" template under the canvas root;
// the main menu shows it and refreshes its cards, a level hides it. Without a panel they do nothing.
void GUIManager::InitUpgradesUI()
{
    // A live panel is kept, so repeated calls don't build a second one.
    if (upgradesController)
        return;
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session)
        return;
    auto panel = session->prefabs.find("UpgradesController");
    if (panel == session->prefabs.end() || !panel->second)
        return;
    GameObject& go = InstantiateUnderRoot(panel->second, "Upgrades");
    upgradesController = go.GetComponent<UpgradesController>();
}

// The cards are refreshed on every opening, not just when the panel is created, so they don't keep
// showing what they held while it was hidden.
void GUIManager::OpenUpgrades()
{
    if (UpgradesController* panel = upgradesController.Get())
    {
        panel->GetGameObject().SetActive(true);
        panel->UpdateUpgradeButtons();
    }
}

void GUIManager::CloseUpgrades()
{
    if (UpgradesController* panel = upgradesController.Get())
        panel->GetGameObject().SetActive(false);
}

// Builds the prompt at most once while one is live. Without a usable "TapTap" module the reference
// stays empty, and KillTapTap then has nothing to destroy.
void GUIManager::InitTapTap()
{
    if (tapTapObj)
        return;
    auto module = UIModules.find("TapTap");
    if (module != UIModules.end() && module->second)
        tapTapObj = &InstantiateUnderRoot(module->second, "TapTap");
}

void GUIManager::KillTapTap()
{
    if (GameObject* prompt = tapTapObj.Get())
        GetScene().Destroy(prompt);
    // Cleared right away so that the next InitTapTap builds a new prompt instead of taking the
    // destroyed one for a live one.
    tapTapObj = nullptr;
}

} // namespace swirl
