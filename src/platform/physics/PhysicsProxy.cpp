/*
 * Ties a component to the physics world: passes on the moves of its transform, leaves the world on
 * destruction, and finds the collider behind a contact's child index.
 */
#include "platform/physics/PhysicsProxy.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

namespace swirl
{

PhysicsProxy::PhysicsProxy(Kind kind_, Component& owner_)
    : kind(kind_), owner(&owner_), transform(nullptr), gameObject(nullptr)
{
}

PhysicsProxy::~PhysicsProxy()
{
    // The owning component normally leaves the world in OnDisable; this is the safety net.
    if (world && registered)
        world->Unregister(*this);
}

void PhysicsProxy::WorldPlacementChanged(Transform& /*changed*/)
{
    if (world && registered)
        world->TransformMoved(*this);
}

Collider* PhysicsProxy::ColliderAt(int index) const
{
    if (colliders.empty())
        return nullptr;
    // An index out of range falls back to the first collider: with one collider, -1 gives entry 0.
    std::size_t i = index >= 0 && static_cast<std::size_t>(index) < colliders.size()
                        ? static_cast<std::size_t>(index)
                        : 0;
    if (Collider* c = colliders[i].Get())
        return c;
    // The chosen collider is gone, so the first live one stands in.
    for (const auto& r : colliders)
        if (Collider* c = r.Get())
            return c;
    return nullptr;
}

} // namespace swirl
