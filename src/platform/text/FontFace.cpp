/*
 * Wraps one FreeType face: opening it, reading its metrics, looking up characters and rendering
 * glyphs to coverage. Open is the way to get an object, and it rejects faces without outlines, so
 * the other methods can rely on a live handle and a nonzero em size. Rasterise changes the face's
 * pixel size and glyph slot, while lookups and kerning do not depend on either. The FreeType
 * library must outlive the object, whose destructor closes the face.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/core/Log.h"

#include <cstdlib>
#include <cstring>

namespace swirl
{

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& path, int index,
                                         std::string& error)
{
    FT_Face handle = nullptr;
    if (FT_Error code = FT_New_Face(library, path.c_str(), index, &handle))
    {
        error = Str("FreeType cannot open ", path, " face ", index, " (error ", code, ")");
        return nullptr;
    }
    // The em size is a divisor below and in Kerning, so zero has to be turned away here.
    if (!FT_IS_SCALABLE(handle) || handle->units_per_EM == 0)
    {
        // No FontFace owns the handle yet, so it is closed by hand on this path.
        FT_Done_Face(handle);
        error = Str(path, " face ", index, " has no scalable outlines");
        return nullptr;
    }
    std::unique_ptr<FontFace> font(new FontFace());
    font->face = handle;
    font->path = path;
    font->index = index;
    font->family = handle->family_name ? handle->family_name : "";
    font->style = handle->style_name ? handle->style_name : "";
    font->bold = (handle->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font->hasKerning = FT_HAS_KERNING(handle);
    float em = static_cast<float>(handle->units_per_EM);
    font->ascender = static_cast<float>(handle->ascender) / em;
    // FreeType gives a negative descender below the baseline; with 1000 units per em, -200 becomes
    // 0.2.
    font->descender = static_cast<float>(-handle->descender) / em;
    font->lineHeight = static_cast<float>(handle->height) / em;
    // Some fonts leave the line height at zero or below the glyph box; never stack lines into each other.
    if (font->lineHeight < font->ascender + font->descender)
        font->lineHeight = font->ascender + font->descender;
    // Still not positive after the correction above means the metrics are unusable, so plausible
    // ones stand in.
    if (font->lineHeight <= 0)
    {
        font->ascender = 0.8f;
        font->descender = 0.2f;
        font->lineHeight = 1.2f;
    }
    return font;
}

FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(face);
}

unsigned FontFace::GlyphIndex(char32_t codepoint) const
{
    return FT_Get_Char_Index(face, codepoint);
}

// Each absent character is listed once, in order of first appearance.
std::u32string FontFace::Missing(std::u32string_view text) const
{
    std::u32string missing;
    for (char32_t c : text)
        if (GlyphIndex(c) == 0 && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    return missing;
}

float FontFace::Kerning(unsigned left, unsigned right) const
{
    if (!hasKerning || left == 0 || right == 0)
        return 0;
    // Unscaled kerning is in font units, so the result does not depend on the size last set by
    // Rasterise.
    FT_Vector delta{};
    if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta))
        return 0;
    return static_cast<float>(delta.x) / static_cast<float>(face->units_per_EM);
}

bool FontFace::Rasterise(unsigned glyph, int pixelSize, bool embolden, GlyphCoverage& out)
{
    if (pixelSize != currentPixelSize)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)))
            return false;
        // Recorded only after success, so a failed size change is tried again on the next call.
        currentPixelSize = pixelSize;
    }
    // Unhinted outlines: the atlas scales every glyph to many sizes, so hinting for one size buys nothing.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return false;
    // The slot belongs to the face and the next load overwrites it, which is why the pixels are
    // copied out below.
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // The linear advance is 16.16 fixed point, so 65536 is one pixel.
    float advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (embolden)
    {
        // A twenty-fourth of an em on each axis reads as bold without closing the counters of small letters.
        FT_Pos strength = static_cast<FT_Pos>(pixelSize) * 64 / 24;
        // Outline units are 1/64 pixel: at 48 pixels per em the strength is 128, or 2 pixels, and
        // the advance grows by the same 2. This must come before rendering, which turns the
        // outline into a bitmap.
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        advance += static_cast<float>(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap, as a space gives, passes whatever its mode and yields no pixels but a valid
    // advance.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0 && bitmap.width > 0)
        return false;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = advance;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int row = 0; row < out.height; ++row)
    {
        // A negative pitch means FreeType stored the rows bottom-up.
        const unsigned char* src = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                                     : bitmap.buffer + (out.height - 1 - row) * -bitmap.pitch;
        // Copies just the visible width, so padding at the end of FreeType's rows is left behind.
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(out.width),
                    src, static_cast<std::size_t>(out.width));
    }
    return true;
}

} // namespace swirl
