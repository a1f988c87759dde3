/*
 * Mirrors glyph atlas pages into textures, one mirror per page index. Page() compares a mirror's
 * recorded atlas, size and version with the source page, copies the rows that fell behind and
 * marks the same area changed on the texture. The dirty rectangle belongs to the atlas, so it is
 * read before MarkUploaded is called.
 */
#include "platform/render/GlyphTextures.h"

#include "platform/render/Texture.h"
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace swirl
{

// The returned reference points into mirrors, so a later call that grows the vector, or Reset(),
// ends it; copy the shared pointer to keep the texture longer.
const std::shared_ptr<Texture>& GlyphTextures::Page(GlyphAtlas& atlas, int page)
{
    static const std::shared_ptr<Texture> none;
    if (page < 0 || page >= atlas.PageCount())
        return none;
    if (mirrors.size() < static_cast<std::size_t>(atlas.PageCount()))
        mirrors.resize(static_cast<std::size_t>(atlas.PageCount()));
    Mirror& m = mirrors[static_cast<std::size_t>(page)];
    const AtlasPage& source = atlas.Page(page);
    bool fresh = !m.texture || m.atlas != &atlas || m.texture->Width() != source.width ||
                 m.texture->Height() != source.height;
    if (fresh)
    {
        m.texture = std::make_shared<Texture>(source.width, source.height, TextureFormat::Alpha8);
        m.atlas = &atlas;
        m.version = 0;
    }
    // A new mirror is tested through fresh as well, because its version of 0 might equal the
    // source's.
    if (m.version != source.version || fresh)
    {
        // Rows are copied in the atlas's own order, so the glyphs' texture coordinates read as they are.
        // Without a dirty rectangle (another reader marked it uploaded) the whole page is copied.
        PixelRect r =
            fresh || source.dirty.Empty() ? PixelRect{0, 0, source.width, source.height} : source.dirty;
        r.x = std::clamp(r.x, 0, source.width);
        r.y = std::clamp(r.y, 0, source.height);
        r.width = std::clamp(r.width, 0, source.width - r.x);
        r.height = std::clamp(r.height, 0, source.height - r.y);
        auto& dst = m.texture->Pixels();
        for (int y = r.y; y < r.y + r.height; ++y)
        {
            // One byte per pixel: with width 256, row 2 and column 10 start at byte 522.
            std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                             static_cast<std::size_t>(r.x);
            std::memcpy(dst.data() + at, source.pixels.data() + at, static_cast<std::size_t>(r.width));
        }
        if (fresh)
            m.texture->MarkChanged();
        else
            m.texture->MarkRegionChanged(r.x, r.y, r.width, r.height);
        atlas.MarkUploaded(page);
        m.version = source.version;
    }
    return m.texture;
}

} // namespace swirl
