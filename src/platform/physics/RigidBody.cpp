/*
 * Wraps one Bullet rigid body and sorts changes into two kinds. Gravity, damping, axis factors,
 * velocities and forces go straight to Bullet; mass, kinematic, full freezing, collision detection
 * and layer go through StructureChanged to the world, which rebuilds the body at its next step.
 * The Bullet body exists from construction on a placeholder shape, so velocities and forces can be
 * set before there is a world. Moves are written to the transform, which the world then reads.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <nlohmann/json.hpp>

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

// Until the world gives the body its colliders' shape it carries this one (shapes can be shared).
btCollisionShape& PlaceholderShape()
{
    static btSphereShape shape(0.05f);
    return shape;
}

// Drag as the share of velocity lost per second (v *= 1 / (1 + drag * dt) each step) expressed as
// Bullet's damping, which keeps (1 - damping)^dt of the velocity.
float ToBulletDamping(float d)
{
    if (d <= 0)
        return 0;
    // Solves (1 - damping)^dt = kept for the damping. Were the step 0.02 s, drag 1 would keep 1 /
    // 1.02 = 0.980 a step and 0.372 over 50 steps, so a damping of 0.628.
    const float dt = GameTime::FIXED_DELTA;
    float kept = 1.0f / (1.0f + d * dt);
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}
} // namespace

RigidBody::RigidBody() : RigidBody(1.0f) {}

// Bullet treats a mass of 0 as immovable, so the mass is kept above it; that also keeps the
// division in AddForce finite.
RigidBody::RigidBody(float mass_) : proxy(PhysicsProxy::Kind::Body, *this), mass(std::max(mass_, 1e-6f))
{
    btVector3 inertia(0, 0, 0);
    PlaceholderShape().calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &PlaceholderShape(), inertia);
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&proxy);
    // Without this flag Bullet overwrites the body's gravity with the world's when the body is
    // added, and one with useGravity off would fall.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    proxy.object = std::move(body);
    proxy.motionState = PhysicsWorld::MakeMotionState(proxy);
    proxy.colliders.reserve(1);
    ApplyGravity();
    ApplyDamping();
}

RigidBody::~RigidBody() = default;

btRigidBody& RigidBody::Bullet() const
{
    return *static_cast<btRigidBody*>(proxy.object.get());
}

void RigidBody::Inspect(nlohmann::json& out) const
{
    Vector3 v = GetVelocity();
    out["mass"] = mass;
    out["kinematic"] = kinematic;
    out["useGravity"] = useGravity;
    // The flag bits as one number: FreezePositionY with FreezeRotationX is 4 + 16 = 20.
    out["constraints"] = static_cast<std::uint32_t>(constraints);
    out["velocity"] = {v.x, v.y, v.z};
    out["sleeping"] = IsSleeping();
}

void RigidBody::StructureChanged()
{
    if (proxy.world)
        proxy.world->BodyChanged(*this);
}

void RigidBody::SetMass(float value)
{
    // Raised before the comparison, so a second SetMass(0) finds 1e-6 already set and asks for no
    // rebuild.
    value = std::max(value, 1e-6f);
    if (mass == value)
        return;
    mass = value;
    StructureChanged();
}

void RigidBody::SetKinematic(bool value)
{
    if (kinematic == value)
        return;
    kinematic = value;
    StructureChanged();
}

void RigidBody::SetUseGravity(bool value)
{
    if (useGravity == value)
        return;
    useGravity = value;
    ApplyGravity();
    // A sleeping body isn't integrated, so it would hang in place until something else woke it.
    if (value)
        WakeUp();
}

void RigidBody::SetConstraints(RigidBodyConstraints value)
{
    value = value & RigidBodyConstraints::FreezeAll;
    if (constraints == value)
        return;
    // Read before the field changes: going into or out of a full freeze needs a rebuild, other
    // changes only the new factors and a wake-up. A kinematic body doesn't count as frozen here.
    bool wasFrozen = IsFullyFrozen();
    constraints = value;
    ApplyFactors();
    if (wasFrozen != IsFullyFrozen())
        StructureChanged();
    else
        WakeUp();
}

void RigidBody::SetDetectCollisions(bool value)
{
    if (detectCollisions == value)
        return;
    detectCollisions = value;
    StructureChanged();
}

void RigidBody::SetDrag(float value)
{
    drag = std::max(0.0f, value);
    ApplyDamping();
}

void RigidBody::SetAngularDrag(float value)
{
    angularDrag = std::max(0.0f, value);
    ApplyDamping();
}

void RigidBody::ApplyFactors()
{
    using C = RigidBodyConstraints;
    auto f = [&](C flag) { return HasAll(constraints, flag) ? 0.0f : 1.0f; };
    btRigidBody& b = Bullet();
    b.setLinearFactor(btVector3(f(C::FreezePositionX), f(C::FreezePositionY), f(C::FreezePositionZ)));
    b.setAngularFactor(btVector3(f(C::FreezeRotationX), f(C::FreezeRotationY), f(C::FreezeRotationZ)));
    // The factors scale only what is added later, so speed already on a newly frozen axis is
    // removed here: (3, 1, 0) with X frozen becomes (0, 1, 0).
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void RigidBody::ApplyGravity()
{
    Vector3 g = proxy.world ? proxy.world->GetGravity() : PhysicsWorld::DEFAULT_GRAVITY;
    Bullet().setGravity(useGravity ? ToBt(g) : btVector3(0, 0, 0));
}

void RigidBody::ApplyDamping()
{
    Bullet().setDamping(ToBulletDamping(drag), ToBulletDamping(angularDrag));
}

Vector3 RigidBody::GetVelocity() const
{
    return FromBt(Bullet().getLinearVelocity());
}

void RigidBody::SetVelocity(Vector3 value)
{
    btRigidBody& b = Bullet();
    b.setLinearVelocity(ToBt(value) * b.getLinearFactor());
    if (value.SqrMagnitude() > 0)
        WakeUp();
}

Vector3 RigidBody::GetAngularVelocity() const
{
    return FromBt(Bullet().getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vector3 value)
{
    btRigidBody& b = Bullet();
    b.setAngularVelocity(ToBt(value) * b.getAngularFactor());
    if (value.SqrMagnitude() > 0)
        WakeUp();
}

void RigidBody::AddForce(Vector3 force, ForceMode mode)
{
    if (kinematic || IsFullyFrozen())
        return;
    btRigidBody& b = Bullet();
    btVector3 f = ToBt(force);
    switch (mode)
    {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Times the mass, to cancel Bullet's later division: mass 2 and 10 m/s^2 go in as 20 N.
        b.applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        // Writing the velocity directly bypasses Bullet's axis factors, so they are applied by
        // hand. Dividing by the field makes an impulse right after SetMass use the new mass.
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor() / mass);
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
        break;
    }
    if (force.SqrMagnitude() > 0)
        WakeUp();
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (kinematic || IsFullyFrozen())
        return;
    // Must come before the switch: Acceleration and Impulse read the inertia there and then.
    if (proxy.world)
        proxy.world->FreshenInertia(proxy);
    btRigidBody& b = Bullet();
    btVector3 t = ToBt(torque);
    switch (mode)
    {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the inertia: torque = I * alpha in world space.
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
    if (torque.SqrMagnitude() > 0)
        WakeUp();
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode)
{
    AddForce(force, mode);
    // The origin is the centre of mass, so the arm starts there: 10 N along z at 2 m along x gives
    // a torque of (0, -20, 0).
    Vector3 arm = worldPoint - GetTransform().GetPosition();
    AddTorque(Vector3::Cross(arm, force), mode);
}

void RigidBody::MovePosition(Vector3 worldPosition)
{
    GetTransform().SetPosition(worldPosition);
}

void RigidBody::MoveRotation(Quaternion worldRotation)
{
    GetTransform().SetRotation(worldRotation);
}

bool RigidBody::IsSleeping() const
{
    if (kinematic)
        return false;
    if (IsFullyFrozen())
        return true;
    return Bullet().getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp()
{
    // Passing true skips Bullet's own static and kinematic test; the fields checked here decide.
    if (!kinematic && !IsFullyFrozen())
        Bullet().activate(true);
}

void RigidBody::Sleep()
{
    if (kinematic || IsFullyFrozen())
        return;
    btRigidBody& b = Bullet();
    // Leftover speed would carry the body on as soon as it woke.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::OnEnable()
{
    PhysicsWorld::For(GetScene()).Register(*this);
}

void RigidBody::OnDisable()
{
    // Uses the stored world rather than For, which would add one to a scene without it.
    if (proxy.world)
        proxy.world->Unregister(*this);
}

void RigidBody::OnLayerChanged()
{
    StructureChanged();
}

} // namespace swirl
