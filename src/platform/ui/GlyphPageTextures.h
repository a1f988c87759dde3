#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

class GlyphAtlas;
class Texture;

// The glyph atlas's pages as textures the renderer draws labels from (one channel, read as alpha).
// Glyphs are rasterised on demand, so before each use the part of a page written since the last copy
// is copied over and marked changed, and the renderer uploads just that.
class GlyphPageTextures
{
public:
    /// Mirrors of the shared text engine's atlas.
    static GlyphPageTextures& Shared();

    /// The texture of `page`, brought up to date with the atlas.
    const std::shared_ptr<Texture>& Page(GlyphAtlas& atlas, int page);

private:
    struct Mirror
    {
        std::shared_ptr<Texture> texture;
        std::uint64_t version = 0;
    };
    std::vector<Mirror> mirrors;
};

} // namespace swirl
