#pragma once

#include <nlohmann/json_fwd.hpp>

namespace swirl
{

class Scene;

/// The hexagon fields' part of the game's state: "hexagonFields", each field of the scene in hierarchy
/// order with its "path" (for `query`; its tiles are "<path>/Hexagon<n>"), "fieldSize", "tiles" (how many
/// it laid out), "hexTilesTouched" (touches so far) and "hexTilesGone" (tiles out of their place now).
void AddHexagonState(nlohmann::json& out, const Scene& scene);

} // namespace swirl
