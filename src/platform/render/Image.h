#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swirl
{

// An 8-bit RGBA picture, rows from the top down (as PNG files and people read them).
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    Image() = default;
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column x, row y counted from the top.
    Color At(int x, int y) const
    {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x)) *
                                        4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

} // namespace swirl
