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

    const char* TypeName() const override { return "LeaderboardNamePlateController"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    /// The plate's own rectangle, taken when it is created.
    Ref<RectTransform> rect;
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

    /// The width the plate is heading for.
    float TargetWidth() const { return targetWidth; }

private:
    void AnimateWidth(float width);

    float targetWidth = 0;
};

} // namespace swirl
