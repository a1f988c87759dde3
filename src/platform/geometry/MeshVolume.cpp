/*
 * Adds up signed tetrahedra over the index list; the unsigned overloads build on that sum, so
 * winding affects only the signed result.
 */
#include "platform/geometry/MeshVolume.h"

#include "platform/render/Mesh.h"

#include <cmath>

namespace swirl
{

double MeshVolume::Signed(std::span<const Vector3> positions, std::span<const std::uint32_t> indices)
{
    double sum = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // A triangle with an index out of range adds nothing, and leftover indices after the last
        // whole triangle are ignored.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        sum += Tetrahedron6(positions[a], positions[b], positions[c]);
    }
    return sum / 6.0;
}

double MeshVolume::Of(std::span<const Vector3> positions, std::span<const std::uint32_t> indices)
{
    return std::fabs(Signed(positions, indices));
}

double MeshVolume::Of(const Mesh& mesh)
{
    return Of(mesh.positions, mesh.indices);
}

} // namespace swirl
