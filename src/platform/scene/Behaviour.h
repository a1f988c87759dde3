#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace swirl
{

class Collider;
struct Collision;

// A component with game logic: per-frame, fixed-step and late steps, timed routines and physics callbacks.
// Steps run in creation order; a behaviour gets Start once, before its first step, when it is active and
// enabled.
class Behaviour : public Component
{
public:
    Behaviour() = default;
    /// For the engine's own behaviours that the frame's passes look for (see ComponentRole).
    explicit Behaviour(ComponentRole role) : Component(role) {}
    ~Behaviour() override;

    const char* TypeName() const override { return "Behaviour"; }

    /// Once, before the behaviour's first step (active and enabled).
    virtual void Start() {}
    /// Every frame.
    virtual void Update() {}
    /// Every fixed step (0.02 s of game time), before the physics step.
    virtual void FixedUpdate() {}
    /// Every frame after tweens: cameras and followers.
    virtual void LateUpdate() {}

    // Physics callbacks (delivered by the physics world, in a deterministic order).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}

    bool IsEnabled() const override { return enabled; }
    /// Switches the behaviour's steps on or off (routines keep running, as they belong to the object).
    void SetEnabled(bool value);

    /// Starts a routine owned by this behaviour: it runs at once up to its first wait and stops when
    /// the behaviour is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool HasStarted() const { return started; }

private:
    friend class Scene;
    friend class GameObject;
    // Whether the behaviour has a step of its own (set when it is added as a known type; a step that
    // can't be ruled out counts as present).
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
    bool hasLateUpdate = true;
    bool enabled = true;
    bool started = false;
    bool startQueued = false;
};

} // namespace swirl
