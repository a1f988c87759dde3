#include "world/HexagonField.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/Enemy.h"
#include "world/HexagonController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Where the measuring copy of a tile is made: far from anything it could touch while it lives.
constexpr Vector3 MEASURING_PLACE{9999, 9999, 9999};

// The size of the world box around a renderer's mesh as its object is oriented and scaled now. Only the
// corners' offsets are transformed: where the object stands doesn't change its size, and far from the
// origin (where the measuring copy is made) whole positions would lose the digits that make it.
Vector3 WorldBoundsSize(const Renderer* renderer)
{
    if (!renderer || !renderer->GetMesh())
        return {};
    const Mesh& mesh = *renderer->GetMesh();
    const Matrix4& m = renderer->GetTransform().LocalToWorld();
    Vector3 half = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    Vector3 extent{};
    for (int corner = 0; corner < 8; ++corner)
    {
        Vector3 v = m.MultiplyVector(
            {corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z});
        extent = {std::max(extent.x, std::fabs(v.x)), std::max(extent.y, std::fabs(v.y)),
                  std::max(extent.z, std::fabs(v.z))};
    }
    return extent * 2.0f;
}
} // namespace

void HexagonField::Inspect(nlohmann::json& out) const
{
    out["fieldSize"] = fieldSize;
    out["tiles"] = tiles.size();
    out["hexTilesTouched"] = TilesTouched();
    out["hexTilesGone"] = TilesGone();
}

void HexagonField::Start()
{
    Layout();
}

void HexagonField::Layout()
{
    if (laidOut)
        return;
    laidOut = true;
    Scene& scene = GetScene();
    Vector3 scale{hexagonSize, hexagonHeight, hexagonSize};
    // The level templates register the tile with the levels, so a missing one is a fault of the build:
    // said once, and the field stays empty rather than ending the frame.
    if (!scene.Engine().GetResources().HasTemplate(hexagonPrefab))
    {
        Log::Error(
            Str("hexagon field '", GetGameObject().Name(), "': no tile template '", hexagonPrefab, "'"));
        return;
    }

    GameObject& probe = scene.Instantiate(hexagonPrefab, MEASURING_PLACE);
    probe.GetTransform().SetLocalScale(scale);
    tileSize = WorldBoundsSize(probe.GetComponent<Renderer>());
    Transform* inner = probe.GetTransform().Find("InnerSize");
    innerSize = inner ? WorldBoundsSize(inner->GetGameObject().GetComponent<Renderer>()) : tileSize;
    scene.Destroy(&probe);

    if (fieldSize <= 0)
        return;
    // Centred on the field's own place, so a field can stand anywhere along a course.
    Vector3 centre = GetTransform().GetPosition();
    float pitchX = tileSize.x + hexagonPadding;
    float pitchZ = innerSize.z + hexagonPadding;
    auto n = static_cast<float>(fieldSize);
    tiles.reserve(static_cast<std::size_t>(fieldSize) * static_cast<std::size_t>(fieldSize));
    for (int i = 0; i < fieldSize; ++i)
    {
        auto row = static_cast<float>(i);
        float x = (i % 2 == 1 ? tileSize.x * 0.5f : 0.0f) + pitchX * (n + 1) * -0.5f;
        float y = -0.5f * tileSize.y;
        float z = pitchZ * row - pitchZ * (n - 1) * 0.5f;
        for (int k = 0; k < fieldSize; ++k)
        {
            x += pitchX;
            GameObject& tile =
                scene.Instantiate(hexagonPrefab, centre + Vector3{x, y, z}, std::nullopt, &GetTransform());
            tile.SetName(Str("Hexagon", i * fieldSize + k));
            auto* controller = tile.GetComponent<HexagonController>();
            if (!controller)
                controller = &tile.AddComponent<HexagonController>();
            controller->SetHexagon(baseColor, outlineColor, touchedColor, hexagonDecayTime, isRegenerating,
                                   regenTime, scale);
            tiles.emplace_back(controller);
        }
    }
}

bool HexagonField::TouchAt(Vector3 foot)
{
    // A character stands on every tile its round foot reaches, not only the one under its centre: one
    // that stopped between two tiles would otherwise rest on the rim of the tile it doesn't touch.
    float reach = 0.5f * std::min(tileSize.x, tileSize.z) + FOOT_RADIUS;
    bool touched = false;
    for (const Ref<HexagonController>& ref : tiles)
    {
        HexagonController* tile = ref.Get();
        if (!tile || tile->IsGone() || tile->isTouched)
            continue;
        Vector3 p = tile->GetTransform().GetPosition();
        float dx = p.x - foot.x, dz = p.z - foot.z;
        if (dx * dx + dz * dz > reach * reach)
            continue;
        if (std::fabs(foot.y - (p.y + tileSize.y * 0.5f)) > STAND_TOLERANCE)
            continue;
        tile->HexagonTouched();
        touched = true;
    }
    return touched;
}

void HexagonField::FixedUpdate()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->CurrentGameState() != GameState::InGame)
        return;
    if (Transform* player = session->CurrentPlayer().transform.Get())
        TouchAt(player->GetPosition());
    for (const Ref<Enemy>& ref : session->Enemies())
        if (Enemy* bot = ref.Get(); bot && bot->state != EnemyState::Dead)
            TouchAt(bot->GetTransform().GetPosition());
}

int HexagonField::TilesTouched() const
{
    int n = 0;
    for (const Ref<HexagonController>& ref : tiles)
        if (const HexagonController* tile = ref.Get())
            n += tile->TouchCount();
    return n;
}

int HexagonField::TilesGone() const
{
    int n = 0;
    for (const Ref<HexagonController>& ref : tiles)
        if (const HexagonController* tile = ref.Get())
            n += tile->IsGone() ? 1 : 0;
    return n;
}

} // namespace swirl
