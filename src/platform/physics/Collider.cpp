/*
 * Connects a collider component to the physics world of its scene. OnEnable registers it and
 * OnDisable takes it out; in between, each setter stores its value and passes the change on
 * through ShapeChanged. While proxy.world is null there is nobody to tell, so a change is only
 * stored.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

namespace swirl
{

Collider::Collider() : proxy(PhysicsProxy::Kind::Static, *this) {}

Collider::~Collider() = default;

void Collider::Inspect(nlohmann::json& out) const
{
    out["isTrigger"] = isTrigger;
    out["enabled"] = colliderEnabled;
}

void Collider::SetTrigger(bool value)
{
    if (isTrigger == value)
        return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 value)
{
    if (center == value)
        return;
    center = value;
    ShapeChanged();
}

void Collider::SetColliderEnabled(bool value)
{
    if (colliderEnabled == value)
        return;
    colliderEnabled = value;
    ShapeChanged();
}

RigidBody* Collider::GetAttachedRigidBody() const
{
    // The walk starts at the collider's own transform, so a body on the same object wins over one
    // on a parent.
    for (const Transform* t = &GetTransform(); t; t = t->GetParent())
        if (RigidBody* rb = t->GetGameObject().GetComponent<RigidBody>())
            return rb;
    return nullptr;
}

void Collider::ShapeChanged()
{
    if (proxy.world)
        proxy.world->ColliderChanged(*this);
}

void Collider::OnEnable()
{
    PhysicsWorld::For(GetScene()).Register(*this);
}

void Collider::OnDisable()
{
    if (proxy.world)
        proxy.world->Unregister(*this);
}

void Collider::OnTransformParentChanged()
{
    // A new parent can change both the world scale and the rigid body that GetAttachedRigidBody
    // finds.
    ShapeChanged();
}

void Collider::OnLayerChanged()
{
    if (proxy.world)
        proxy.world->ColliderLayerChanged(*this);
}

} // namespace swirl
