#pragma once

#include "platform/math/Vector3.h"

#include <cmath>

namespace swirl
{

// The points x with Dot(normal, x) == distance. The normal is a unit vector and names the plane's
// positive side; a plane made from a zero or non-finite normal keeps a zero normal and is not valid.
struct Plane
{
    /// Unit length, pointing to the positive side.
    Vector3 normal{0, 1, 0};
    /// How far the plane lies from the origin along the normal.
    float distance = 0;

    /// The ground plane y = 0, facing up.
    constexpr Plane() = default;
    /// The plane Dot(normal, x) == distance, as given.
    constexpr Plane(Vector3 normal_, float distance_) : normal(normal_), distance(distance_) {}

    /// The plane through `point` facing `normal` (normalised here; zero when too short to have a direction).
    static Plane FromPointNormal(Vector3 point, Vector3 normal)
    {
        Vector3 n = normal.Normalized();
        return {n, Vector3::Dot(n, point)};
    }
    /// How far `p` lies on the positive side (negative behind it).
    float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) - distance; }
    /// The same plane facing the other way.
    constexpr Plane Flipped() const { return {-normal, -distance}; }
    /// Finite, with a unit normal.
    bool IsValid() const
    {
        return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) &&
               std::isfinite(distance) && std::fabs(normal.SqrMagnitude() - 1.0f) < 1e-3f;
    }
};

} // namespace swirl
