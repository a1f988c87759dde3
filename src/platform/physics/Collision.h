#pragma once

#include "platform/math/Vector3.h"

#include <vector>

namespace swirl
{

class Collider;
class GameObject;
class RigidBody;
class Transform;

// One point where two colliders touch, as seen by the receiver of the callback.
struct ContactPoint
{
    /// World position of the contact (on the other collider's surface).
    Vector3 point;
    /// World direction pointing from the other collider toward the receiver's.
    Vector3 normal;
    /// Distance between the surfaces at this point: negative when they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter / OnCollisionExit tell a behaviour about the other side of a contact.
// The pointers are valid for the duration of the callback only (keep a Ref to hold on to anything):
// the physics world checks before each delivery that the objects named here still exist and are
// not being destroyed.
struct Collision
{
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's game object.
    GameObject* gameObject = nullptr;
    /// The rigid body the other collider belongs to, or null for a static collider.
    RigidBody* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// The touching points (empty for an exit).
    std::vector<ContactPoint> contacts;
    /// The receiver's velocity minus the other's, as they were when the step began (for an enter:
    /// the closing speed of the impact).
    Vector3 relativeVelocity;
    /// The total impulse the solver applied at the contact points during this step, toward the receiver.
    Vector3 impulse;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

} // namespace swirl
