#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>

namespace swirl
{

class GUIManager;
class GameObject;
class Transform;
class UpgradesController;
struct Sprite;

// The main menu, one of the interface's screens: the levels path (five boxes with keys, the boss skull, the
// chest and the progress bar), the controls tutorial (the animated finger), the upgrades panel and the tap
// prompt. The interface manager owns it and hands it these sections; its animations are tied to the
// manager, so they go when the canvas goes.
class MainMenuScreen
{
public:
    /// A main menu for the canvas of `owner`; its sections are bound by Bind when the manager is created.
    explicit MainMenuScreen(GUIManager& owner);

    /// Which controls tutorial is shown; the scene's composition may choose another.
    swirl::ControllerType ControllerType = swirl::ControllerType::DragFourWays;

    /// Binds the levels path and the controls tutorial under the "SafeArea" frame and loads the pictures
    /// of the level boxes.
    void Bind(Transform* safeArea);
    /// Stops the tutorial's finger animation.
    void Stop();

    void InitLevelsSection();
    void KillLevelsSection();
    void InitControlsSection();
    void KillControlsSection();
    void KillObjAnimLoop(const std::string& animName);
    void InitUpgradesUI();
    void OpenUpgrades();
    void CloseUpgrades();
    void InitTapTap();
    void KillTapTap();

    /// The live upgrades panel, made from the session's "UpgradesController" template, if any.
    UpgradesController* Upgrades() const;
    /// The live tap prompt, if any.
    GameObject* TapTap() const;
    /// The pictures of a passed, a coming and the current level's box.
    const std::shared_ptr<const Sprite>& LevelCompletedSprite() const { return _levelCompletedSprite; }
    const std::shared_ptr<const Sprite>& LevelNextSprite() const { return _levelNextSprite; }
    const std::shared_ptr<const Sprite>& LevelCurrentSprite() const { return _levelCurrentSprite; }

    /// Levels path arithmetic for level L: the box of the current level (1..5) and the levels before the
    /// block of five it is in.
    static int LevelSlot(int level);
    static int LevelBase(int level);

private:
    GameObject* LevelsChild(const std::string& name) const;
    GameObject* ControllerChild(const std::string& name) const;

    GUIManager& owner;
    Ref<GameObject> _controllerUi;
    Sequence _fingerSeq;
    std::shared_ptr<const Sprite> _levelCompletedSprite, _levelNextSprite, _levelCurrentSprite;
    Ref<GameObject> _levelsSectionUi;
    Ref<GameObject> tapTapObj;
    Ref<UpgradesController> upgradesController;
};

} // namespace swirl
