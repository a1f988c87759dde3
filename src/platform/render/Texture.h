#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

enum class TextureFormat
{
    Rgba8,  // 4 bytes per pixel
    Alpha8, // 1 byte per pixel, sampled as white with that alpha (glyph atlases, masks)
};

// A picture on the CPU that the render backend mirrors on the GPU. Code that paints into the pixels calls
// MarkChanged (whole picture) or MarkRegionChanged (a glyph added to an atlas) so only what changed is
// uploaded again. Rows run from the bottom up, texture coordinate v = 0 at the bottom.
class Texture : public Object
{
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int BytesPerPixel() const { return format == TextureFormat::Rgba8 ? 4 : 1; }
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }

    /// Smooth sampling between texels (true) or nearest texel (false, pixel art).
    bool linearFilter = true;

    void MarkChanged();
    /// Only this rectangle changed since the last upload.
    void MarkRegionChanged(int x, int y, int w, int h);

    std::uint32_t Version() const { return version; }
    /// The rectangle changed since the last upload (x, y, w, h); the whole picture after MarkChanged.
    struct Region
    {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Region DirtyRegion() const { return dirty; }
    /// Called by the backend once it has uploaded the dirty region.
    void ClearDirty() { dirty = {}; }

    /// A 1x1 opaque white texture, the stand-in where nothing is bound.
    static std::shared_ptr<Texture> White();

private:
    int width;
    int height;
    TextureFormat format;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 1;
    Region dirty;
};

} // namespace swirl
