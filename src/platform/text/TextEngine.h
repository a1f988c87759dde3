#pragma once

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/RichTextParser.h"
#include "platform/text/TextLayout.h"

#include <string_view>

namespace swirl
{

// The text service labels use: the fonts, the one glyph atlas the renderer uploads, and markup to
// positioned quads in one call.
class TextEngine
{
public:
    /// Finds the system fonts (one log line) and starts an empty atlas.
    TextEngine();
    /// `discoverSystemFonts` false starts with no fonts at all (tests then add font files).
    TextEngine(GlyphAtlas::Settings settings, bool discoverSystemFonts);
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    FontLibrary& Fonts() { return fonts; }
    GlyphAtlas& Atlas() { return atlas; }

    /// Parses markup and lays it out.
    TextLayout Layout(std::string_view markup, const TextLayoutSettings& settings);
    TextLayout Layout(const RichText& text, const TextLayoutSettings& settings);
    /// Rasterises the characters of `text` (markup is not read) in the regular and bold styles,
    /// so that the first frames do not pay for them.
    void Prepare(std::string_view text);

private:
    FontLibrary fonts;
    GlyphAtlas atlas;
};

} // namespace swirl
