#pragma once

#include "platform/camera/CameraPose.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace swirl
{

class CameraFollow;
class CameraNoise;
class Transform;

// One view the camera brain can show. With a follow target it sits at the target plus its follow
// offset (its CameraFollow, on the same object) and aims at the target plus the look offset; its own
// transform carries that pose, so without a target (none yet, cleared, or destroyed) it simply stays
// where it last was. Its CameraNoise, if any, shakes the pose it hands to the brain. The brain shows the
// enabled camera with the highest priority.
class VirtualCamera : public Behaviour
{
public:
    const char* TypeName() const override { return "VirtualCamera"; }
    void Inspect(nlohmann::json& out) const override;
    void OnEnable() override;
    void OnDisable() override;

    /// The brain shows the camera with the highest priority.
    int priority = 0;
    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    /// The aim point relative to the target, in world axes (ahead of the target looks down the course).
    Vector3 lookOffset{};

    /// The transform to follow and aim at; null stops following (the camera holds its pose).
    void SetFollow(Transform* target);
    /// The follow target while it exists and is not being destroyed, else null.
    Transform* GetFollow() const;

    /// The follow body and the noise on this object, or null when it has none.
    CameraFollow* Follow() const;
    CameraNoise* Noise() const;

    /// Brings the pose up to date for this frame: follows the target, advances the noise. Runs once a
    /// frame however many times it is called (the brain calls it for every enabled camera).
    void UpdateState(float deltaTime);
    /// The pose of the last update, noise included.
    const CameraPose& State() const { return state; }

private:
    Ref<Transform> follow;
    // The target the pose was last computed from: a new target is cut to, not damped toward.
    Ref<Transform> followed;
    CameraPose state;
    std::uint64_t updatedFrame = 0;
    bool updatedOnce = false;
};

} // namespace swirl
