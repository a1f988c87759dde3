/*
 * Builds the camera rig in an empty scene, steps frames of a sixtieth of a second and reads the
 * pose of the object tagged "MainCamera" relative to a player. The rig goes in first and the
 * camera manager second, since the manager works with the cameras it finds at that moment; binding
 * a player and choosing a state come last. One test goes through the whole composed game scene
 * instead and reaches the manager through RootManager. Positions are compared after enough frames
 * for a zoom or a switch of view to finish.
 */
#include "content/templates/CameraRigBuilder.h"

#include "app/GameScene.h"
#include "core/RootManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "world/CameraManager.h"
#include "world/CameraRigError.h"

#include <cmath>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class CameraRigBuilderTest : public ::testing::Test
{
protected:
    // Log output is swallowed for the length of a test.
    void SetUp() override
    {
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override
    {
        // The objects go while the sink is still silent; the scene member itself outlives
        // TearDown, so without this they would be destroyed after the sink is reset.
        scene.Clear();
        Log::SetSink({});
    }
    // Frames(60) is one second of game time, Frames(31) a frame over half a second.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60.0f);
    }
    // Needs the rig in the scene, as the lookup is dereferenced directly.
    Transform& MainCamera() { return scene.FindWithTag("MainCamera")->GetTransform(); }

    Scene scene;
};

TEST_F(CameraRigBuilderTest, TheRigShowsThePlayerFromBehindAndSwitchesToTheEndViews)
{
    BuildCameraRig(scene);
    Transform& managers = scene.CreateGameObject("Managers").GetTransform();
    CameraManager& manager = AddCameraManager(scene, managers);

    GameObject* main = scene.FindWithTag("MainCamera");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->GetComponent<Camera>(), nullptr);
    EXPECT_NE(main->GetComponent<CameraBrain>(), nullptr);
    EXPECT_EQ(manager.cameras.size(), 3u);
    EXPECT_FLOAT_EQ(manager.defaultZ, CameraRig::DEFAULT_OFFSET.z);
    EXPECT_EQ(manager.Camera(CameraState::Default).GetGameObject().Name(), "Default");

    Transform& player = scene.CreateGameObject("Player").GetTransform();
    // Away from the origin on x and z, so a camera that didn't follow would miss the expected
    // offset.
    player.SetPosition({1, 0, 30});
    manager.BindAllCameras(&player, CameraState::Default);
    Frames(1);
    Vector3 behind = MainCamera().GetPosition() - player.GetPosition();
    // The offset is swung about x by the tilt, which sets both the height and the distance behind.
    Vector3 slope = Quaternion::Euler(CameraRig::DEFAULT_TILT, 0, 0) * CameraRig::DEFAULT_OFFSET;
    EXPECT_LT((behind - slope).Magnitude(), 1e-3f);
    EXPECT_LT(behind.z, 0.0f);                 // behind the player
    EXPECT_GT(behind.y, -behind.z);            // and steeply above, to see over its head into the hole ahead
    EXPECT_GT(MainCamera().Forward().z, 0.4f); // down the course
    EXPECT_LT(MainCamera().Forward().y, 0.0f);

    // A grown hole zooms the camera out along its slope: further away, the same angle over the course.
    auto angle = [](Vector3 v) { return std::atan2(v.y, -v.z) * Mathf::RAD2DEG; };
    // A quarter-second zoom gets a full second of frames, so the pose read next has settled.
    manager.CameraZoom(-1.5f, 0.25f, false);
    Frames(60);
    Vector3 zoomed = MainCamera().GetPosition() - player.GetPosition();
    EXPECT_NEAR(zoomed.Magnitude(), behind.Magnitude() + 1.5f, 0.01f);
    EXPECT_NEAR(angle(zoomed), angle(behind), 0.05f);
    EXPECT_NEAR(angle(behind), CameraRig::DEFAULT_TILT, 0.05f);
    // Takes the zoom back out, in less than one frame's time, before the end views are measured.
    manager.CameraZoom(0.0f, 0.01f, false);

    manager.SwitchCameraTo(CameraState::Win);
    Frames(31);
    Vector3 win = MainCamera().GetPosition() - player.GetPosition();
    EXPECT_NEAR(win.z, CameraRig::WIN_OFFSET.z, 1e-3f);
    EXPECT_GT(win.z, 0.0f);                     // in front of the player
    EXPECT_LT(MainCamera().Forward().z, -0.5f); // looking back at it

    manager.SwitchCameraTo(CameraState::Lose);
    Frames(31);
    Vector3 lose = MainCamera().GetPosition() - player.GetPosition();
    EXPECT_GT(lose.y, behind.y);
    EXPECT_GT(lose.Magnitude(), behind.Magnitude());
    EXPECT_LT(MainCamera().Forward().y, -0.6f); // looking down
}

TEST_F(CameraRigBuilderTest, TheComposedSceneRegistersTheCameraManagerWithItsCameras)
{
    BuildGameScene(scene);
    CameraManager* manager = RootManager::cameraManager.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, scene.FindObjectOfType<CameraManager>());
    EXPECT_TRUE(manager->SetupFault().empty());
    EXPECT_EQ(manager->cameras.size(), 3u);
    EXPECT_FLOAT_EQ(manager->defaultZ, CameraRig::DEFAULT_OFFSET.z);
    // The brain is asked for its live camera after frames have run, not straight after the build.
    Frames(2);
    auto* brain = scene.FindWithTag("MainCamera")->GetComponent<CameraBrain>();
    ASSERT_NE(brain->LiveCamera(), nullptr);
    EXPECT_EQ(brain->LiveCamera()->Name(), "Default");
}

TEST_F(CameraRigBuilderTest, AStrayCameraStopsStartUp)
{
    // The stray camera has to exist before AddCameraManager runs, which is the call expected to
    // throw.
    BuildCameraRig(scene);
    GameObject& stray = scene.CreateGameObject("Intro");
    stray.AddComponent<VirtualCamera>();
    stray.AddComponent<CameraFollow>();
    stray.AddComponent<CameraNoise>();
    Transform& managers = scene.CreateGameObject("Managers").GetTransform();
    // Caught by hand rather than with EXPECT_THROW, so the message can be searched for the stray
    // object's name.
    try
    {
        AddCameraManager(scene, managers);
        FAIL() << "start-up went on with a camera that has no view";
    }
    catch (const CameraRigError& error)
    {
        EXPECT_NE(std::string(error.what()).find("'Intro'"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace swirl
