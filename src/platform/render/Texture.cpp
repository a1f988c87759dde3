/*
 * Holds a picture's pixels and gathers its changes into one dirty rectangle, with a version that
 * rises on each recorded change.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace swirl
{

Texture::Texture(int w, int h, TextureFormat f) : width(std::max(w, 1)), height(std::max(h, 1)), format(f)
{
    // Widened before multiplying, so the byte count of a large picture is not worked out in int.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                      static_cast<std::size_t>(BytesPerPixel()),
                  0);
    dirty = {0, 0, width, height};
}

void Texture::MarkChanged()
{
    dirty = {0, 0, width, height};
    ++version;
}

void Texture::MarkRegionChanged(int x, int y, int w, int h)
{
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    w = std::clamp(w, 0, width - x);
    h = std::clamp(h, 0, height - y);
    // A rectangle wholly outside the picture leaves version and dirty as they were.
    if (w == 0 || h == 0)
        return;
    if (dirty.w == 0 || dirty.h == 0)
        dirty = {x, y, w, h};
    else
    {
        // The smallest box round both: {0, 0, 2, 2} and {4, 4, 2, 2} become {0, 0, 6, 6}.
        int x0 = std::min(dirty.x, x), y0 = std::min(dirty.y, y);
        int x1 = std::max(dirty.x + dirty.w, x + w), y1 = std::max(dirty.y + dirty.h, y + h);
        dirty = {x0, y0, x1 - x0, y1 - y0};
    }
    ++version;
}

std::shared_ptr<Texture> Texture::White()
{
    static const std::shared_ptr<Texture> white = []
    {
        auto t = std::make_shared<Texture>(1, 1);
        std::fill(t->Pixels().begin(), t->Pixels().end(), std::uint8_t{255});
        return t;
    }();
    return white;
}

} // namespace swirl
