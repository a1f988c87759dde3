#pragma once

#include "platform/core/Random.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <utility>

namespace swirl
{

// Small geometry helpers and a list shuffle.
class MathUtil
{
public:
    MathUtil() = delete;

    /// The point on the unit circle at `angle` degrees (x = cos, y = sin).
    static Vector2 AngularPos(float angle);
    /// Cell coordinates of index i on a square spiral around the origin, ring by ring: ring r holds 8 r cells
    /// and starts at (1 - r, -r). Index -1 (and anything below) is the origin itself.
    static Vector2 SpiralPos(int i);

    /// Shuffles in place with the game's random source. Makes Count - 1 draws: the last element could
    /// only swap with itself, so it gets none (the extension shuffle makes Count).
    template <class List> static void Shuffle(List& ts, Random& random)
    {
        auto count = static_cast<int>(ts.size());
        for (int index = 0; index < count - 1; ++index)
        {
            int j = random.Range(index, count);
            using std::swap;
            swap(ts[static_cast<std::size_t>(index)], ts[static_cast<std::size_t>(j)]);
        }
    }
};

} // namespace swirl
