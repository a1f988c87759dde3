#pragma once

#include "platform/math/Color.h"
#include "platform/text/TextLayout.h"

namespace swirl
{

// How a label paints its laid-out glyphs. These change without a new layout: a fade moves only the
// alpha, a flash only the colour.
struct TextStyle
{
    /// Colour of letters that no <color> tag colours. Its alpha is the label's alpha and also fades
    /// letters coloured by markup.
    Color color = Color::White();
    Color outlineColor = Color::Black();
    /// Outline thickness in ems of each letter's size; 0 draws none. The atlas keeps distance for
    /// about 0.15 em (GlyphAtlas::OutlineEdge clamps wider outlines).
    float outlineWidth = 0;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// The fill colour of one glyph.
    Color FillColor(const GlyphQuad& quad) const
    {
        if (!quad.hasColor)
            return color;
        return quad.color.WithAlpha(quad.color.a * color.a);
    }
    /// The outline colour, faded with the label.
    Color OutlineColor() const { return outlineColor.WithAlpha(outlineColor.a * color.a); }
    bool HasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }
};

} // namespace swirl
