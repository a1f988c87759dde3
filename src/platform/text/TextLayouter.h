#pragma once

#include "platform/text/GlyphAtlas.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextLayout.h"

namespace swirl
{

// Places the characters of parsed rich text: resolves each one's size and glyph, breaks lines at
// "\n" and (when wrapping) at spaces or between ideographs, stacks lines by the font's line height
// at the largest size on each line, aligns them in the label's rectangle and emits one quad per
// painted glyph. Glyphs missing from every font come out as the atlas's box.
class TextLayouter
{
public:
    /// Largest font size layout honours; bigger sizes from markup are clamped to it.
    static constexpr float MAX_FONT_SIZE = 2048.0f;

    static TextLayout Layout(GlyphAtlas& atlas, const RichText& text, const TextLayoutSettings& settings);

private:
    static TextLayout LayoutAtSize(GlyphAtlas& atlas, const RichText& text,
                                   const TextLayoutSettings& settings, float fontSize);
};

} // namespace swirl
