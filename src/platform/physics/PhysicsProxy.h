#pragma once

#include "platform/core/Object.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btMotionState;

namespace swirl
{

class Behaviour;
class Collider;
class Component;
class GameObject;
class PhysicsWorld;
class RigidBody;
class Transform;

// The physics world's record of one Bullet object, held by the component it stands for: a rigid body
// (its solid colliders joined into one shape) or a collider that stands alone (static, or following a
// transform under a rigid body, as triggers do). Engine-internal: game code uses the components.
struct PhysicsProxy final : TransformWatcher
{
    enum class Kind : std::uint8_t
    {
        Body,     // a RigidBody
        Static,   // a collider without a rigid body: stays put unless its transform is moved
        Follower, // a trigger, or a collider on a child of a rigid body's object: copies its transform
    };
    // How Bullet moves it.
    enum class Motion : std::uint8_t
    {
        Fixed,     // Bullet-static: static colliders and bodies with every axis frozen
        Kinematic, // moved by its transform; pushes dynamic bodies without being pushed
        Dynamic,   // simulated
    };

    PhysicsProxy(Kind kind, Component& owner);
    ~PhysicsProxy();
    void WorldPlacementChanged(Transform& changed) override;
    PhysicsProxy(const PhysicsProxy&) = delete;
    PhysicsProxy& operator=(const PhysicsProxy&) = delete;

    Kind kind;
    Motion motion = Motion::Fixed;
    Component* owner;
    Transform* transform;
    GameObject* gameObject;

    /// Order of first registration in the world: the key every pair is sorted by.
    std::uint64_t serial = 0;
    /// Serial of the rigid body this proxy belongs to (0 for a static collider): a body never touches
    /// its own colliders.
    std::uint64_t bodySerial = 0;
    Ref<RigidBody> body;
    /// A static or follower proxy's collider; for a body, the collider of each child shape.
    std::vector<Ref<Collider>> colliders;

    int layer = 0;
    bool isTrigger = false;
    bool detectCollisions = true;
    bool hasShape = false;
    /// A static collider that was moved after it was placed (it becomes kinematic in Bullet).
    bool everMoved = false;

    // World bookkeeping.
    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool inWorld = false;
    bool dirty = false;
    /// In Bullet's list of simulated objects (moving bodies); everything else lives in the broadphase
    /// only, so resting and frozen things cost Bullet nothing per step.
    bool listed = false;
    /// Waiting in the world's queue of moved transforms.
    bool queued = false;
    /// A body that touches nothing (its layer meets no layer, or it detects no collisions) is kept out of
    /// Bullet altogether: no broadphase tests it, and the world moves it itself, step for step as Bullet
    /// would. It goes back into Bullet when it can touch something again.
    bool detached = false;
    /// A detached body's shape was scaled in place since it was built; it is built afresh before the
    /// body goes back into Bullet.
    bool shapeStale = false;
    /// A body's shape is built from its colliders as they are now (a change to them clears it).
    bool shapeBuilt = false;
    /// A detached dynamic body was rescaled and its inertia not yet worked out for the new size.
    bool inertiaStale = false;
    int worldIndex = -1;
    /// Place in the world's list of detached bodies that move (-1 when not there).
    int driftIndex = -1;
    /// Bounding sphere of the shape (centre in the object's frame) and the radius of a sphere around the
    /// same centre that lies wholly inside it (0 when unknown): cheap certain answers for triggers.
    Vector3 sphereCentre;
    float outerRadius = 0;
    float innerRadius = 0;
    Matrix4 lastMatrix;
    Vector3 lastScale{1, 1, 1};
    /// The scale the shape was built at.
    Vector3 builtScale{1, 1, 1};
    Vector3 stepStartVelocity;
    /// The count of the world's last gathering of pairs in which this proxy touched something (0: never).
    std::uint64_t touchedInGather = 0;

    /// The behaviours on this proxy's object that hear its callbacks, and what the object's component list
    /// looked like when they were gathered (its length and last component).
    std::vector<Ref<Behaviour>> receivers;
    std::size_t receiversCount = 0;
    ObjectId receiversLast;

    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btMotionState> motionState;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;

    /// The collider a contact on child shape `index` belongs to.
    Collider* ColliderAt(int index) const;
    bool IsBulletDynamic() const { return motion == Motion::Dynamic; }
};

} // namespace swirl
