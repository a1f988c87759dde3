#pragma once

#include <nlohmann/json_fwd.hpp>

namespace swirl
{

/// The rivals' part of the game's state: "bots" (each living bot of the level with its "name", "kind",
/// world "position", "state", "charScore", "hp", null without a health bar, and "skinColor", the colour its
/// plate and arrow wear), "leaderboard" (the plates in on-screen order, top first: "name", "score" as shown,
/// "crown", "dead", "width") and "arrows" (the arrows on screen: "position" in screen pixels from the
/// bottom-left, "angle" in degrees, 0 right and 90 up, and "score" as shown).
void AddRivalState(nlohmann::json& out);

} // namespace swirl
