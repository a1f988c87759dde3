/*
 * Drives a small scene through fixed physics steps and checks where bodies come to rest, how fast
 * they move and when they sleep. Each test places objects, adds a body and its colliders, steps
 * the scene so that the physics can act, then reads the body or its transform back. The floor's
 * top lies at height 0, so a settled shape's expected height is simply the distance from its
 * origin down to its underside.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Fifty steps make one second, so the step counts below read as times: 150 steps are three seconds
// for a body to fall and settle.
constexpr float STEP = 0.02f;

class RigidBodyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& floor = scene.CreateGameObject("Floor");
        // The floor is 1 thick and centred at -0.5, which puts its top at exactly y = 0. It has a
        // collider but no RigidBody, so it stays put.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{40, 1, 40});
    }
    // Gives a box whose resting tests expect its centre at 0.5. The scene holds the object and the
    // caller gets a reference to its component, which must not be used once the object is
    // destroyed.
    RigidBody& Body(Vector3 at, float mass = 1)
    {
        GameObject& go = scene.CreateGameObject("Body");
        go.GetTransform().SetPosition(at);
        auto& rb = go.AddComponent<RigidBody>(mass);
        go.AddComponent<BoxCollider>();
        return rb;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(STEP);
    }
    Scene scene;
};

TEST_F(RigidBodyTest, ForceModesChangeVelocityByTheirRules)
{
    struct Case
    {
        ForceMode mode;
        float expectedVx; // mass 2, push 10 along x, one step of 0.02 s
    };
    // The first two modes act over the step's time, the last two at once; Force and Impulse also
    // divide by the mass. With mass 2 and push 10 that gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * STEP},
        {ForceMode::Acceleration, 10.0f * STEP},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases)
    {
        RigidBody& rb = Body({0, 10, 0}, 2);
        // Without gravity the y velocity must stay at zero, so any change comes from the push.
        rb.SetUseGravity(false);
        scene.Step(STEP); // built
        rb.AddForce({10, 0, 0}, c.mode);
        scene.Step(STEP);
        EXPECT_NEAR(rb.GetVelocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.GetVelocity().y, 0.0f, 1e-6f);
        // The next case spawns at the same point, so this body has to go first or the two would
        // overlap and push each other.
        scene.Destroy(&rb.GetGameObject());
    }
}

TEST_F(RigidBodyTest, FrozenBodyHangsAndCostsWhatAStaticColliderCostsUntilReleased)
{
    RigidBody& rb = Body({0, 3, 0});
    rb.SetConstraints(RigidBodyConstraints::FreezeAll);
    rb.SetVelocity({5, 5, 5}); // frozen axes keep no velocity
    Steps(50);
    // Compared exactly: a body that isn't simulated may not drift by even a rounding error.
    EXPECT_EQ(rb.GetTransform().GetPosition(), (Vector3{0, 3, 0}));
    EXPECT_EQ(rb.GetVelocity(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(rb.IsSleeping());
    // Bullet has nothing to simulate: the frozen body is not among its moving bodies.
    EXPECT_EQ(PhysicsWorld::For(scene).Bullet().getNonStaticRigidBodies().size(), 0);
    // Releasing has to bring the body back into the simulation and wake it, or it would go on
    // hanging at 3 instead of landing.
    rb.SetConstraints(RigidBodyConstraints::None);
    Steps(100);
    EXPECT_NEAR(rb.GetTransform().GetPosition().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, PartlyFrozenBodyKeepsItsFrozenAxes)
{
    RigidBody& rb = Body({0, 3, 0});
    // The flags combine with |, leaving x and z free. The frozen y must resist both gravity and
    // the upward part of the velocity set next.
    rb.SetConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezeRotation);
    rb.SetVelocity({1, 1, 0});
    Steps(50);
    Vector3 p = rb.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    EXPECT_NEAR(p.x, 1.0f, 0.05f); // a second at 1 m/s, drag 0
    EXPECT_EQ(rb.GetTransform().GetRotation(), Quaternion::Identity());
}

TEST_F(RigidBodyTest, KinematicBodyPushesDynamicOnesAndIsNotPushed)
{
    RigidBody& pusher = Body({-2, 0.5f, 0}, 1);
    pusher.SetKinematic(true);
    RigidBody& ball = Body({0, 0.5f, 0}, 1);
    Steps(20);
    for (int i = 0; i < 50; ++i)
    {
        // Each target is taken from the position reached so far, so fifty moves of 0.04 add up to
        // 2 only if each step arrives fully: from -2 to 0.
        pusher.MovePosition(pusher.GetTransform().GetPosition() + Vector3{0.04f, 0, 0});
        scene.Step(STEP);
    }
    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 0.0f, 1e-4f);
    // Two boxes of half-width 0.5 touch with their centres 1 apart, so the pushed one should be
    // near 1 or beyond; 0.9 leaves room for slight overlap.
    EXPECT_GT(ball.GetTransform().GetPosition().x, 0.9f); // shoved ahead of the pusher
    EXPECT_FALSE(pusher.IsSleeping());
}

TEST_F(RigidBodyTest, ScaleScalesTheShapeAndTheWorldPlacementFollowsTheBody)
{
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    GameObject& go = scene.CreateGameObject("Big", &parent.GetTransform());
    go.GetTransform().SetLocalPosition({0, 4, 0});
    go.GetTransform().SetLocalScale({2, 2, 2});
    go.AddComponent<RigidBody>();
    go.AddComponent<BoxCollider>();
    Steps(150);
    EXPECT_NEAR(go.GetTransform().GetPosition().y, 1.0f, 0.05f); // a 2 m cube rests with its centre at 1
    EXPECT_NEAR(go.GetTransform().GetPosition().x, 5.0f, 1e-3f);
    // The parent sits at height 0, so local and world y agree, while x shows that the parent's
    // offset of 5 isn't applied twice.
    EXPECT_NEAR(go.GetTransform().GetLocalPosition().y, 1.0f, 0.05f);
    // Growing it later lifts it out of the floor.
    go.GetTransform().SetLocalScale({4, 4, 4});
    Steps(150);
    EXPECT_NEAR(go.GetTransform().GetPosition().y, 2.0f, 0.1f);
}

TEST_F(RigidBodyTest, CollidersOnOneBodyMakeOneShape)
{
    GameObject& go = scene.CreateGameObject("Dumbbell");
    go.GetTransform().SetPosition({0, 3, 0});
    go.AddComponent<RigidBody>();
    // The centres are offset along x only, so both spheres reach 0.5 below the object's origin and
    // it rests level at that height.
    go.AddComponent<SphereCollider>(0.5f).SetCenter({-1, 0, 0});
    go.AddComponent<SphereCollider>(0.5f).SetCenter({1, 0, 0});
    Steps(150);
    EXPECT_NEAR(go.GetTransform().GetPosition().y, 0.5f, 0.05f);
    EXPECT_EQ(PhysicsWorld::For(scene).ObjectCount(), 2u); // the floor and the one body
}

TEST_F(RigidBodyTest, DetectCollisionsOffFallsThroughAndSleepCanBeForced)
{
    RigidBody& ghost = Body({0, 1, 0});
    ghost.SetDetectCollisions(false);
    RigidBody& resting = Body({3, 0.5f, 0});
    Steps(50);
    // From a start at 1 this is a fall of over 3 m, well past the floor's top.
    EXPECT_LT(ghost.GetTransform().GetPosition().y, -2.0f);
    resting.Sleep();
    EXPECT_TRUE(resting.IsSleeping());
    resting.WakeUp();
    EXPECT_FALSE(resting.IsSleeping());
    resting.SetVelocity({0, 3, 0});
    scene.Step(STEP);
    EXPECT_GT(resting.GetTransform().GetPosition().y, 0.5f);
}

TEST_F(RigidBodyTest, ConvexHullRestsOnItsFlatFace)
{
    GameObject& go = scene.CreateGameObject("Wedge");
    go.GetTransform().SetPosition({0, 2, 0});
    go.AddComponent<RigidBody>();
    // A pyramid with a 1 by 1 base at -0.25 and its tip at 0.25. It rests with its origin 0.25 up,
    // and its volume is base times height over three: 1 * 0.5 / 3, about 0.167.
    go.AddComponent<ConvexHullCollider>(std::vector<Vector3>{{-0.5f, -0.25f, -0.5f},
                                                             {0.5f, -0.25f, -0.5f},
                                                             {-0.5f, -0.25f, 0.5f},
                                                             {0.5f, -0.25f, 0.5f},
                                                             {0, 0.25f, 0}});
    Steps(150);
    EXPECT_NEAR(go.GetTransform().GetPosition().y, 0.25f, 0.03f);
    EXPECT_NEAR(go.GetComponent<ConvexHullCollider>()->LocalVolume(), 1.0f * 0.5f / 3.0f, 1e-4f);
}

TEST_F(RigidBodyTest, MovingABodyToNotANumberIsRefusedWithOneWarning)
{
    RigidBody& rb = Body({0, 0.5f, 0});
    Steps(5);
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be replaced before that vector
    // goes out of scope.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    for (int i = 0; i < 3; ++i)
    {
        rb.GetTransform().SetPosition({std::nanf(""), 0, 0});
        scene.Step(STEP);
    }
    // Done before the ASSERT, which returns from the test on failure and would otherwise leave the
    // sink pointing at a dead vector.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Body'"), std::string::npos);
    // A refused move must not spoil the body: a valid position is still accepted and the body
    // falls and settles from there.
    rb.GetTransform().SetPosition({0, 2, 0});
    Steps(100);
    EXPECT_NEAR(rb.GetTransform().GetPosition().y, 0.5f, 0.05f);
}

} // namespace
} // namespace swirl
