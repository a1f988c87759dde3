/*
 * Computes rectangles from anchors, pivot and sizeDelta against the parent's rectangle, and
 * answers where they lie on screen. The anchored position is not stored: it is the local position
 * minus anchorRef, so Relayout has to keep those two in step. Setters change their fields and run
 * RelayoutTree, which works from the top down because a child reads its parent's finished size.
 * Screen queries all start from the world corners and take world x and y as screen pixels. Parts
 * separately caches the object's interface components for quick access.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

void RectTransform::ParentFrame(const Transform* parent, Vector2& parentSize, Vector2& parentPivot)
{
    // A plain transform between two rectangles (a template's root made by Instantiate) counts as a
    // rectangle filling its parent with the pivot in the middle, so a module dropped under the canvas
    // lays its children out over the whole canvas.
    parentPivot = {0.5f, 0.5f};
    for (const Transform* t = parent; t; t = t->GetParent())
        if (auto* r = dynamic_cast<const RectTransform*>(t))
        {
            parentSize = r->size;
            // The pivot matters only for a direct parent, whose local origin lies at its pivot;
            // across a plain transform the middle is assumed.
            if (t == parent)
                parentPivot = r->pivot;
            return;
        }
    // With no rectangle above, the anchors span nothing and the size comes out as sizeDelta alone.
    parentSize = {};
}

void RectTransform::Relayout(bool keepAnchored)
{
    if (drivenByCanvas)
        return; // the canvas places its root itself
    Vector2 parentSize, parentPivot;
    ParentFrame(GetParent(), parentSize, parentPivot);
    Vector2 parentMin = -(parentSize * parentPivot);
    // For example, a parent 800 wide with pivot 0.5 starts at -400. Anchors 0 and 1 give the
    // points -400 and 400, a sizeDelta of -40 makes the width 760, and a pivot of 0.25 puts the
    // reference at -200.
    Vector2 minPoint = parentMin + anchorMin * parentSize;
    Vector2 maxPoint = parentMin + anchorMax * parentSize;
    size = (maxPoint - minPoint) + sizeDelta;
    Vector2 ref = minPoint + (maxPoint - minPoint) * pivot;
    // Moves the local position by as much as the reference moved: if the reference goes from 0 to
    // 50, a local x of 10 becomes 60 and the anchored x stays 10.
    if (keepAnchored && (ref.x != anchorRef.x || ref.y != anchorRef.y))
    {
        Vector3 p = GetLocalPosition();
        p.x += ref.x - anchorRef.x;
        p.y += ref.y - anchorRef.y;
        anchorRef = ref;
        SetLocalPosition(p);
    }
    // Without keepAnchored only the reference changes, so the object stays where it is and its
    // anchored position takes up the difference.
    anchorRef = ref;
}

// Descends through plain transforms too, since rectangles beneath them take their size from the
// nearest rectangle above.
void RectTransform::RelayoutChildren(const Transform& t)
{
    for (Transform* c : t.Children())
    {
        if (auto* r = dynamic_cast<RectTransform*>(c))
            r->RelayoutTree();
        else
            RelayoutChildren(*c);
    }
}

void RectTransform::RelayoutTree()
{
    Relayout(true);
    RelayoutChildren(*this);
}

void RectTransform::UpdateLayout()
{
    RelayoutTree();
}

void RectTransform::ParentAssigned(bool keptWorldPlacement)
{
    // Keeping the world placement means the local position was just recomputed for the new parent, so
    // the anchored position is whatever it now is; otherwise the anchored position carries over.
    Relayout(!keptWorldPlacement);
    RelayoutChildren(*this);
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    Vector3 p = GetLocalPosition();
    return {p.x - anchorRef.x, p.y - anchorRef.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    Vector3 p = GetLocalPosition();
    SetLocalPosition({anchorRef.x + value.x, anchorRef.y + value.y, p.z});
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    anchorMin = value;
    RelayoutTree();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    anchorMax = value;
    RelayoutTree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    anchorMin = min;
    anchorMax = max;
    RelayoutTree();
}

void RectTransform::SetPivot(Vector2 value)
{
    pivot = value;
    RelayoutTree();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    sizeDelta = value;
    RelayoutTree();
}

void RectTransform::SetSize(Vector2 value)
{
    Vector2 parentSize, parentPivot;
    ParentFrame(GetParent(), parentSize, parentPivot);
    // Solves size = anchor span + sizeDelta for sizeDelta. In a parent 800 wide, anchors 0.25 and
    // 0.75 span 400, so asking for 500 stores 100.
    SetSizeDelta(value - (anchorMax - anchorMin) * parentSize);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // Read before sizeDelta changes, because the opposite corner has to stay put.
    Vector2 offsetMax = GetOffsetMax();
    sizeDelta = offsetMax - value;
    Vector2 anchored = value + sizeDelta * pivot;
    RelayoutTree();
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 offsetMin = GetOffsetMin();
    sizeDelta = value - offsetMin;
    // The anchored position is that of the pivot, hence the share of the size: offsets 20 and 120
    // give a sizeDelta of 100, and pivot 0.25 puts it at 45.
    Vector2 anchored = offsetMin + sizeDelta * pivot;
    RelayoutTree();
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch()
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    RelayoutTree();
    // SetAnchoredPosition adds to anchorRef, which RelayoutTree has just brought up to date with
    // the new anchors.
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 rectSize)
{
    // Both anchors coincide, so sizeDelta is the whole size whatever the parent measures. A value
    // of {1, 1} ties the rectangle's top right corner to the parent's.
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = rectSize;
    RelayoutTree();
    SetAnchoredPosition(anchoredPosition);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    Rect r = GetRect();
    const Matrix4& m = LocalToWorld();
    // The order is bottom left, top left, top right, bottom right in local space;
    // ContainsScreenPoint relies on it to pick its two edges.
    return {m.MultiplyPoint({r.XMin(), r.YMin(), 0}), m.MultiplyPoint({r.XMin(), r.YMax(), 0}),
            m.MultiplyPoint({r.XMax(), r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMin(), 0})};
}

// Gives the upright box around the corners, which for a rotated rectangle covers more than the
// rectangle itself.
Rect RectTransform::GetScreenRect() const
{
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const
{
    // The corners form a parallelogram on screen (rotations about x or y flatten it); test the point
    // against its two edge vectors rather than inverting the matrix.
    auto c = GetWorldCorners();
    Vector2 o{c[0].x, c[0].y};
    Vector2 u{c[3].x - o.x, c[3].y - o.y}; // along the rectangle's width
    Vector2 v{c[1].x - o.x, c[1].y - o.y}; // along its height
    Vector2 d = point - o;
    float det = u.x * v.y - u.y * v.x;
    // A rectangle scaled to nothing or turned edge-on has no area, so it contains no point and the
    // divisions below are avoided.
    if (det == 0)
        return false;
    // The point's fractions along width and height, borders included. With u = (200, 0), v = (0,
    // 100) and d = (50, 75), det is 20000, a is 0.25 and b is 0.75, so the point is inside.
    float a = (d.x * v.y - d.y * v.x) / det;
    float b = (u.x * d.y - u.y * d.x) / det;
    return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent)
{
    GameObject& go = scene.CreateGameObject(std::move(name), parent, std::make_unique<RectTransform>());
    // The cast holds because the object was created with a RectTransform as its transform.
    return static_cast<RectTransform&>(go.GetTransform());
}

const UiParts& RectTransform::Parts() const
{
    const GameObject& go = GetGameObject();
    // Scans again only when the component version has moved. The cached pointers are raw, so this
    // depends on the version changing whenever a component is added or removed.
    if (partsVersion != go.ComponentVersion())
    {
        partsVersion = go.ComponentVersion();
        parts = {};
        for (const auto& c : go.Components())
        {
            Component* comp = c.get();
            if (comp == this)
                continue;
            // The first component of each kind wins, and one taken as the graphic is not
            // considered for the other roles.
            if (!parts.graphic)
                if (auto* g = dynamic_cast<Graphic*>(comp))
                {
                    parts.graphic = g;
                    continue;
                }
            if (!parts.selectable)
                if (auto* s = dynamic_cast<Selectable*>(comp))
                {
                    parts.selectable = s;
                    continue;
                }
            if (!parts.group)
                if (auto* g = dynamic_cast<CanvasGroup*>(comp))
                    parts.group = g;
        }
    }
    return parts;
}

RectTransform* RectTransform::Of(GameObject& object)
{
    // Null for an object with a plain transform, so callers have to check.
    return dynamic_cast<RectTransform*>(&object.GetTransform());
}

RectTransform* RectTransform::Of(Transform* transform)
{
    return dynamic_cast<RectTransform*>(transform);
}

void RectTransform::Inspect(nlohmann::json& out) const
{
    Rect r = GetScreenRect();
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    out["pivot"] = {pivot.x, pivot.y};
    Vector2 a = GetAnchoredPosition();
    out["anchoredPosition"] = {a.x, a.y};
    out["size"] = {size.x, size.y};
    // Where a tap lands on it: screen pixels, origin bottom-left.
    out["screenRect"] = {r.x, r.y, r.width, r.height};
}

} // namespace swirl
