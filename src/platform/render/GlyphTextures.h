#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

class GlyphAtlas;
class Texture;

// The glyph atlas's pages as textures (one channel, read as alpha), shared by everything that draws
// text: the canvas's labels and the labels in the world sample the same texture objects, so a page
// goes to the GPU once however many kinds of text use it. Glyphs are rasterised on demand; before each
// use the part of a page written since the last copy is copied over and marked changed, and the
// backend uploads just that.
class GlyphTextures
{
public:
    /// The texture of `page`, brought up to date with the atlas; null for a page the atlas lacks.
    const std::shared_ptr<Texture>& Page(GlyphAtlas& atlas, int page);

    /// Forgets every mirror (tests that start a new atlas).
    void Reset() { mirrors.clear(); }

private:
    struct Mirror
    {
        std::shared_ptr<Texture> texture;
        const GlyphAtlas* atlas = nullptr;
        std::uint64_t version = 0;
    };
    std::vector<Mirror> mirrors;
};

} // namespace swirl
