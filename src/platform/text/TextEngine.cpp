/*
 * Ties the fonts, the glyph atlas and the layouter together, so that markup goes through the
 * parser and then to the layouter with the shared atlas.
 */
#include "platform/text/TextEngine.h"

#include "platform/text/TextLayouter.h"
#include "platform/text/Utf8.h"

namespace swirl
{

TextEngine::TextEngine() : TextEngine(GlyphAtlas::Settings(), true) {}

// The atlas keeps a reference to the fonts, so the fonts member must stay declared before it.
TextEngine::TextEngine(GlyphAtlas::Settings settings, bool discoverSystemFonts) : atlas(fonts, settings)
{
    if (discoverSystemFonts)
        fonts.DiscoverSystemFonts();
}

TextLayout TextEngine::Layout(std::string_view markup, const TextLayoutSettings& settings)
{
    return TextLayouter::Layout(atlas, RichTextParser::Parse(markup), settings);
}

TextLayout TextEngine::Layout(const RichText& text, const TextLayoutSettings& settings)
{
    return TextLayouter::Layout(atlas, text, settings);
}

void TextEngine::Prepare(std::string_view text)
{
    std::u32string characters = Utf8::Decode(text);
    // The atlas caches each weight under its own key, so both need a pass.
    atlas.Prepare(characters, false);
    atlas.Prepare(characters, true);
}

} // namespace swirl
