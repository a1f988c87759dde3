#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace swirl
{

class CanvasGroup;
class GameObject;
class Graphic;
class Scene;
class Selectable;

// The interface components of one object, looked up once and kept until its components change.
struct UiParts
{
    Graphic* graphic = nullptr;       ///< what it draws (one per object)
    Selectable* selectable = nullptr; ///< what it does when pressed
    CanvasGroup* group = nullptr;     ///< alpha and input switches for its subtree
};

// The transform of an interface object: a rectangle placed relative to its parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle, min and max per axis) fix the part of the parent the
// rectangle follows; equal anchors pin it to a point, split anchors stretch it with the parent. The
// pivot (0..1 of the rectangle itself) is the point that the anchored position places and the point
// scale and rotation turn about. The size is the anchors' span of the parent plus sizeDelta, so for
// pinned anchors sizeDelta is the size itself.
//
// Units are canvas units (reference pixels); under a screen canvas the world space is screen pixels
// with the origin at the bottom-left, so GetPosition() and the world corners read in pixels.
//
// The anchored position is the pivot's offset from the anchor reference point (where the pivot would
// sit with an anchored position of zero). It survives changes of the parent's size: the local position
// follows. Setting the local position directly (a tween, say) moves the anchored position with it.
class RectTransform : public Transform
{
public:
    RectTransform() = default;

    const char* TypeName() const override { return "RectTransform"; }
    void Inspect(nlohmann::json& out) const override;

    Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    /// Both anchors at once (one re-layout instead of two).
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    /// Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 GetOffsetMin() const { return GetAnchoredPosition() - sizeDelta * pivot; }
    Vector2 GetOffsetMax() const { return GetAnchoredPosition() + sizeDelta * (Vector2::One() - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    /// The rectangle's size in its own units.
    Vector2 GetSize() const { return size; }
    /// Makes the size this, whatever the anchors (sizeDelta absorbs the difference).
    void SetSize(Vector2 value);
    /// The rectangle in its own space, relative to the pivot: (-size * pivot, size).
    Rect GetRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
    /// World corners: lower-left, upper-left, upper-right, lower-right (screen pixels under a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The axis-aligned box around the world corners, in screen pixels under a canvas.
    Rect GetScreenRect() const;
    /// Whether a world (screen) point lies inside the rectangle, turned and scaled as it is drawn.
    bool ContainsScreenPoint(Vector2 point) const;

    /// Fills the parent: anchors (0, 0) to (1, 1), no offsets.
    void Stretch();
    /// Pinned anchors and pivot at the same point of the parent (0..1), at an anchored position and size.
    void Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 rectSize);

    /// Re-anchors this rectangle to its parent and then every descendant. Called on its own whenever a
    /// property changes; the canvas also runs it each frame, which catches rectangles below plain
    /// transforms that were re-parented.
    void UpdateLayout();

    /// The object's interface components (pending-destroy ones left out when they were looked up).
    const UiParts& Parts() const;

    /// Makes an interface object with a RectTransform under parent (a canvas root, a panel).
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent);
    /// The RectTransform of an object, or null when its transform is a plain one.
    static RectTransform* Of(GameObject& object);
    static RectTransform* Of(Transform* transform);

protected:
    void ParentAssigned(bool keptWorldPlacement) override;

private:
    friend class Canvas;

    /// Size and pivot of the rectangle this one is anchored in: the nearest RectTransform above, seen
    /// through any plain transforms in between (which count as filling their parent, pivot centred).
    static void ParentFrame(const Transform* parent, Vector2& parentSize, Vector2& parentPivot);
    /// Recomputes size and anchor reference from the parent; keeps the anchored position when
    /// keepAnchored, else keeps the local position.
    void Relayout(bool keepAnchored);
    static void RelayoutChildren(const Transform& t);
    void RelayoutTree();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 size{100, 100};
    Vector2 anchorRef{};         // parent-space point the current local position is measured from
    bool drivenByCanvas = false; // the canvas root: the canvas sets its placement and size
    mutable UiParts parts;
    mutable std::uint32_t partsVersion = ~0u;
};

} // namespace swirl
