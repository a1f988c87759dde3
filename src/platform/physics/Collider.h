#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/scene/Component.h"

#include <memory>

class btCollisionShape;

namespace swirl
{

class RigidBody;

// The base of every collider: a shape on a game object that touches other shapes or, as a trigger,
// only reports what is inside it. A collider on the same object as a RigidBody is part of that body;
// one without any rigid body above it is static (it still follows its transform when moved). A trigger,
// or a collider on a child of a rigid body's object, follows its own transform each physics step.
// Scale: the object's world scale scales the shape.
class Collider : public Component
{
public:
    Collider();
    ~Collider() override;

    const char* TypeName() const override { return "Collider"; }
    void Inspect(nlohmann::json& out) const override;

    bool IsTrigger() const { return isTrigger; }
    /// A trigger has no solid contacts; it reports OnTriggerEnter / Stay / Exit instead.
    void SetTrigger(bool value);
    /// Offset of the shape from the object's origin, in the object's local space.
    Vector3 GetCenter() const { return center; }
    void SetCenter(Vector3 value);
    /// A disabled collider leaves the physics world until enabled again.
    bool IsColliderEnabled() const { return colliderEnabled; }
    void SetColliderEnabled(bool value);

    /// The rigid body this collider moves with: the nearest one on its object or above it, or null.
    RigidBody* GetAttachedRigidBody() const;

    /// Volume of the unscaled shape (for mass split and tests).
    virtual float LocalVolume() const = 0;
    /// Makes the Bullet shape for the given world scale (absolute values), without the centre offset.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnLayerChanged() override;

protected:
    /// The shape's dimensions changed: the world rebuilds it before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    PhysicsProxy proxy;
    Vector3 center{};
    bool isTrigger = false;
    bool colliderEnabled = true;
};

} // namespace swirl
