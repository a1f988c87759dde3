#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector2.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Component.h"

namespace swirl
{

class RectTransform;

// What a graphic needs while it adds itself to the draw list: the list, the alpha of the canvas groups
// above it, and the press feedback of the buttons above it (a uniform scale about a point, applied to
// every vertex so it never fights the tweens that animate the transforms themselves).
struct CanvasPaint
{
    UiDrawList& list;
    float alpha = 1;
    UiClipRect clip;
    float scale = 1; // screen = world * scale + offset
    Vector2 offset{};
    float time = 0; // unscaled seconds, for animated text

    Vector2 ToScreen(const Matrix4& m, float x, float y) const
    {
        Vector3 w = m.MultiplyPoint({x, y, 0});
        return {w.x * scale + offset.x, w.y * scale + offset.y};
    }
    /// Composes a scale by `k` about screen point `pivot` onto the current mapping.
    void ScaleAbout(Vector2 pivot, float k)
    {
        offset = (offset - pivot) * k + pivot;
        scale *= k;
    }
};

// Anything an interface object draws: an image or a label. It has a colour whose alpha the fades
// animate, a tint that buttons use for their press feedback (multiplied in, so it never fights a colour
// tween), and a raycast-target flag: only raycast targets (and buttons) catch the pointer, and what
// catches it keeps the press from gameplay.
class Graphic : public Component
{
public:
    const char* TypeName() const override { return "Graphic"; }
    void Inspect(nlohmann::json& out) const override;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    /// Multiplies the colour when drawn (white: none).
    Color GetTint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    bool IsRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// The object's RectTransform, or null when it has a plain transform (it then draws nothing).
    RectTransform* GetRectTransform() const;

    /// Adds its triangles to the draw list.
    virtual void Populate(CanvasPaint& paint) const = 0;

protected:
    /// Colour with the tint and the groups' alpha applied.
    Color DrawColor(const CanvasPaint& paint) const
    {
        Color c = color * tint;
        c.a *= paint.alpha;
        return c;
    }

private:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = false;
};

} // namespace swirl
