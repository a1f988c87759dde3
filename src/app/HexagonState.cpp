/*
 * Walks the scene's object tree depth first and gathers one JSON record per hexagon field.
 * AddHexagonState starts the walk at each root, and Collect appends a field as it meets it, so the
 * records keep hierarchy order.
 */
#include "app/HexagonState.h"

#include "platform/automation/SceneInspector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world/HexagonField.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
void Collect(const Transform& t, nlohmann::json& fields)
{
    const GameObject& go = t.GetGameObject();
    // An object awaiting destruction is skipped with its whole subtree.
    if (go.IsPendingDestroy())
        return;
    if (const auto* field = go.GetComponent<HexagonField>())
    {
        fields.push_back({{"path", SceneInspector::PathOf(go)},
                          {"fieldSize", field->fieldSize},
                          {"tiles", field->Tiles().size()},
                          {"hexTilesTouched", field->TilesTouched()},
                          {"hexTilesGone", field->TilesGone()}});
        return; // a field's tiles hold no fields
    }
    for (int i = 0; i < t.ChildCount(); ++i)
        Collect(*t.GetChild(i), fields);
}
} // namespace

void AddHexagonState(nlohmann::json& out, const Scene& scene)
{
    nlohmann::json fields = nlohmann::json::array();
    for (const Transform* root : scene.Roots())
        Collect(*root, fields);
    // Set even when no field was found: the key then holds an empty array.
    out["hexagonFields"] = std::move(fields);
}

} // namespace swirl
