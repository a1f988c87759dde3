// The main menu's sections: the levels path (five boxes with keys, the boss skull, the chest and the
// progress bar) and the controls tutorial (the animated finger).
#include "ui/MainMenuScreen.h"

#include "core/GameplayManager.h"
#include "core/LocalizedText.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/UpgradesController.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/GUIManager.h"
#include "ui/SectionFader.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace swirl
{

namespace
{
// Shows and hides the main menu's levels path and controls tutorial, and creates the upgrades
// panel and the tap prompt under the canvas root. Bind has to run before the two sections can be
// used; after that, their Init methods act on an inactive section and their Kill methods on an
// active one. The path splits the level number into a block start and a slot to label and style
// its boxes. The tutorial starts endless loops under string ids, and KillControlsSection stops
// them by the same ids, so the two must be changed together.
Transform* Child(GameObject* parent, const std::string& name)
{
    return parent ? parent->GetTransform().Find(name) : nullptr;
}
template <class T> T* PartOf(GameObject* parent, const std::string& name)
{
    Transform* t = Child(parent, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
// Accepts null, so the result of a lookup can be passed straight in and a missing part is skipped.
void FadeIf(Graphic* graphic, float alpha, float duration)
{
    if (graphic)
        UiTweens::Fade(*graphic, alpha, duration);
}
// Puts every animation of a target back to its start values and stops it.
void ResetAnimations(const Component* target)
{
    TweenManager& tweens = target->GetScene().Tweens();
    // Rewinding has to come first: once killed, a tween can no longer put its target back to the
    // start values.
    tweens.RewindByTarget(target, true);
    tweens.KillByTarget(target);
}
} // namespace

GameObject* MainMenuScreen::LevelsChild(const std::string& name) const
{
    Transform* t = Child(_levelsSectionUi.Get(), name);
    return t ? &t->GetGameObject() : nullptr;
}

GameObject* MainMenuScreen::ControllerChild(const std::string& name) const
{
    Transform* t = Child(_controllerUi.Get(), name);
    return t ? &t->GetGameObject() : nullptr;
}

MainMenuScreen::MainMenuScreen(GUIManager& owner) : owner(owner) {}

void MainMenuScreen::Bind(Transform* safeArea)
{
    ResourceStore& store = owner.GetScene().Engine().GetResources();
    _levelCompletedSprite = store.GetData<Sprite>("Canvas/levelCompleted");
    _levelNextSprite = store.GetData<Sprite>("Canvas/levelNext");
    _levelCurrentSprite = store.GetData<Sprite>("Canvas/levelCurrent");
    auto child = [&](const char* name) -> GameObject*
    {
        Transform* t = safeArea ? safeArea->Find(name) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    };
    _controllerUi = child(GUIManager::ControllerUiObjName);
    _levelsSectionUi = child(GUIManager::LevelsSectionObjName);
}

void MainMenuScreen::Stop()
{
    // Reaches only the HoldToPlay sequence, which is the one kept in a field. The other loops are
    // found by id when the tutorial is hidden.
    _fingerSeq.Kill();
}

UpgradesController* MainMenuScreen::Upgrades() const
{
    return upgradesController.Get();
}

GameObject* MainMenuScreen::TapTap() const
{
    return tapTapObj.Get();
}

// Position of a level within its block of five, from 1 to 5 for positive levels: level 7 gives 2,
// and level 10 gives 5 where the plain remainder would be 0.
int MainMenuScreen::LevelSlot(int level)
{
    int p = level % 5;
    return p == 0 ? 5 : p;
}

// The number just before the first box of the level's block, so box i shows base + i. Level 7
// gives floor(7 / 5) = 1 and a base of 5, so box 1 shows 6. Level 10 is lowered by one first,
// floor(9 / 5) = 1, and also gets 5, which makes it the fifth box. Without that step its base
// would be 10 and its own box would be missing from the path.
int MainMenuScreen::LevelBase(int level)
{
    int p = level % 5;
    double block = std::floor(static_cast<double>(level - (p == 0 ? 1 : 0)) / 5.0);
    return static_cast<int>(std::nearbyint((block + 1) * 5 - 5));
}

void MainMenuScreen::InitLevelsSection()
{
    // Done before the active check, so the settings button comes back even when the path is
    // already showing.
    if (GameObject* button = owner.settingsButton.Get())
        button->SetActive(true);
    GameObject* section = _levelsSectionUi.Get();
    if (!section || section->ActiveSelf())
        return;

    int level = owner.CurrentLevel();
    int slot = LevelSlot(level);
    int base = LevelBase(level);
    int completed = 0;
    // At level 8 the base is 5 and the slot is 3: the boxes showing 6 and 7 are completed, 8 is
    // current, and 9 and 10 are still to come. Missing boxes are skipped and don't count as
    // completed.
    for (int i = 1; i <= GUIManager::LevelCount; ++i)
    {
        int n = base + i;
        GameObject* box = LevelsChild(Str("LevelBox", i));
        if (!box)
            continue;
        UiImage* image = box->GetComponent<UiImage>();
        Label* label = box->GetComponentInChildren<Label>(true);
        if (label)
            label->SetText(std::to_string(n));
        FadeIf(image, 1, GUIManager::LevelsAnimDuration);
        FadeIf(label, 1, GUIManager::LevelsAnimDuration);
        Transform& t = box->GetTransform();
        // A box that was current at the last showing may still have its endless scale loop. It has
        // to stop before the scale is set, or it would go on overwriting the value chosen below.
        ResetAnimations(&t);
        t.SetLocalScale(Vector3::One());
        if (n < level)
        {
            if (image)
                image->SetSprite(_levelCompletedSprite);
            // Passed levels are drawn smaller, and their count feeds the progress bar further
            // down.
            t.SetLocalScale(Vector3::One() * 0.85f);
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
        if (GUIManager::KeysLevelsActive && i % GUIManager::KeyLevelsDivider == 0 && i >= slot && i != 5)
            FadeIf(PartOf<UiImage>(section, Str("Level", i, "KeyIcon")), 1, GUIManager::LevelsAnimDuration);
    }

    // The skull pulses only when the current level is a multiple of 5. Its fade in, further down,
    // happens at any level.
    GameObject* skull = LevelsChild("Level5SkullIcon");
    if (GUIManager::BossLevelActive && level % 5 == 0 && skull)
        TransformTweens::Scale(skull->GetTransform(), 0.85f, 1).SetLoops(-1, LoopType::Yoyo);

    section->SetActive(true);
    FadeIf(skull ? skull->GetComponent<UiImage>() : nullptr, 1, GUIManager::LevelsAnimDuration);

    GameObject* progress = LevelsChild("LevelProgress");
    Slider* slider = progress ? progress->GetComponent<Slider>() : nullptr;
    // Each passed box is worth 20 on the slider: two passed boxes give 40, and a level in slot 5
    // gives 80, because the current level isn't counted.
    if (slider)
        slider->SetValue(static_cast<float>(completed * 20));

    Ref<GUIManager> self = &owner;
    GameObject* shine = LevelsChild("ShineEffect");
    // Opens the transition before the fades; the callback below reports the main menu as shown
    // when they are done.
    owner.BeginTransition();
    UiImage* shineImage = shine ? shine->GetComponent<UiImage>() : nullptr;
    // Turns without end on the shine's transform, so it has to be stopped separately;
    // KillLevelsSection does that once the shine has faded.
    if (shine)
        TransformTweens::Rotate(shine->GetTransform(), {0, 0, -360}, 5, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    auto shown = [self]
    {
        if (GUIManager* ui = self.Get())
        {
            ui->ScreenShown(UIState::MainMenu);
        }
    };
    // The report rides on the shine's fade. With no shine image, a deferred call of the same
    // length takes over, so the manager hears at about the same moment either way.
    if (shineImage)
        UiTweens::Fade(*shineImage, 1, GUIManager::LevelsAnimDuration).OnComplete(shown);
    else
        owner.Defer(shown, GUIManager::LevelsAnimDuration);

    // The bar grows to full size only after the chest has faded in. By then it may be gone, so the
    // callback holds a Ref and checks it.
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

void MainMenuScreen::KillLevelsSection()
{
    // Comes before the active check, so the settings button is hidden even when the path isn't
    // showing.
    if (GameObject* button = owner.settingsButton.Get())
        button->SetActive(false);
    GameObject* section = _levelsSectionUi.Get();
    if (!section || !section->ActiveSelf())
        return;

    Ref<GUIManager> self = &owner;
    if (GameObject* skull = LevelsChild("Level5SkullIcon"))
    {
        Ref<GameObject> skullRef = skull;
        if (UiImage* image = skull->GetComponent<UiImage>())
            UiTweens::Fade(*image, 0, 0.125f)
                .OnComplete(
                    [self, skullRef]
                    {
                        // Waits for the end of the fade, so the skull doesn't jump back to its
                        // starting scale while it can still be seen.
                        if (GameObject* s = skullRef.Get())
                            ResetAnimations(&s->GetTransform());
                        // The end of the skull's fade also switches the controls tutorial off, so
                        // hiding the path reaches into the other section as well.
                        if (GUIManager* ui = self.Get())
                            if (GameObject* tutorial = ui->MainMenu()._controllerUi.Get())
                                tutorial->SetActive(false);
                    });
    }
    if (GameObject* shine = LevelsChild("ShineEffect"))
    {
        Ref<Transform> shineRef = &shine->GetTransform();
        if (UiImage* image = shine->GetComponent<UiImage>())
            UiTweens::Fade(*image, 0, 0.125f)
                .OnComplete(
                    [shineRef]
                    {
                        // The rotation stops once the shine can no longer be seen. It keeps the
                        // angle it has reached, unlike the skull, which is rewound.
                        if (Transform* t = shineRef.Get())
                            t->GetScene().Tweens().KillByTarget(t);
                    });
    }
    // Shrinks in half the time the other parts take to fade. InitLevelsSection scales it back to 1
    // after the chest has appeared.
    if (GameObject* progress = LevelsChild("LevelProgress"))
        TransformTweens::Scale(progress->GetTransform(), 0, 0.0625f);
    std::vector<Graphic*> parts;
    for (int i = 1; i <= GUIManager::LevelCount; ++i)
    {
        // Box 5 has no key icon to fade. Parts that aren't found go into the list as null.
        if (i != 5)
            parts.push_back(PartOf<UiImage>(section, Str("Level", i, "KeyIcon")));
        if (GameObject* box = LevelsChild(Str("LevelBox", i)))
        {
            parts.push_back(box->GetComponent<UiImage>());
            parts.push_back(box->GetComponentInChildren<Label>(true));
        }
    }
    // The chest goes last: the path is hidden when it has faded.
    SectionFader::FadeOut(*section, parts, {PartOf<UiImage>(section, "ChestIcon")}, 0.125f);
}

// Activates the section, then starts the animation of the chosen layout. The active check keeps a
// second call from stacking another set of endless loops on the same finger.
void MainMenuScreen::InitControlsSection()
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
        // Swings between the x at which the finger stands and -85. The id is the one
        // KillControlsSection uses to stop it.
        if (finger)
            TransformTweens::LocalMoveX(finger->GetTransform(), -85, 1)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId("fingerObjMove");
        // The fades are appended, so the finger starts to appear only after the arrow: it is fully
        // visible after 1 s, or after 0.5 s when there is no arrow.
        Sequence sequence = Sequence::Create(owner.GetScene().Tweens());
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
            float z = t.GetLocalPosition().z;
            // The start is the same point as the last waypoint, (140, -90), so restarting the loop
            // causes no visible jump. The finger's own z is kept throughout.
            t.SetLocalPosition({140, -90, z});
            t.SetLocalScale(Vector3::One() * 1.25f);
            const Vector3 path[] = {{-10, 5, z}, {-50, -40, z}, {-10, -90, z},
                                    {140, 5, z}, {185, -40, z}, {140, -90, z}};
            PathOptions options;
            options.closed = true;
            options.resolution = 10;
            // The speed divides the length of a lap: at speed 1 a lap takes 2 s, at speed 2 it
            // takes 1 s. Linear easing keeps the finger from slowing down at each restart.
            TransformTweens::LocalPath(t, path, 2.0f / GUIManager::ControllerUiFingerSpeed, options)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart)
                .SetId("DragFourWaysAnimSeq");
        }
        FadeIf(fingerImage, 1, GUIManager::ControlSectionFadeInDuration);
        FadeIf(PartOf<UiImage>(section, "Infinity"), 1, GUIManager::ControlSectionFadeInDuration);
        break;
    }
    // This layout has no animation of its own; making the section active is enough.
    case swirl::ControllerType::TapToStart:
        break;
    case swirl::ControllerType::HoldToPlay:
    {
        Label* text = PartOf<Label>(section, "Text");
        Transform* area = Child(section, "Area");
        UiImage* areaImage = area ? area->GetGameObject().GetComponent<UiImage>() : nullptr;
        if (text)
            LocalizedText::Show(*text, TextKeys::DRAG_TO_MOVE);
        if (finger)
        {
            Transform& t = finger->GetTransform();
            Vector3 p = t.GetLocalPosition();
            // The x and the scale are fixed here, while y and z stay as the finger has them.
            t.SetLocalPosition({35, p.y, p.z});
            t.SetLocalScale(Vector3::One() * 1.25f);
            Sequence seq = Sequence::Create(owner.GetScene().Tweens());
            // The first half of the gesture is the press: the finger moves to y -60, tilts and
            // shrinks slightly, while the area scales to 1 and fades up to 0.75.
            seq.Append(TransformTweens::LocalMoveY(t, -60, 0.5f).SetEase(Ease::InOutSine));
            seq.Join(
                TransformTweens::LocalRotate(t, {-30, 0, 10}, 0.5f).SetDelay(0.5f).SetEase(Ease::InOutSine));
            seq.Join(TransformTweens::Scale(t, 1.15f, 0.5f).SetEase(Ease::InOutSine));
            if (area)
                seq.Join(TransformTweens::Scale(*area, 1, 1.5f).SetEase(Ease::InOutSine));
            if (areaImage)
                seq.Join(UiTweens::Fade(*areaImage, 0.75f, 1.5f).SetEase(Ease::InOutSine));
            // The second half is the release: the tilt goes back to zero, the area widens to 1.25
            // and fades out, and the finger moves up to y -40.
            seq.Append(
                TransformTweens::LocalRotate(t, {0, 0, 0}, 0.5f).SetDelay(0.375f).SetEase(Ease::InOutSine));
            if (areaImage)
                seq.Join(UiTweens::Fade(*areaImage, 0, 0.75f).SetEase(Ease::InOutSine));
            if (area)
                seq.Join(TransformTweens::Scale(*area, 1.25f, 0.75f).SetEase(Ease::InOutSine));
            seq.Join(TransformTweens::LocalMoveY(t, -40, 0.5f).SetEase(Ease::InOutSine));
            // Ends at the scale of 1.25 the finger was given before the sequence, so its size
            // doesn't jump when the loop restarts.
            seq.Join(TransformTweens::Scale(t, 1.25f, 0.5f).SetEase(Ease::InOutSine));
            seq.SetDelay(0.5f).SetLoops(-1, LoopType::Restart).SetId("HoldToPlayAnimSeq");
            // Kept so that Stop can end the loop directly, without its id.
            _fingerSeq = seq;
        }
        if (text)
        {
            Ref<Label> textRef = text;
            // The text first fades in fully, and only then do its two endless loops begin. Started
            // together with the fade, the looping fade would compete with it for the same alpha.
            UiTweens::Fade(*text, 1, 0.5f)
                .OnComplete(
                    [textRef]
                    {
                        Label* label = textRef.Get();
                        if (!label)
                            return;
                        // Swings the alpha between 1 and 0.5, while the loop below swings the
                        // scale down to 0.9. Each has its own id, and both ids are needed to stop
                        // the text.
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

void MainMenuScreen::KillControlsSection()
{
    GameObject* section = _controllerUi.Get();
    if (!section || !section->ActiveSelf())
        return;
    // A copy of the layout goes into the callback, so the loops stopped after the fade are those
    // of the layout being hidden, even if the field changes in between. An unknown type throws
    // here, before any fade has started.
    swirl::ControllerType type = ControllerType;
    if (type != swirl::ControllerType::DragSideWays && type != swirl::ControllerType::DragFourWays &&
        type != swirl::ControllerType::TapToStart && type != swirl::ControllerType::HoldToPlay)
        throw std::out_of_range("ControllerType: not a controls tutorial");
    std::vector<Graphic*> parts;
    // One list serves all layouts: a child that this layout doesn't have is left out.
    for (const char* name : {"Infinity", "Text", "Area", "Arrow"})
        if (Transform* t = Child(section, name))
            parts.push_back(t->GetGameObject().GetComponent<Graphic>());
    Ref<GUIManager> self = &owner;
    // When the finger has faded, its loops go back to their start and stop.
    auto stopLoops = [self, type]
    {
        GUIManager* ui = self.Get();
        if (!ui)
            return;
        // The ids match those given in InitControlsSection. HoldToPlay has three loops to stop,
        // the finger's and two on the text, while TapToStart has none and falls through to the
        // default.
        switch (type)
        {
        case swirl::ControllerType::DragSideWays:
            ui->MainMenu().KillObjAnimLoop("fingerObjMove");
            break;
        case swirl::ControllerType::DragFourWays:
            ui->MainMenu().KillObjAnimLoop("DragFourWaysAnimSeq");
            break;
        case swirl::ControllerType::HoldToPlay:
            ui->MainMenu().KillObjAnimLoop("HoldToPlayAnimSeq");
            ui->MainMenu().KillObjAnimLoop("TextAnimScale");
            ui->MainMenu().KillObjAnimLoop("TextAnimFade");
            break;
        default:
            break;
        }
    };
    GameObject* finger = ControllerChild("Finger");
    // The finger goes in the second list, apart from the other parts, and stopLoops is handed over
    // to run after the 0.25 s fade. Stopping the loops earlier would make the finger jump while
    // still visible.
    SectionFader::FadeOut(*section, parts, {finger ? finger->GetComponent<UiImage>() : nullptr}, 0.25f,
                          stopLoops);
}

void MainMenuScreen::KillObjAnimLoop(const std::string& animName)
{
    // Back to the start (so the finger returns where the tutorial put it), then stopped.
    owner.GetScene().Tweens().RestartById(animName, true);
    owner.GetScene().Tweens().KillById(animName);
}

// The upgrades panel: made once from the session's "UpgradesController" template under the canvas root;
// the main menu shows it and refreshes its cards, a level hides it. Without a panel they do nothing.
void MainMenuScreen::InitUpgradesUI()
{
    // The panel is kept between visits to the menu, so an existing one is not created again.
    if (upgradesController)
        return;
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session)
        return;
    // A session without this template, or with an empty entry for it, leaves the panel unset,
    // which OpenUpgrades and CloseUpgrades both check for.
    auto panel = session->Resources().prefabs.find("UpgradesController");
    if (panel == session->Resources().prefabs.end() || !panel->second)
        return;
    GameObject& go = owner.InstantiateUnderRoot(panel->second, "Upgrades");
    upgradesController = go.GetComponent<UpgradesController>();
}

void MainMenuScreen::OpenUpgrades()
{
    if (UpgradesController* panel = upgradesController.Get())
    {
        panel->GetGameObject().SetActive(true);
        // The panel outlives each closing, so its buttons are brought up to date at every opening.
        panel->UpdateUpgradeButtons();
    }
}

void MainMenuScreen::CloseUpgrades()
{
    if (UpgradesController* panel = upgradesController.Get())
        panel->GetGameObject().SetActive(false);
}

void MainMenuScreen::InitTapTap()
{
    // Keeps a second call from putting another prompt on the canvas. Unlike the upgrades panel,
    // the prompt is destroyed when it is hidden and made anew the next time.
    if (tapTapObj)
        return;
    auto module = owner.Modules().find("TapTap");
    if (module != owner.Modules().end() && module->second)
        tapTapObj = &owner.InstantiateUnderRoot(module->second, "TapTap");
}

void MainMenuScreen::KillTapTap()
{
    if (GameObject* prompt = tapTapObj.Get())
        owner.GetScene().Destroy(prompt);
    // Cleared by hand, so InitTapTap can create a new prompt right away, whenever the destruction
    // itself takes effect.
    tapTapObj = nullptr;
}

} // namespace swirl
