/*
 * Measures a closed triangle mesh by summing signed tetrahedra between the origin and each
 * triangle. Parts outside the mesh cancel out, so the origin need not lie inside it, but the
 * triangles must wind consistently.
 */
#include "platform/physics/ConvexGeometry.h"

namespace swirl
{

namespace
{
// Signed volume of the tetrahedron (origin, a, b, c), times six.
double Tetra6(const Vector3& a, const Vector3& b, const Vector3& c)
{
    double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z, cx = c.x, cy = c.y, cz = c.z;
    return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}
} // namespace

double ConvexGeometry::Volume() const
{
    double v = 0;
    // The bound i + 2 skips an incomplete last triangle and copes with an empty index list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        v += Tetra6(positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]]);
    return v / 6.0;
}

Vector3 ConvexGeometry::Centroid() const
{
    double v = 0, cx = 0, cy = 0, cz = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const Vector3& a = positions[indices[i]];
        const Vector3& b = positions[indices[i + 1]];
        const Vector3& c = positions[indices[i + 2]];
        double t = Tetra6(a, b, c);
        v += t;
        cx += t * (double(a.x) + b.x + c.x);
        cy += t * (double(a.y) + b.y + c.y);
        cz += t * (double(a.z) + b.z + c.z);
    }
    // A mesh without volume, such as an empty one, would divide by zero below. Elsewhere the
    // factor six in t and v cancels out.
    if (v == 0)
        return {};
    // Each tetrahedron's centre is (a + b + c + origin) / 4.
    return {static_cast<float>(cx / (4 * v)), static_cast<float>(cy / (4 * v)),
            static_cast<float>(cz / (4 * v))};
}

} // namespace swirl
