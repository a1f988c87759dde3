#pragma once

#include "platform/core/Object.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/scene/SceneSystem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphasePair;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btMotionState;
class btTransform;
struct btDispatcherInfo;

namespace swirl
{

class Behaviour;
class Collider;
class Component;
class GameObject;
class RigidBody;
struct PhysicsProxy;

// The scene's rigid-body world on Bullet. Each fixed step (after the behaviours' FixedUpdate) it
// 1. builds what changed since the last step (new bodies and colliders, shapes, kinematic or frozen
//    switches, layers), and drops what is being destroyed;
// 2. moves every kinematic body and static collider whose world matrix changed to its transform, and
//    teleports dynamic bodies whose transform was written;
// 3. steps Bullet by the fixed step, and writes the dynamic bodies that moved back to their transforms;
// 4. reports trigger and collision callbacks to the behaviours of both objects.
//
// Callbacks come in a fixed order: trigger exits, collision exits, trigger enters, collision enters,
// then trigger stays; within each kind, pairs go by the registration order of their two sides, and the
// side registered first hears first. Stay is reported on every step after the enter while the pair
// still overlaps. Exit is reported when a pair stops touching for any reason: it moved away, a side was
// deactivated, disabled, switched layer or stopped detecting collisions. A side being destroyed gets no
// exit and its partner none about it: no callback ever names an object being destroyed (holders of
// what entered a trigger keep Refs and find them empty). A callback may destroy or create objects:
// each later delivery checks again that both sides still exist.
class PhysicsWorld : public SceneSystem
{
public:
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The scene's physics world, added to the scene on first use.
    static PhysicsWorld& For(Scene& scene);
    /// What hands Bullet a body's kinematic pose and tells the world it moved; made with the body, so
    /// that a body made ahead enters the world without allocating.
    static std::unique_ptr<btMotionState> MakeMotionState(PhysicsProxy& proxy);

    Vector3 GetGravity() const { return gravity; }
    void SetGravity(Vector3 value);
    /// Which layers touch; changes take effect at the next step.
    CollisionMatrix& Layers() { return layers; }
    const CollisionMatrix& Layers() const { return layers; }

    void FixedStep(Scene& scene, float dt) override;
    void Shutdown(Scene& scene) override;

    /// Builds pending bodies and colliders now (the step does it anyway).
    void Flush();

    /// Objects in the world (bodies and stand-alone colliders), in Bullet or detached.
    std::size_t ObjectCount() const { return live.size(); }
    /// Bodies kept out of Bullet because they touch nothing (see PhysicsProxy::detached).
    std::size_t DetachedCount() const { return detachedCount; }
    /// Whether Bullet holds the body (it does not while the body touches nothing).
    bool InBullet(const RigidBody& body) const;
    /// Objects Bullet's broadphase holds.
    std::size_t BroadphaseCount() const { return live.size() - detachedCount; }
    /// Pairs currently overlapping a trigger / touching, as of the last step.
    std::size_t TriggerPairCount() const { return triggerPairs.size(); }
    std::size_t ContactPairCount() const { return contactPairs.size(); }
    /// Bullet's world, for measurements and tools.
    btDiscreteDynamicsWorld& Bullet();

    // Called by the components.
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void BodyChanged(RigidBody& body);
    /// The body's solid colliders changed: its shape is built afresh at the next step.
    void ShapeChanged(RigidBody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderChanged(Collider& collider);
    /// The collider's object switched layer: what it is part of takes the new layer.
    void ColliderLayerChanged(Collider& collider);
    void Unregister(PhysicsProxy& proxy);
    void NoteMoved(PhysicsProxy& proxy);
    void TransformMoved(PhysicsProxy& proxy);
    bool PairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const;
    /// A detached body rescaled since its inertia was worked out gets it now (before a torque acts).
    void FreshenInertia(PhysicsProxy& proxy);

private:
    struct Bullets;
    struct PairRecord
    {
        std::uint64_t keyA = 0, keyB = 0; // serials, keyA < keyB
        Ref<Collider> colliderA, colliderB;
        Ref<RigidBody> bodyA, bodyB;
    };
    struct CurrentPair
    {
        std::uint64_t keyA = 0, keyB = 0;
        PhysicsProxy* a = nullptr;
        PhysicsProxy* b = nullptr;
        int manifold = -1;
        int childA = -1, childB = -1;
    };
    enum class EventKind : std::uint8_t
    {
        TriggerExit,
        CollisionExit,
        TriggerEnter,
        CollisionEnter,
        TriggerStay,
    };
    struct EventContact
    {
        Vector3 pointOnA, pointOnB, normalOnB;
        float separation = 0;
        int childA = -1, childB = -1;
    };
    struct Event
    {
        EventKind kind;
        PairRecord pair;
        std::uint32_t firstContact = 0, contactCount = 0;
        Vector3 velocityA, velocityB, impulseOnB;
    };

    static PhysicsProxy* ProxyOf(Component* c);
    void MarkDirty(PhysicsProxy& proxy);
    void Rebuild(PhysicsProxy& proxy);
    void RebuildBody(RigidBody& body);
    void RebuildCollider(Collider& collider);
    void AddToBullet(PhysicsProxy& proxy);
    void RemoveFromBullet(PhysicsProxy& proxy);
    void UpdateBounds(PhysicsProxy& proxy);
    bool TouchesNothing(const PhysicsProxy& proxy) const;
    void RescaleDetached(PhysicsProxy& proxy, Vector3 scale);
    void ScaleShapeInPlace(PhysicsProxy& proxy, Vector3 scale);
    void StepDetached(float dt);
    void Dequeue(PhysicsProxy& proxy);
    static void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);
    void TestTriggerPair(PhysicsProxy& a, PhysicsProxy& b);
    void SyncFromTransforms();
    /// Copies the placement of the bodies Bullet moved this step to their transforms.
    void WriteBack();
    /// Copies one dynamic body's placement to its transform.
    void WriteBack(PhysicsProxy& proxy);
    void GatherPairs();
    void Dispatch();
    void Deliver(const Event& e, bool toA);
    const std::vector<Ref<Behaviour>>& ReceiversOf(GameObject& go, PhysicsProxy* cache);
    void MarkCollidersBelow(RigidBody& body);

    std::unique_ptr<Bullets> bullet;
    CollisionMatrix layers;
    std::uint32_t seenLayersVersion = 0;
    Vector3 gravity = DEFAULT_GRAVITY;
    std::uint64_t nextSerial = 1;
    std::vector<PhysicsProxy*> live;     // in the world: in Bullet, or detached
    std::vector<PhysicsProxy*> drifting; // detached bodies that move (dynamic or kinematic)
    std::size_t detachedCount = 0;
    std::vector<Ref<Component>> dirty;     // waiting for a rebuild, in the order they changed
    std::vector<PhysicsProxy*> moved;      // dynamic bodies Bullet moved this step
    std::vector<std::uint64_t> teleported; // serials of what its transform moved before this step
    std::uint64_t gatherCount = 0;         // gatherings of pairs so far
    std::vector<PhysicsProxy*> changed;    // proxies whose transform changed since the last step
    PhysicsProxy* writingBack = nullptr;
    // The last parent a body was written back under: its world matrix and that matrix's inverse.
    ObjectId inverseOf;
    Matrix4 inverseFrom;
    Matrix4 parentInverse;
    std::vector<PairRecord> triggerPairs, contactPairs;
    std::vector<CurrentPair> scratchTriggers, scratchContacts;
    std::vector<Event> events;
    std::vector<EventContact> eventContacts;
    // Behaviours of objects without a proxy of their own, gathered once per dispatch (looked up only).
    std::unordered_map<std::uint64_t, std::vector<Ref<Behaviour>>> receiverCache;
    // Scratch lists of the body builds, kept so that building bodies allocates nothing once warm.
    std::vector<Collider*> scratchColliders, scratchSolids;
    bool warnedNotFinite = false;
};

} // namespace swirl
