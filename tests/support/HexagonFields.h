#pragma once

#include "content/templates/HexagonTemplate.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/HexagonField.h"

namespace swirl::testing
{

// A hexagon field of the size the shipped levels use (1.2 wide tiles, 0.5 thick, 0.06 apart) at the
// world origin, not yet laid out; the tile template must be registered in the scene's resources.
inline HexagonField& AddHexagonField(Scene& scene, int fieldSize, float decay = 0.3f)
{
    auto& field = scene.CreateGameObject("Field").AddComponent<HexagonField>();
    field.hexagonPrefab = HEXAGON_TEMPLATE;
    field.fieldSize = fieldSize;
    field.hexagonSize = 1.2f;
    field.hexagonHeight = 0.5f;
    field.hexagonPadding = 0.06f;
    field.baseColor = {0.6f, 0.9f, 0.8f, 1};
    field.outlineColor = {0.2f, 0.5f, 0.4f, 1};
    field.touchedColor = {1, 0.5f, 0.6f, 1};
    field.hexagonDecayTime = decay;
    return field;
}

// The main camera looking down on the origin from the play camera's height, as at a field's edge.
inline void AddCameraOverField(Scene& scene)
{
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 14, -14});
    cam.GetTransform().LookAt(Vector3{0, 0, 0});
}

} // namespace swirl::testing
