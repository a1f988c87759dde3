#include "world/FaceCamera.h"

#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

GameObject& MakeCamera(Scene& scene, Vector3 at, Vector3 lookAt)
{
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition(at);
    cam.GetTransform().LookAt(lookAt);
    return cam;
}

// The plate's front (its -z side, where its x runs to the viewer's right) is turned to the main camera
// wherever the camera goes, upright; the plate stays where it is.
TEST(FaceCamera, TurnsItsFrontToTheMainCameraUpright)
{
    Scene scene;
    GameObject& cam = MakeCamera(scene, {0, 6, -10}, {0, 0, 4});
    GameObject& plate = scene.CreateGameObject("Plate");
    plate.GetTransform().SetPosition({3, 2, 5});
    plate.AddComponent<FaceCamera>();
    for (Vector3 camAt : {Vector3{0, 6, -10}, Vector3{-8, 3, 0}, Vector3{5, 12, 20}})
    {
        cam.GetTransform().SetPosition(camAt);
        cam.GetTransform().LookAt(plate.GetTransform().GetPosition());
        scene.Step(0.02f);
        const Transform& t = plate.GetTransform();
        Vector3 away = (t.GetPosition() - camAt).Normalized();
        EXPECT_GT(Vector3::Dot(t.Forward(), away), 0.9999f) << "the back faces away from the camera";
        EXPECT_GT(Vector3::Dot(t.Right(), cam.GetTransform().Right()), 0.99f) << "not mirrored";
        EXPECT_GT(t.Up().y, 0.0f) << "upright";
        EXPECT_NEAR((t.GetPosition() - Vector3{3, 2, 5}).Magnitude(), 0.0f, 1e-5f);
    }
}

// Without a main camera (none tagged, or the tagged one switched off) the plate keeps its turn; a
// camera tagged later is found.
TEST(FaceCamera, WaitsForAMainCamera)
{
    Scene scene;
    GameObject& plate = scene.CreateGameObject("Plate");
    plate.GetTransform().SetPosition({0, 0, 5});
    plate.AddComponent<FaceCamera>();
    GameObject& untagged = scene.CreateGameObject("Other");
    untagged.GetTransform().SetPosition({10, 0, 5});
    scene.Step(0.02f);
    EXPECT_GT(plate.GetTransform().Forward().z, 0.9999f) << "turned without a main camera";

    GameObject& cam = MakeCamera(scene, {0, 0, -5}, {0, 0, 5});
    cam.SetActive(false);
    scene.Step(0.02f);
    EXPECT_GT(plate.GetTransform().Forward().z, 0.9999f) << "turned to a camera that is off";

    cam.SetActive(true);
    cam.GetTransform().SetPosition({-10, 0, 5});
    scene.Step(0.02f);
    EXPECT_GT(plate.GetTransform().Forward().x, 0.9999f);
}

} // namespace
} // namespace swirl
