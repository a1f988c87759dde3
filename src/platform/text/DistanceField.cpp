/*
 * Converts 8-bit coverage into a padded 8-bit distance field by measuring how far each pixel is
 * from the shape on both sides and subtracting. Generate seeds two grids of squared distances,
 * Transform spreads each along columns and then rows, and Transform1D handles one line, from
 * `line` to `result`. The scratch buffers are members, so Generate sizes them before the first
 * transform and one object cannot serve two calls at once.
 */
#include "platform/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace swirl
{
namespace
{
// Must stay finite: the crossing formula in Transform1D subtracts two of these, and infinities
// would give NaN.
constexpr float FAR = 1e20f;
}

void DistanceField::Generate(const std::uint8_t* coverage, int width, int height, int pitch, int pad,
                             float spread, std::uint8_t* out, int outStride)
{
    int w = width + 2 * pad, h = height + 2 * pad;
    std::size_t area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    outside.assign(area, FAR);
    inside.assign(area, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            float a = coverage[y * pitch + x] / 255.0f;
            std::size_t i = static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x + pad);
            if (a >= 1.0f)
            {
                outside[i] = 0;
                inside[i] = FAR;
            }
            else if (a > 0.0f)
            {
                // Coverage 0.25 gives d = 0.25, so outside becomes 0.0625, inside 0, and the final
                // distance -0.25.
                float d = 0.5f - a;
                outside[i] = d > 0 ? d * d : 0;
                inside[i] = d < 0 ? d * d : 0;
            }
        }
    std::size_t longest = static_cast<std::size_t>(std::max(w, h));
    line.resize(longest);
    result.resize(longest);
    // One more than the samples, because each parabola also writes the break after its own.
    breaks.resize(longest + 1);
    hull.resize(longest);
    Transform(outside, w, h);
    Transform(inside, w, h);
    // `spread` must not be zero. With a spread of 4, a pixel 2 inside gives 127.5 + 63.75, stored
    // as 191.
    float scale = 127.5f / spread;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            float distance = std::sqrt(inside[i]) - std::sqrt(outside[i]); // positive inside
            float value = 127.5f + distance * scale;
            out[y * outStride + x] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
        }
}

void DistanceField::Transform(std::vector<float>& grid, int width, int height)
{
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < height; ++y)
            line[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * width + x)];
        Transform1D(height);
        for (int y = 0; y < height; ++y)
            grid[static_cast<std::size_t>(y * width + x)] = result[static_cast<std::size_t>(y)];
    }
    // Rows start from the column results, adding a squared x offset to the smallest squared y
    // offset, so the sum is exact.
    for (int y = 0; y < height; ++y)
    {
        std::copy_n(grid.begin() + y * width, width, line.begin());
        Transform1D(width);
        std::copy_n(result.begin(), width, grid.begin() + y * width);
    }
}

// The lower envelope of parabolas rooted at each sample (Felzenszwalb and Huttenlocher): linear time.
void DistanceField::Transform1D(int length)
{
    auto f = [&](int q) { return line[static_cast<std::size_t>(q)]; };
    int k = 0;
    hull[0] = 0;
    breaks[0] = -FAR;
    breaks[1] = FAR;
    for (int q = 1; q < length; ++q)
    {
        float s;
        while (true)
        {
            int r = hull[static_cast<std::size_t>(k)];
            // Where the parabolas of q and r cross. If that is not right of r's own start, r is
            // hidden and dropped: for samples 0, FAR, 0 the last one removes the middle and meets
            // the first at 1.
            s = (f(q) - f(r) + static_cast<float>(q * q - r * r)) / static_cast<float>(2 * (q - r));
            if (s <= breaks[static_cast<std::size_t>(k)] && k > 0)
                --k;
            else
                break;
        }
        ++k;
        hull[static_cast<std::size_t>(k)] = q;
        breaks[static_cast<std::size_t>(k)] = s;
        breaks[static_cast<std::size_t>(k) + 1] = FAR;
    }
    k = 0;
    for (int q = 0; q < length; ++q)
    {
        // The last break is FAR, which stops k at the final parabola.
        while (breaks[static_cast<std::size_t>(k) + 1] < static_cast<float>(q))
            ++k;
        int r = hull[static_cast<std::size_t>(k)];
        float dq = static_cast<float>(q - r);
        result[static_cast<std::size_t>(q)] = dq * dq + f(r);
    }
}

} // namespace swirl
