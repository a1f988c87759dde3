#include "world/Rotate.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// Turns by eulerAngles x speed per second of game time, about its own axes, and stops with time.
TEST(Rotate, TurnsByItsRateTimesGameTimeAboutItsOwnAxes)
{
    Scene scene;
    GameObject& go = scene.CreateGameObject("Spinner");
    // Tipped over first: "own axes" means the turn is about the tipped y axis, not the world's.
    go.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    go.AddComponent<Rotate>(2.0f, Vector3{0, 45, 0});
    for (int i = 0; i < 50; ++i)
        scene.Step(0.02f);
    Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0);
    EXPECT_LT(Quaternion::Angle(go.GetTransform().GetLocalRotation(), expected), 0.5f);

    scene.Time().SetTimeScale(0);
    Quaternion before = go.GetTransform().GetLocalRotation();
    for (int i = 0; i < 10; ++i)
        scene.Step(0.02f);
    EXPECT_LT(Quaternion::Angle(go.GetTransform().GetLocalRotation(), before), 1e-3f);
}

} // namespace
} // namespace swirl
