#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace swirl
{

// The corners of the convex hull of a point set (quickhull: the farthest point outside a face is
// added and the faces it sees replaced). Fast enough to run on both halves of a cut prop in the frame
// the cut is made; works in single precision with a tolerance, so points within about 1e-6 of the
// set's size from a face count as on it.
class QuickHull
{
public:
    /// Indices into `points` of the hull's corners, in no particular order. Empty when the points
    /// span no volume (fewer than four, or all on a plane or a line) or rounding defeats the walk; the
    /// caller then falls back to a slower, exact hull.
    static std::vector<std::uint32_t> Corners(std::span<const Vector3> points);
};

} // namespace swirl
