#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/ConvexGeometry.h"

#include <cstdint>
#include <vector>

namespace swirl
{

// Cuts a box into convex Voronoi cells: each cell is the part of the box nearer to its seed point than
// to any other, made by clipping the box with the planes halfway between seeds. The seeds are drawn
// inside the box by a generator seeded with the given seed, so a wall always breaks the same way.
// The cells fill the box exactly (their volumes add up to the box's).
class VoronoiFracture
{
public:
    struct Cell
    {
        /// The cell's mesh, around its own centroid.
        ConvexGeometry geometry;
        /// Where the centroid sits in the box's frame (the box is centred on the origin).
        Vector3 centroid;
        double volume = 0;
    };

    /// Cells of a box of the given full size; fewer than `count` only if seeds coincide.
    /// Empty for a count below 1 or a box without volume.
    static std::vector<Cell> FractureBox(Vector3 size, int count, std::uint64_t seed);
};

} // namespace swirl
