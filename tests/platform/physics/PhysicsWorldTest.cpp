#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
constexpr float STEP = 0.02f;

// Writes every physics callback it hears as "<receiver>:<kind>:<other>".
class Listener : public Behaviour
{
public:
    explicit Listener(std::vector<std::string>& log) : log(log) {}
    const char* TypeName() const override { return "Listener"; }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.Name()); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.Name()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.Name()); }
    void OnCollisionEnter(Collision& c) override
    {
        Note("CollisionEnter", c.gameObject->Name());
        lastEnter = c;
    }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", c.gameObject->Name()); }
    void Note(const char* kind, const std::string& other)
    {
        log.push_back(Name() + ":" + kind + ":" + other);
    }
    std::vector<std::string>& log;
    Collision lastEnter;
};

class PhysicsWorldTest : public ::testing::Test
{
protected:
    GameObject& Floor()
    {
        GameObject& floor = scene.CreateGameObject("Floor");
        floor.SetLayer(PhysicsLayers::GROUND);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
        return floor;
    }
    GameObject& Box(const std::string& name, Vector3 at, float size = 1)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<RigidBody>();
        go.AddComponent<BoxCollider>(Vector3{size, size, size});
        return go;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(STEP);
    }
    Scene scene;
    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, DynamicBodyFallsOntoTheFloorAndRests)
{
    Floor();
    GameObject& box = Box("Box", {0, 3, 0});
    Steps(150);
    Vector3 p = box.GetTransform().GetPosition();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
}

// A kinematic trigger ball carried across three hanging (frozen) bodies reports, on both sides, enter,
// then stays while inside, then exit, in registration order within a step.
TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitToBothSidesInOrder)
{
    GameObject& probe = scene.CreateGameObject("Probe");
    probe.GetTransform().SetPosition({-3, 0, 0});
    auto& probeBody = probe.AddComponent<RigidBody>();
    probeBody.SetKinematic(true);
    probe.AddComponent<SphereCollider>(0.4f).SetTrigger(true);
    probe.AddComponent<Listener>(log);
    GameObject& target = Box("Target", {0, 0, 0}, 0.5f);
    target.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeAll);
    target.AddComponent<Listener>(log);

    std::vector<std::string> kinds;
    for (int i = 0; i < 60; ++i)
    {
        probe.GetTransform().SetPosition({-3 + 0.1f * static_cast<float>(i), 0, 0});
        scene.Step(STEP);
    }
    ASSERT_GE(log.size(), 6u);
    // Each step the probe (registered first) hears before the target.
    EXPECT_EQ(log[0], "Probe:TriggerEnter:Target");
    EXPECT_EQ(log[1], "Target:TriggerEnter:Probe");
    EXPECT_EQ(log[2], "Probe:TriggerStay:Target");
    EXPECT_EQ(log[3], "Target:TriggerStay:Probe");
    EXPECT_EQ(log[log.size() - 2], "Probe:TriggerExit:Target");
    EXPECT_EQ(log.back(), "Target:TriggerExit:Probe");
    // Overlap lasts while the centres are closer than 0.4 + 0.25 (the box's half size): 13 steps of 0.1.
    std::size_t stays = std::count(log.begin(), log.end(), "Probe:TriggerStay:Target");
    EXPECT_NEAR(static_cast<double>(stays), 12.0, 1.0);
    // The frozen target never moved.
    EXPECT_EQ(target.GetTransform().GetPosition(), (Vector3{0, 0, 0}));
}

TEST(CollisionMatrixTest, FlyingWallTouchesNothingAndChangesAreSymmetric)
{
    CollisionMatrix m;
    for (int layer = 0; layer < PhysicsLayers::COUNT; ++layer)
        EXPECT_FALSE(m.Collides(PhysicsLayers::FLYING_WALL, layer)) << layer;
    EXPECT_TRUE(m.Collides(PhysicsLayers::DEFAULT, PhysicsLayers::GROUND));
    EXPECT_TRUE(m.Collides(PhysicsLayers::WALL, PhysicsLayers::WALL));
    m.SetCollides(PhysicsLayers::PLAYER, PhysicsLayers::WALL, false);
    EXPECT_FALSE(m.Collides(PhysicsLayers::WALL, PhysicsLayers::PLAYER));
    EXPECT_FALSE(m.Collides(-1, 0));
    EXPECT_FALSE(m.Collides(0, 32));
    EXPECT_EQ(PhysicsLayers::NameToLayer("FlyingWall"), PhysicsLayers::FLYING_WALL);
    EXPECT_EQ(PhysicsLayers::LayerToName(PhysicsLayers::GROUND), "Ground");
    EXPECT_EQ(PhysicsLayers::NameToLayer("NoSuchLayer"), -1);
    int extra = PhysicsLayers::Define("Coins");
    EXPECT_GE(extra, PhysicsLayers::FIRST_FREE);
    EXPECT_EQ(PhysicsLayers::Define("Coins"), extra);
    EXPECT_EQ(PhysicsLayers::GetMask({"Default", "Ground", "Nope"}), 0b11u);
}

// What a falling box does on a floor, by the layers of both and the matrix.
TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhoTouchesAndWhoIsSeen)
{
    struct Case
    {
        int boxLayer;
        bool separateDefaultFromGround;
        bool rests;
    };
    const Case cases[] = {
        {PhysicsLayers::DEFAULT, false, true},
        {PhysicsLayers::WALL, false, true},
        {PhysicsLayers::FLYING_WALL, false, false},
        {PhysicsLayers::DEFAULT, true, false},
    };
    for (const Case& c : cases)
    {
        Scene s;
        PhysicsWorld& world = PhysicsWorld::For(s);
        if (c.separateDefaultFromGround)
            world.Layers().SetCollides(PhysicsLayers::DEFAULT, PhysicsLayers::GROUND, false);
        GameObject& floor = s.CreateGameObject("Floor");
        floor.SetLayer(PhysicsLayers::GROUND);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
        GameObject& sensor = s.CreateGameObject("Sensor");
        sensor.GetTransform().SetPosition({0, 2, 0});
        sensor.AddComponent<BoxCollider>(Vector3{2, 0.5f, 2}).SetTrigger(true);
        std::vector<std::string> heard;
        sensor.AddComponent<Listener>(heard);
        GameObject& box = s.CreateGameObject("Box");
        box.SetLayer(c.boxLayer);
        box.GetTransform().SetPosition({0, 3, 0});
        box.AddComponent<RigidBody>();
        box.AddComponent<BoxCollider>();
        for (int i = 0; i < 100; ++i)
            s.Step(STEP);
        float y = box.GetTransform().GetPosition().y;
        if (c.rests)
            EXPECT_NEAR(y, 0.5f, 0.05f) << c.boxLayer;
        else
            EXPECT_LT(y, -5.0f) << c.boxLayer;
        // The sensor (Default layer) sees the box pass unless the box is on a layer that touches nothing.
        bool seen = std::count(heard.begin(), heard.end(), "Sensor:TriggerEnter:Box") == 1;
        EXPECT_EQ(seen, c.boxLayer != PhysicsLayers::FLYING_WALL) << c.boxLayer;
    }
}

// Moves its object by a fixed amount every physics step, before the physics step runs.
class Mover : public Behaviour
{
public:
    explicit Mover(Vector3 step) : step(step) {}
    void FixedUpdate() override { GetTransform().SetPosition(GetTransform().GetPosition() + step); }
    Vector3 step;
};

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsWorldPlacementAfterBeingReparentedToAMovingObject)
{
    // A frozen target far along +x; the carrier starts far from it and moves 0.1 along +x per step.
    GameObject& target = Box("Target", {10, 5, 0}, 0.2f);
    target.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeAll);
    GameObject& carrier = scene.CreateGameObject("Carrier");
    carrier.GetTransform().SetPosition({0, 5, 0});
    carrier.AddComponent<Mover>(Vector3{0.1f, 0, 0});
    GameObject& rider = scene.CreateGameObject("Rider");
    rider.GetTransform().SetPosition({0, 0, 0});
    rider.AddComponent<RigidBody>().SetKinematic(true);
    rider.AddComponent<SphereCollider>(0.2f).SetTrigger(true);
    rider.AddComponent<Listener>(log);
    Steps(5);
    // Riding along from here: its local position stays (0, 0, 0), its world one moves with the carrier.
    rider.GetTransform().SetParent(&carrier.GetTransform(), false);
    int enteredAt = -1;
    for (int i = 0; i < 150 && enteredAt < 0; ++i)
    {
        scene.Step(STEP);
        if (!log.empty())
            enteredAt = i;
    }
    ASSERT_GE(enteredAt, 0) << "the rider never reached the target";
    EXPECT_EQ(log.front(), "Rider:TriggerEnter:Target");
    // Touching needs the centres within 0.3: the carrier is at 0.5 + 0.1 * (i + 1) at step i.
    float carrierX = carrier.GetTransform().GetPosition().x;
    EXPECT_NEAR(carrierX, 9.7f, 0.15f);
    EXPECT_EQ(rider.GetTransform().GetLocalPosition(), (Vector3{0, 0, 0}));
}

TEST_F(PhysicsWorldTest, MovedStaticColliderCarriesWhatRestsOnIt)
{
    GameObject& floor = Floor();
    GameObject& box = Box("Box", {0, 1, 0});
    Steps(200);
    ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
    // The floor drops away: the box must wake and follow it down.
    floor.GetTransform().SetPosition({0, -2.5f, 0});
    Steps(60);
    EXPECT_NEAR(box.GetTransform().GetPosition().y, -1.5f, 0.05f);
}

} // namespace
} // namespace swirl
