#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/scene/Component.h"

#include <cstdint>

class btRigidBody;

namespace swirl
{

// How AddForce / AddTorque act.
enum class ForceMode
{
    Force,   // continuous, in newtons: acts over the next physics step, scaled by the step and the mass
    Impulse, // at once, in newton-seconds: divided by the mass
    VelocityChange, // at once, added to the velocity whatever the mass
    Acceleration,   // continuous, in m/s^2: acts over the next physics step whatever the mass
};

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidBodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b)
{
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator&(RigidBodyConstraints a, RigidBodyConstraints b)
{
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidBodyConstraints operator~(RigidBodyConstraints a)
{
    return static_cast<RigidBodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidBodyConstraints::FreezeAll));
}
constexpr bool HasAll(RigidBodyConstraints set, RigidBodyConstraints flags)
{
    return (set & flags) == flags;
}

// A simulated body: gravity, velocities, forces, collisions with everything its colliders touch.
// Its shape is the union of the solid colliders on its own object. The body drives its transform after
// each physics step; writing the transform yourself moves the body there (a teleport). A kinematic body
// is moved only through its transform (it pushes dynamic bodies, nothing pushes it). A body with every
// axis frozen costs what a static collider costs until it is released.
// The centre of mass is the object's origin.
class RigidBody : public Component
{
public:
    RigidBody();
    explicit RigidBody(float mass);
    ~RigidBody() override;

    const char* TypeName() const override { return "RigidBody"; }
    void Inspect(nlohmann::json& out) const override;

    float GetMass() const { return mass; }
    /// Mass in kilograms (values below 1e-6 are raised to it).
    void SetMass(float value);
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    RigidBodyConstraints GetConstraints() const { return constraints; }
    void SetConstraints(RigidBodyConstraints value);
    /// Off: the body touches nothing and no trigger sees it (it still falls and moves).
    bool DetectCollisions() const { return detectCollisions; }
    void SetDetectCollisions(bool value);
    /// Linear and angular drag: the share of velocity lost per second, roughly (0 and 0.05 by default).
    float GetDrag() const { return drag; }
    void SetDrag(float value);
    float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    /// World velocity in m/s.
    Vector3 GetVelocity() const;
    /// Frozen position axes keep a zero velocity.
    void SetVelocity(Vector3 value);
    /// World angular velocity in radians per second.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: pushes and turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    /// Moves a kinematic body (or teleports a dynamic one) by moving its transform.
    void MovePosition(Vector3 worldPosition);
    void MoveRotation(Quaternion worldRotation);

    /// A resting dynamic body falls asleep (costs little until something wakes it). Frozen bodies
    /// count as asleep; kinematic ones never sleep.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    btRigidBody& Bullet() const;
    bool IsFullyFrozen() const { return !kinematic && HasAll(constraints, RigidBodyConstraints::FreezeAll); }
    void ApplyFactors();
    void ApplyGravity();
    void ApplyDamping();
    void StructureChanged();

    PhysicsProxy proxy;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    bool kinematic = false;
    bool useGravity = true;
    bool detectCollisions = true;
};

} // namespace swirl
