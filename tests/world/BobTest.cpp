#include "world/Bob.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// Floats up and down about where it started by game time: a quarter period up at its height, back at
// rest after a whole period, frozen while the game is paused, still when it has no period.
TEST(Bob, FloatsAboutItsRestPlaceByGameTime)
{
    Scene scene;
    GameObject& go = scene.CreateGameObject("Halo");
    go.GetTransform().SetLocalPosition({1, 2, 3});
    go.AddComponent<Bob>(0.1f, 2.0f);
    scene.Step(0.02f); // starts: the rest place is taken before the first move
    const Vector3 rest{1, 2, 3};
    float y0 = go.GetTransform().GetLocalPosition().y;
    EXPECT_NEAR(y0, 2.0f + 0.1f * std::sin(0.02f / 2.0f * 6.2831853f), 1e-4f);
    for (int i = 0; i < 24; ++i) // to half a second: a quarter of the way round
        scene.Step(0.02f);
    EXPECT_NEAR(go.GetTransform().GetLocalPosition().y, 2.1f, 1e-3f);
    EXPECT_NEAR(go.GetTransform().GetLocalPosition().x, rest.x, 1e-6f) << "only the height moves";
    for (int i = 0; i < 75; ++i) // to a whole period
        scene.Step(0.02f);
    EXPECT_NEAR(go.GetTransform().GetLocalPosition().y, rest.y, 1e-3f);

    scene.Time().SetTimeScale(0);
    Vector3 paused = go.GetTransform().GetLocalPosition();
    for (int i = 0; i < 10; ++i)
        scene.Step(0.02f);
    EXPECT_NEAR(go.GetTransform().GetLocalPosition().y, paused.y, 1e-6f);

    GameObject& still = scene.CreateGameObject("Still");
    still.GetTransform().SetLocalPosition(rest);
    still.AddComponent<Bob>(0.1f, 0.0f);
    scene.Time().SetTimeScale(1);
    for (int i = 0; i < 10; ++i)
        scene.Step(0.02f);
    EXPECT_EQ(still.GetTransform().GetLocalPosition().y, rest.y);
}

} // namespace
} // namespace swirl
