/*
 * Turns characters into distance-field glyphs packed onto texture pages and remembers the result,
 * so a character is resolved at most once per weight. Glyph looks in the character cache, asks the
 * font library for a source, looks in the source cache and only then calls Rasterise, which hands
 * the coverage to Store for packing and field generation. An id is an index into the glyph list
 * and id 0 must be the box, so the constructor adds the box before any character can be asked for.
 * Failures on that path come back as the box's id. Pages and packers are parallel lists: packer i
 * manages page i.
 */
#include "platform/text/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace swirl
{
namespace
{
// One texel of empty space between glyphs, so that filtering never reads a neighbour.
constexpr int GAP = 1;
} // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts_) : GlyphAtlas(fonts_, Settings()) {}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts_, Settings settings_) : fonts(fonts_), settings(settings_)
{
    // The limits must be in force before AddBox, which already packs with them. A spread of at
    // least 1 also keeps the divisions by twice the spread from dividing by zero.
    settings.baseSize = std::clamp(settings.baseSize, 8, 256);
    settings.spread = std::clamp(settings.spread, 1, 64);
    settings.pageSize = std::clamp(settings.pageSize, 64, 8192);
    settings.maxPages = std::max(settings.maxPages, 1);
    AddBox();
}

float GlyphAtlas::OutlineEdge(float widthEm) const
{
    // With base size 48 and spread 8, a width of 0.1 em is 4.8 base pixels, which gives 0.5 - 4.8
    // / 16 = 0.2. The floor of 1/255 is the smallest non-zero texel value, so even a very wide
    // outline leaves out texels that hold 0.
    float distance = std::max(widthEm, 0.0f) * static_cast<float>(settings.baseSize);
    return std::clamp(0.5f - distance / (2.0f * Spread()), 1.0f / 255.0f, 0.5f);
}

float GlyphAtlas::ValuePerScreenPixel(float pixelsPerEm) const
{
    // At base size 48 and spread 8, text drawn at 24 pixels per em has 2 base pixels to each
    // screen pixel, so the value moves by 2 / 16 = 0.125.
    float basePixelsPerScreenPixel = static_cast<float>(settings.baseSize) / std::max(pixelsPerEm, 0.01f);
    return basePixelsPerScreenPixel / (2.0f * Spread());
}

void GlyphAtlas::MarkUploaded(int page)
{
    // An index out of range is ignored. Only the dirty area is cleared; the version numbers keep
    // counting.
    if (page >= 0 && page < PageCount())
        pages[static_cast<std::size_t>(page)]->dirty = {};
}

void GlyphAtlas::AddBox()
{
    // A hollow box a little narrower than an ideograph, standing on the baseline: a character no
    // font has stays visible as a gap-sized mark instead of vanishing.
    float base = static_cast<float>(settings.baseSize);
    // Base size 48 gives a box 24 wide and 34 high (33.6 rounded) with a stroke of 3.
    int width = std::max(3, static_cast<int>(std::lround(base * 0.5f)));
    int height = std::max(4, static_cast<int>(std::lround(base * 0.7f)));
    int stroke = std::max(1, static_cast<int>(std::lround(base * 0.07f)));
    std::vector<std::uint8_t> box(static_cast<std::size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
                box[static_cast<std::size_t>(y * width + x)] = 255;
    AtlasGlyph glyph;
    glyph.missing = true;
    glyph.advance = std::round(base * 0.66f);
    int left = static_cast<int>(std::lround(base * 0.08f));
    glyph.inkLeft = static_cast<float>(left);
    glyph.inkTop = static_cast<float>(height);
    Store(glyph, box.data(), width, height);
    if (glyphs.empty())
    {
        // Not even the box fits (a page smaller than one glyph): keep a box with no texels so that
        // id BOX always exists.
        glyph.id = BOX;
        glyphs.push_back(glyph);
    }
}

std::uint32_t GlyphAtlas::Store(AtlasGlyph glyph, const std::uint8_t* pixels, int width, int height)
{
    // The field reaches this many texels past the ink on every side, so the left edge moves out
    // and the top edge moves up. A glyph without ink skips the packing, stays on page -1 and still
    // gets an id and keeps its advance.
    int pad = settings.spread;
    glyph.inkWidth = static_cast<float>(width);
    glyph.inkHeight = static_cast<float>(height);
    glyph.left = glyph.inkLeft - static_cast<float>(pad);
    glyph.top = glyph.inkTop + static_cast<float>(pad);
    if (width > 0 && height > 0)
    {
        int fieldWidth = width + 2 * pad, fieldHeight = height + 2 * pad;
        if (fieldWidth + GAP > settings.pageSize || fieldHeight + GAP > settings.pageSize)
            return BOX; // only with a page smaller than a glyph at the base size; no new page helps
        PixelRect slot;
        int page = -1;
        // Earlier pages are tried first, so small glyphs can use room that was too tight for
        // larger ones.
        for (std::size_t i = 0; i < packers.size() && page < 0; ++i)
            if (packers[i].Pack(fieldWidth + GAP, fieldHeight + GAP, slot))
                page = static_cast<int>(i);
        if (page < 0 && PageCount() < settings.maxPages)
        {
            auto added = std::make_unique<AtlasPage>();
            added->width = added->height = settings.pageSize;
            added->pixels.assign(
                static_cast<std::size_t>(settings.pageSize) * static_cast<std::size_t>(settings.pageSize), 0);
            pages.push_back(std::move(added));
            packers.emplace_back(settings.pageSize, settings.pageSize);
            ++version;
            if (packers.back().Pack(fieldWidth + GAP, fieldHeight + GAP, slot))
                page = PageCount() - 1;
        }
        if (page < 0)
        {
            if (!warnedFull && !glyphs.empty())
            {
                Log::Warning(Str("Text: the glyph atlas is full (", settings.maxPages, " pages of ",
                                 settings.pageSize, " texels); further new characters draw as boxes"));
                warnedFull = true;
            }
            return BOX;
        }
        AtlasPage& target = *pages[static_cast<std::size_t>(page)];
        // The packer reserved the gap as well. The glyph's own rectangle leaves it out, so the
        // texture coordinates and the dirty area cover just the field.
        slot.width = fieldWidth;
        slot.height = fieldHeight;
        field.Generate(pixels, width, height, width, pad, Spread(),
                       target.pixels.data() +
                           static_cast<std::size_t>(slot.y) * static_cast<std::size_t>(target.width) +
                           static_cast<std::size_t>(slot.x),
                       target.width);
        target.dirty = PixelRect::Union(target.dirty, slot);
        ++target.version;
        ++version;
        glyph.page = page;
        glyph.rect = slot;
        float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
        glyph.uvTopLeft = {static_cast<float>(slot.x) / w, static_cast<float>(slot.y) / h};
        glyph.uvBottomRight = {static_cast<float>(slot.Right()) / w, static_cast<float>(slot.Bottom()) / h};
        glyph.width = static_cast<float>(fieldWidth);
        glyph.height = static_cast<float>(fieldHeight);
    }
    else
    {
        glyph.width = glyph.height = 0;
    }
    glyph.id = static_cast<std::uint32_t>(glyphs.size());
    glyphs.push_back(glyph);
    return glyph.id;
}

std::uint32_t GlyphAtlas::Rasterise(const GlyphSource& source)
{
    // Found is tested first, so Face is not called for a source that was not found. The coverage
    // buffer is reused from glyph to glyph, so Store has to finish with its pixels before the next
    // call.
    if (!source.Found() ||
        !fonts.Face(source.face).Rasterise(source.glyph, settings.baseSize, source.embolden, coverage))
        return BOX;
    AtlasGlyph glyph;
    glyph.face = source.face;
    glyph.glyph = source.glyph;
    glyph.advance = coverage.advance;
    glyph.inkLeft = static_cast<float>(coverage.left);
    glyph.inkTop = static_cast<float>(coverage.top);
    return Store(glyph, coverage.pixels.data(), coverage.width, coverage.height);
}

AtlasGlyph GlyphAtlas::Glyph(char32_t codepoint, bool bold)
{
    // Bit 32 lies above any 32-bit codepoint, so the regular and bold forms of a character never
    // share a key.
    std::uint64_t key = static_cast<std::uint64_t>(codepoint) | (bold ? (1ull << 32) : 0);
    if (auto found = byCharacter.find(key); found != byCharacter.end())
        return glyphs[found->second];

    GlyphSource source = fonts.Resolve(codepoint, bold);
    std::uint32_t id = BOX;
    if (source.Found())
    {
        // Characters that share a glyph (and a bold request on a face that is bold already) share texels.
        std::uint64_t sourceKey = (static_cast<std::uint64_t>(source.face) << 33) |
                                  (static_cast<std::uint64_t>(source.glyph) << 1) |
                                  (source.embolden ? 1u : 0u);
        if (auto same = bySource.find(sourceKey); same != bySource.end())
            id = same->second;
        else
        {
            id = Rasterise(source);
            if (id != BOX)
                bySource.emplace(sourceKey, id);
        }
    }
    // The box is cached too, so a character without a glyph goes through the font lookup once per
    // weight.
    byCharacter.emplace(key, id);
    // The caller gets a copy, because a later new glyph can make the list reallocate and leave
    // references into it dangling.
    return glyphs[id];
}

void GlyphAtlas::Prepare(std::u32string_view text, bool bold)
{
    for (char32_t c : text)
        Glyph(c, bold);
}

} // namespace swirl
