#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "world/WorldEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class CameraFollow;
class CameraNoise;
class Transform;
class VirtualCamera;

// The game's one service over the scene's virtual cameras: one camera per view, found by its object's
// name ("Default", "Win", "Lose"). It decides which view is live (by priorities: 1 for the live view,
// 0 for the others), points every camera at the player, zooms the live camera out as the hole grows
// (the depth of its follow offset) and shakes it when a wall part is swallowed (its noise).
// Registers itself as RootManager::cameraManager in its creation step and sets the cameras up right
// after, so the scene's cameras must exist before it does. A set-up fault is kept in SetupFault() and
// rethrown; a lookup of a view that has no camera throws CameraRigError.
class CameraManager : public Behaviour
{
public:
    /// A view's camera and the follow offset it had at set-up, where resets return it.
    struct CameraClass
    {
        CameraState state = CameraState::Default;
        Ref<VirtualCamera> camera;
        Vector3 initialPos{};
    };

    /// The identifier of the zoom and reset tweens: the next one replaces the running one.
    static constexpr std::string_view ZOOM_ANIM_ID = "ZoomAnim";

    const char* TypeName() const override { return "CameraManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    /// Finds every virtual camera of the scene, silences its noise and records its view (from the
    /// object's name, which must be a view's name) and its follow offset; then takes the Default
    /// camera's follow and its offset depth as the base of every zoom. Throws CameraRigError on a fault,
    /// leaving the manager with no cameras.
    void SetupCameras();

    /// The virtual camera of a view (the first one found). Throws CameraRigError when there is none.
    /// (A member named like the engine's Camera type: inside this class, write swirl::Camera for that.)
    VirtualCamera& Camera(CameraState cameraState) const;
    /// The follow offset the view's camera had at set-up. Throws CameraRigError when there is none.
    Vector3 CameraInitialPos(CameraState cameraState) const;

    /// Points every camera at cameraOwner (null stops them following); then, when switchToState is not
    /// the live view, switches to it. Binding with the live view leaves the priorities as they are.
    void BindAllCameras(Transform* cameraOwner, CameraState switchToState);
    /// Gives the desired view's camera priority 1 and all others 0. The live view becomes desiredState
    /// only if the scene has a camera for it; otherwise no camera is preferred and the live view stays.
    void SwitchCameraTo(CameraState desiredState);

    /// Eases the live camera's follow depth to defaultZ + zoomDelta over duration seconds (x and y keep
    /// their live values), replacing a running zoom where it stands. Measured from defaultZ, repeated
    /// zooms do not add up. With isYoyo it then eases back to the camera's set-up offset; that return is
    /// not a zoom, so a later zoom does not stop it.
    void CameraZoom(float zoomDelta, float duration, bool isYoyo);
    /// Eases the live camera's follow offset back to its set-up value, replacing a running zoom.
    void ResetCamera(float duration);
    /// Shakes the live camera: its noise frequency becomes shakeSpeed / 50 and its amplitude rises
    /// linearly to shakePower in the first tenth of shakeDuration and falls back to 0 in the rest, after
    /// which the frequency goes back to 0. Shakes do not replace one another.
    void CameraShake(float shakePower, float shakeDuration, float shakeSpeed);

    /// Why the set-up at creation failed, empty when it succeeded.
    const std::string& SetupFault() const { return setupFault; }

    std::vector<CameraClass> cameras;
    CameraState currentCameraState = CameraState::Default;
    float defaultZ = 0.0f;
    /// The Default camera's follow, kept from set-up.
    Ref<CameraFollow> transposer;

private:
    const CameraClass& Entry(CameraState cameraState) const;
    static VirtualCamera& Alive(const CameraClass& entry);
    static CameraFollow& FollowOf(const VirtualCamera& camera);
    static CameraNoise& NoiseOf(const VirtualCamera& camera);

    std::string setupFault;
};

} // namespace swirl
