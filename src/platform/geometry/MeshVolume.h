#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>

namespace swirl
{

class Mesh;

// The volume a closed triangle mesh encloses, as the sum of the signed tetrahedra each triangle makes
// with the origin: exact for any closed surface wherever the origin lies, and positive when the
// triangles face outwards.
class MeshVolume
{
public:
    /// The signed sum over the triangles (negative for a mesh turned inside out).
    static double Signed(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);
    /// The enclosed volume: the absolute value of the signed sum.
    static double Of(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);
    /// The enclosed volume of a mesh.
    static double Of(const Mesh& mesh);
    /// Six times the signed volume of the tetrahedron (origin, a, b, c), in double precision.
    static double Tetrahedron6(Vector3 a, Vector3 b, Vector3 c)
    {
        double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z, cx = c.x, cy = c.y, cz = c.z;
        return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
};

} // namespace swirl
