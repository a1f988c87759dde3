#include "platform/camera/CameraBrain.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace swirl
{

namespace
{
// A blend counts as done within this much of its duration, so float steps that add up to a hair under
// it still land exactly on the new camera.
constexpr float BLEND_END_TOLERANCE = 1e-4f;

bool Showable(const VirtualCamera* camera, const Scene& scene)
{
    return camera && &camera->GetScene() == &scene && camera->IsActiveAndEnabled();
}
} // namespace

void CameraBrain::Inspect(nlohmann::json& out) const
{
    const VirtualCamera* camera = LiveCamera();
    out["live"] = camera ? camera->Name() : std::string();
    out["blending"] = blend.active;
}

VirtualCamera* CameraBrain::PickLive() const
{
    const VirtualCamera* current = live.Get();
    VirtualCamera* best = nullptr;
    // Enabled order: a later camera has been enabled more recently.
    for (const Ref<VirtualCamera>& ref : GetScene().Engine().GetCameras().Enabled())
    {
        VirtualCamera* camera = ref.Get();
        if (!Showable(camera, GetScene()))
            continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && best != current))
            best = camera;
    }
    return best;
}

void CameraBrain::LateUpdate()
{
    Scene& scene = GetScene();
    float deltaTime = scene.Time().DeltaTime();

    // By index, re-reading the size: nothing here should enable or disable a camera, but the list
    // stays valid to walk even if something did.
    const std::vector<Ref<VirtualCamera>>& cameras = GetScene().Engine().GetCameras().Enabled();
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (VirtualCamera* camera = cameras[i].Get(); Showable(camera, scene))
            camera->UpdateState(deltaTime);

    VirtualCamera* best = PickLive();
    if (!best)
        return;

    if (best != live.Get())
    {
        // The very first camera is cut to; later changes blend from what is on screen now.
        if (!live.Id().IsNone() && blendTime > 0.0f)
        {
            // Mid-blend the screen shows a mix of two cameras: freeze it rather than follow either.
            blend.from = blend.active ? Ref<VirtualCamera>() : live;
            blend.fromPose = output;
            blend.elapsed = 0.0f;
            blend.duration = blendTime;
            blend.active = true;
        }
        else
        {
            blend = {};
        }
        live = best;
    }

    CameraPose pose = best->State();
    if (blend.active)
    {
        blend.elapsed += deltaTime;
        if (VirtualCamera* from = blend.from.Get(); Showable(from, scene))
            blend.fromPose = from->State();
        if (blend.elapsed >= blend.duration - BLEND_END_TOLERANCE)
            blend = {};
        else
            pose =
                CameraPose::Lerp(blend.fromPose, pose, EaseValue(blendEase, blend.elapsed / blend.duration));
    }

    output = pose;
    Transform& self = GetTransform();
    self.SetPosition(pose.position);
    self.SetRotation(pose.rotation);
    if (auto* lens = GetComponent<Camera>())
        lens->fieldOfView = pose.fieldOfView;
}

} // namespace swirl
