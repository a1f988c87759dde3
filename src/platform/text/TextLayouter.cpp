/*
 * Turns parsed rich text into glyph quads, character records and line boxes. Layout chooses a font
 * size, and LayoutAtSize does the whole job from scratch for one size: it measures the characters
 * into Items, cuts them into LineRanges, stacks baselines downwards from zero, then moves them
 * into the rectangle and emits quads. The passes must run in that order, because alignment needs
 * the block height and each line's width. text.chars, items and layout.chars share one index, so a
 * position found in one pass holds in the next.
 */
#include "platform/text/TextLayouter.h"

#include <algorithm>
#include <cmath>

namespace swirl
{
namespace
{
// Decides how much room a character takes and where a line may break. Only a Glyph is kerned or
// given a quad.
enum class CharKind : std::uint8_t
{
    Glyph,
    Blank, // a space: advances, paints nothing, may end a line
    Tab,
    Newline,
    Invisible, // controls and zero-width marks: take no room at all
};

CharKind Classify(char32_t c)
{
    // Newline and tab are tested before the control range below 0x20, which would otherwise make
    // both of them Invisible.
    if (c == '\n')
        return CharKind::Newline;
    if (c == '\t')
        return CharKind::Tab;
    if (c == ' ' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x205F)
        return CharKind::Blank;
    // U+00A0, the no-break space, lies just outside this range and is not a Blank either. It ends
    // up as a Glyph, so it keeps its advance without offering a break after it.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF)
        return CharKind::Invisible;
    return CharKind::Glyph;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool IsIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays with the character before it rather than starting a line.
bool MayNotStartLine(char32_t c)
{
    // This is consulted only for breaks beside ideographs. After a space even "!" may start a
    // line, because canBreakBefore accepts the blank first.
    switch (c)
    {
    case 0x3001: // 、
    case 0x3002: // 。
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x3011: // 】
    case 0xFF01: // ！
    case 0xFF09: // ）
    case 0xFF0C: // ，
    case 0xFF1A: // ：
    case 0xFF1B: // ；
    case 0xFF1F: // ？
    case '!':
    case ')':
    case ',':
    case '.':
    case ':':
    case ';':
    case '?':
        return true;
    default:
        return false;
    }
}

// One character's measurements at the size being tried. Newline and Invisible items keep an
// advance of 0.
struct Item
{
    CharKind kind = CharKind::Glyph;
    std::uint32_t glyph = GlyphAtlas::BOX;
    float size = 0;
    float advance = 0;
    float kerning = 0; // added before this character when it follows another on the same line
};

// Half-open range [first, end) of character indices. A newline belongs to the line it ends, so
// consecutive ranges leave no gaps.
struct LineRange
{
    std::size_t first, end;
};

// The finite test comes first because clamp would let NaN through. An infinite size therefore
// becomes 0, not the maximum, and text of size 0 gets no quads.
float Sanitise(float size)
{
    return std::isfinite(size) ? std::clamp(size, 0.0f, TextLayouter::MAX_FONT_SIZE) : 0.0f;
}
} // namespace

TextLayout TextLayouter::Layout(GlyphAtlas& atlas, const RichText& text, const TextLayoutSettings& settings)
{
    if (!settings.autoSize)
        return LayoutAtSize(atlas, text, settings, Sanitise(settings.fontSize));

    // The two limits may be given in either order.
    float low = Sanitise(std::min(settings.minFontSize, settings.maxFontSize));
    float high = Sanitise(std::max(settings.minFontSize, settings.maxFontSize));
    TextLayout best = LayoutAtSize(atlas, text, settings, high);
    if (best.fits)
        return best;
    // When even the smallest size overflows, that layout is returned with fits false, so the
    // caller can tell.
    TextLayout smallest = LayoutAtSize(atlas, text, settings, low);
    if (!smallest.fits)
        return smallest;
    // Bisect to a tenth of a pixel: larger text is easier to read, so take the largest that fits.
    best = std::move(smallest);
    // Throughout the loop low is a size that fits and high one that does not, and best is the
    // layout made at low. From 10 to 72 the gap of 62 is halved ten times, to about 0.06, so the
    // search costs ten more full layouts.
    while (high - low > 0.1f)
    {
        float middle = (low + high) * 0.5f;
        TextLayout attempt = LayoutAtSize(atlas, text, settings, middle);
        if (attempt.fits)
        {
            low = middle;
            best = std::move(attempt);
        }
        else
            high = middle;
    }
    return best;
}

TextLayout TextLayouter::LayoutAtSize(GlyphAtlas& atlas, const RichText& text,
                                      const TextLayoutSettings& settings, float fontSize)
{
    // Atlas glyph metrics are measured at this base size, so they are scaled by size / base. Face
    // metrics such as the ascender and kerning are fractions of the font size and are multiplied
    // by the size directly.
    const float base = static_cast<float>(atlas.BaseSize());
    const FontFace* primary = atlas.Fonts().Primary();
    const float ascender = primary ? primary->Ascender() : 0.8f;
    const float descender = primary ? primary->Descender() : 0.2f;
    const float lineHeight = primary ? primary->LineHeight() : 1.2f;

    const std::size_t count = text.chars.size();
    std::vector<Item> items(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const RichChar& c = text.chars[i];
        const RichTextStyle& style = text.StyleOf(c);
        Item& item = items[i];
        item.kind = Classify(c.codepoint);
        // Markup can set a size of its own, so each character's resolved size is limited here, not
        // just the label's.
        item.size = Sanitise(style.Resolve(fontSize));
        float scale = item.size / base;
        // A tab falls to the other branch and is four spaces wide wherever it stands, without tab
        // stops.
        if (item.kind == CharKind::Glyph || item.kind == CharKind::Blank)
        {
            AtlasGlyph glyph = atlas.Glyph(c.codepoint, style.bold);
            item.glyph = glyph.id;
            item.advance = glyph.advance * scale;
        }
        else if (item.kind == CharKind::Tab)
            item.advance = 4 * atlas.Glyph(' ', style.bold).advance * scale;
        // Only neighbouring glyphs of equal size are kerned; a blank, an invisible character or a
        // size change between them breaks the pair.
        if (i > 0 && item.kind == CharKind::Glyph && items[i - 1].kind == CharKind::Glyph &&
            items[i - 1].size == item.size)
        {
            const AtlasGlyph& left = atlas.GlyphById(items[i - 1].glyph);
            const AtlasGlyph& right = atlas.GlyphById(item.glyph);
            // Glyph numbers belong to one face, so a pair drawn from two different fonts gets no
            // kerning.
            if (left.face >= 0 && left.face == right.face)
                item.kerning = atlas.Fonts().Face(left.face).Kerning(left.glyph, right.glyph) * item.size;
        }
    }

    auto isBlank = [&](std::size_t i)
    { return items[i].kind == CharKind::Blank || items[i].kind == CharKind::Tab; };
    // Reads character i - 1, so i must be above 0; the loop below checks i > start first. In a run
    // of blanks the break comes after the last one, which leaves them all at the end of the upper
    // line.
    auto canBreakBefore = [&](std::size_t i)
    {
        if (isBlank(i) || items[i].kind == CharKind::Invisible)
            return false;
        if (isBlank(i - 1))
            return true;
        char32_t previous = text.chars[i - 1].codepoint, current = text.chars[i].codepoint;
        return (IsIdeographic(current) || IsIdeographic(previous)) && !MayNotStartLine(current);
    };

    // Greedy line breaking: a line ends at "\n", or before the character that would run past the
    // width, at the latest break opportunity (or right there when the word is longer than a line).
    const bool wrap = settings.wrap && settings.rect.width > 0;
    const float maxWidth = settings.rect.width;
    std::vector<LineRange> ranges;
    // breakAt equal to start means that the current line has offered no break yet.
    std::size_t start = 0, breakAt = 0;
    float x = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (items[i].kind == CharKind::Newline)
        {
            ranges.push_back({start, i + 1});
            start = i + 1;
            breakAt = start;
            x = 0;
            continue;
        }
        if (i > start && canBreakBefore(i))
            breakAt = i;
        // The first character of a line has nothing to its left, so its kerning is dropped. The
        // width and pen passes further down must follow the same rule.
        float step = items[i].advance + (i > start ? items[i].kerning : 0);
        // Blanks may hang past the edge without forcing a break. Requiring i > start gives every
        // line at least one character, however narrow the rectangle, and the small tolerance keeps
        // text that exactly fills the width from wrapping through rounding.
        if (wrap && i > start && !isBlank(i) && items[i].kind != CharKind::Invisible &&
            x + step > maxWidth + 1e-3f)
        {
            // With characters 10 wide and a width of 50, "one two" overflows at "w" (60). The
            // break was noted at "t", so the first line is "one " and x restarts at 10 for the "t"
            // already passed.
            std::size_t at = breakAt > start ? breakAt : i;
            ranges.push_back({start, at});
            start = at;
            breakAt = start;
            x = 0;
            for (std::size_t j = start; j < i; ++j)
                x += items[j].advance + (j > start ? items[j].kerning : 0);
            // Character i may now be the first on its line, in which case its kerning no longer
            // counts.
            step = items[i].advance + (i > start ? items[i].kerning : 0);
        }
        x += step;
    }
    // Pushed even when empty, so empty text or text ending in a newline still gets a last line.
    // The calls to lines.back() below depend on it.
    ranges.push_back({start, count});

    TextLayout layout;
    layout.fontSize = fontSize;
    layout.chars.resize(count);
    layout.lines.resize(ranges.size());

    // Vertical metrics of each line come from its largest character (an empty line takes the size
    // of the line break that made it, or the label's).
    std::vector<float> gaps(ranges.size());
    for (std::size_t l = 0; l < ranges.size(); ++l)
    {
        TextLine& line = layout.lines[l];
        line.firstChar = static_cast<int>(ranges[l].first);
        line.charCount = static_cast<int>(ranges[l].end - ranges[l].first);
        // Blanks and newlines count too, so a large space raises its line. Only the last range can
        // be empty, since every other one holds at least one character.
        float size = 0;
        for (std::size_t i = ranges[l].first; i < ranges[l].end; ++i)
            size = std::max(size, items[i].size);
        if (ranges[l].first == ranges[l].end)
            size = ranges[l].first > 0 ? items[ranges[l].first - 1].size : fontSize;
        line.ascent = ascender * size;
        line.descent = descender * size;
        // The extra leading the font asks for beyond ascent and descent, applied below this line.
        gaps[l] = (lineHeight - ascender - descender) * size;
    }
    // A spacing that is not finite counts as 1 and a negative one as 0, so lines never stack
    // upwards.
    const float spacing = std::isfinite(settings.lineSpacing) ? std::max(settings.lineSpacing, 0.0f) : 1.0f;
    float baseline = 0;
    // Baselines are measured from a block top at y = 0. With the fallback metrics at size 36 the
    // first lies at -28.8 and the second 43.2 lower at -72, which makes the block 79.2 high. Line
    // spacing does not move the first line.
    for (std::size_t l = 0; l < layout.lines.size(); ++l)
    {
        if (l == 0)
            baseline = -layout.lines[0].ascent;
        else
        {
            const TextLine& above = layout.lines[l - 1];
            baseline -= (above.descent + gaps[l - 1] + layout.lines[l].ascent) * spacing;
        }
        layout.lines[l].baseline = baseline;
    }
    const float blockHeight = -layout.lines.back().baseline + layout.lines.back().descent;

    const Rect& rect = settings.rect;
    // Since y points up, the text hangs down from top. On a zero-size rectangle at the origin,
    // Middle puts the top of a 79.2 block at 39.6.
    float top = rect.YMax();
    if (settings.vertical == VerticalAlignment::Middle)
        top = rect.Center().y + blockHeight * 0.5f;
    else if (settings.vertical == VerticalAlignment::Bottom)
        top = rect.YMin() + blockHeight;

    // One counter per bounce run, kept across lines so that a run broken by wrapping continues its
    // wave. Each style's bounceRun must be below text.bounceRuns.
    std::vector<int> bounceCounters(static_cast<std::size_t>(text.bounceRuns), 0);
    bool anyInk = false;
    for (std::size_t l = 0; l < layout.lines.size(); ++l)
    {
        TextLine& line = layout.lines[l];
        line.baseline += top;
        float width = 0, pen = 0;
        for (std::size_t i = ranges[l].first; i < ranges[l].end; ++i)
        {
            pen += items[i].advance + (i > ranges[l].first ? items[i].kerning : 0);
            // The width stops at the last visible character, so trailing blanks do not shift
            // centred or right-aligned text.
            if (!isBlank(i) && items[i].kind != CharKind::Newline && items[i].kind != CharKind::Invisible)
                width = pen;
        }
        line.width = width;
        float left = rect.x;
        if (settings.horizontal == HorizontalAlignment::Center)
            left = rect.Center().x - width * 0.5f;
        else if (settings.horizontal == HorizontalAlignment::Right)
            left = rect.XMax() - width;
        line.rect = Rect(left, line.baseline - line.descent, width, line.ascent + line.descent);
        layout.bounds = l == 0 ? line.rect : Rect::Union(layout.bounds, line.rect);

        pen = left;
        for (std::size_t i = ranges[l].first; i < ranges[l].end; ++i)
        {
            const Item& item = items[i];
            const RichChar& source = text.chars[i];
            if (i > ranges[l].first)
                pen += item.kerning;
            TextChar& out = layout.chars[i];
            out.codepoint = source.codepoint;
            out.sourceOffset = source.sourceOffset;
            out.line = static_cast<int>(l);
            out.origin = {pen, line.baseline};
            out.advance = item.advance;
            out.fontSize = item.size;
            out.ink = Rect(pen, line.baseline, 0, 0);
            if (item.kind == CharKind::Glyph)
            {
                const AtlasGlyph& glyph = atlas.GlyphById(item.glyph);
                float scale = item.size / base;
                // inkTop is the height of the upper edge above the baseline, so the lower edge is
                // inkTop minus inkHeight.
                out.ink = Rect(pen + glyph.inkLeft * scale,
                               line.baseline + (glyph.inkTop - glyph.inkHeight) * scale,
                               glyph.inkWidth * scale, glyph.inkHeight * scale);
                if (glyph.Drawn() && item.size > 0)
                {
                    const RichTextStyle& style = text.StyleOf(source);
                    GlyphQuad quad;
                    quad.rect =
                        Rect(pen + glyph.left * scale, line.baseline + (glyph.top - glyph.height) * scale,
                             glyph.width * scale, glyph.height * scale);
                    quad.uvTopLeft = glyph.uvTopLeft;
                    quad.uvBottomRight = glyph.uvBottomRight;
                    quad.page = glyph.page;
                    quad.glyph = glyph.id;
                    quad.color = style.color;
                    quad.hasColor = style.hasColor;
                    quad.fontSize = item.size;
                    quad.charIndex = static_cast<int>(i);
                    if (style.bounceRun >= 0)
                    {
                        quad.bounceRun = style.bounceRun;
                        // Only drawn glyphs advance the counter, so a space inside the run uses up
                        // no phase step.
                        quad.bounceIndex = bounceCounters[static_cast<std::size_t>(style.bounceRun)]++;
                    }
                    out.quad = static_cast<int>(layout.quads.size());
                    layout.quads.push_back(quad);
                    // The first shape replaces the default box; a union with it would stretch the
                    // result towards the origin.
                    layout.inkBounds = anyInk ? Rect::Union(layout.inkBounds, out.ink) : out.ink;
                    anyInk = true;
                }
            }
            pen += item.advance;
        }
    }
    if (!anyInk)
        layout.inkBounds = Rect(layout.bounds.x, layout.bounds.y, 0, 0);

    const float slack = 0.01f;
    // A side of zero or less sets no limit, so auto-size on a zero-size rectangle returns the
    // largest size at once. The slack absorbs rounding.
    layout.fits = !(rect.width > 0 && layout.bounds.width > rect.width + slack) &&
                  !(rect.height > 0 && blockHeight > rect.height + slack);
    return layout;
}

} // namespace swirl
