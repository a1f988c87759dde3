#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace swirl
{

// A glyph rasterised as 8-bit coverage, placed relative to the pen on the baseline (y up).
struct GlyphCoverage
{
    int width = 0, height = 0;
    int left = 0; // pixels from the pen to the bitmap's left edge
    int top = 0;  // pixels from the baseline up to the bitmap's top row
    float advance = 0;
    std::vector<std::uint8_t> pixels; // width * height, rows top to bottom
};

// One font file's face, opened with FreeType. Vertical metrics are in ems so that layout can scale
// them to any font size.
class FontFace
{
public:
    /// Opens face `index` of a font file; null (with the reason in `error`) when FreeType cannot open
    /// it or the face has no scalable outlines.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, int index,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return path; }
    int Index() const { return index; }
    const std::string& Family() const { return family; }
    const std::string& StyleName() const { return style; }
    /// True when the face itself is drawn heavy (a real bold face, not an emboldened one).
    bool IsBold() const { return bold; }

    /// FreeType's glyph index for a code point; 0 when the face has no glyph for it.
    unsigned GlyphIndex(char32_t codepoint) const;
    /// The code points of `text` the face has no glyph for.
    std::u32string Missing(std::u32string_view text) const;

    float Ascender() const { return ascender; }   ///< ems above the baseline
    float Descender() const { return descender; } ///< ems below the baseline (positive)
    float LineHeight() const { return lineHeight; }
    /// Horizontal kerning between two glyphs in ems (0 when the face has no kerning table).
    float Kerning(unsigned left, unsigned right) const;

    /// Rasterises a glyph at `pixelSize` pixels per em as anti-aliased coverage. `embolden` thickens
    /// the outline for faces without a bold style. False when FreeType fails on the glyph.
    bool Rasterise(unsigned glyph, int pixelSize, bool embolden, GlyphCoverage& out);

private:
    FontFace() = default;

    FT_FaceRec_* face = nullptr;
    std::string path, family, style;
    int index = 0;
    bool bold = false;
    bool hasKerning = false;
    float ascender = 0, descender = 0, lineHeight = 0;
    int currentPixelSize = 0;
};

} // namespace swirl
