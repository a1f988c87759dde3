#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace swirl
{

// How the triangles of a mesh join up. Render meshes repeat a corner wherever its normal or UV changes
// (a box's edges, a sphere's seam), so joins are found between welded positions, not vertex indices.
class MeshTopology
{
public:
    /// For each position, the index of the first earlier position within `tolerance` of it on every
    /// axis (itself when there is none): vertices with the same id are one point of the surface.
    static std::vector<std::uint32_t> Weld(std::span<const Vector3> positions, float tolerance);

    /// Empty when the triangles close a surface: every edge between welded ids is run by exactly two
    /// triangles, once in each direction. Otherwise a message naming the first faulty edge. Triangles
    /// with two corners welded together enclose nothing and are left out.
    static std::string FindClosureFault(std::span<const std::uint32_t> vertexIds,
                                        std::span<const std::uint32_t> indices);

    /// Welds exactly equal positions and looks for a fault as above: empty for a closed mesh.
    static std::string FindClosureFault(std::span<const Vector3> positions,
                                        std::span<const std::uint32_t> indices);
};

} // namespace swirl
