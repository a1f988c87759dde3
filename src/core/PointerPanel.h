#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <vector>

namespace swirl
{

class CharActor;
class GameObject;
class Label;
class RectTransform;
class Transform;
class UiImage;

// The arrows at the screen's edge that point at rivals the camera does not see. While a registered
// character is alive and off screen its arrow sits on the edge of the safe area, inset by edgeMargin,
// on the line from the safe area's centre toward the character; it is tinted with the character's
// colour and shows its score. It hides while the character is on screen, once it is dead or gone.
class PointerPanel : public Behaviour
{
public:
    // One arrow and the character it points at.
    struct PointerArrow
    {
        Ref<CharActor> owner;
        /// The arrow's object, shown while the character is off screen.
        Ref<GameObject> object;
        /// Its rectangle, placed on the screen's edge.
        Ref<RectTransform> root;
        /// Turned toward the character, carrying the tip.
        Ref<RectTransform> head;
        /// The badge behind the score and the arrow's tip, both in the character's colour.
        Ref<UiImage> badge;
        Ref<UiImage> tip;
        Ref<Label> score;
        /// Direction to the character on screen in degrees: 0 right, 90 up, counter-clockwise.
        float angle = 0;
        bool visible = false;
    };

    const char* TypeName() const override { return "PointerPanel"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Where arrows are made, and the layer drawn over them that their scores move to (so all arrows
    /// take two draw calls: their pictures, then their numbers). The panel itself without them.
    Ref<Transform> arrowContainer;
    Ref<Transform> scoreContainer;
    /// One arrow: a rectangle "Arrow" with the round "Badge" image, the "Score" label and "Head", which turns
    /// about the centre and carries the "Tip" image.
    TemplateBuilder arrowPrefab;
    /// Distance of an arrow's centre from the safe area's edge, in screen pixels at 450 wide (scaled
    /// with the screen's width).
    float edgeMargin = 34;
    /// Height above a character's feet that the arrow aims at (about its chest).
    float aimHeight = 1;
    std::vector<PointerArrow> arrows;

    /// The module alive, set when it is created.
    static Ref<PointerPanel> control;

    /// Removes every arrow.
    void ResetPointerArrows();
    /// An arrow for the character, hidden until the character is off screen.
    void RegisterArrowFor(CharActor& actor);

    /// Where a world point lies for the main camera: screen pixels from the bottom-left, and whether it
    /// is in front of the camera. Points behind the camera are mirrored, so the direction stays right.
    Vector2 ToScreen(Vector3 world, bool& inFront) const;

private:
    void Place(PointerArrow& arrow);
};

} // namespace swirl
