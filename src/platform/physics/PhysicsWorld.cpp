#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstring>

namespace swirl
{

namespace
{
btVector3 ToBt(Vector3 v)
{
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
// The scale a shape is built with: sizes, never zero (a part shrunk to nothing keeps a speck of a shape,
// so its mass and inertia stay sane).
Vector3 Abs(Vector3 v)
{
    return {std::max(std::fabs(v.x), 1e-4f), std::max(std::fabs(v.y), 1e-4f),
            std::max(std::fabs(v.z), 1e-4f)};
}
bool Finite(const Matrix4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (!std::isfinite(m.m[c][r]))
                return false;
    return true;
}
bool SameScale(Vector3 a, Vector3 b)
{
    auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(1.0f, std::fabs(y)); };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z);
}

// The world placement of a transform (position and rotation, no scale), moved by a local offset.
btTransform PoseOf(const Transform& t, Vector3 scaledOffset)
{
    Quaternion q = t.GetRotation();
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), ToBt(t.GetPosition()));
    if (scaledOffset.SqrMagnitude() > 0)
        pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(scaledOffset));
    return pose;
}

// Asks for the memory a step reads of an object some places ahead in a list of them. Each body lives
// on its own in the heap, so a crowd of thousands outgrows the caches and every step would wait on each
// one in turn; asked for early, the reads overlap.
constexpr std::size_t PREFETCH_AHEAD = 8;
inline void PrefetchSpan(const void* start, std::size_t bytes)
{
    const char* c = static_cast<const char*>(start);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(c + at);
}

std::uint64_t Key(const Object& o)
{
    return (std::uint64_t(o.Id().index) << 32) | o.Id().generation;
}

// Hands Bullet the pose a kinematic body was moved to, and tells the world which dynamic bodies moved.
class ProxyMotionState : public btMotionState
{
public:
    explicit ProxyMotionState(PhysicsProxy& p) : proxy(p) { target.setIdentity(); }
    void getWorldTransform(btTransform& out) const override { out = target; }
    void setWorldTransform(const btTransform& /*moved*/) override
    {
        if (proxy.world)
            proxy.world->NoteMoved(proxy);
    }
    btTransform target;

private:
    PhysicsProxy& proxy;
};

class PairFilter : public btOverlapFilterCallback
{
public:
    explicit PairFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const PhysicsProxy*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const PhysicsProxy*>(o1->getUserPointer()) : nullptr;
        return a && b && world.PairAllowed(*a, *b);
    }

private:
    const PhysicsWorld& world;
};

const char* EventName(int kind)
{
    static const char* names[] = {"OnTriggerExit", "OnCollisionExit", "OnTriggerEnter", "OnCollisionEnter",
                                  "OnTriggerStay"};
    return names[kind];
}

// Lets the pair callback find its world.
class WorldDispatcher : public btCollisionDispatcher
{
public:
    WorldDispatcher(btCollisionConfiguration* config, PhysicsWorld& w)
        : btCollisionDispatcher(config), world(w)
    {
    }
    PhysicsWorld& world;
};
} // namespace

struct PhysicsWorld::Bullets
{
    explicit Bullets(PhysicsWorld& w) : dispatcher(&config, w), filter(w)
    {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&PhysicsWorld::NearPair);
        // Resting and frozen objects keep their bounds; only what moves is re-measured each step.
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration config;
    WorldDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld() : bullet(std::make_unique<Bullets>(*this))
{
    bullet->world.setGravity(ToBt(gravity));
    seenLayersVersion = layers.Version();
}

PhysicsWorld::~PhysicsWorld()
{
    while (!live.empty())
    {
        PhysicsProxy& p = *live.back();
        RemoveFromBullet(p);
        p.registered = false;
        p.world = nullptr;
    }
}

std::unique_ptr<btMotionState> PhysicsWorld::MakeMotionState(PhysicsProxy& proxy)
{
    return std::make_unique<ProxyMotionState>(proxy);
}

PhysicsWorld& PhysicsWorld::For(Scene& scene)
{
    if (auto* w = scene.GetSystem<PhysicsWorld>())
        return *w;
    return scene.AddSystem(std::make_unique<PhysicsWorld>());
}

btDiscreteDynamicsWorld& PhysicsWorld::Bullet()
{
    return bullet->world;
}

void PhysicsWorld::SetGravity(Vector3 value)
{
    gravity = value;
    bullet->world.setGravity(ToBt(value));
    for (PhysicsProxy* p : live)
        if (p->kind == PhysicsProxy::Kind::Body)
            static_cast<RigidBody*>(p->owner)->ApplyGravity();
}

bool PhysicsWorld::PairAllowed(const PhysicsProxy& a, const PhysicsProxy& b) const
{
    // The layer test first: flying parts bunched together ask this for each other every step.
    if (!layers.Collides(a.layer, b.layer))
        return false;
    if (!a.hasShape || !b.hasShape)
        return false;
    if (a.bodySerial != 0 && a.bodySerial == b.bodySerial)
        return false; // a body never touches its own colliders
    if (!a.detectCollisions || !b.detectCollisions)
        return false;
    if (a.isTrigger || b.isTrigger)
        return a.bodySerial != 0 || b.bodySerial != 0; // a trigger sees what has a rigid body, or is on one
    // Two things that can't move (static, kinematic, frozen) have nothing to resolve.
    return a.IsBulletDynamic() || b.IsBulletDynamic();
}

// ---- registration ----

PhysicsProxy* PhysicsWorld::ProxyOf(Component* c)
{
    if (auto* rb = dynamic_cast<RigidBody*>(c))
        return &rb->proxy;
    if (auto* col = dynamic_cast<Collider*>(c))
        return &col->proxy;
    return nullptr;
}

void PhysicsWorld::MarkDirty(PhysicsProxy& p)
{
    if (!p.registered || p.dirty)
        return;
    p.dirty = true;
    dirty.emplace_back(p.owner);
}

void PhysicsWorld::MarkCollidersBelow(RigidBody& body)
{
    // Kept between calls: a wall's break registers hundreds of bodies in one frame.
    std::vector<Collider*>& found = scratchColliders;
    found.clear();
    body.GetGameObject().GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found)
        MarkDirty(c->proxy);
}

void PhysicsWorld::Register(RigidBody& body)
{
    PhysicsProxy& p = body.proxy;
    if (p.registered)
        return;
    p.world = this;
    p.registered = true;
    p.transform = &body.GetTransform();
    p.gameObject = &body.GetGameObject();
    if (p.serial == 0)
        p.serial = nextSerial++;
    p.transform->AddWatcher(p);
    body.ApplyGravity();
    MarkDirty(p);
    MarkCollidersBelow(body);
}

void PhysicsWorld::Unregister(RigidBody& body)
{
    PhysicsProxy& p = body.proxy;
    if (!p.registered)
        return;
    RemoveFromBullet(p);
    Dequeue(p);
    p.transform->RemoveWatcher(p);
    p.registered = false;
    p.dirty = false;
    MarkCollidersBelow(body);
}

void PhysicsWorld::BodyChanged(RigidBody& body)
{
    MarkDirty(body.proxy);
}

void PhysicsWorld::Register(Collider& collider)
{
    PhysicsProxy& p = collider.proxy;
    if (p.registered)
        return;
    p.world = this;
    p.registered = true;
    p.transform = &collider.GetTransform();
    p.gameObject = &collider.GetGameObject();
    if (p.serial == 0)
        p.serial = nextSerial++;
    p.transform->AddWatcher(p);
    ColliderChanged(collider);
}

void PhysicsWorld::Unregister(Collider& collider)
{
    PhysicsProxy& p = collider.proxy;
    if (!p.registered)
        return;
    RemoveFromBullet(p);
    Dequeue(p);
    p.transform->RemoveWatcher(p);
    p.registered = false;
    p.dirty = false;
    if (RigidBody* rb = collider.GetGameObject().GetComponent<RigidBody>())
        ShapeChanged(*rb);
}

void PhysicsWorld::ColliderChanged(Collider& collider)
{
    MarkDirty(collider.proxy);
    // A collider on a body's own object is part of its shape.
    if (RigidBody* rb = collider.GetGameObject().GetComponent<RigidBody>())
        ShapeChanged(*rb);
}

void PhysicsWorld::ColliderLayerChanged(Collider& collider)
{
    // A solid collider on a body's own object is only a piece of that body's shape, and a layer leaves
    // shapes as they are: the body takes the new layer and keeps its shape. A part picked by the hole
    // switches layer, and would otherwise pay for a new hull.
    RigidBody* rb = collider.GetGameObject().GetComponent<RigidBody>();
    if (rb && rb->proxy.registered && !collider.isTrigger)
    {
        BodyChanged(*rb);
        return;
    }
    ColliderChanged(collider);
}

void PhysicsWorld::ShapeChanged(RigidBody& body)
{
    body.proxy.shapeBuilt = false;
    BodyChanged(body);
}

void PhysicsWorld::Unregister(PhysicsProxy& p)
{
    RemoveFromBullet(p);
    Dequeue(p);
    if (p.registered && p.transform)
        p.transform->RemoveWatcher(p);
    p.registered = false;
    p.dirty = false;
}

void PhysicsWorld::NoteMoved(PhysicsProxy& p)
{
    moved.push_back(&p);
}

void PhysicsWorld::TransformMoved(PhysicsProxy& p)
{
    // Bullet's own write-back of a body is no news to that body.
    if (p.queued || &p == writingBack)
        return;
    p.queued = true;
    changed.push_back(&p);
}

void PhysicsWorld::Dequeue(PhysicsProxy& p)
{
    if (!p.queued)
        return;
    p.queued = false;
    changed.erase(std::remove(changed.begin(), changed.end(), &p), changed.end());
}

void PhysicsWorld::Flush()
{
    for (std::size_t i = 0; i < dirty.size(); ++i)
    {
        // A component marked for destruction still has to leave the physics world here.
        Component* c = FindIncludingMarked(dirty[i]);
        if (!c)
            continue;
        PhysicsProxy* p = ProxyOf(c);
        if (!p || !p->dirty)
            continue;
        p->dirty = false;
        if (!p->registered)
            continue;
        if (c->IsPendingDestroy())
        {
            RemoveFromBullet(*p);
            continue;
        }
        Rebuild(*p);
    }
    dirty.clear();
}

// ---- building Bullet objects ----

void PhysicsWorld::AddToBullet(PhysicsProxy& p)
{
    if (p.inWorld)
        return;
    if (p.kind == PhysicsProxy::Kind::Body && p.shapeStale && !TouchesNothing(p))
    {
        // Scaled in place while it touched nothing: it meets others with a shape built for its size.
        RebuildBody(*static_cast<RigidBody*>(p.owner));
        return;
    }
    btCollisionObject& o = *p.object;
    p.detached = p.kind == PhysicsProxy::Kind::Body && TouchesNothing(p);
    p.listed = !p.detached && p.kind == PhysicsProxy::Kind::Body && p.motion != PhysicsProxy::Motion::Fixed;
    if (p.detached)
    {
        // Nothing can touch it, so no broadphase needs to know where it is: a wall part flying into the
        // hole costs its own motion and nothing more.
        ++detachedCount;
        o.setIslandTag(-1);
        o.setCompanionId(-1);
        if (p.motion == PhysicsProxy::Motion::Fixed)
            o.forceActivationState(ISLAND_SLEEPING);
        else
        {
            p.driftIndex = static_cast<int>(drifting.size());
            drifting.push_back(&p);
        }
    }
    else if (p.listed)
    {
        bullet->world.addRigidBody(static_cast<btRigidBody*>(&o));
    }
    else
    {
        // Static, frozen and following shapes are known to the broadphase alone: Bullet's per-object
        // passes over its simulated list never see them, and the world moves their bounds itself.
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        o.setBroadphaseHandle(bullet->broadphase.createProxy(
            lo - slack, hi + slack, o.getCollisionShape()->getShapeType(), &o,
            btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &bullet->dispatcher));
        // Bullet's island pass tags only listed objects: a body that was listed keeps a stale tag, and
        // its contacts would be filed under a wrong island. Unlisted ones count as fixed ground.
        o.setIslandTag(-1);
        o.setCompanionId(-1);
        if (p.kind == PhysicsProxy::Kind::Body)
            o.forceActivationState(ISLAND_SLEEPING);
    }
    btVector3 centre;
    btScalar radius;
    o.getCollisionShape()->getBoundingSphere(centre, radius);
    p.sphereCentre = FromBt(centre);
    p.outerRadius = radius;
    p.innerRadius = 0;
    switch (o.getCollisionShape()->getShapeType())
    {
    case SPHERE_SHAPE_PROXYTYPE:
        p.innerRadius = static_cast<const btSphereShape*>(o.getCollisionShape())->getRadius();
        break;
    case BOX_SHAPE_PROXYTYPE:
    {
        btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
        p.innerRadius = std::min({half.x(), half.y(), half.z()});
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE:
        p.innerRadius = static_cast<const btCapsuleShape*>(o.getCollisionShape())->getRadius();
        break;
    default:
        break;
    }
    p.inWorld = true;
    p.worldIndex = static_cast<int>(live.size());
    live.push_back(&p);
}

void PhysicsWorld::RemoveFromBullet(PhysicsProxy& p)
{
    if (!p.inWorld)
        return;
    btCollisionObject& o = *p.object;
    if (p.detached)
    {
        --detachedCount;
        if (p.driftIndex >= 0)
        {
            auto index = static_cast<std::size_t>(p.driftIndex);
            if (index + 1 != drifting.size())
            {
                drifting[index] = drifting.back();
                drifting[index]->driftIndex = static_cast<int>(index);
            }
            drifting.pop_back();
            p.driftIndex = -1;
        }
        p.detached = false;
    }
    else if (p.listed)
    {
        bullet->world.removeRigidBody(static_cast<btRigidBody*>(&o));
    }
    else if (btBroadphaseProxy* handle = o.getBroadphaseHandle())
    {
        bullet->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &bullet->dispatcher);
        bullet->broadphase.destroyProxy(handle, &bullet->dispatcher);
        o.setBroadphaseHandle(nullptr);
    }
    p.listed = false;
    std::size_t index = static_cast<std::size_t>(p.worldIndex);
    if (index + 1 != live.size())
    {
        live[index] = live.back();
        live[index]->worldIndex = static_cast<int>(index);
    }
    live.pop_back();
    p.inWorld = false;
    p.worldIndex = -1;
}

void PhysicsWorld::UpdateBounds(PhysicsProxy& p)
{
    btCollisionObject& o = *p.object;
    if (p.detached)
        return;
    if (p.listed)
    {
        bullet->world.updateSingleAabb(&o);
        return;
    }
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    bullet->broadphase.setAabb(o.getBroadphaseHandle(), lo - slack, hi + slack, &bullet->dispatcher);
}

void PhysicsWorld::Rebuild(PhysicsProxy& p)
{
    if (p.kind == PhysicsProxy::Kind::Body)
        RebuildBody(*static_cast<RigidBody*>(p.owner));
    else
        RebuildCollider(*static_cast<Collider*>(p.owner));
}

void PhysicsWorld::RebuildBody(RigidBody& body)
{
    PhysicsProxy& p = body.proxy;
    RemoveFromBullet(p);
    btRigidBody& b = body.Bullet();
    Transform& t = body.GetTransform();
    Vector3 scale = Abs(t.GetLossyScale());

    // A body that only changed how it moves (kinematic, frozen, layer) keeps the shape it has: a part
    // picked by the hole switches layer and is released, and costs no new shape for it.
    // One that will touch nothing keeps its shape whatever its scale: the shape is scaled where it is
    // (only its inertia depends on it), and built afresh once it can touch something again.
    bool touchesNothing = !body.detectCollisions || !layers.TouchesAny(body.GetGameObject().Layer());
    bool keep = p.shapeBuilt && (touchesNothing || (!p.shapeStale && SameScale(scale, p.builtScale)));
    if (keep && touchesNothing && !SameScale(scale, p.builtScale))
        ScaleShapeInPlace(p, scale);
    if (!keep)
    {
        std::vector<Collider*>& found = scratchColliders;
        found.clear();
        body.GetGameObject().GetComponents<Collider>(found);
        std::vector<Collider*>& solids = scratchSolids;
        solids.clear();
        for (Collider* c : found)
            if (c->proxy.registered && c->colliderEnabled && !c->isTrigger)
                solids.push_back(c);

        std::unique_ptr<btCollisionShape> root;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        // Filled in place: a body made ahead comes with room for its one collider.
        std::vector<Ref<Collider>>& owners = p.colliders;
        owners.clear();
        if (solids.empty())
        {
            // No solid collider: it still moves, it just touches nothing.
            root = std::make_unique<btSphereShape>(0.5f);
        }
        else if (solids.size() == 1 && solids[0]->center == Vector3{})
        {
            root = solids[0]->CreateShape(scale);
            owners.emplace_back(solids[0]);
        }
        else
        {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
            for (Collider* c : solids)
            {
                children.push_back(c->CreateShape(scale));
                btTransform local;
                local.setIdentity();
                local.setOrigin(ToBt(Vector3::Scale(c->center, scale)));
                compound->addChildShape(local, children.back().get());
                owners.emplace_back(c);
            }
            root = std::move(compound);
        }
        b.setCollisionShape(root.get());
        p.shape = std::move(root);
        p.childShapes = std::move(children);
        p.hasShape = !solids.empty();
        p.shapeBuilt = true;
        p.builtScale = scale;
        p.shapeStale = false;
    }
    p.inertiaStale = false;

    p.layer = body.GetGameObject().Layer();
    p.isTrigger = false;
    p.detectCollisions = body.detectCollisions;
    p.body = &body;
    p.bodySerial = p.serial;
    p.motion = body.kinematic         ? PhysicsProxy::Motion::Kinematic
               : body.IsFullyFrozen() ? PhysicsProxy::Motion::Fixed
                                      : PhysicsProxy::Motion::Dynamic;

    btTransform pose = PoseOf(t, {});
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!p.hasShape)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    switch (p.motion)
    {
    case PhysicsProxy::Motion::Dynamic:
    {
        btVector3 inertia(0, 0, 0);
        p.shape->calculateLocalInertia(body.mass, inertia);
        b.setMassProps(body.mass, inertia);
        b.setCollisionFlags(flags);
        b.updateInertiaTensor();
        b.setDeactivationTime(0);
        b.forceActivationState(ACTIVE_TAG);
        break;
    }
    case PhysicsProxy::Motion::Kinematic:
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
        break;
    case PhysicsProxy::Motion::Fixed:
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        break;
    }
    body.ApplyFactors();
    body.ApplyGravity();
    body.ApplyDamping();
    if (!p.motionState)
        p.motionState = MakeMotionState(p);
    static_cast<ProxyMotionState*>(p.motionState.get())->target = pose;
    b.setMotionState(p.motionState.get());

    p.lastMatrix = t.LocalToWorld();
    p.lastScale = scale;
    AddToBullet(p);
}

void PhysicsWorld::RebuildCollider(Collider& collider)
{
    PhysicsProxy& p = collider.proxy;
    RemoveFromBullet(p);
    if (!collider.colliderEnabled)
        return;
    RigidBody* rb = nullptr;
    for (Transform* t = &collider.GetTransform(); t && !rb; t = t->GetParent())
        if (RigidBody* r = t->GetGameObject().GetComponent<RigidBody>(); r && r->proxy.registered)
            rb = r;
    if (!collider.isTrigger && rb && &rb->GetGameObject() == &collider.GetGameObject())
    {
        ShapeChanged(*rb); // part of that body's shape
        return;
    }

    Transform& t = collider.GetTransform();
    Vector3 scale = Abs(t.GetLossyScale());
    p.kind = rb ? PhysicsProxy::Kind::Follower : PhysicsProxy::Kind::Static;
    p.shape = collider.CreateShape(scale);
    if (!p.object)
    {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserPointer(&p);
        p.object->setFriction(0.6f);
        p.object->setRestitution(0);
    }
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    p.hasShape = true;
    p.colliders.assign(1, Ref<Collider>(collider));
    p.layer = collider.GetGameObject().Layer();
    p.isTrigger = collider.isTrigger;
    p.detectCollisions = rb ? rb->detectCollisions : true;
    p.body = rb;
    p.bodySerial = rb ? rb->proxy.serial : 0;
    bool moving = p.kind == PhysicsProxy::Kind::Follower || p.everMoved;
    p.motion = moving ? PhysicsProxy::Motion::Kinematic : PhysicsProxy::Motion::Fixed;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    btTransform pose = PoseOf(t, Vector3::Scale(collider.center, scale));
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    p.lastMatrix = t.LocalToWorld();
    p.lastScale = scale;
    AddToBullet(p);
    // A moving one must wake what rests on it (Bullet wakes the partners of active kinematic objects).
    o.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// ---- the step ----

void PhysicsWorld::SyncFromTransforms()
{
    if (layers.Version() != seenLayersVersion)
    {
        // Every pair is filtered again.
        seenLayersVersion = layers.Version();
        std::vector<PhysicsProxy*> all = live;
        for (PhysicsProxy* p : all)
        {
            RemoveFromBullet(*p);
            AddToBullet(*p);
        }
    }
    // Moving bodies being destroyed stop now rather than at the sweep (resting ones can wait: they push
    // nothing); the others note their velocity as the step begins (the closing speed of new contacts).
    std::vector<PhysicsProxy*> leaving;
    btAlignedObjectArray<btRigidBody*>& moving = bullet->world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i)
    {
        auto* p = static_cast<PhysicsProxy*>(moving[i]->getUserPointer());
        if (p->owner->IsPendingDestroy())
            leaving.push_back(p);
        else if (moving[i]->isActive())
            p->stepStartVelocity = FromBt(moving[i]->getLinearVelocity());
    }
    for (PhysicsProxy* p : leaving)
        RemoveFromBullet(*p);

    // Only what was told its transform changed is looked at: a hanging part costs nothing here.
    std::vector<PhysicsProxy*> rescaled;
    teleported.clear();
    for (std::size_t i = 0; i < changed.size(); ++i)
    {
        if (i + 2 * PREFETCH_AHEAD < changed.size())
            __builtin_prefetch(changed[i + 2 * PREFETCH_AHEAD]);
        if (i + PREFETCH_AHEAD < changed.size())
        {
            const PhysicsProxy& ahead = *changed[i + PREFETCH_AHEAD];
            PrefetchSpan(ahead.transform, sizeof(Transform));
            PrefetchSpan(ahead.object.get(), sizeof(btCollisionObject));
        }
        PhysicsProxy& p = *changed[i];
        p.queued = false;
        const Matrix4& m = p.transform->LocalToWorld(); // read even when unused: it re-arms the watch
        if (!p.inWorld)
            continue;
        if (p.owner->IsPendingDestroy())
        {
            // Gone from the simulation now; the component itself leaves at the sweep.
            RemoveFromBullet(p);
            continue;
        }
        if (std::memcmp(&m, &p.lastMatrix, sizeof(Matrix4)) == 0)
            continue;
        if (!Finite(m))
        {
            // Bullet's bounds would be poisoned for good: the body stays where it was.
            if (!warnedNotFinite)
                Log::Warning(Str("'", p.gameObject->Name(),
                                 "' was moved to a position that is not a number; ",
                                 "its physics body stays where it was"));
            warnedNotFinite = true;
            continue;
        }
        p.lastMatrix = m;
        // Only a proxy that touched something at the last gathering has partners to wake: a crowd of
        // swirling parts turning to face the hole every step touches nothing and is not listed.
        if (p.touchedInGather == gatherCount && gatherCount != 0)
            teleported.push_back(p.serial);
        if (Vector3 scale = Abs(p.transform->GetLossyScale()); !SameScale(scale, p.lastScale))
        {
            if (!p.detached)
            {
                rescaled.push_back(&p);
                continue;
            }
            RescaleDetached(p, scale);
        }
        Vector3 offset = p.kind == PhysicsProxy::Kind::Body
                             ? Vector3{}
                             : Vector3::Scale(static_cast<Collider*>(p.owner)->center, p.lastScale);
        btTransform pose = PoseOf(*p.transform, offset);
        btCollisionObject& o = *p.object;
        if (p.kind == PhysicsProxy::Kind::Body && p.motion == PhysicsProxy::Motion::Kinematic)
        {
            // Bullet reads it when the step begins and derives the velocity it pushes with.
            static_cast<ProxyMotionState*>(p.motionState.get())->target = pose;
            continue;
        }
        if (p.kind == PhysicsProxy::Kind::Body && p.motion == PhysicsProxy::Motion::Dynamic)
        {
            o.setWorldTransform(pose);
            o.setInterpolationWorldTransform(pose);
            o.activate(true);
            continue;
        }
        if (p.kind != PhysicsProxy::Kind::Body && p.motion == PhysicsProxy::Motion::Fixed)
        {
            // A static collider that moves becomes kinematic for good (moving platforms, doors).
            p.everMoved = true;
            p.motion = PhysicsProxy::Motion::Kinematic;
            o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
            o.forceActivationState(DISABLE_DEACTIVATION);
        }
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        UpdateBounds(p);
    }
    changed.clear();
    for (PhysicsProxy* p : rescaled)
        if (p->registered)
            Rebuild(*p);
    // Whatever rested against something that jumped must wake, or it would hang in the air: once the
    // bounds part, Bullet forgets the contact before it wakes anybody.
    if (!teleported.empty())
    {
        std::sort(teleported.begin(), teleported.end());
        auto jumped = [&](std::uint64_t key)
        { return std::binary_search(teleported.begin(), teleported.end(), key); };
        for (const PairRecord& r : contactPairs)
        {
            if (jumped(r.keyA))
                if (RigidBody* rb = r.bodyB.Get())
                    rb->WakeUp();
            if (jumped(r.keyB))
                if (RigidBody* rb = r.bodyA.Get())
                    rb->WakeUp();
        }
    }
}

bool PhysicsWorld::InBullet(const RigidBody& body) const
{
    return body.proxy.inWorld && !body.proxy.detached;
}

bool PhysicsWorld::TouchesNothing(const PhysicsProxy& p) const
{
    return !p.detectCollisions || !layers.TouchesAny(p.layer);
}

void PhysicsWorld::ScaleShapeInPlace(PhysicsProxy& p, Vector3 scale)
{
    p.shape->setLocalScaling(
        ToBt(Vector3{scale.x / p.builtScale.x, scale.y / p.builtScale.y, scale.z / p.builtScale.z}));
    p.shapeStale = true;
}

void PhysicsWorld::RescaleDetached(PhysicsProxy& p, Vector3 scale)
{
    // Nothing touches it, so its size matters only to how it turns: the shape is scaled when a turn
    // first needs it (parts shrink as they fly, and never turn), and built afresh should it ever touch
    // something again.
    p.lastScale = scale;
    p.shapeStale = true;
    p.inertiaStale = p.motion == PhysicsProxy::Motion::Dynamic;
}

void PhysicsWorld::FreshenInertia(PhysicsProxy& p)
{
    if (!p.inertiaStale)
        return;
    p.inertiaStale = false;
    auto& body = *static_cast<RigidBody*>(p.owner);
    btRigidBody& b = body.Bullet();
    ScaleShapeInPlace(p, p.lastScale);
    btVector3 inertia(0, 0, 0);
    p.shape->calculateLocalInertia(body.mass, inertia);
    b.setMassProps(body.mass, inertia);
    b.updateInertiaTensor();
    body.ApplyFactors();
    body.ApplyGravity();
}

void PhysicsWorld::StepDetached(float dt)
{
    for (std::size_t i = 0; i < drifting.size();)
    {
        // The proxy first, then (once it is likely in) the body and the transform it points to.
        if (i + 2 * PREFETCH_AHEAD < drifting.size())
            __builtin_prefetch(drifting[i + 2 * PREFETCH_AHEAD]);
        if (i + PREFETCH_AHEAD < drifting.size())
        {
            const PhysicsProxy& ahead = *drifting[i + PREFETCH_AHEAD];
            PrefetchSpan(ahead.object.get(), sizeof(btRigidBody));
            PrefetchSpan(ahead.transform, sizeof(Transform));
        }
        PhysicsProxy& p = *drifting[i];
        if (p.owner->IsPendingDestroy())
        {
            RemoveFromBullet(p); // another takes place i
            continue;
        }
        ++i;
        auto& b = static_cast<btRigidBody&>(*p.object);
        if (p.motion == PhysicsProxy::Motion::Kinematic)
        {
            // Its velocity is what its transform moved by, as Bullet derives it for kinematic bodies.
            if (b.getActivationState() != ISLAND_SLEEPING)
                b.saveKinematicState(dt);
            continue;
        }
        // One step of Bullet's world for a body alone in its island, in Bullet's order and with its own
        // arithmetic, so a body moves the same whether or not it is in Bullet: gravity, damping, the
        // island's sleep, the forces of the step, the move, the sleep timer.
        if (p.inertiaStale &&
            (b.getAngularVelocity() != btVector3(0, 0, 0) || b.getTotalTorque() != btVector3(0, 0, 0)))
            FreshenInertia(p);
        if (b.isActive())
            b.applyGravity();
        b.applyDamping(dt);
        b.predictIntegratedTransform(dt, b.getInterpolationWorldTransform());
        if (b.getActivationState() == WANTS_DEACTIVATION)
            b.setActivationState(ISLAND_SLEEPING);
        if (b.getActivationState() != ISLAND_SLEEPING)
        {
            btVector3 torqueImpulse = b.getTotalTorque() * b.getInvInertiaTensorWorld() * dt;
            if (b.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
                torqueImpulse += b.computeGyroscopicImpulseImplicit_Body(dt);
            btVector3 forceImpulse = b.getTotalForce() * b.getInvMass() * dt;
            b.setLinearVelocity(b.getLinearVelocity() + forceImpulse);
            b.setAngularVelocity(b.getAngularVelocity() + torqueImpulse);
        }
        if (b.isActive())
        {
            btTransform next;
            b.predictIntegratedTransform(dt, next);
            b.proceedToTransform(next);
        }
        b.updateDeactivation(dt);
        if (b.wantsSleeping())
        {
            if (b.getActivationState() == ACTIVE_TAG)
                b.setActivationState(WANTS_DEACTIVATION);
            if (b.getActivationState() == ISLAND_SLEEPING)
            {
                b.setAngularVelocity(btVector3(0, 0, 0));
                b.setLinearVelocity(btVector3(0, 0, 0));
            }
        }
        else if (b.getActivationState() != DISABLE_DEACTIVATION)
        {
            b.setActivationState(ACTIVE_TAG);
        }
        // Written back at once, while the body is still in the cache (Bullet's own bodies were written
        // before this pass, so the transforms change in the same order as before).
        if (b.isActive())
            WriteBack(p);
        b.clearForces();
    }
}

void PhysicsWorld::WriteBack(PhysicsProxy& p)
{
    if (!p.inWorld || p.motion != PhysicsProxy::Motion::Dynamic)
        return;
    const btTransform& w = p.object->getWorldTransform();
    btQuaternion q = w.getRotation();
    Transform& t = *p.transform;
    Vector3 position = FromBt(w.getOrigin());
    Quaternion rotation(q.x(), q.y(), q.z(), q.w());
    writingBack = &p;
    if (Transform* parent = t.GetParent())
    {
        // The parts of a wall share the level's parent, which stays put: its inverse is worked out once,
        // not once per part and step.
        const Matrix4& parentMatrix = parent->LocalToWorld();
        if (parent->Id() != inverseOf || std::memcmp(&parentMatrix, &inverseFrom, sizeof(Matrix4)) != 0)
        {
            inverseOf = parent->Id();
            inverseFrom = parentMatrix;
            parentInverse = parentMatrix.Inverse();
        }
        t.SetLocalPositionAndRotation(parentInverse.MultiplyPoint(position),
                                      parent->GetRotation().Inverse() * rotation);
    }
    else
    {
        t.SetPositionAndRotation(position, rotation);
    }
    writingBack = nullptr;
    p.lastMatrix = t.LocalToWorld();
}

void PhysicsWorld::WriteBack()
{
    for (std::size_t i = 0; i < moved.size(); ++i)
    {
        if (i + PREFETCH_AHEAD < moved.size())
            __builtin_prefetch(moved[i + PREFETCH_AHEAD]);
        WriteBack(*moved[i]);
    }
    moved.clear();
}

void PhysicsWorld::NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info)
{
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    auto* a = static_cast<PhysicsProxy*>(o0->getUserPointer());
    auto* b = static_cast<PhysicsProxy*>(o1->getUserPointer());
    if (a && b && (a->isTrigger || b->isTrigger))
    {
        // A trigger needs a yes or no, not contact points: no manifold is kept for it.
        static_cast<WorldDispatcher&>(dispatcher).world.TestTriggerPair(*a, *b);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

namespace
{
// Whether two shapes overlap (touching counts), and which children of compound shapes did.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& xa, const btCollisionShape& b,
                   const btTransform& xb, int& childA, int& childB)
{
    if (a.isCompound())
    {
        const auto& compound = static_cast<const btCompoundShape&>(a);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (ShapesOverlap(*compound.getChildShape(i), xa * compound.getChildTransform(i), b, xb, childA,
                              childB))
            {
                childA = i;
                return true;
            }
        return false;
    }
    if (b.isCompound())
    {
        const auto& compound = static_cast<const btCompoundShape&>(b);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (ShapesOverlap(a, xa, *compound.getChildShape(i), xb * compound.getChildTransform(i), childA,
                              childB))
            {
                childB = i;
                return true;
            }
        return false;
    }
    if (!a.isConvex() || !b.isConvex())
        return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(&a), static_cast<const btConvexShape*>(&b),
                          &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = xa;
    input.m_transformB = xb;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance <= 0;
}
} // namespace

void PhysicsWorld::TestTriggerPair(PhysicsProxy& a, PhysicsProxy& b)
{
    const btCollisionObject& oa = *a.object;
    const btCollisionObject& ob = *b.object;
    // Most answers are certain from bounding spheres: apart, or one wholly inside the other's inner
    // sphere (a hole swallowing a cluster of parts). Only the shapes on the edge need the exact test.
    btVector3 ca = oa.getWorldTransform() * ToBt(a.sphereCentre);
    btVector3 cb = ob.getWorldTransform() * ToBt(b.sphereCentre);
    float distance = (ca - cb).length();
    if (distance > a.outerRadius + b.outerRadius)
        return;
    int childA = -1, childB = -1;
    bool inside = distance + b.outerRadius <= a.innerRadius || distance + a.outerRadius <= b.innerRadius;
    if (!inside && !ShapesOverlap(*oa.getCollisionShape(), oa.getWorldTransform(), *ob.getCollisionShape(),
                                  ob.getWorldTransform(), childA, childB))
        return;
    if (a.serial < b.serial)
        scratchTriggers.push_back({a.serial, b.serial, &a, &b, -1, childA, childB});
    else
        scratchTriggers.push_back({b.serial, a.serial, &b, &a, -1, childB, childA});
}

void PhysicsWorld::FixedStep(Scene& /*scene*/, float dt)
{
    Flush();
    SyncFromTransforms();
    moved.clear();
    scratchTriggers.clear();
    bullet->world.stepSimulation(dt, 0, dt);
    WriteBack();
    StepDetached(dt);
    GatherPairs();
    Dispatch();
}

void PhysicsWorld::Shutdown(Scene& /*scene*/)
{
    while (!live.empty())
    {
        PhysicsProxy& p = *live.back();
        RemoveFromBullet(p);
        p.registered = false;
        p.world = nullptr;
    }
    dirty.clear();
    triggerPairs.clear();
    contactPairs.clear();
}

// ---- contacts and callbacks ----

void PhysicsWorld::GatherPairs()
{
    // Trigger pairs were found during Bullet's pass over its pairs (TestTriggerPair); contacts are read
    // from Bullet's manifolds.
    scratchContacts.clear();
    btDispatcher& d = bullet->dispatcher;
    int count = d.getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        auto* pa = static_cast<PhysicsProxy*>(m->getBody0()->getUserPointer());
        auto* pb = static_cast<PhysicsProxy*>(m->getBody1()->getUserPointer());
        if (!pa || !pb || pa->isTrigger || pb->isTrigger)
            continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        if (pa->serial < pb->serial)
            scratchContacts.push_back({pa->serial, pb->serial, pa, pb, i, first.m_index0, first.m_index1});
        else
            scratchContacts.push_back({pb->serial, pa->serial, pb, pa, i, first.m_index1, first.m_index0});
    }
    auto byKey = [](const CurrentPair& x, const CurrentPair& y)
    {
        if (x.keyA != y.keyA)
            return x.keyA < y.keyA;
        if (x.keyB != y.keyB)
            return x.keyB < y.keyB;
        return x.manifold < y.manifold;
    };
    std::sort(scratchTriggers.begin(), scratchTriggers.end(), byKey);
    std::sort(scratchContacts.begin(), scratchContacts.end(), byKey);
    ++gatherCount;
    for (const CurrentPair& c : scratchContacts)
        c.a->touchedInGather = c.b->touchedInGather = gatherCount;

    events.clear();
    eventContacts.clear();
    auto record = [](const CurrentPair& c)
    {
        PairRecord r;
        r.keyA = c.keyA;
        r.keyB = c.keyB;
        r.colliderA = c.a->ColliderAt(c.childA);
        r.colliderB = c.b->ColliderAt(c.childB);
        r.bodyA = c.a->body;
        r.bodyB = c.b->body;
        return r;
    };
    auto less = [](std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2)
    { return a1 != a2 ? a1 < a2 : b1 < b2; };

    // Merges last step's pairs with this step's: what is only in the old list ended, what is only in the
    // new one began, what is in both goes on.
    auto diff = [&](std::vector<PairRecord>& previous, const std::vector<CurrentPair>& current, bool trigger)
    {
        std::vector<PairRecord> next;
        next.reserve(current.size());
        std::size_t i = 0, j = 0;
        while (i < previous.size() || j < current.size())
        {
            bool takeOld = j == current.size() ||
                           (i < previous.size() &&
                            less(previous[i].keyA, previous[i].keyB, current[j].keyA, current[j].keyB));
            if (takeOld)
            {
                Event e{trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                        previous[i],
                        0,
                        0,
                        {},
                        {},
                        {}};
                events.push_back(e);
                ++i;
                continue;
            }
            // All manifolds of one pair (a compound body has several) make one pair.
            std::size_t end = j + 1;
            while (end < current.size() && current[end].keyA == current[j].keyA &&
                   current[end].keyB == current[j].keyB)
                ++end;
            const CurrentPair& c = current[j];
            bool existed = i < previous.size() && previous[i].keyA == c.keyA && previous[i].keyB == c.keyB;
            PairRecord r = record(c);
            if (existed)
            {
                if (trigger)
                    events.push_back({EventKind::TriggerStay, r, 0, 0, {}, {}, {}});
                ++i;
            }
            else if (trigger)
            {
                events.push_back({EventKind::TriggerEnter, r, 0, 0, {}, {}, {}});
            }
            else
            {
                Event e{EventKind::CollisionEnter,
                        r,
                        static_cast<std::uint32_t>(eventContacts.size()),
                        0,
                        {},
                        {},
                        {}};
                e.velocityA = c.a->stepStartVelocity;
                e.velocityB = c.b->stepStartVelocity;
                btVector3 impulse(0, 0, 0);
                for (std::size_t k = j; k < end; ++k)
                {
                    btPersistentManifold* m =
                        bullet->dispatcher.getManifoldByIndexInternal(current[k].manifold);
                    bool flipped = static_cast<PhysicsProxy*>(m->getBody0()->getUserPointer()) != c.a;
                    for (int n = 0; n < m->getNumContacts(); ++n)
                    {
                        const btManifoldPoint& pt = m->getContactPoint(n);
                        EventContact ec;
                        btVector3 normalOnB = flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                        ec.pointOnA = FromBt(flipped ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
                        ec.pointOnB = FromBt(flipped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
                        ec.normalOnB = FromBt(normalOnB);
                        ec.separation = pt.getDistance();
                        ec.childA = flipped ? pt.m_index1 : pt.m_index0;
                        ec.childB = flipped ? pt.m_index0 : pt.m_index1;
                        impulse += normalOnB * pt.getAppliedImpulse();
                        eventContacts.push_back(ec);
                    }
                }
                e.contactCount = static_cast<std::uint32_t>(eventContacts.size()) - e.firstContact;
                // The normal on B points toward A, so the solver pushed A along it.
                e.impulseOnB = -FromBt(impulse);
                events.push_back(e);
            }
            next.push_back(r);
            j = end;
        }
        previous.swap(next);
    };
    diff(triggerPairs, scratchTriggers, true);
    diff(contactPairs, scratchContacts, false);
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.kind < y.kind; });
}

const std::vector<Ref<Behaviour>>& PhysicsWorld::ReceiversOf(GameObject& go, PhysicsProxy* cache)
{
    auto gather = [&](std::vector<Ref<Behaviour>>& out)
    {
        out.clear();
        for (const auto& c : go.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                out.emplace_back(b);
    };
    if (cache)
    {
        // Kept from step to step until the object's components change.
        const auto& components = go.Components();
        ObjectId last = components.empty() ? ObjectId{} : components.back()->Id();
        if (cache->receiversCount != components.size() || !(cache->receiversLast == last))
        {
            gather(cache->receivers);
            cache->receiversCount = components.size();
            cache->receiversLast = last;
        }
        return cache->receivers;
    }
    auto [it, added] = receiverCache.try_emplace(Key(go));
    if (added)
        gather(it->second);
    return it->second;
}

void PhysicsWorld::Deliver(const Event& e, bool toA)
{
    const Ref<Collider>& selfRef = toA ? e.pair.colliderA : e.pair.colliderB;
    const Ref<Collider>& otherRef = toA ? e.pair.colliderB : e.pair.colliderA;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other)
        return;
    RigidBody* own = (toA ? e.pair.bodyA : e.pair.bodyB).Get();
    GameObject* targets[2] = {&self->GetGameObject(), nullptr};
    PhysicsProxy* caches[2] = {nullptr, nullptr};
    if (self->proxy.inWorld)
        caches[0] = &self->proxy;
    else if (own && &own->GetGameObject() == targets[0])
        caches[0] = &own->proxy;
    if (own && &own->GetGameObject() != targets[0])
    {
        targets[1] = &own->GetGameObject();
        caches[1] = &own->proxy;
    }

    Collision collision;
    bool collisionBuilt = false;
    for (int t = 0; t < 2; ++t)
    {
        GameObject* go = targets[t];
        if (!go)
            continue;
        const std::vector<Ref<Behaviour>>& receivers = ReceiversOf(*go, caches[t]);
        for (const Ref<Behaviour>& ref : receivers)
        {
            // Checked again before every call: an earlier callback may have destroyed either side.
            self = selfRef.Get();
            other = otherRef.Get();
            if (!self || !other)
                return;
            Behaviour* b = ref.Get();
            if (!b || !b->IsActiveAndEnabled())
                continue;
            bool isCollision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
            if (isCollision)
            {
                // Rebuilt when needed: the objects it names must be the live ones.
                collision.collider = other;
                collision.gameObject = &other->GetGameObject();
                collision.transform = &other->GetTransform();
                collision.rigidbody = (toA ? e.pair.bodyB : e.pair.bodyA).Get();
                if (!collisionBuilt)
                {
                    collisionBuilt = true;
                    collision.contacts.clear();
                    for (std::uint32_t k = 0; k < e.contactCount; ++k)
                    {
                        const EventContact& ec = eventContacts[e.firstContact + k];
                        ContactPoint cp;
                        cp.point = toA ? ec.pointOnB : ec.pointOnA;
                        cp.normal = toA ? ec.normalOnB : -ec.normalOnB;
                        cp.separation = ec.separation;
                        collision.contacts.push_back(cp);
                    }
                    collision.relativeVelocity = toA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
                    collision.impulse = toA ? -e.impulseOnB : e.impulseOnB;
                }
                for (ContactPoint& cp : collision.contacts)
                {
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                }
            }
            try
            {
                switch (e.kind)
                {
                case EventKind::TriggerEnter:
                    b->OnTriggerEnter(*other);
                    break;
                case EventKind::TriggerStay:
                    b->OnTriggerStay(*other);
                    break;
                case EventKind::TriggerExit:
                    b->OnTriggerExit(*other);
                    break;
                case EventKind::CollisionEnter:
                    b->OnCollisionEnter(collision);
                    break;
                case EventKind::CollisionExit:
                    b->OnCollisionExit(collision);
                    break;
                }
            }
            catch (const std::exception& ex)
            {
                Log::Error(Str(EventName(static_cast<int>(e.kind)), " of ", b->TypeName(), " on '", b->Name(),
                               "' failed: ", ex.what()));
            }
            catch (...)
            {
                Log::Error(Str(EventName(static_cast<int>(e.kind)), " of ", b->TypeName(), " on '", b->Name(),
                               "' failed"));
            }
        }
    }
}

void PhysicsWorld::Dispatch()
{
    if (events.empty())
        return;
    receiverCache.clear();
    for (const Event& e : events)
    {
        Deliver(e, true);
        Deliver(e, false);
    }
    receiverCache.clear();
}

} // namespace swirl
