#pragma once

#include "platform/math/Vector2.h"
#include "platform/text/DistanceField.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/SkylinePacker.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace swirl
{

// One glyph in the atlas. Placement is in pixels at the atlas's base size, y up, relative to the pen
// on the baseline; layout scales it by fontSize / BaseSize().
struct AtlasGlyph
{
    std::uint32_t id = 0;
    int page = -1;  ///< -1: nothing to draw (a space)
    PixelRect rect; ///< the glyph's distance field in page texels, padding included
    Vector2 uvTopLeft, uvBottomRight;
    float left = 0, top = 0, width = 0, height = 0;             ///< the padded field's box
    float inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0; ///< the painted shape's box
    float advance = 0;
    int face = -1;        ///< FontLibrary face, -1 for the box
    unsigned glyph = 0;   ///< FreeType glyph index in that face
    bool missing = false; ///< the box drawn for a character no font has
    bool Drawn() const { return page >= 0; }
};

// One texture's worth of the atlas: 8 bits per texel, rows top to bottom without padding, so row 0 is
// texture coordinate v = 0 when uploaded as is (GL_R8, unpack alignment 1).
struct AtlasPage
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    PixelRect dirty;           ///< texels written since the renderer last called MarkUploaded
    std::uint64_t version = 0; ///< bumps on every write
};

// Glyphs rasterised on demand into single-channel signed distance fields and packed into pages.
// A distance field is rasterised once at the base size and drawn at any size; a texel's value is
// 0.5 (128) on the glyph's edge, rising inside and falling outside, reaching 0 and 1 at Spread()
// base pixels from the edge. A label's outline is therefore the threshold OutlineEdge(width) instead
// of a second glyph. Pages are added when one is full, up to a cap; past it new characters draw as
// the box (with one warning), which keeps a flood of distinct characters from eating memory.
class GlyphAtlas
{
public:
    struct Settings
    {
        int baseSize = 48; ///< pixels per em that glyphs are rasterised at
        int spread = 8;    ///< base pixels of distance kept on each side of an edge
        int pageSize = 1024;
        int maxPages = 4;
    };

    /// Id of the box drawn for characters no font has (and for any glyph FreeType fails on).
    static constexpr std::uint32_t BOX = 0;

    explicit GlyphAtlas(FontLibrary& fonts);
    GlyphAtlas(FontLibrary& fonts, Settings settings);

    /// The glyph for a character, rasterised and packed on first use.
    AtlasGlyph Glyph(char32_t codepoint, bool bold);
    const AtlasGlyph& GlyphById(std::uint32_t id) const { return glyphs[id]; }
    std::size_t GlyphCount() const { return glyphs.size(); }
    /// Rasterises every character of `text` ahead of use (start-up warm-up).
    void Prepare(std::u32string_view text, bool bold);

    FontLibrary& Fonts() { return fonts; }
    const Settings& GetSettings() const { return settings; }
    int BaseSize() const { return settings.baseSize; }
    float Spread() const { return static_cast<float>(settings.spread); }
    /// Field value (0..1) where an outline `widthEm` ems wide ends; the glyph's own edge is 0.5.
    float OutlineEdge(float widthEm) const;
    /// How much the field value changes across one screen pixel for glyphs drawn `pixelsPerEm` pixels
    /// per em: the half-width of the smoothing band that keeps edges one pixel soft at any size.
    float ValuePerScreenPixel(float pixelsPerEm) const;

    // For the renderer: upload a page when its version moved, then mark it uploaded.
    int PageCount() const { return static_cast<int>(pages.size()); }
    const AtlasPage& Page(int index) const { return *pages[static_cast<std::size_t>(index)]; }
    /// Bumps whenever any page is written or added.
    std::uint64_t Version() const { return version; }
    void MarkUploaded(int page);

private:
    std::uint32_t Rasterise(const GlyphSource& source);
    std::uint32_t Store(AtlasGlyph glyph, const std::uint8_t* coverage, int width, int height);
    void AddBox();

    FontLibrary& fonts;
    Settings settings;
    std::vector<AtlasGlyph> glyphs;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<SkylinePacker> packers;
    std::unordered_map<std::uint64_t, std::uint32_t> byCharacter;
    std::unordered_map<std::uint64_t, std::uint32_t> bySource;
    DistanceField field;
    GlyphCoverage coverage;
    std::uint64_t version = 0;
    bool warnedFull = false;
};

} // namespace swirl
