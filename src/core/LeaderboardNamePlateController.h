#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>

namespace swirl
{

class CharActor;
class GameObject;
class Label;
class RectTransform;
class UiImage;
struct Sprite;

// One character's plate on the leaderboard: its flag in an outline, its name and its score, in the
// character's colour, a crown while it leads. Once its character dies the plate turns grey, shows 0,
// shrinks to the smallest width and changes no more.
class LeaderboardNamePlateController : public Behaviour
{
public:
    /// Seconds a plate takes to reach a new width.
    static constexpr float WIDTH_ANIMATION = 0.5f;
    /// How far the name's outline is moved from the plate's colour toward opaque black: all the way, so
    /// every plate's labels share one outline and the whole board's text is drawn in one call.
    static constexpr float NAME_OUTLINE_DARKENING = 1.0f;

    const char* TypeName() const override { return "LeaderboardNamePlateController"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void OnDestroy() override;

    /// The plate's own rectangle, taken when it is created.
    Ref<RectTransform> rect;
    /// The rectangle holding the name and the score. The board draws every plate's labels after every
    /// plate's pictures (one layer each, so the whole board takes two draw calls) and keeps it on the
    /// plate.
    Ref<RectTransform> labels;
    /// The same for the flag, whose picture sits on another atlas page than the plate's.
    Ref<RectTransform> flagLayer;
    Ref<Label> playerName;
    Ref<Label> playerScore;
    Ref<UiImage> mainBg;
    Ref<UiImage> flagOutline;
    Ref<UiImage> flagIcon;
    Ref<UiImage> scoreBg;
    /// Shown on the leader's plate.
    Ref<GameObject> crown;
    /// The background's shadow.
    Ref<UiImage> mainBgShadow;
    Ref<CharActor> owner;
    /// The owner died: the plate no longer changes.
    bool deActivated = false;
    /// The colour last applied.
    Color currentColor = Color::White();

    /// Binds the plate to a character: its colour, its name and flag (or the default ones), score 0.
    void SetOwner(CharActor* newOwner);
    /// Shows the rank's crown, the current score and the score's width, at child position `rank`.
    void UpdateNamePlate(int rank);
    /// Colours every part of the plate from the character's colour.
    void ColorizeNamePlate(Color color);
    void SetNameAndIcon(const std::string& charName, std::shared_ptr<const Sprite> charIcon);
    /// Greys the plate out for good.
    void OwnerDeceased();

    /// Puts the labels and the flag where the plate is, as wide as it is.
    void FollowWithLabels();
    /// The width the plate is heading for.
    float TargetWidth() const { return targetWidth; }

private:
    void AnimateWidth(float width);

    float targetWidth = 0;
};

} // namespace swirl
