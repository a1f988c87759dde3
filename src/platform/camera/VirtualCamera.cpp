/*
 * Registers a camera while it is enabled and computes its pose at most once a frame. UpdateState
 * places the transform from the follow body, turns it toward the aim point, then copies it into
 * state and shakes only that copy. The transform stays free of noise, so the next frame's damping
 * starts from the unshaken position.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

void VirtualCamera::OnEnable()
{
    GetScene().Engine().GetCameras().Add(*this);
}

void VirtualCamera::OnDisable()
{
    GetScene().Engine().GetCameras().Remove(*this);
}

void VirtualCamera::Inspect(nlohmann::json& out) const
{
    out["priority"] = priority;
    out["fieldOfView"] = fieldOfView;
    const Transform* target = GetFollow();
    out["follow"] = target ? target->Name() : std::string();
}

void VirtualCamera::SetFollow(Transform* target)
{
    follow = target;
}

Transform* VirtualCamera::GetFollow() const
{
    return follow.Get();
}

CameraFollow* VirtualCamera::Follow() const
{
    return GetComponent<CameraFollow>();
}

CameraNoise* VirtualCamera::Noise() const
{
    return GetComponent<CameraNoise>();
}

void VirtualCamera::UpdateState(float deltaTime)
{
    std::uint64_t frame = GetScene().Time().FrameCount();
    // updatedFrame starts at 0, so without updatedOnce a first update on frame 0 would be skipped.
    if (updatedOnce && frame == updatedFrame)
        return;
    bool first = !updatedOnce;
    updatedOnce = true;
    updatedFrame = frame;

    Transform& self = GetTransform();
    Transform* target = GetFollow();
    if (target)
    {
        Vector3 targetPosition = target->GetPosition();
        Vector3 position = self.GetPosition();
        if (const CameraFollow* body = Follow())
        {
            Vector3 desired = targetPosition + body->WorldOffset();
            // Ids carry a generation, so a new transform in a destroyed target's slot still counts
            // as a new target.
            bool newTarget = first || !(followed == Ref<Transform>(target));
            position = newTarget ? desired : body->Damp(position, desired, deltaTime);
            self.SetPosition(position);
        }
        Vector3 aim = targetPosition + lookOffset - position;
        // Within 0.0001 units of the aim point there is no usable direction, so the old rotation
        // is kept.
        if (aim.SqrMagnitude() > 1e-8f)
            self.SetRotation(Quaternion::LookRotation(aim, Vector3::Up()));
        followed = target;
    }
    else
    {
        // Holding: the pose stays as it is; a target bound later is cut to.
        followed.Reset();
    }

    state.position = self.GetPosition();
    state.rotation = self.GetRotation();
    state.fieldOfView = fieldOfView;
    if (CameraNoise* noise = Noise())
    {
        // Runs with or without a target, so a camera holding its pose still shakes.
        noise->Advance(deltaTime);
        noise->Apply(state.position, state.rotation);
    }
}

} // namespace swirl
