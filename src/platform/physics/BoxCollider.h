#pragma once

#include "platform/physics/Collider.h"

namespace swirl
{

// A box of the given size (full edge lengths, in the object's local space) around the centre.
class BoxCollider : public Collider
{
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size) : size(size) {}

    const char* TypeName() const override { return "BoxCollider"; }

    Vector3 GetSize() const { return size; }
    void SetSize(Vector3 value);

    float LocalVolume() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    Vector3 size{1, 1, 1};
};

} // namespace swirl
