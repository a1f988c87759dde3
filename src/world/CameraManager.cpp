/*
 * Keeps a table of the scene's virtual cameras by view and switches, zooms and shakes them through
 * it. Awake has to complete SetupCameras before the other calls are useful, because Entry searches
 * that table and zoom depth is measured from defaultZ. currentCameraState decides which camera a
 * zoom, reset or shake acts on. The motion itself is left to tweens that write through Refs, so a
 * camera part destroyed midway is no longer written to.
 */
#include "world/CameraManager.h"

#include "core/RootManager.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "world/CameraRigError.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Writes a follow offset for as long as the follow exists.
auto OffsetSetter(Ref<CameraFollow> body)
{
    return [body](Vector3 offset)
    {
        if (CameraFollow* follow = body.Get())
            follow->followOffset = offset;
    };
}

auto AmplitudeSetter(Ref<CameraNoise> noise)
{
    return [noise](float amplitude)
    {
        if (CameraNoise* n = noise.Get())
            n->amplitudeGain = amplitude;
    };
}
} // namespace

void CameraManager::Inspect(nlohmann::json& out) const
{
    out["currentCameraState"] = std::string(CameraStateName(currentCameraState));
    out["defaultZ"] = defaultZ;
}

void CameraManager::Awake()
{
    // Registered before the set-up, so the manager and its setupFault can be reached through
    // RootManager even when the set-up throws.
    RootManager::cameraManager = this;
    try
    {
        SetupCameras();
    }
    catch (const std::exception& ex)
    {
        // Kept for the composition root, which stops start-up on it; the scene logs the rethrow.
        setupFault = ex.what();
        throw;
    }
}

void CameraManager::SetupCameras()
{
    // The table is emptied first and filled only by the move at the end, so a set-up that throws
    // leaves no half-built list behind.
    cameras.clear();
    transposer.Reset();

    std::vector<VirtualCamera*> found;
    for (Transform* root : GetScene().Roots())
        root->GetGameObject().GetComponentsInChildren<VirtualCamera>(found, true);

    std::vector<CameraClass> entries;
    entries.reserve(found.size());
    for (VirtualCamera* camera : found)
    {
        const std::string& name = camera->Name();
        CameraNoise& noise = NoiseOf(*camera);
        // Both gains start at zero, so a camera stays still until CameraShake raises them.
        noise.amplitudeGain = 0.0f;
        noise.frequencyGain = 0.0f;
        std::optional<CameraState> state = ParseCameraState(name);
        if (!state)
            throw CameraRigError(Str("camera set-up: the virtual camera '", name,
                                     "' is not named after a camera view (Default, Win, Lose or Extra)"));
        // The offset stored here is the home that ResetCamera and the way back of a yoyo zoom
        // return to, so it has to be read before a zoom moves the camera.
        entries.push_back({*state, camera, FollowOf(*camera).followOffset});
    }

    // Every zoom is measured from the Default camera's depth, so the rig cannot work without it.
    auto home = std::find_if(entries.begin(), entries.end(),
                             [](const CameraClass& entry) { return entry.state == CameraState::Default; });
    VirtualCamera* homeCamera = home == entries.end() ? nullptr : home->camera.Get();
    if (!homeCamera)
        throw CameraRigError("camera set-up: the scene has no virtual camera for the camera view 'Default'");
    CameraFollow& follow = FollowOf(*homeCamera);
    transposer = follow;
    defaultZ = follow.followOffset.z;
    cameras = std::move(entries);
}

// Returns the first match when several cameras carry the same view. The reference points into
// cameras and does not outlive a new set-up.
const CameraManager::CameraClass& CameraManager::Entry(CameraState cameraState) const
{
    for (const CameraClass& entry : cameras)
        if (entry.state == cameraState)
            return entry;
    throw CameraRigError(
        Str("the scene has no virtual camera for the camera view '", CameraStateName(cameraState), "'"));
}

// Separates a view whose camera has been destroyed from one that never had an entry, which Entry
// reports itself.
VirtualCamera& CameraManager::Alive(const CameraClass& entry)
{
    VirtualCamera* camera = entry.camera.Get();
    if (!camera)
        throw CameraRigError(Str("the virtual camera for the camera view '", CameraStateName(entry.state),
                                 "' no longer exists"));
    return *camera;
}

// SetupCameras calls this and NoiseOf for each camera found, so a missing component stops the
// set-up instead of surfacing at the first zoom or shake.
CameraFollow& CameraManager::FollowOf(const VirtualCamera& camera)
{
    CameraFollow* follow = camera.Follow();
    if (!follow)
        throw CameraRigError(Str("the virtual camera '", camera.Name(), "' has no CameraFollow"));
    return *follow;
}

CameraNoise& CameraManager::NoiseOf(const VirtualCamera& camera)
{
    CameraNoise* noise = camera.Noise();
    if (!noise)
        throw CameraRigError(Str("the virtual camera '", camera.Name(), "' has no CameraNoise"));
    return *noise;
}

VirtualCamera& CameraManager::Camera(CameraState cameraState) const
{
    return Alive(Entry(cameraState));
}

// Reads the stored copy, so it still answers after the camera itself is gone.
Vector3 CameraManager::CameraInitialPos(CameraState cameraState) const
{
    return Entry(cameraState).initialPos;
}

// Binds the cameras of all views, not just the live one, so a later switch lands on a camera that
// already follows the owner.
void CameraManager::BindAllCameras(Transform* cameraOwner, CameraState switchToState)
{
    for (const CameraClass& entry : cameras)
        if (VirtualCamera* camera = entry.camera.Get())
            camera->SetFollow(cameraOwner);
    if (switchToState != currentCameraState)
        SwitchCameraTo(switchToState);
}

void CameraManager::SwitchCameraTo(CameraState desiredState)
{
    bool matched = false;
    for (const CameraClass& entry : cameras)
    {
        bool wanted = entry.state == desiredState;
        matched = matched || wanted;
        if (VirtualCamera* camera = entry.camera.Get())
            camera->priority = wanted ? 1 : 0;
    }
    // A view without an entry leaves the state alone, so later zooms and shakes still look up a
    // view that the table can hold.
    if (matched)
        currentCameraState = desiredState;
}

// The target depth is absolute, not added to the present one: with defaultZ at -10, a zoomDelta of
// 3 leads to -7, and repeating the call stays at -7. The x and y offsets are kept.
void CameraManager::CameraZoom(float zoomDelta, float duration, bool isYoyo)
{
    const CameraClass& entry = Entry(currentCameraState);
    CameraFollow& follow = FollowOf(Alive(entry));
    Vector3 start = follow.followOffset;
    // Zooms and resets share this id; a tween still running under it would go on writing the same
    // offset as the new one.
    GetScene().Tweens().KillById(ZOOM_ANIM_ID, false);

    Ref<CameraFollow> body(follow);
    Vector3 end{start.x, start.y, defaultZ + zoomDelta};
    Tween zoom = Tween::Value(GetScene().Tweens(), start, end, duration, OffsetSetter(body))
                     .SetEase(Ease::InOutSine)
                     .SetId(ZOOM_ANIM_ID)
                     .SetTarget(&follow);
    if (!isYoyo)
        return;
    // The way back goes to the zoomed camera's own set-up offset, even if another view went live
    // meanwhile: another camera's offset would misplace this one for good.
    Vector3 home = entry.initialPos;
    // home is captured by value, because entry refers into a table that SetupCameras can rebuild
    // before the tween ends.
    zoom.OnComplete(
        [body, home, duration]
        {
            CameraFollow* reached = body.Get();
            if (!reached)
                return;
            // Starts once the way out has finished and takes the same time again, so a yoyo zoom
            // with a duration of 0.5 lasts 1 s in all.
            Tween::Value(reached->GetScene().Tweens(), reached->followOffset, home, duration,
                         OffsetSetter(body))
                .SetEase(Ease::InOutSine)
                .SetTarget(reached);
        });
}

// Returns the current view's camera to its full set-up offset, x and y included, whereas
// CameraZoom alters only the depth.
void CameraManager::ResetCamera(float duration)
{
    const CameraClass& entry = Entry(currentCameraState);
    CameraFollow& follow = FollowOf(Alive(entry));
    GetScene().Tweens().KillById(ZOOM_ANIM_ID, false);
    Tween::Value(GetScene().Tweens(), follow.followOffset, entry.initialPos, duration,
                 OffsetSetter(Ref<CameraFollow>(follow)))
        .SetEase(Ease::InOutSine)
        .SetId(ZOOM_ANIM_ID)
        .SetTarget(&follow);
}

void CameraManager::CameraShake(float shakePower, float shakeDuration, float shakeSpeed)
{
    CameraNoise& noise = NoiseOf(Camera(currentCameraState));
    // A shakeSpeed of 100 gives a frequency gain of 2. It is set at once, while the amplitude
    // still climbs from zero.
    noise.frequencyGain = shakeSpeed / 50.0f;

    Ref<CameraNoise> ref(noise);
    // Divided rather than multiplied by 0.1 and 0.9, which are not exact in floats: a 0.8-s shake then
    // rises in exactly the 0.08 s that four fixed steps take.
    float rise = shakeDuration / 10.0f;
    // Rise and fall add up to shakeDuration: a 0.8 s shake rises for 0.08 s and falls for 0.72 s.
    float fall = shakeDuration * 9.0f / 10.0f;
    Tween::Value(GetScene().Tweens(), 0.0f, shakePower, rise, AmplitudeSetter(ref))
        .SetEase(Ease::Linear)
        .SetTarget(&noise)
        .OnComplete(
            [ref, shakePower, fall]
            {
                // The noise may have gone during the rise, and the falling tween needs it both for
                // its scene and as its target.
                CameraNoise* shaking = ref.Get();
                if (!shaking)
                    return;
                // Shakes are not coordinated: whichever ends first stills the noise for all of them.
                Tween::Value(shaking->GetScene().Tweens(), shakePower, 0.0f, fall, AmplitudeSetter(ref))
                    .SetEase(Ease::Linear)
                    .SetTarget(shaking)
                    .OnComplete(
                        [ref]
                        {
                            // The frequency drops only after the amplitude has reached zero, so
                            // the shake fades out instead of freezing at an offset.
                            if (CameraNoise* n = ref.Get())
                                n->frequencyGain = 0.0f;
                        });
            });
}

} // namespace swirl
