#pragma once

#include <nlohmann/json_fwd.hpp>

namespace swirl
{

class Scene;

/// The blades' part of the game's state: "slices", with "piecesAlive" (cut pieces still in the world,
/// shrinking ones included) and "cutsMade" (every cut of this scene). Without a scene both are 0.
void AddSliceState(nlohmann::json& out, Scene* scene);

} // namespace swirl
