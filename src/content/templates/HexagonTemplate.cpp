#include "content/templates/HexagonTemplate.h"

#include "platform/math/Quaternion.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/HexagonController.h"

#include <cmath>
#include <memory>
#include <vector>

namespace swirl
{

namespace
{
constexpr float RADIUS = 0.5f;
constexpr float HEIGHT = 1.0f;
constexpr float SQRT3 = 1.7320508f;

struct TileShapes
{
    std::shared_ptr<Mesh> prism;
    std::shared_ptr<Mesh> inner = Mesh::Box({SQRT3 * RADIUS, HEIGHT, 1.5f * RADIUS});
    std::vector<Vector3> hull;
    // One pair of materials every tile copies from: each tile then fades its own copies.
    std::shared_ptr<Material> body = std::make_shared<Material>("HexagonBody", ShaderKind::Toon);
    std::shared_ptr<Material> outline = std::make_shared<Material>("HexagonOutline", ShaderKind::Unlit);

    TileShapes()
    {
        // The engine's prism has its corners along x; a honeycomb of staggered rows along x wants them
        // along z, so the flat sides of neighbours in a row face each other.
        prism = Mesh::HexagonalPrism(RADIUS, HEIGHT);
        Quaternion turn = Quaternion::Euler(0, 30, 0);
        for (Vector3& p : prism->positions)
            p = turn * p;
        for (Vector3& n : prism->normals)
            n = turn * n;
        prism->MarkChanged();
        for (int i = 0; i < 6; ++i)
        {
            float a = (90.0f + 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
            for (float y : {-HEIGHT / 2, HEIGHT / 2})
                hull.push_back({RADIUS * std::cos(a), y, RADIUS * std::sin(a)});
        }
    }
};

const TileShapes& Shapes()
{
    static const TileShapes shapes;
    return shapes;
}
} // namespace

void BuildHexagonTile(GameObject& root)
{
    const TileShapes& shapes = Shapes();
    root.SetLayer(PhysicsLayers::GROUND);
    auto& renderer = root.AddComponent<MeshRenderer>();
    renderer.SetMesh(shapes.prism);
    renderer.SetSharedMaterial(shapes.body);
    renderer.SetSharedOutlineMaterial(shapes.outline);
    root.AddComponent<ConvexHullCollider>(shapes.hull);
    root.AddComponent<HexagonController>();

    GameObject& inner = root.GetScene().CreateGameObject("InnerSize", &root.GetTransform());
    auto& measure = inner.AddComponent<MeshRenderer>();
    measure.SetMesh(shapes.inner);
    measure.SetSharedMaterial(shapes.body);
    // It only measures the row pitch; the tile itself is what shows.
    measure.SetEnabled(false);
}

void RegisterHexagonTemplate(ResourceStore& store)
{
    if (!store.HasTemplate(HEXAGON_TEMPLATE))
        store.RegisterTemplate(HEXAGON_TEMPLATE, BuildHexagonTile);
}

} // namespace swirl
