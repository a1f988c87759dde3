/*
 * Gives camera tests a scene that is ready before the test body runs, with the main camera's parts
 * kept in pointers. A test adds virtual cameras and targets, then moves time on itself, so nothing
 * changes between calls to Frames. References from the helpers point at objects in the scene and
 * are for use within the test.
 */
#pragma once

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace swirl
{

// A scene with a main camera (Camera and CameraBrain) and helpers to add virtual cameras, stepped at a
// fixed frame.
class CameraRigFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 0.05f;

    CameraRigFixture()
    {
        GameObject& go = scene.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        lens = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
    }
    // The scene is emptied here while the fixture's members still exist; lens and brain must not
    // be used afterwards.
    ~CameraRigFixture() override { scene.Clear(); }

    /// A virtual camera placed at `position` facing along `euler`, with a follow and a noise.
    VirtualCamera& AddCamera(const char* name, int priority, Vector3 position = {}, Vector3 euler = {},
                             float fieldOfView = 60.0f)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        auto& camera = go.AddComponent<VirtualCamera>();
        camera.priority = priority;
        camera.fieldOfView = fieldOfView;
        go.AddComponent<CameraFollow>();
        go.AddComponent<CameraNoise>();
        return camera;
    }
    Transform& AddTarget(Vector3 position)
    {
        Transform& t = scene.CreateGameObject("Target").GetTransform();
        t.SetPosition(position);
        return t;
    }
    // Runs whole frames one after another: Frames(20) covers one second at 0.05 each, and zero or
    // a negative count steps nothing.
    void Frames(int n, float dt = FRAME)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(dt);
    }
    Transform& MainTransform() const { return brain->GetTransform(); }

    Scene scene;
    Camera* lens = nullptr;
    CameraBrain* brain = nullptr;
};

// The tolerance holds for each axis by itself, not for the distance between the points.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace swirl
