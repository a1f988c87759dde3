/*
 * Gives a sphere collider its volume and its Bullet shape, and reports a changed radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace swirl
{

void SphereCollider::SetRadius(float value)
{
    if (radius == value)
        return;
    radius = value;
    ShapeChanged();
}

float SphereCollider::LocalVolume() const
{
    return 4.0f / 3.0f * 3.14159265f * radius * radius * radius;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const
{
    // Absolute values accept mirrored scales: radius 0.5 at scale (1, -3, 2) gives a sphere of
    // 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(radius) * s));
}

} // namespace swirl
