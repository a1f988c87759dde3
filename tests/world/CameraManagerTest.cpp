/*
 * Runs a CameraManager over virtual cameras in a headless scene and reads follow offsets,
 * priorities and noise gains off the cameras after a number of frames. The cameras must exist
 * before the manager is made, because its set-up collects them and records their starting offsets.
 * Later calls act on the live view: SwitchCameraTo picks it through priorities, CameraZoom and
 * ResetCamera move its offset with tweens under one shared id, and CameraShake drives its noise.
 * Log lines from Warning up gather in problems, so a test can demand silence or exactly one
 * report.
 */
#include "world/CameraManager.h"

#include "core/RootManager.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "support/LiveObject.h"
#include "world/CameraRigError.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

// At 0.01 s a frame, a frame count reads as hundredths of a second: 25 frames are the 0.25 s of
// the usual zoom.
constexpr float FRAME = 0.01f;

// A headless scene with the three cameras the game uses (Default at depth -10) and the manager made
// after them, stepped at a fixed frame with the tweens wired in as the application wires them.
class CameraManagerTest : public ::testing::Test
{
protected:
    // The sink goes in before any camera is made, so complaints from the manager's set-up are
    // caught as well.
    void SetUp() override
    {
        Log::SetSink(
            [this](LogLevel level, std::string_view line)
            {
                if (level >= LogLevel::Warning)
                    problems.emplace_back(line);
            });
    }
    void TearDown() override
    {
        // The scene is emptied while the sink and problems still exist, so lines logged during
        // destruction have somewhere to go. The sink captures this fixture and must be dropped
        // before it is destroyed.
        scene.Clear();
        Log::SetSink({});
    }

    VirtualCamera& AddCamera(const std::string& name, Vector3 offset, int priority, bool withFollow = true)
    {
        GameObject& go = scene.CreateGameObject(name);
        auto& camera = go.AddComponent<VirtualCamera>();
        camera.priority = priority;
        if (withFollow)
            go.AddComponent<CameraFollow>().followOffset = offset;
        auto& noise = go.AddComponent<CameraNoise>();
        noise.amplitudeGain = 0.7f; // set-up silences every camera
        noise.frequencyGain = 2.0f;
        return camera;
    }
    void AddGameCameras()
    {
        AddCamera("Default", {0, 8, -10}, 1);
        AddCamera("Win", {0, 3, 6}, 0);
        AddCamera("Lose", {0, 15, -13}, 0);
    }
    // The callback fills made while Instantiate runs, so the pointer is set by the time it is
    // dereferenced.
    CameraManager& MakeManager()
    {
        CameraManager* made = nullptr;
        scene.Instantiate([&](GameObject& go) { made = &go.AddComponent<CameraManager>(); }, "CameraManager");
        return *made;
    }
    // The order matters: a manager made first would find no cameras to record.
    CameraManager& GameRig()
    {
        AddGameCameras();
        return MakeManager();
    }
    void Frames(int n, float dt = FRAME)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
    // Requires a camera that has a CameraFollow, since the result of Follow() is dereferenced
    // unchecked.
    static CameraFollow& FollowOf(CameraManager& m, CameraState state) { return *m.Camera(state).Follow(); }
    static float Depth(CameraManager& m, CameraState state) { return FollowOf(m, state).followOffset.z; }
    // Listed as Default, Win, Lose; the expected vectors below use the same order.
    static std::vector<int> Priorities(CameraManager& m)
    {
        return {m.Camera(CameraState::Default).priority, m.Camera(CameraState::Win).priority,
                m.Camera(CameraState::Lose).priority};
    }

    Scene scene;
    std::vector<std::string> problems;
};

// The zoom base defaultZ is the z of the Default camera's follow offset, here -10. The noise gains
// must have dropped to 0 from the 0.7 and 2.0 that AddCamera sets.
TEST_F(CameraManagerTest, SetUpRecordsEveryViewItsOffsetAndTheZoomBase)
{
    CameraManager& m = GameRig();
    EXPECT_EQ(RootManager::cameraManager.Get(), &m);
    EXPECT_TRUE(m.SetupFault().empty());
    ASSERT_EQ(m.cameras.size(), 3u);
    EXPECT_EQ(m.currentCameraState, CameraState::Default);
    EXPECT_FLOAT_EQ(m.defaultZ, -10.0f);
    EXPECT_EQ(m.transposer.Get(), m.Camera(CameraState::Default).Follow());
    EXPECT_EQ(m.CameraInitialPos(CameraState::Win), (Vector3{0, 3, 6}));
    EXPECT_EQ(m.CameraInitialPos(CameraState::Lose), (Vector3{0, 15, -13}));
    for (const auto& entry : m.cameras)
    {
        EXPECT_EQ(LiveObject(entry.camera).Name(), CameraStateName(entry.state));
        EXPECT_EQ(LiveObject(entry.camera).Noise()->amplitudeGain, 0.0f);
        EXPECT_EQ(LiveObject(entry.camera).Noise()->frequencyGain, 0.0f);
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(CameraManagerTest, LookingUpAViewWithoutACameraFails)
{
    CameraManager& m = GameRig();
    try
    {
        m.Camera(CameraState::Extra);
        FAIL() << "no Extra camera in the scene";
    }
    catch (const CameraRigError& error)
    {
        EXPECT_NE(std::string(error.what()).find("'Extra'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(m.CameraInitialPos(CameraState::Extra), CameraRigError);

    // A camera destroyed since set-up is reported as such, not read through.
    scene.Destroy(&m.Camera(CameraState::Lose).GetGameObject());
    // The step lets the requested destruction be carried out before the lookup.
    Frames(1);
    EXPECT_THROW(m.Camera(CameraState::Lose), CameraRigError);
}

// One faulty set of cameras. The text in messagePart must appear both in the manager's SetupFault
// and in the logged line; defaultHasFollow concerns only a camera named exactly "Default".
struct BadRig
{
    const char* why;
    std::vector<std::string> names;
    bool defaultHasFollow;
    const char* messagePart;
};

// A faulty rig leaves the manager alive but without cameras, its fault kept as text and logged
// once. Calling SetupCameras directly throws instead.
TEST_F(CameraManagerTest, ABadRigStopsTheSetUpWithAClearError)
{
    const BadRig cases[] = {
        {"unknown name", {"Default", "Intro"}, true, "'Intro' is not named after a camera view"},
        {"case matters", {"default", "Win"}, true, "'default' is not named after a camera view"},
        {"no Default camera", {"Win", "Lose"}, true, "no virtual camera for the camera view 'Default'"},
        {"Default without follow", {"Default"}, false, "'Default' has no CameraFollow"},
    };
    for (const BadRig& rig : cases)
    {
        SCOPED_TRACE(rig.why);
        // All cases share one scene, so cameras and log lines of the previous case must go first
        // or they would count in this one.
        scene.Clear();
        problems.clear();
        for (const std::string& name : rig.names)
            AddCamera(name, {0, 8, -10}, 0, name != "Default" || rig.defaultHasFollow);

        CameraManager& m = MakeManager();
        EXPECT_NE(m.SetupFault().find(rig.messagePart), std::string::npos) << m.SetupFault();
        // Set-up keeps all cameras or none: "Default" is valid in the first case, yet it is not
        // kept beside "Intro".
        EXPECT_TRUE(m.cameras.empty());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(rig.messagePart), std::string::npos) << problems[0];
        EXPECT_THROW(m.SetupCameras(), CameraRigError);
    }
}

// Switching writes 1 to the wanted view and 0 to the others. For a view without a camera every
// priority becomes 0, while currentCameraState keeps the last view that existed.
TEST_F(CameraManagerTest, SwitchingGivesTheWantedViewPriorityOneAndAnUnknownViewNone)
{
    CameraManager& m = GameRig();
    m.SwitchCameraTo(CameraState::Win);
    EXPECT_EQ(Priorities(m), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(m.currentCameraState, CameraState::Win);

    m.SwitchCameraTo(CameraState::Extra);
    EXPECT_EQ(Priorities(m), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m.currentCameraState, CameraState::Win);

    m.SwitchCameraTo(CameraState::Lose);
    EXPECT_EQ(Priorities(m), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(m.currentCameraState, CameraState::Lose);
}

// The starting priorities 5, 2 and 0 are values a switch never writes together, so any hidden
// switch would show. Binding to the view already live must leave them alone.
TEST_F(CameraManagerTest, BindingWithTheLiveViewOnlySetsFollowTargets)
{
    AddCamera("Default", {0, 8, -10}, 5);
    AddCamera("Win", {0, 3, 6}, 2);
    AddCamera("Lose", {0, 15, -13}, 0);
    CameraManager& m = MakeManager();
    Transform& player = scene.CreateGameObject("Player").GetTransform();

    m.BindAllCameras(&player, CameraState::Default);
    EXPECT_EQ(Priorities(m), (std::vector<int>{5, 2, 0})); // as the scene set them
    EXPECT_EQ(m.currentCameraState, CameraState::Default);
    for (const auto& entry : m.cameras)
        EXPECT_EQ(LiveObject(entry.camera).GetFollow(), &player);

    // Another view switches as well.
    m.BindAllCameras(&player, CameraState::Win);
    EXPECT_EQ(Priorities(m), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(m.currentCameraState, CameraState::Win);
    // A null target is accepted and clears the follow target of the cameras, while the view still
    // switches.
    m.BindAllCameras(nullptr, CameraState::Default);
    EXPECT_EQ(m.currentCameraState, CameraState::Default);
    EXPECT_EQ(m.Camera(CameraState::Win).GetFollow(), nullptr);
}

// The target depth is the base plus the delta, -10 - 0.75 = -10.75. Halfway would be -10.375, so
// after 12 of 25 frames the depth must lie just short of that, between -10.2 and -10.4.
TEST_F(CameraManagerTest, ZoomEasesTheLiveDepthFromTheDefaultBase)
{
    CameraManager& m = GameRig();
    FollowOf(m, CameraState::Default).followOffset.x = 1.5f; // x and y keep their live values
    m.CameraZoom(-0.75f, 0.25f, false);
    Frames(12); // 0.12 s, a little short of halfway on a curve symmetric in time
    float partway = Depth(m, CameraState::Default);
    EXPECT_LT(partway, -10.2f);
    EXPECT_GT(partway, -10.4f);
    Frames(13);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.75f);
    EXPECT_EQ(FollowOf(m, CameraState::Default).followOffset.x, 1.5f);
    EXPECT_EQ(FollowOf(m, CameraState::Default).followOffset.y, 8.0f);

    // The same delta again does not zoom further.
    m.CameraZoom(-0.75f, 0.25f, false);
    Frames(30);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.75f);
    EXPECT_EQ(scene.Tweens().CountById(CameraManager::ZOOM_ANIM_ID), 0);
}

// A new zoom replaces the running one under the same id, starts at the live depth and takes its
// full duration.
TEST_F(CameraManagerTest, ASecondZoomRestartsFromTheLiveDepth)
{
    CameraManager& m = GameRig();
    m.CameraZoom(-0.75f, 0.25f, false);
    Frames(10);
    float live = Depth(m, CameraState::Default);
    ASSERT_LT(live, -10.05f);

    m.CameraZoom(-0.75f, 0.25f, false);
    EXPECT_EQ(scene.Tweens().CountById(CameraManager::ZOOM_ANIM_ID), 1);
    Frames(1);
    // Carries on from where the first one stood, neither back at -10 nor jumping ahead.
    EXPECT_NEAR(Depth(m, CameraState::Default), live, 0.01f);
    // With the frame before, this is 0.21 s into the second zoom. The first would have finished
    // after 0.15 s, so a depth still short of -10.75 shows that the timing began anew.
    Frames(20);
    EXPECT_GT(Depth(m, CameraState::Default), -10.75f); // the full 0.25 s again, not the first's rest
    Frames(4);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.75f);
}

// With the last argument true, the zoom takes 0.25 s out and another 0.25 s back, ending on the
// recorded offset exactly.
TEST_F(CameraManagerTest, YoyoZoomReturnsHomeUnlessANewZoomComesInTheFirstHalf)
{
    CameraManager& m = GameRig();
    m.CameraZoom(-0.75f, 0.25f, true);
    Frames(25);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.75f);
    Frames(25);
    EXPECT_EQ(FollowOf(m, CameraState::Default).followOffset, m.CameraInitialPos(CameraState::Default));

    m.CameraZoom(-0.75f, 0.25f, true);
    Frames(10);
    m.CameraZoom(-0.3f, 0.25f, false); // stops the first before it could turn back
    // Sixty frames exceed the 0.4 s the first zoom had left, so a surviving return leg would have
    // shown itself. The end depth is -10 - 0.3 = -10.3.
    Frames(60);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.3f);
}

// The Lose camera rests at -13 but zooms to -10 - 1 = -11, because the base is shared by all
// views. ResetCamera takes it back to its own recorded offset instead.
TEST_F(CameraManagerTest, ZoomAndResetWorkOnTheLiveCamera)
{
    CameraManager& m = GameRig();
    m.SwitchCameraTo(CameraState::Lose);
    m.CameraZoom(-1.0f, 0.1f, false);
    Frames(15);
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Lose), -11.0f); // from the Default base, as every zoom
    EXPECT_FLOAT_EQ(Depth(m, CameraState::Default), -10.0f);

    m.ResetCamera(0.2f);
    EXPECT_EQ(scene.Tweens().CountById(CameraManager::ZOOM_ANIM_ID), 1);
    Frames(25);
    EXPECT_EQ(FollowOf(m, CameraState::Lose).followOffset, m.CameraInitialPos(CameraState::Lose));
}

// The return leg stays tied to the camera that was zoomed. If it looked up the live view when
// turning back, it would move Win and leave Default zoomed in.
TEST_F(CameraManagerTest, YoyoReturnsTheZoomedCameraToItsOwnOffsetAfterAViewChange)
{
    CameraManager& m = GameRig();
    m.CameraZoom(-0.75f, 0.25f, true);
    Frames(10);
    m.SwitchCameraTo(CameraState::Win);
    Frames(60);
    EXPECT_EQ(FollowOf(m, CameraState::Default).followOffset, m.CameraInitialPos(CameraState::Default));
    EXPECT_EQ(FollowOf(m, CameraState::Win).followOffset, m.CameraInitialPos(CameraState::Win));
}

// For a 0.8 s shake the amplitude climbs for 0.08 s and falls for 0.72 s, both linearly, so it is
// at half after 2 frames and again 18 frames past the peak. The frequency gain is the argument
// times 0.02, hence 3 × 0.02 = 0.06.
TEST_F(CameraManagerTest, ShakeRisesInATenthFallsInTheRestAndThenStillsTheNoise)
{
    CameraManager& m = GameRig();
    CameraNoise& noise = *m.Camera(CameraState::Default).Noise();
    // Stepped at the fixed step, 0.02 s a frame.
    m.CameraShake(1.0f, 0.8f, 3.0f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 0.06f);
    Frames(2, 0.02f);
    EXPECT_NEAR(noise.amplitudeGain, 0.5f, 1e-4f);
    Frames(2, 0.02f); // 0.08 s
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 1.0f);
    Frames(18, 0.02f);
    EXPECT_NEAR(noise.amplitudeGain, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, 0.06f);
    Frames(18, 0.02f); // 0.8 s
    EXPECT_NEAR(noise.amplitudeGain, 0.0f, 1e-5f);
    // Time summed frame by frame in floats lands a hair short of the end, so the last step that
    // completes the fall may come one frame later.
    Frames(1, 0.02f);
    EXPECT_EQ(noise.amplitudeGain, 0.0f);
    EXPECT_EQ(noise.frequencyGain, 0.0f);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);

    // The live camera is the one that shakes.
    m.SwitchCameraTo(CameraState::Win);
    m.CameraShake(2.0f, 0.5f, 10.0f);
    // Five frames of 0.01 s are a tenth of 0.5 s, the moment of the peak. The frequency gain is 10
    // × 0.02 = 0.2 even at this shorter frame, so it does not depend on the frame length.
    Frames(5);
    EXPECT_FLOAT_EQ(m.Camera(CameraState::Win).Noise()->amplitudeGain, 2.0f);
    EXPECT_FLOAT_EQ(m.Camera(CameraState::Win).Noise()->frequencyGain, 0.2f);
    EXPECT_EQ(noise.amplitudeGain, 0.0f);
}

// A second of frames outlasts both the 0.5 s yoyo and the 0.8 s shake. Neither may log a warning
// after its camera is gone.
TEST_F(CameraManagerTest, TweensDieQuietlyWithTheirCamera)
{
    CameraManager& m = GameRig();
    m.CameraZoom(-0.75f, 0.25f, true);
    m.CameraShake(1.0f, 0.8f, 3.0f);
    scene.Destroy(&m.Camera(CameraState::Default).GetGameObject());
    Frames(100);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
    EXPECT_TRUE(problems.empty());
}

} // namespace
} // namespace swirl
