#pragma once

#include "platform/physics/Collider.h"

namespace swirl
{

// A capsule around the centre: `height` is the full length including both caps, along the local axis
// `direction` (0 x, 1 y, 2 z). Scale stretches the length by the axis' scale and the radius by the
// larger of the other two.
class CapsuleCollider : public Collider
{
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius(radius), height(height), direction(direction)
    {
    }

    const char* TypeName() const override { return "CapsuleCollider"; }

    float GetRadius() const { return radius; }
    void SetRadius(float value);
    float GetHeight() const { return height; }
    void SetHeight(float value);
    int GetDirection() const { return direction; }
    void SetDirection(int axis);

    float LocalVolume() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace swirl
