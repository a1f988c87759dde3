#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <string>

namespace swirl
{

class GUIManager;
class GameObject;
class Label;
class RectTransform;
class Slider;
class Transform;
class UiImage;

// The heads-up display of a running level, one of the interface's screens: the level progress section
// (a level number with a slider, or a race position), the energy bar and its emoji, the coin counter, the
// floating amount, the pop text and the full-screen pulse. The interface manager owns it and hands it
// these sections; its animations are tied to the manager, so they go when the canvas goes.
class HudScreen
{
public:
    /// A display for the canvas of `owner`; its sections are bound by Bind when the manager is created.
    explicit HudScreen(GUIManager& owner);

    // Filled by the canvas's composition, as a scene fills them at design time.
    /// The pop text label ("PopUpText" under the canvas root, bound when the manager is created).
    Ref<Label> popupText;
    /// Parent of the six energy emoji images, 0 full to 5 empty.
    Ref<Transform> emojisCarrier;
    /// The energy bar's object, its fill image and its caption.
    Ref<GameObject> barObject;
    Ref<UiImage> energyProgressBar;
    Ref<Label> energyText;
    /// The screen anchor at which the hole's floating coin numbers appear.
    Ref<RectTransform> textAnchor;
    /// The full-screen flash image.
    Ref<UiImage> pulseFx;
    /// Which level-progress layout is used.
    swirl::GameType GameType = swirl::GameType::None;
    /// How long a pop text stays, in seconds.
    float _popTextDuration = 1;

    /// Binds the sections the display finds by name under the canvas root and its "SafeArea" frame.
    void Bind(Transform& root, Transform* safeArea);
    /// Stops the named timers of the floating and pop texts.
    void Stop();
    /// A fresh player stands at the spawn: its run along the course starts there.
    void BindPlayer(Transform& player);

    void InitLevelProgressSection();
    /// Moves the progress slider toward the player's progress from the spawn to the finish line.
    void UpdateLevelProgress(float deltaTime);
    void KillLevelProgressSection();
    void UpdateRacingPos(int playerPos);
    void SetEnergyBar(float val);
    void EnergyEmoji(int step);
    void InitCollectibleSection();
    void KillCollectibleSection();
    void UpdateCoinText(int amount);
    void AddCollectibleToUI(int amountToAdd, float iconSpreadFactor, float animSpeedMultiplier,
                            bool textActive, bool centerPlayer, std::optional<Vector3> fromPosition,
                            int floatingIconAmount, bool skipFirstStep);
    void AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos);
    void FloatingTextComplete();
    void PopText(std::optional<std::string> popText, bool repeatAnim, const std::string& textColor);
    void KillPopText();
    void Pulse(Color color, bool camShake, float intensity, float duration);

    /// The level progress section's slider.
    Slider* LevelProgressBar() const;
    void SetLevelProgressBar(Slider* slider);
    /// The level progress section and the coin counter section.
    GameObject* LevelProgressSection() const;
    GameObject* CollectibleSection() const;
    /// A floating text or a pop text is running.
    bool FloatingTextOnGoing() const { return _floatingTextOnGoing; }
    bool PopTextOnGoing() const { return _popTextOnGoing; }
    /// The shown level progress, 0 at the spawn to 1 at the finish line.
    float LevelProgress() const { return _levelProgress; }

    /// The emoji step SetEnergyBar picks for a value; none at exactly 0.8, 0.6, 0.4 and 0.2.
    static std::optional<int> EnergyStepFor(float val);
    /// The race position text ("<size=55>2</size><size=9> </size>nd").
    static std::string RacePositionText(int playerPos);

private:
    Label* CollectibleLabel() const;
    /// The course's finish line, found once and kept while it stays in play.
    GameObject* FinishLine();

    GUIManager& owner;
    /// Where the player's run along the course starts (world z), taken when the player is bound.
    float _progressSpawnZ = 0;
    /// The shown level progress, eased toward the player's.
    float _levelProgress = 0;
    /// The furthest progress the player has reached in this run, which the shown one closes on.
    float _levelProgressTarget = 0;
    bool _floatingTextOnGoing = false;
    bool _popTextOnGoing = false;
    Ref<GameObject> _levelProgressSectionUi;
    Ref<Slider> _levelProgressBar;
    Ref<GameObject> _finishLine;
    Ref<GameObject> _collectibleUi, _collectibleUiText, _collectibleUiBg, _collectibleUiIcon;
    Sequence floatingTextTimer;
    Sequence popTextTimer;
};

} // namespace swirl
