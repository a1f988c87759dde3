#pragma once

#include "platform/physics/Collider.h"

namespace swirl
{

// A sphere around the centre. A non-uniform scale uses its largest component, so it stays a sphere.
class SphereCollider : public Collider
{
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius(radius) {}

    const char* TypeName() const override { return "SphereCollider"; }

    float GetRadius() const { return radius; }
    void SetRadius(float value);

    float LocalVolume() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    float radius = 0.5f;
};

} // namespace swirl
