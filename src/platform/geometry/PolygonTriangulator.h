#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace swirl
{

// Fills a flat region bounded by closed loops with triangles (ear clipping, holes joined to their
// outline by bridges first). Loops running counter-clockwise are outlines; clockwise ones are holes in
// the smallest outline around them. Every corner of every loop is used, so the triangles meet the
// loops' edges exactly, with no gap or T-junction, and every triangle runs counter-clockwise.
class PolygonTriangulator
{
public:
    /// A corner in the plane of the loops.
    struct Point
    {
        double x = 0, y = 0;
    };

    /// Appends three point indices per triangle to `triangles`; `loops` list point indices, each loop
    /// closing back on its first point. False (and nothing appended) when no loop runs
    /// counter-clockwise or a loop has fewer than three corners. Loops that cross one another still give
    /// a closed fan of triangles, though some of them then overlap; `overlapped` (when given) says so.
    static bool Triangulate(std::span<const Point> points,
                            const std::vector<std::vector<std::uint32_t>>& loops,
                            std::vector<std::uint32_t>& triangles, bool* overlapped = nullptr);

    /// Twice the signed area of a loop (positive counter-clockwise).
    static double SignedArea2(std::span<const Point> points, std::span<const std::uint32_t> loop);
};

} // namespace swirl
