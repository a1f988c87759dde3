/*
 * Builds the scene's camera objects, then the manager that drives them. BuildCameraRig makes one
 * parent, puts the real camera under it in the default view's pose, and passes each ViewSettings
 * row to AddVirtualCamera, which adds a child with its own follow, lens settings and shake.
 * AddCameraManager runs after that and turns a fault recorded during the manager's creation into
 * an exception.
 */
#include "content/templates/CameraRigBuilder.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "world/CameraManager.h"
#include "world/CameraRigError.h"

#include <cstdint>
#include <optional>

namespace swirl
{

namespace
{
struct ViewSettings
{
    const char* name;
    Vector3 offset;
    Vector3 lookOffset;
    Vector3 damping;
    float tilt;
    float fieldOfView;
    int priority;
    std::uint32_t noiseSeed;
};

void AddVirtualCamera(Scene& scene, Transform& parent, const ViewSettings& view)
{
    GameObject& go = scene.CreateGameObject(view.name, &parent);
    Transform& t = go.GetTransform();
    auto& follow = go.AddComponent<CameraFollow>();
    // Offset and tilt have to be set before WorldOffset() is read below, because the start
    // position is worked out from them.
    follow.followOffset = view.offset;
    follow.tilt = view.tilt;
    follow.damping = view.damping;
    // Placed as if following a player at the spawn point, so the first frame already shows the course.
    t.SetPosition(follow.WorldOffset());
    // Aiming comes after placing, since the direction depends on the position. With the player at
    // the origin, the look offset is also a world point: the default view aims at (0, 0, 6).
    t.LookAt(view.lookOffset);
    auto& camera = go.AddComponent<VirtualCamera>();
    camera.priority = view.priority;
    camera.fieldOfView = view.fieldOfView;
    camera.lookOffset = view.lookOffset;
    auto& noise = go.AddComponent<CameraNoise>();
    noise.profile = NoiseProfile::HandheldShake();
    noise.seed = view.noiseSeed;
}
} // namespace

GameObject& BuildCameraRig(Scene& scene)
{
    GameObject& rig = scene.CreateGameObject("Cameras");
    Transform& parent = rig.GetTransform();

    GameObject& main = scene.CreateGameObject("Main Camera", &parent);
    main.SetTag("MainCamera");
    // A local follow that is attached to nothing: it only supplies WorldOffset(), so the main
    // camera starts where the "Default" view stands.
    CameraFollow start;
    start.followOffset = CameraRig::DEFAULT_OFFSET;
    start.tilt = CameraRig::DEFAULT_TILT;
    main.GetTransform().SetPosition(start.WorldOffset());
    main.GetTransform().LookAt(CameraRig::DEFAULT_LOOK);
    main.AddComponent<Camera>();
    main.AddComponent<CameraBrain>();

    // The default view aims a little ahead of the player so more of the course is in sight; its light
    // damping smooths the fixed-step motion of the character without letting it drift off screen.
    const ViewSettings views[] = {
        {"Default",
         CameraRig::DEFAULT_OFFSET,
         CameraRig::DEFAULT_LOOK,
         {0.15f, 0.2f, 0.15f},
         CameraRig::DEFAULT_TILT,
         CameraRig::DEFAULT_FOV,
         1,
         11},
        {"Win", CameraRig::WIN_OFFSET, {0.0f, 1.2f, 0.0f}, {0.5f, 0.5f, 0.5f}, 0.0f, 50.0f, 0, 23},
        {"Lose", CameraRig::LOSE_OFFSET, {0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 0.0f, 60.0f, 0, 37},
    };
    for (const ViewSettings& view : views)
        AddVirtualCamera(scene, parent, view);
    return rig;
}

CameraManager& AddCameraManager(Scene& scene, Transform& parent)
{
    CameraManager* manager = nullptr;
    scene.Instantiate([&](GameObject& go) { manager = &go.AddComponent<CameraManager>(); }, "CameraManager",
                      {}, std::nullopt, &parent);
    // The lambda and the creation step have both run by now, so the pointer is set and a fault can
    // be read.
    if (!manager->SetupFault().empty())
        throw CameraRigError(manager->SetupFault());
    return *manager;
}

} // namespace swirl
