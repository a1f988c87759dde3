#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class CharAnimator;
class CharInteractor;
class Enemy;
class RigidBody;

// Drives a character's rigid body on the ground plane (world x and z): given a moving flag and a heading
// in degrees (0 along +z, 90 along +x) it accelerates the planar velocity toward the heading at the
// character's speed, at most `acceleration` per second on each axis, and leaves the vertical velocity to
// the physics (gravity and jumps). It also switches between running and idling, performs jumps, and
// ends the character when it falls below the course. The player's heading comes from the touch input
// every frame; bots feed the same operation from their own logic every physics step.
class CharMovement : public Behaviour
{
public:
    /// Below this height the character has fallen off the course.
    static constexpr float FALL_HEIGHT = -5.0f;

    const char* TypeName() const override { return "CharMovement"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;

    /// The most the planar velocity changes per second, per axis.
    float acceleration = 20;
    float defaultMoveSpeed = 3.5f;
    /// Tuning values kept for the content; nothing reads them.
    float steerSpeed = 6;
    float maxSteerSpeed = 5;
    float platformRadius = 5;
    float tiltAmount = 45;
    /// The last heading in degrees.
    float rotation = 0;
    /// The current speed.
    float moveSpeed = 0;
    /// The last velocity written to the body.
    Vector3 velocity{};
    /// The planar velocity the body accelerates toward.
    Vector3 targetVelocity{};
    Ref<RigidBody> rigidbody;
    Ref<CharAnimator> animator;
    Ref<CharInteractor> interactor;
    /// The bot behaviour on the same object; empty for the player.
    Ref<Enemy> enemy;

    bool IsPlayer() const { return enemy.Id().IsNone(); }

    /// One step of steering toward `joystickRotation` (degrees), or of slowing down when not moving,
    /// over the current frame's (or fixed step's) delta time.
    void MoveTowards(bool isMoving, float joystickRotation);
    /// Jumps from the last steered velocity to reach `jumpHeight` under the world's gravity.
    void Jump(float jumpHeight);
    void SetDefaultMoveSpeed(float value);

private:
    void CheckFall();
};

} // namespace swirl
