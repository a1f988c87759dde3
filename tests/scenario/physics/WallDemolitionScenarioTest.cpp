#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/LiveObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
constexpr float FRAME = 1.0f / 60.0f;

// Keeps the order of what a trigger sphere heard about each fragment.
class TriggerJournal : public Behaviour
{
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.Name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("stay:" + other.Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.Name()); }
    std::vector<std::string> events;
};

// Carries its kinematic body along x every physics step, as the hole carrier does.
class Sweeper : public Behaviour
{
public:
    void FixedUpdate() override
    {
        GetTransform().SetPosition(GetTransform().GetPosition() + Vector3{0.05f, 0, 0});
    }
};

// A wall standing on a floor is broken; its fragments are announced and frozen where they broke, one is
// released and falls to rest on the floor, and a trigger sphere swept across the hanging ones hears them
// enter, stay and leave.
TEST(WallDemolitionScenario, WallBreaksFragmentsHangOrFallAndATriggerSweepsThem)
{
    Scene scene;
    auto frames = [&](int n)
    {
        for (int i = 0; i < n; ++i)
            scene.Step(FRAME);
    };
    GameObject& level = scene.CreateGameObject("Level");
    GameObject& floor = scene.CreateGameObject("Floor", &level.GetTransform());
    floor.SetLayer(PhysicsLayers::GROUND);
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{30, 1, 30});

    GameObject& wall = scene.CreateGameObject("Wall", &level.GetTransform());
    wall.SetTag("Wall");
    wall.SetLayer(PhysicsLayers::WALL);
    wall.GetTransform().SetPosition({0, 1.5f, 0});
    wall.AddComponent<BoxCollider>(Vector3{4, 3, 0.4f});
    auto material = std::make_shared<Material>("Brick");
    wall.AddComponent<Renderer>().SetSharedMaterial(material);
    wall.AddComponent<RigidBody>(12.0f).SetConstraints(RigidBodyConstraints::FreezeAll);
    auto& demolition = wall.AddComponent<DemolitionComponent>(20, 2024);
    Ref<GameObject> wallRef = &wall;
    frames(10);

    // The game's handler: every fragment becomes a hanging part, frozen where it broke.
    std::vector<Ref<GameObject>> announced;
    int announcements = 0;
    auto subscription = scene.Engine().GetDemolitions().Subscribe(
        [&](Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)
        {
            ++announcements;
            EXPECT_EQ(demolished, wallRef);
            ASSERT_NE(fragments, nullptr);
            announced = *fragments;
            for (const Ref<GameObject>& f : *fragments)
                LiveObject(f).GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeAll);
        });
    std::vector<Ref<GameObject>> fragments = demolition.Demolish();
    ASSERT_EQ(announcements, 1);
    ASSERT_EQ(fragments.size(), 20u);
    EXPECT_EQ(announced, fragments);
    frames(2);
    EXPECT_FALSE(wallRef) << "the wall is gone after the frame";

    std::vector<Vector3> start;
    for (const auto& f : fragments)
        start.push_back(LiveObject(f).GetTransform().GetPosition());
    float mass = 0;
    for (const auto& f : fragments)
    {
        EXPECT_EQ(LiveObject(f).Tag(), "Wall");
        mass += LiveObject(f).GetComponent<RigidBody>()->GetMass();
    }
    EXPECT_NEAR(mass, 12.0f, 1e-3f);

    // Released: the highest fragment, constraints cleared and gravity on, falls and rests on the floor.
    std::size_t top = 0;
    for (std::size_t i = 1; i < fragments.size(); ++i)
        if (start[i].y > start[top].y)
            top = i;
    GameObject& falling = *fragments[top].Get();
    auto* fallingBody = falling.GetComponent<RigidBody>();
    fallingBody->SetConstraints(RigidBodyConstraints::None);
    fallingBody->SetUseGravity(true);
    // Out of the wall's plane first, so it falls clear of its hanging neighbours.
    falling.GetTransform().SetPosition(start[top] + Vector3{0, 0, 2});
    std::vector<float> heights;
    for (int i = 0; i < 240; ++i)
    {
        frames(1);
        heights.push_back(falling.GetTransform().GetPosition().y);
    }
    float rested = heights.back();
    EXPECT_GT(rested, 0.0f);                                  // above the floor's top
    EXPECT_LT(rested, start[top].y - 1.0f);                   // it did come down
    EXPECT_NEAR(heights[heights.size() - 60], rested, 1e-3f); // and stopped: its height holds for a second
    EXPECT_TRUE(fallingBody->IsSleeping());

    // Every other fragment hangs exactly where it broke.
    for (std::size_t i = 0; i < fragments.size(); ++i)
    {
        if (i != top)
        {
            EXPECT_EQ(LiveObject(fragments[i]).GetTransform().GetPosition(), start[i]) << i;
        }
    }

    // A kinematic trigger sphere swept along the wall's lower row.
    GameObject& hole = scene.CreateGameObject("Hole", &level.GetTransform());
    hole.GetTransform().SetPosition({-4, 0.6f, 0});
    hole.AddComponent<RigidBody>().SetKinematic(true);
    hole.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    hole.AddComponent<Sweeper>();
    auto& journal = hole.AddComponent<TriggerJournal>();
    frames(200); // 8 m of sweep: across the whole wall and out the other side
    EXPECT_GT(hole.GetTransform().GetPosition().x, 4.0f);

    std::vector<std::string> touched;
    for (const std::string& e : journal.events)
        if (e.rfind("enter:", 0) == 0)
            touched.push_back(e.substr(6));
    ASSERT_GE(touched.size(), 2u) << "the sweep should cross several fragments";
    for (const std::string& name : touched)
    {
        // For each fragment: one enter, then stays, then one exit, nothing after.
        std::vector<std::string> mine;
        for (const std::string& e : journal.events)
            if (e.substr(e.find(':') + 1) == name)
                mine.push_back(e.substr(0, e.find(':')));
        ASSERT_GE(mine.size(), 3u) << name;
        EXPECT_EQ(mine.front(), "enter") << name;
        EXPECT_EQ(mine.back(), "exit") << name;
        EXPECT_TRUE(
            std::all_of(mine.begin() + 1, mine.end() - 1, [](const std::string& k) { return k == "stay"; }))
            << name;
    }
    EXPECT_EQ(PhysicsWorld::For(scene).TriggerPairCount(), 0u);
}

} // namespace
} // namespace swirl
