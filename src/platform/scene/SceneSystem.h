#pragma once

namespace swirl
{

class Scene;

// An engine service driven by the scene's frame (physics world, renderer bookkeeping, audio).
// Systems are stepped in the order they were added.
class SceneSystem
{
public:
    virtual ~SceneSystem() = default;
    /// At the start of every frame, after time has advanced and before any behaviour runs (the interface
    /// takes the pointer here, so gameplay knows whether a press landed on a button).
    virtual void BeginFrame(Scene& /*scene*/) {}
    /// After the behaviours' fixed steps: the physics step and its callbacks.
    virtual void FixedStep(Scene& /*scene*/, float /*dt*/) {}
    /// After the behaviours' steps and the timed routines, before the late steps: the tweens.
    virtual void Animate(Scene& /*scene*/) {}
    /// After the late steps, before the destruction sweep.
    virtual void LateStep(Scene& /*scene*/) {}
    /// At the destruction sweep, before objects are freed (their ids are still valid).
    virtual void BeforeSweep(Scene& /*scene*/) {}
    /// When the scene is torn down.
    virtual void Shutdown(Scene& /*scene*/) {}
};

} // namespace swirl
