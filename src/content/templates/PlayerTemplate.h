#pragma once

namespace swirl
{

class GameObject;
class ResourceStore;
struct CharacterLook;

inline constexpr const char* PLAYER_TEMPLATE = "Prefabs/Player/Player";

/// The player's character: the toon model with its actor and animator, an upright rigid body, a capsule
/// collider, the hole's trigger sphere and the hole's visual ("Hole": a dark swirling disc with a violet
/// rim, the particle systems "BlackHole", "SuctionVfx", "Suction2", "SuckedVfx" and the popping
/// "AnimateHole"), movement, touch steering and the interactor.
void BuildPlayer(GameObject& root);

/// What the player and every rival share: the toon model with its actor and animator, an upright rigid
/// body, the capsule, the hole's trigger and visual, movement and the interactor (and touch steering
/// when the look is the player's).
void BuildHoleCharacter(GameObject& root, const CharacterLook& look);

/// Registers "Prefabs/Player/Player".
void RegisterPlayerTemplate(ResourceStore& store);

} // namespace swirl
