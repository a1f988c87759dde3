#pragma once

namespace swirl
{

class GameObject;
class ResourceStore;

inline constexpr const char* PLAYER_TEMPLATE = "Prefabs/Player/Player";

/// The player's character: the toon model with its actor and animator, an upright rigid body, a capsule
/// collider, the hole's trigger sphere and the hole's visual ("Hole": a dark swirling disc with a violet
/// rim, the particle systems "BlackHole", "SuctionVfx", "Suction2", "SuckedVfx" and the popping
/// "AnimateHole"), movement, touch steering and the interactor.
void BuildPlayer(GameObject& root);

/// Registers "Prefabs/Player/Player".
void RegisterPlayerTemplate(ResourceStore& store);

} // namespace swirl
