#include "content/templates/HexagonTemplate.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineSandbox.h"
#include "support/HexagonFields.h"
#include "support/LiveObject.h"
#include "world/HexagonController.h"
#include "world/HexagonField.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

constexpr float STEP = 1.0f / 60.0f;

struct HexagonTemplateTest : ::testing::Test
{
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();

    HexagonTemplateTest() { RegisterHexagonTemplate(sandbox.GetResources()); }

    HexagonField& Field(int size) { return testing::AddHexagonField(scene, size); }
};

// The tile draws with its body and outline materials, stands on the "Ground" layer, and measures its row
// pitch with an "InnerSize" child that is never drawn.
TEST_F(HexagonTemplateTest, TheTileHasTwoMaterialsAGroundColliderAndAnInnerSize)
{
    GameObject& tile = scene.Instantiate(HEXAGON_TEMPLATE);
    auto* renderer = tile.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->GetSharedMaterial(), nullptr);
    EXPECT_NE(renderer->GetSharedOutlineMaterial(), nullptr);
    EXPECT_NE(renderer->GetSharedMaterial(), renderer->GetSharedOutlineMaterial());
    EXPECT_NE(tile.GetComponent<HexagonController>(), nullptr);
    auto* collider = tile.GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_EQ(tile.Layer(), PhysicsLayers::GROUND);
    Transform* inner = tile.GetTransform().Find("InnerSize");
    ASSERT_NE(inner, nullptr);
    auto* measure = inner->GetGameObject().GetComponent<Renderer>();
    ASSERT_NE(measure, nullptr);
    EXPECT_FALSE(measure->IsEnabled());
    // The prism's top is at half its height, its bottom at minus half.
    EXPECT_NEAR(renderer->GetMesh()->BoundsMax().y, 0.5f, 1e-5f);
    EXPECT_NEAR(renderer->GetMesh()->BoundsMin().y, -0.5f, 1e-5f);
}

// A body dropped on the field comes to rest on its tiles' tops; once the tile under it falls, so does it.
TEST_F(HexagonTemplateTest, ABodyRestsOnATileUntilTheTileFalls)
{
    HexagonField& field = Field(3);
    scene.Step(STEP);
    HexagonController& middle = LiveObject(field.Tiles()[4]);
    Vector3 c = middle.GetTransform().GetPosition();
    GameObject& body = scene.CreateGameObject("Runner");
    body.SetLayer(PhysicsLayers::CHARACTER);
    body.GetTransform().SetPosition({c.x, 1.0f, c.z});
    body.AddComponent<CapsuleCollider>(0.35f, 1.8f, 1).SetCenter({0, 0.9f, 0});
    body.AddComponent<RigidBody>(1.0f).SetConstraints(RigidBodyConstraints::FreezeRotation);
    for (int i = 0; i < 90; ++i)
        scene.Step(STEP);
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.0f, 0.06f) << "standing on the tops at y = 0";

    ASSERT_TRUE(field.TouchAt(body.GetTransform().GetPosition()));
    for (int i = 0; i < 90; ++i)
        scene.Step(STEP);
    EXPECT_LT(body.GetTransform().GetPosition().y, -2.0f) << "dropped through where the tile was";
}

// A 12 x 12 field is drawn in a handful of calls: every tile shares one mesh, and its colours (body and
// outline, each tile its own) travel with the instance.
TEST_F(HexagonTemplateTest, ATwelveByTwelveFieldDrawsInAtMostFourCalls)
{
    testing::AddCameraOverField(scene);
    SceneRenderer renderer; // counting backend
    renderer.Render(scene, 450, 800);
    const int empty = renderer.Stats().drawCalls;

    HexagonField& field = Field(12);
    scene.Step(STEP);
    scene.Step(STEP);
    ASSERT_EQ(field.Tiles().size(), 144u);
    LiveObject(field.Tiles()[5]).HexagonTouched();
    scene.Step(0.1f);
    renderer.Render(scene, 450, 800);
    EXPECT_GT(renderer.Stats().objectsDrawn, 100);
    EXPECT_LE(renderer.Stats().drawCalls - empty, 4);
}

} // namespace
} // namespace swirl
