#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace swirl
{

// A closed convex mesh, kept by the physics layer for wall fragments: flat-shaded triangles for drawing
// (three entries per corner of each face, with the face's normal) and the distinct corner points that
// make its collision hull. Triangles wind counter-clockwise seen from outside.
struct ConvexGeometry
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    std::vector<Vector3> corners;

    /// Enclosed volume (positive for outward-facing triangles).
    double Volume() const;
    /// Centre of the enclosed volume.
    Vector3 Centroid() const;
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace swirl
