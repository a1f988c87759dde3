#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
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

namespace swirl
{
namespace
{

// Destroys what it hears about (or itself) on enter, as a hole swallowing on contact would.
class Destroyer : public Behaviour
{
public:
    Destroyer(std::vector<std::string>& log, bool destroySelf) : log(log), destroySelf(destroySelf) {}
    void OnTriggerEnter(Collider& other) override
    {
        log.push_back(Name() + ":TriggerEnter:" + other.Name());
        GetScene().Destroy(destroySelf ? &GetGameObject() : &other.GetGameObject());
    }
    void OnTriggerStay(Collider& other) override { log.push_back(Name() + ":TriggerStay:" + other.Name()); }
    void OnTriggerExit(Collider& other) override { log.push_back(Name() + ":TriggerExit:" + other.Name()); }
    std::vector<std::string>& log;
    bool destroySelf;
};

class PhysicsCallbackTest : public ::testing::Test
{
protected:
    // A trigger zone holding `count` frozen bodies inside it from the first step.
    GameObject& Zone(bool destroySelf)
    {
        GameObject& zone = scene.CreateGameObject("Zone");
        zone.AddComponent<BoxCollider>(Vector3{4, 4, 4}).SetTrigger(true);
        zone.AddComponent<Destroyer>(log, destroySelf);
        return zone;
    }
    GameObject& Part(const std::string& name, float x)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition({x, 0, 0});
        go.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeAll);
        go.AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f});
        go.AddComponent<Listener>(log);
        return go;
    }
    Scene scene;
    std::vector<std::string> log;
};

TEST_F(PhysicsCallbackTest, ObjectDestroyedByACallbackIsNeverNamedAgain)
{
    Zone(false);
    Ref<GameObject> a = &Part("A", -1);
    Ref<GameObject> b = &Part("B", 1);
    scene.Step(STEP);
    // The zone hears A and destroys it; A is then gone for everybody, B's delivery goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerEnter:A", "Zone:TriggerEnter:B"}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    log.clear();
    for (int i = 0; i < 5; ++i)
        scene.Step(STEP);
    EXPECT_TRUE(log.empty()) << log.front(); // no exit names a destroyed object
    EXPECT_EQ(PhysicsWorld::For(scene).TriggerPairCount(), 0u);
}

TEST_F(PhysicsCallbackTest, DestroyingTheReceiverMidDispatchStopsItsOwnDeliveries)
{
    Zone(true);
    Part("A", -1);
    Part("B", 1);
    scene.Step(STEP);
    // The zone destroys itself on its first enter; nobody hears about it afterwards, and it hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerEnter:A"}));
}

TEST_F(PhysicsCallbackTest, DeactivatingReportsExitButDestroyingDoesNot)
{
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(Vector3{4, 4, 4}).SetTrigger(true);
    zone.AddComponent<Listener>(log);
    GameObject& a = Part("A", -1);
    GameObject& b = Part("B", 1);
    scene.Step(STEP);
    log.clear();
    a.SetActive(false);
    scene.Destroy(&b);
    scene.Step(STEP);
    // A still exists, so the zone hears it leave (A's own behaviours are inactive); B is silent.
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerExit:A"}));
    log.clear();
    a.SetActive(true);
    scene.Step(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerEnter:A", "A:TriggerEnter:Zone"}));
}

TEST_F(PhysicsCallbackTest, LayerSwitchAndDetectCollisionsOffEndThePair)
{
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(Vector3{4, 4, 4}).SetTrigger(true);
    zone.AddComponent<Listener>(log);
    GameObject& a = Part("A", -1);
    GameObject& b = Part("B", 1);
    scene.Step(STEP);
    log.clear();
    a.SetLayer(PhysicsLayers::FLYING_WALL);
    b.GetComponent<RigidBody>()->SetDetectCollisions(false);
    scene.Step(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerExit:A", "A:TriggerExit:Zone", "Zone:TriggerExit:B",
                                             "B:TriggerExit:Zone"}));
}

TEST_F(PhysicsCallbackTest, CollisionReportsContactsAndClosingSpeedThenExit)
{
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
    floor.AddComponent<Listener>(log);
    GameObject& ball = scene.CreateGameObject("Ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<RigidBody>(2.0f);
    ball.AddComponent<SphereCollider>(0.5f);
    auto& listener = ball.AddComponent<Listener>(log);
    for (int i = 0; i < 60 && log.empty(); ++i)
        scene.Step(STEP);
    ASSERT_EQ(log, (std::vector<std::string>{"Floor:CollisionEnter:Ball", "Ball:CollisionEnter:Floor"}));
    const Collision& hit = listener.lastEnter;
    ASSERT_GE(hit.ContactCount(), 1);
    // The floor pushes the ball up; the ball was closing at the speed of a 1.5 m fall.
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.4f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_EQ(hit.rigidbody, nullptr); // the floor is static
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
    log.clear();
    ball.GetTransform().SetPosition({0, 5, 0});
    scene.Step(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"Floor:CollisionExit:Ball", "Ball:CollisionExit:Floor"}));
}

TEST_F(PhysicsCallbackTest, ThrowingCallbackIsLoggedAndTheOthersStillHear)
{
    struct Thrower : Behaviour
    {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(Vector3{4, 4, 4}).SetTrigger(true);
    zone.AddComponent<Thrower>();
    zone.AddComponent<Listener>(log);
    Part("A", 0);
    scene.Step(STEP);
    Log::SetSink({});
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:TriggerEnter:A", "A:TriggerEnter:Zone"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("OnTriggerEnter"), std::string::npos);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

// Falling, tumbling boxes in a pile: a run that any ordering or pointer dependence would perturb.
std::vector<float> RunPile(std::vector<std::string>& events)
{
    Scene scene;
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
    floor.AddComponent<Listener>(events);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 30; ++i)
    {
        GameObject& go = scene.CreateGameObject(Str("Box", i));
        go.GetTransform().SetPosition({0.3f * static_cast<float>(i % 5),
                                       1.0f + 0.8f * static_cast<float>(i / 5),
                                       0.1f * static_cast<float>(i % 3)});
        go.GetTransform().SetEulerAngles({7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0});
        go.AddComponent<RigidBody>();
        if (i % 2)
            go.AddComponent<BoxCollider>(Vector3{0.6f, 0.4f, 0.5f});
        else
            go.AddComponent<CapsuleCollider>(0.2f, 0.8f, i % 3);
        boxes.push_back(&go);
        if (i == 10)
            scene.Step(STEP); // some are added mid-run
    }
    for (int i = 0; i < 120; ++i)
        scene.Step(STEP);
    std::vector<float> out;
    for (GameObject* go : boxes)
    {
        Vector3 p = go->GetTransform().GetPosition();
        Quaternion q = go->GetTransform().GetRotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsEndBitForBitEqual)
{
    std::vector<std::string> eventsA, eventsB;
    std::vector<float> a = RunPile(eventsA);
    std::vector<float> b = RunPile(eventsB);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_EQ(eventsA, eventsB);
    EXPECT_GT(eventsA.size(), 30u);
}

} // namespace
} // namespace swirl

namespace swirl
{
namespace
{

// Breaks the wall it touches from inside its own trigger callback, as the hole does.
class Breaker : public Behaviour
{
public:
    explicit Breaker(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(Collider& other) override
    {
        log.push_back("enter:" + other.Name());
        if (auto* d = other.GetComponent<DemolitionComponent>())
            d->Demolish();
    }
    void OnTriggerStay(Collider& other) override { log.push_back("stay:" + other.Name()); }
    std::vector<std::string>& log;
};

TEST(PhysicsCallbackEdgeTest, AWallDemolishedInsideATriggerCallbackHandsOverToItsFragments)
{
    Scene scene;
    std::vector<std::string> log;
    GameObject& hole = scene.CreateGameObject("Hole");
    hole.AddComponent<RigidBody>().SetKinematic(true);
    hole.AddComponent<SphereCollider>(5.0f).SetTrigger(true);
    hole.AddComponent<Breaker>(log);
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.AddComponent<BoxCollider>(Vector3{2, 2, 0.2f});
    wall.AddComponent<DemolitionComponent>(6, 3);
    GameObject& bystander = scene.CreateGameObject("Bystander");
    bystander.GetTransform().SetPosition({1, 0, 0});
    bystander.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeAll);
    bystander.AddComponent<BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    scene.Step(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:Wall", "enter:Bystander"}));
    log.clear();
    scene.Step(STEP);
    // The wall is gone; its six fragments (falling, but still inside) enter; the bystander stays.
    std::size_t fragmentEnters = std::count_if(
        log.begin(), log.end(), [](const std::string& e) { return e.rfind("enter:Wall_Fragment", 0) == 0; });
    EXPECT_EQ(fragmentEnters, 6u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stay:Bystander"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stay:Wall"), 0);
}

TEST(PhysicsCallbackEdgeTest, TriggerOnAMovingBodyFollowsItAndIgnoresItsOwnBody)
{
    Scene scene;
    std::vector<std::string> log;
    GameObject& runner = scene.CreateGameObject("Runner");
    auto& body = runner.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    runner.AddComponent<CapsuleCollider>(0.3f, 1.8f);
    GameObject& sensor = scene.CreateGameObject("Sensor", &runner.GetTransform());
    sensor.GetTransform().SetLocalPosition({0, 0, 0.5f});
    sensor.AddComponent<SphereCollider>(1.0f).SetTrigger(true);
    sensor.AddComponent<Listener>(log);
    runner.AddComponent<Listener>(log);
    GameObject& post = scene.CreateGameObject("Post");
    post.GetTransform().SetPosition({6, 0, 0.5f});
    post.AddComponent<BoxCollider>(Vector3{0.2f, 3, 0.2f});
    scene.Step(STEP);
    body.SetVelocity({2, 0, 0});
    for (int i = 0; i < 150 && log.empty(); ++i)
        scene.Step(STEP);
    // The sensor and its body's object both hear the post; nobody heard the runner's own capsule.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Sensor:TriggerEnter:Post");
    EXPECT_EQ(log[1], "Runner:TriggerEnter:Post");
    // Reached at 6 - 1 - 0.1 = 4.9 (give or take the step the sensor trails its body by).
    EXPECT_NEAR(runner.GetTransform().GetPosition().x, 4.9f, 0.1f);
}

TEST(PhysicsCallbackEdgeTest, StaticTriggerZoneSeesSleepingAndFrozenBodiesButNotStaticOnes)
{
    Scene scene;
    std::vector<std::string> log;
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider>(Vector3{6, 2, 6}).SetTrigger(true);
    zone.AddComponent<Listener>(log);
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
    GameObject& sleeper = scene.CreateGameObject("Sleeper");
    sleeper.GetTransform().SetPosition({-1, 0.5f, 0});
    sleeper.AddComponent<RigidBody>();
    sleeper.AddComponent<BoxCollider>();
    GameObject& frozen = scene.CreateGameObject("Frozen");
    frozen.GetTransform().SetPosition({1, 0.5f, 0});
    frozen.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeAll);
    frozen.AddComponent<BoxCollider>();
    for (int i = 0; i < 200; ++i)
        scene.Step(STEP);
    ASSERT_TRUE(sleeper.GetComponent<RigidBody>()->IsSleeping());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone:TriggerEnter:Sleeper"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone:TriggerEnter:Frozen"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Zone:TriggerEnter:Floor"), 0);
    // Stays keep coming while they sleep in it.
    log.clear();
    scene.Step(STEP);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(PhysicsWorld::For(scene).TriggerPairCount(), 2u);
}

} // namespace
} // namespace swirl

namespace swirl
{
namespace
{

// What a body did over a run, step by step: position, rotation, velocity, angular velocity, asleep.
struct Track
{
    std::vector<float> numbers;
    std::vector<bool> asleep;
};

// One body alone in its own scene, on `layer`, pushed the same way every run: a swirl-like pull toward
// a point, a twist, and, when `rescale`, a shrink over the first steps (as a part does when it is picked).
Track RunLoneBody(int layer, bool gravity, float drag, bool rescale, int steps, std::size_t* broadphase)
{
    Scene scene;
    GameObject& go = scene.CreateGameObject("Part");
    go.SetLayer(layer);
    go.GetTransform().SetPosition({0.3f, 1.7f, -0.4f});
    go.GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    auto& body = go.AddComponent<RigidBody>(0.7f);
    go.AddComponent<BoxCollider>(Vector3{0.4f, 0.3f, 0.2f});
    body.SetUseGravity(gravity);
    body.SetDrag(drag);
    body.SetAngularDrag(std::max(drag, 0.05f));
    scene.Step(STEP);
    body.SetVelocity({1.5f, -0.5f, 0.25f});
    body.AddTorque({0.02f, 0.0f, 0.01f}, ForceMode::Impulse);
    Track out;
    for (int i = 0; i < steps; ++i)
    {
        Transform& t = go.GetTransform();
        Vector3 toCentre = Vector3{0, 1, 2} - t.GetPosition();
        if (i < 120)
            body.AddForce(toCentre.Normalized() * (2.0f + 0.1f * static_cast<float>(i)));
        if (rescale && i < 25)
            t.SetLocalScale(Vector3::One() * (1.0f - 0.006f * static_cast<float>(i)));
        scene.Step(STEP);
        Vector3 p = t.GetPosition(), v = body.GetVelocity(), w = body.GetAngularVelocity();
        Quaternion q = t.GetRotation();
        out.numbers.insert(out.numbers.end(),
                           {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z});
        out.asleep.push_back(body.IsSleeping());
    }
    if (broadphase)
        *broadphase = PhysicsWorld::For(scene).BroadphaseCount();
    return out;
}

// A body whose layer touches nothing lives outside Bullet, and the world moves it with Bullet's own
// arithmetic: it ends bit for bit where the same body in Bullet ends, sleep included.
TEST(DetachedBodyTest, MovesBitForBitAsInBulletAndIsNeverInTheBroadphase)
{
    struct Case
    {
        const char* what;
        bool gravity;
        float drag;
        bool rescale;
    } cases[] = {
        {"pulled, no gravity", false, 0.0f, false},
        {"falling with drag", true, 0.8f, false},
        {"shrinking while pulled", false, 0.0f, true},
        // The pull ends at step 120 and drag brings it to rest: it falls asleep after two still seconds.
        {"coming to rest", false, 3.0f, false},
    };
    for (const Case& c : cases)
    {
        std::size_t inBullet = 0, isolated = 0;
        Track reference = RunLoneBody(PhysicsLayers::DEFAULT, c.gravity, c.drag, c.rescale, 400, &inBullet);
        Track detached =
            RunLoneBody(PhysicsLayers::FLYING_WALL, c.gravity, c.drag, c.rescale, 400, &isolated);
        EXPECT_EQ(inBullet, 1u) << c.what;
        EXPECT_EQ(isolated, 0u) << c.what;
        ASSERT_EQ(reference.numbers.size(), detached.numbers.size());
        // A shape scaled in place keeps its collision margin where a rebuilt one sizes it anew, so while
        // it shrinks its rotational inertia differs in the last bits, and a tumbling body drifts a little:
        // turning is then compared near,
        // position and velocity still exactly.
        auto turning = [](std::size_t value) { return (value >= 3 && value <= 6) || value >= 10; };
        std::size_t firstDifference = reference.numbers.size();
        for (std::size_t i = 0; i < reference.numbers.size(); ++i)
        {
            float a = reference.numbers[i], b = detached.numbers[i];
            bool same = c.rescale && turning(i % 13) ? std::fabs(a - b) <= 1e-3f
                                                     : std::memcmp(&a, &b, sizeof(float)) == 0;
            if (!same)
            {
                firstDifference = i;
                break;
            }
        }
        EXPECT_EQ(firstDifference, reference.numbers.size())
            << c.what << ": step " << firstDifference / 13 << ", value " << firstDifference % 13 << ": "
            << reference.numbers[firstDifference] << " vs " << detached.numbers[firstDifference];
        EXPECT_EQ(reference.asleep, detached.asleep) << c.what;
    }
    Track rest = RunLoneBody(PhysicsLayers::FLYING_WALL, false, 3.0f, false, 400, nullptr);
    EXPECT_FALSE(rest.asleep[100]);
    EXPECT_TRUE(rest.asleep.back());
}

// Flying parts hang under the level's objects. Written back from the world's pose, each lands where its
// body is, under a parent that moves every step as under one that stands still, side by side.
TEST(DetachedBodyTest, WrittenBackUnderMovingAndStillParentsLandsWhereItsBodyIs)
{
    struct Case
    {
        const char* what;
        std::vector<bool> underMoving; // each part: under the moving parent, else the still one
    };
    const std::vector<Case> cases = {
        {"all under the moving parent", {true, true, true}},
        {"moving and still side by side", {true, false, true, false}},
    };
    for (const Case& c : cases)
        for (int layer : {PhysicsLayers::FLYING_WALL, PhysicsLayers::DEFAULT})
        {
            SCOPED_TRACE(Str(c.what, layer == PhysicsLayers::FLYING_WALL ? ", detached" : ", in Bullet"));
            Scene scene;
            Transform& moving = scene.CreateGameObject("Moving").GetTransform();
            moving.SetPosition({1, 2, 3});
            moving.SetRotation(Quaternion::Euler(0, 30, 10));
            moving.SetLocalScale({2, 2, 2});
            Transform& still = scene.CreateGameObject("Still").GetTransform();
            still.SetPosition({-4, 0, 1});
            still.SetRotation(Quaternion::Euler(45, 0, 0));
            std::vector<RigidBody*> bodies;
            for (bool underMoving : c.underMoving)
            {
                GameObject& part = scene.CreateGameObject("Part", underMoving ? &moving : &still);
                part.SetLayer(layer);
                part.GetTransform().SetLocalPosition({0.5f * static_cast<float>(bodies.size()), 0, 0});
                auto& body = part.AddComponent<RigidBody>(1.0f);
                part.AddComponent<BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
                body.SetUseGravity(false);
                bodies.push_back(&body);
            }
            scene.Step(STEP);
            for (std::size_t i = 0; i < bodies.size(); ++i)
                bodies[i]->SetVelocity({1.0f + static_cast<float>(i), -0.5f, 0.25f});
            for (int step = 0; step < 30; ++step)
            {
                // Carried by the moving parent first; then, with nothing pushing, each flies on at its speed.
                moving.SetPosition(moving.GetPosition() + Vector3{0.1f, 0, -0.05f});
                std::vector<Vector3> before;
                for (RigidBody* body : bodies)
                    before.push_back(body->GetTransform().GetPosition());
                scene.Step(STEP);
                for (std::size_t i = 0; i < bodies.size(); ++i)
                {
                    Vector3 expected = before[i] + bodies[i]->GetVelocity() * STEP;
                    ASSERT_LT(Vector3::Distance(bodies[i]->GetTransform().GetPosition(), expected), 1e-4f)
                        << "step " << step << ", part " << i;
                }
            }
        }
}

// Detached while it touches nothing, back in Bullet the moment it can touch something: a box switched
// from an isolated layer to a solid one above the floor lands on the floor, one that stops detecting
// collisions falls through it, and a scaled-down flyer comes back with a shape of its new size.
TEST_F(PhysicsWorldTest, BodyReturnsToTheBroadphaseOnlyWhenItCanTouchSomethingAgain)
{
    Floor();
    PhysicsWorld& world = PhysicsWorld::For(scene);
    GameObject& flyer = Box("Flyer", {0, 3, 0});
    flyer.SetLayer(PhysicsLayers::FLYING_WALL);
    auto& body = *flyer.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(world.DetachedCount(), 1u);
    EXPECT_EQ(world.BroadphaseCount(), 1u); // the floor
    for (int i = 0; i < 10; ++i)
    {
        flyer.GetTransform().SetLocalScale(Vector3::One() * (1.0f - 0.05f * static_cast<float>(i)));
        Steps(1);
    }
    EXPECT_EQ(world.DetachedCount(), 1u);

    flyer.SetLayer(PhysicsLayers::WALL);
    body.SetUseGravity(true);
    Steps(150);
    EXPECT_EQ(world.DetachedCount(), 0u);
    EXPECT_EQ(world.BroadphaseCount(), 2u);
    // Resting on the floor with the half-height of a box scaled to 0.55.
    EXPECT_NEAR(flyer.GetTransform().GetPosition().y, 0.275f, 0.03f);

    body.SetDetectCollisions(false);
    Steps(30);
    EXPECT_EQ(world.DetachedCount(), 1u);
    EXPECT_LT(flyer.GetTransform().GetPosition().y, -0.5f);
}

} // namespace
} // namespace swirl
