/*
 * Checks which engine services scenes share and which state stays with one scene, and what happens
 * to tweens, subscriptions and camera registrations when their owner goes away. Each test builds
 * its own scenes; those made without a context get a private one, while scenes given the same
 * context reach the same services through Engine(). Tweens are reached through the scene and
 * advance when that scene is stepped.
 */
#include "platform/engine/EngineContext.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/DemolitionFeed.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/Screen.h"
#include "support/EngineSandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{

TEST(EngineContextTest, ScenesWithoutAContextShareNothingAndScenesOnOneShareEverything)
{
    Scene a, b;
    a.Engine().GetInput().SetPointerConsumed(true);
    a.Engine().GetScreen().SetSize(900, 1600);
    a.Engine().GetRandom().Seed(7);
    EXPECT_FALSE(b.Engine().GetInput().PointerConsumed());
    EXPECT_EQ(b.Engine().GetScreen().Width(), Screen::HEADLESS_WIDTH);
    EXPECT_EQ(b.Engine().GetRandom().NextU32(), Random(0).NextU32()) << "a fresh source, seeded 0";
    EXPECT_NE(&a.Tweens(), &b.Tweens());

    // Declared before the scenes that use it, so it is destroyed after them.
    EngineContext engine;
    Scene first(engine), second(engine);
    EXPECT_EQ(&first.Engine(), &second.Engine());
    EXPECT_EQ(&first.Engine().GetResources(), &engine.GetResources());
    EXPECT_NE(&first.Tweens(), &second.Tweens()) << "tweens belong to their scene";
}

TEST(EngineContextTest, TheSceneAdvancesItsTweensAtTheTweenStepWithoutAnyWiring)
{
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    float value = 0, unscaled = 0;
    Tween::To(
        scene.Tweens(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To(
        scene.Tweens(), [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // Both tweens run linearly from 0 to 1 in one second. A step of 0.25 at half speed moves the
    // first by 0.25 * 0.5 = 0.125, while SetUpdate(true) makes the second ignore the scale and
    // reach 0.25.
    scene.Time().SetTimeScale(0.5f);
    scene.Step(0.25f);
    EXPECT_NEAR(value, 0.125f, 1e-5f) << "game time: the scaled delta";
    EXPECT_NEAR(unscaled, 0.25f, 1e-5f) << "real time: the frame's own delta";
}

// An object the tween below belongs to.
struct Watched : Behaviour
{
    const char* TypeName() const override { return "Watched"; }
};

TEST(EngineContextTest, ClearingTheSceneKillsItsTweensWhileTheirObjectsStillExist)
{
    // Clearing a scene and destroying it are separate ways to end its tweens, and both must keep
    // the same order.
    for (bool destroyScene : {false, true})
    {
        auto scene = std::make_unique<Scene>();
        Ref<Watched> watched = scene->CreateGameObject("Watched").AddComponent<Watched>();
        int killedWhileAlive = 0, killedAfter = 0;
        float v = 0;
        // At ten seconds long and with no step taken, the tween cannot finish by itself, so OnKill
        // can only come from the teardown. The Ref reads empty once its object is destroyed or
        // marked for it, which tells the two counters apart.
        Tween::To(
            scene->Tweens(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f)
            .OnKill([&] { ++(watched.Get() ? killedWhileAlive : killedAfter); });
        if (destroyScene)
            scene.reset();
        else
            scene->Clear();
        EXPECT_EQ(killedWhileAlive, 1) << (destroyScene ? "destroyed" : "cleared");
        EXPECT_EQ(killedAfter, 0);
    }
}

TEST(EngineContextTest, ASequenceRefusesATweenOfAnotherScene)
{
    Scene a, b;
    float v = 0;
    Tween other = Tween::To(
        b.Tweens(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Sequence::Create(a.Tweens()).Append(other);
    EXPECT_EQ(b.Tweens().ActiveCount(), 1u) << "still its own scene's top-level tween";
    b.Step(0.5f);
    EXPECT_GT(v, 0.0f) << "and still played by its own scene";
    EXPECT_FALSE(Tween().IsActive()) << "an empty handle has no manager and reads inactive";
}

TEST(EngineContextTest, ASubscriptionThatOutlivesItsFeedEndsQuietly)
{
    // Declared outside the block so that it outlives the feed, which is destroyed at the closing
    // brace.
    DemolitionFeed::Subscription kept;
    {
        DemolitionFeed feed;
        kept = feed.Subscribe([](auto, auto) {});
        EXPECT_TRUE(kept);
        EXPECT_EQ(feed.SubscriberCount(), 1u);
    }
    EXPECT_FALSE(kept) << "the feed is gone";
    kept.Reset(); // nothing to drop it from, and no dangling feed to touch
}

TEST(EngineContextTest, CamerasRegisterWithTheirScenesContextOnly)
{
    Scene a, b;
    a.CreateGameObject("CamA").AddComponent<VirtualCamera>();
    GameObject& camB = b.CreateGameObject("CamB");
    camB.AddComponent<VirtualCamera>();
    EXPECT_EQ(a.Engine().GetCameras().Enabled().size(), 1u);
    ASSERT_EQ(b.Engine().GetCameras().Enabled().size(), 1u);
    // Deactivating the object takes its camera out of the enabled list without destroying it, and
    // the other scene's list keeps its one entry.
    camB.SetActive(false);
    EXPECT_TRUE(b.Engine().GetCameras().Enabled().empty());
    EXPECT_EQ(a.Engine().GetCameras().Enabled().size(), 1u);
}

} // namespace
} // namespace swirl
