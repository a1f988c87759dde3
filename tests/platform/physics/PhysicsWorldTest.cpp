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

} // namespace
} // namespace swirl
