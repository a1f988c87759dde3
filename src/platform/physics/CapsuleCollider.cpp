/*
 * Turns a radius, a full height and an axis into a Bullet capsule. The setters skip unchanged
 * values, since ShapeChanged makes the world rebuild the shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace swirl
{

void CapsuleCollider::SetRadius(float value)
{
    if (radius == value)
        return;
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    if (height == value)
        return;
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis)
{
    // The axis indexes the scale in CreateShape, so it is forced into 0 to 2; 5 becomes 2.
    axis = std::clamp(axis, 0, 2);
    if (direction == axis)
        return;
    direction = axis;
    ShapeChanged();
}

float CapsuleCollider::LocalVolume() const
{
    float r = std::fabs(radius);
    float cylinder = std::max(0.0f, std::fabs(height) - 2 * r);
    // Cylinder plus the two caps as one sphere: radius 0.5 and height 2 leave a cylinder of 1 and
    // give about 1.309. A height below the diameter counts as a plain sphere.
    return 3.14159265f * r * r * (cylinder + 4.0f / 3.0f * r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const
{
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = s[direction];
    // The modulo picks the two other axes: for direction 1 they are 2 and 0. With radius 0.5,
    // height 2 and scale (1, 3, 2), across is 2, r is 1 and the cap centres end up 6 - 2 = 4
    // apart.
    float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    float r = std::max(1e-4f, std::fabs(radius) * across);
    // Bullet's capsule height is the distance between the cap centres.
    float between = std::max(0.0f, std::fabs(height) * along - 2 * r);
    switch (direction)
    {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
        return std::make_unique<btCapsuleShape>(r, between);
    }
}

} // namespace swirl
