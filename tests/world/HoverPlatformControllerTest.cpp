#include "world/HoverPlatformController.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "support/EngineSandbox.h"
#include "support/LiveObject.h"
#include "world/Bob.h"
#include "world/CharActor.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// A platform as the level builds one: the controller on a root over a bobbing slab.
class HoverPlatformTest : public ::testing::Test, protected testing::EngineSandbox
{
protected:
    HoverPlatformTest()
    {
        root.GetTransform().SetPosition({0, 0, 5});
        GameObject& slab = scene.CreateGameObject("Slab", &root.GetTransform());
        bob = &slab.AddComponent<Bob>(0.1f, 2.0f);
        platform = &root.AddComponent<HoverPlatformController>();
        platform->hover = *bob;
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 50.0f + 0.5f); ++i)
            scene.Step(0.02f);
    }

    Collider& Runner(const char* name)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.AddComponent<CharActor>();
        return go.AddComponent<CapsuleCollider>(0.35f, 1.8f, 1);
    }

    GameObject& root = scene.CreateGameObject("HoverPlatform");
    Bob* bob = nullptr;
    HoverPlatformController* platform = nullptr;
};

// Sent off twice, it flies once: one shake and one rise, up to y 10 in about 3 s with in-expo
// easing (still low halfway), and then it is gone.
TEST_F(HoverPlatformTest, FlyingTwiceFliesOnce)
{
    Ref<GameObject> ref = root;
    platform->PlatformFly(0);
    EXPECT_TRUE(platform->gone);
    platform->PlatformFly(0);
    platform->PlatformFly(2);
    EXPECT_EQ(Tweens().CountByTarget(&root.GetTransform()), 2) << "one shake and one rise";
    Run(1.5f);
    EXPECT_LT(LiveObject(ref).GetTransform().GetPosition().y, 1.0f) << "in-expo: slow to leave";
    Run(1.4f);
    EXPECT_GT(LiveObject(ref).GetTransform().GetPosition().y, 4.0f);
    Run(0.2f);
    EXPECT_FALSE(ref.Get()) << "destroyed once it got there";
}

// A stop halts the hover and any move of the platform where it stands, without finishing the move.
TEST_F(HoverPlatformTest, StopHaltsTheHoverAndTheMovesWhereTheyAre)
{
    TransformTweens::MoveX(root.GetTransform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    platform->PlatformFly(1);
    EXPECT_FALSE(bob->IsEnabled());
    EXPECT_EQ(Tweens().CountByTarget(&root.GetTransform()), 0);
    float x = root.GetTransform().GetPosition().x;
    EXPECT_NEAR(x, 2.0f, 0.1f) << "it stops where it was, not at the move's end";
    Run(1.0f);
    EXPECT_EQ(root.GetTransform().GetPosition().x, x);
    EXPECT_FALSE(platform->gone) << "a stop is not a flight";
}

// Once the flight has begun a stop does nothing: the platform keeps rising and goes.
TEST_F(HoverPlatformTest, StopAfterTheFlightBeganDoesNothing)
{
    Ref<GameObject> ref = root;
    platform->PlatformFly(0);
    Run(0.5f);
    platform->PlatformFly(1);
    EXPECT_TRUE(bob->IsEnabled());
    EXPECT_EQ(Tweens().CountByTarget(&root.GetTransform()), 2);
    Run(2.7f);
    EXPECT_FALSE(ref.Get());
}

// Runners stepping on steady it; it flies when the last of them has stepped off (or left the world
// while on it). Holes' reaches (triggers) and things that are not runners are no riders.
TEST_F(HoverPlatformTest, FliesWhenTheLastRunnerStepsOff)
{
    Collider& a = Runner("A");
    Collider& b = Runner("B");
    GameObject& part = scene.CreateGameObject("Part");
    Collider& crate = part.AddComponent<BoxCollider>();
    GameObject& hole = scene.CreateGameObject("Hole");
    hole.AddComponent<CharActor>();
    auto& reach = hole.AddComponent<CapsuleCollider>(2.0f, 2.0f, 1);
    reach.SetTrigger(true);

    platform->OnTriggerEnter(crate);
    platform->OnTriggerEnter(reach);
    EXPECT_EQ(platform->Riders(), 0u);
    EXPECT_TRUE(bob->IsEnabled());

    platform->OnTriggerEnter(a);
    EXPECT_FALSE(bob->IsEnabled()) << "steady under a runner";
    platform->OnTriggerEnter(b);
    platform->OnTriggerEnter(a); // a second report of the same runner
    EXPECT_EQ(platform->Riders(), 2u);
    platform->OnTriggerExit(a);
    platform->OnTriggerExit(crate);
    EXPECT_FALSE(platform->gone) << "B still stands on it";
    scene.Destroy(&b.GetGameObject()); // B's hole explodes while it stands there
    Run(0.1f);
    EXPECT_TRUE(platform->gone);
    EXPECT_EQ(Tweens().CountByTarget(&root.GetTransform()), 2);
}

} // namespace
} // namespace swirl
