#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace swirl
{

enum class HorizontalAlignment
{
    Left,
    Center,
    Right,
};

enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom,
};

// What a label asks of layout. Coordinates are pixels with y up, relative to the label's pivot.
struct TextLayoutSettings
{
    float fontSize = 36;
    /// The label's rectangle relative to its pivot; alignment is within it. A zero-size rectangle at
    /// the origin aligns text on the pivot itself.
    Rect rect;
    bool wrap = false; ///< break lines that would run past rect.width (at spaces, or between ideographs)
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    float lineSpacing = 1; ///< multiplies the font's line height
    /// Picks the largest font size in [minFontSize, maxFontSize] whose text fits the rectangle
    /// (fontSize is then ignored; sizes given in pixels by markup stay as they are).
    bool autoSize = false;
    float minFontSize = 10, maxFontSize = 72;
};

// One drawn glyph: a quad textured from the glyph atlas.
struct GlyphQuad
{
    Rect rect;                        ///< where it is drawn, distance-field padding included
    Vector2 uvTopLeft, uvBottomRight; ///< atlas coordinates of the rectangle's top-left and bottom-right
    int page = 0;                     ///< atlas page
    std::uint32_t glyph = 0;          ///< atlas glyph id (GlyphAtlas::BOX for a character no font has)
    Color color;                      ///< the markup's colour, when hasColor
    bool hasColor = false;            ///< false: drawn in the label's own colour
    float fontSize = 0;
    int charIndex = 0;    ///< index in TextLayout::chars
    int bounceRun = -1;   ///< the <bounce> run the letter belongs to, -1 for none
    int bounceIndex = -1; ///< the letter's place in its run (phase of its bounce), -1 for none
    bool Bounces() const { return bounceIndex >= 0; }
};

// The four corners of a glyph's quad, counter-clockwise from the bottom left, lifted by `lift` (a
// bouncing letter): layout positions and atlas coordinates. Atlas rows run top down (v = 0 on a page's
// first row), so a glyph's top edge has the smaller v.
struct GlyphCorners
{
    float x[4], y[4], u[4], v[4];

    GlyphCorners(const GlyphQuad& q, float lift)
        : x{q.rect.XMin(), q.rect.XMax(), q.rect.XMax(), q.rect.XMin()}, y{q.rect.YMin() + lift,
                                                                           q.rect.YMin() + lift,
                                                                           q.rect.YMax() + lift,
                                                                           q.rect.YMax() + lift},
          u{q.uvTopLeft.x, q.uvBottomRight.x, q.uvBottomRight.x, q.uvTopLeft.x}, v{q.uvBottomRight.y,
                                                                                   q.uvBottomRight.y,
                                                                                   q.uvTopLeft.y,
                                                                                   q.uvTopLeft.y}
    {
    }
};

// One character after layout, drawn or not (spaces and line breaks included).
struct TextChar
{
    char32_t codepoint = 0;
    std::uint32_t sourceOffset = 0; ///< byte offset in the markup
    int line = 0;
    Vector2 origin; ///< the pen on the baseline before the character
    float advance = 0;
    float fontSize = 0;
    Rect ink;      ///< the painted shape (zero width at the pen for blanks)
    int quad = -1; ///< index in TextLayout::quads, -1 when nothing is drawn
    /// Top-left corner of the character's painted shape.
    Vector2 TopLeft() const { return {ink.x, ink.YMax()}; }
};

struct TextLine
{
    int firstChar = 0, charCount = 0;
    float baseline = 0;
    float ascent = 0, descent = 0; ///< above and below the baseline, both positive
    float width = 0;               ///< advance of the line without trailing blanks
    Rect rect;                     ///< the line's box: width x (ascent + descent)
};

// The result of laying out one label's text.
struct TextLayout
{
    std::vector<GlyphQuad> quads;
    std::vector<TextChar> chars;
    std::vector<TextLine> lines; ///< at least one, even for empty text
    /// The text's box: every line's advance width (trailing blanks left out) by its ascent and
    /// descent. This is what a flag beside a name or a coin beside a price is placed from.
    Rect bounds;
    /// The tight box around every painted shape (zero size at the bounds' corner when nothing is).
    Rect inkBounds;
    float fontSize = 0; ///< the size used, after auto-size
    bool fits = true;   ///< false when the text overflows its rectangle (auto-size at its minimum)

    float Width() const { return bounds.width; }
    float Height() const { return bounds.height; }
};

// The bounce of letters inside <bounce>: each letter hops by a rectified sine, later letters a
// fixed phase behind, so a wave runs along the word on a loop.
struct BounceEffect
{
    float amplitude = 0.18f; ///< height of a hop in ems of the letter's size
    float frequency = 1.5f;  ///< hops per second
    float phase = 0.35f;     ///< radians each letter lags behind the one before
    /// Upward offset of a letter at `time` seconds.
    float Offset(const GlyphQuad& quad, float time) const
    {
        if (!quad.Bounces())
            return 0;
        constexpr float PI = 3.14159265f;
        float angle = PI * frequency * time - phase * static_cast<float>(quad.bounceIndex);
        return amplitude * quad.fontSize * std::fabs(std::sin(angle));
    }
};

} // namespace swirl
