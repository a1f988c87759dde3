/*
 * Turns rich text into placed glyph quads, and those into triangles for the draw list. Two caches
 * carry the work: the parsed markup, good until the text changes, and the layout, good until a
 * setter marks it dirty or the rectangle differs. Setters only invalidate; GetLayout rebuilds when
 * asked, and Populate and Inspect both read through it. The caches are mutable so that these const
 * readers can fill them.
 */
#include "platform/ui/Label.h"

#include "platform/engine/EngineContext.h"
#include "platform/render/GlyphTextures.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void Label::SetText(std::string value)
{
    // Writing the same text every frame therefore costs neither a parse nor a layout.
    if (value == text)
        return;
    text = std::move(value);
    // Only the text affects the parse; the other setters leave it valid and redo just the layout.
    parsedValid = false;
    MarkDirty();
}

void Label::SetFontSize(float value)
{
    if (value == fontSize)
        return;
    fontSize = value;
    MarkDirty();
}

void Label::SetAlignment(HorizontalAlignment h, VerticalAlignment v)
{
    horizontal = h;
    vertical = v;
    MarkDirty();
}

void Label::SetWrap(bool value)
{
    wrap = value;
    MarkDirty();
}

void Label::SetAutoSize(bool enabled, float minSize, float maxSize)
{
    autoSize = enabled;
    minFontSize = minSize;
    maxFontSize = maxSize;
    MarkDirty();
}

void Label::SetLineSpacing(float value)
{
    lineSpacing = value;
    MarkDirty();
}

TextLayoutSettings Label::Settings() const
{
    TextLayoutSettings s;
    s.fontSize = fontSize;
    RectTransform* rt = GetRectTransform();
    s.rect = rt ? rt->GetRect() : Rect{};
    s.wrap = wrap;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.lineSpacing = lineSpacing;
    s.autoSize = autoSize;
    s.minFontSize = minFontSize;
    s.maxFontSize = maxFontSize;
    return s;
}

void Label::ForceLayout() const
{
    if (!parsedValid)
    {
        parsed = RichTextParser::Parse(text);
        parsedValid = true;
    }
    TextLayoutSettings s = Settings();
    layout = GetScene().Engine().GetTextEngine().Layout(parsed, s);
    // Remembers the rectangle this layout was made for, which GetLayout compares with the current
    // one.
    layoutRect = s.rect;
    dirty = false;
}

const TextLayout& Label::GetLayout() const
{
    RectTransform* rt = GetRectTransform();
    // The setters here do not see the RectTransform change, so its rectangle is compared on each
    // call.
    Rect current = rt ? rt->GetRect() : Rect{};
    if (dirty || !(current == layoutRect))
        ForceLayout();
    return layout;
}

Vector2 Label::GetPreferredSize() const
{
    if (!parsedValid)
    {
        parsed = RichTextParser::Parse(text);
        parsedValid = true;
    }
    // Measures with a changed copy of the settings and a local result, so the cached layout that
    // drawing uses is left alone. With auto-size off, the answer is for the set font size.
    TextLayoutSettings s = Settings();
    s.rect = {};
    s.wrap = false;
    s.autoSize = false;
    TextLayout l = GetScene().Engine().GetTextEngine().Layout(parsed, s);
    return {l.bounds.width, l.bounds.height};
}

void Label::Populate(CanvasPaint& paint) const
{
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    const TextLayout& l = GetLayout();
    if (l.quads.empty())
        return;
    Color base = DrawColor(paint);
    if (base.a <= 0)
        return;
    GlyphAtlas& atlas = GetScene().Engine().GetTextEngine().Atlas();
    const Matrix4& m = rt->LocalToWorld();
    // Screen pixels per label unit, for the edge smoothing.
    float unit = Vector3{m.m[0][0], m.m[0][1], m.m[0][2]}.Magnitude() * paint.scale;
    UiTextureMode mode;
    mode.distanceField = true;
    if (outlineWidth > 0 && outlineColor.a > 0)
    {
        mode.outlineEdge = atlas.OutlineEdge(outlineWidth);
        // The outline takes the tint but not the label's colour, and its alpha follows the
        // letters: an opaque outline on a label faded to 0.5 is drawn at 0.5.
        mode.outlineColor = (outlineColor * GetTint()).WithAlpha(outlineColor.a * base.a);
    }
    BounceEffect bounce;
    static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    for (const GlyphQuad& q : l.quads)
    {
        // A colour from the markup replaces the label's own colour, yet is still tinted and fades
        // with the label.
        Color c = q.hasColor ? (q.color * GetTint()).WithAlpha(q.color.a * base.a) : base;
        std::uint8_t rgba[4];
        UiDrawList::PackColor(c, rgba);
        const GlyphCorners corners(q, bounce.Offset(q, paint.time));
        UiDrawList::Vertex v[4];
        for (int k = 0; k < 4; ++k)
        {
            Vector2 p = paint.ToScreen(m, corners.x[k], corners.y[k]);
            v[k] = {p.x, p.y, corners.u[k], corners.v[k], {rgba[0], rgba[1], rgba[2], rgba[3]}};
        }
        // Smoothing follows the glyph's size on screen: a 36-unit letter with a unit of 2 is
        // smoothed as 72 pixels. Sizes can differ between quads, so it is set for each.
        mode.smoothing = atlas.ValuePerScreenPixel(q.fontSize * unit);
        paint.list.AddTriangles(v, 4, QUAD, 6, GetScene().Engine().GetGlyphs().Page(atlas, q.page),
                                paint.clip, mode);
    }
}

void Label::Inspect(nlohmann::json& out) const
{
    Graphic::Inspect(out);
    out["text"] = text;
    out["fontSize"] = fontSize;
    // What a reader sees: the size after auto-size, and the painted letters' box in screen pixels
    // (origin bottom-left), so a test can tell text that runs over a neighbour or shrinks too far.
    const TextLayout& l = GetLayout();
    out["shownFontSize"] = l.fontSize;
    RectTransform* rt = GetRectTransform();
    if (rt && !l.quads.empty())
    {
        const Matrix4& m = rt->LocalToWorld();
        Rect ink = l.inkBounds;
        Vector3 a = m.MultiplyPoint({ink.XMin(), ink.YMin(), 0});
        Vector3 b = m.MultiplyPoint({ink.XMax(), ink.YMax(), 0});
        // A negative scale swaps the two corners, so minimum and maximum put them back in order.
        Rect screen =
            Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        out["inkScreenRect"] = {screen.x, screen.y, screen.width, screen.height};
    }
}

} // namespace swirl
