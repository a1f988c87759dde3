#pragma once

namespace swirl
{

class GameObject;
class ResourceStore;

inline constexpr const char* ENEMY_TEMPLATE = "Prefabs/Enemy/Enemy";
inline constexpr const char* LEADERBOARD_TEMPLATE = "Prefabs/UI/Leaderboard/Leaderboard";
inline constexpr const char* POINTER_ARROWS_TEMPLATE = "Prefabs/UI/PointerArrow/PointerArrowsPanel";

/// A rival: the player's character with its hole, on the "Character" layer and tagged "Enemy", driven by
/// the bot behaviour instead of touch, and scaled to nothing until it pops in.
void BuildEnemy(GameObject& root);

/// The leaderboard module: a rectangle that keeps to the safe area with the "Plates" column at its top
/// right, plates made from a plate template (background with shadow, flag in an outline, name, score on
/// a pale badge, a crown above the corner).
void BuildLeaderboard(GameObject& root);

/// The pointer-arrow module: a rectangle over the whole canvas; its arrows are a round badge with the
/// score and a tip that turns about it.
void BuildPointerArrowsPanel(GameObject& root);

/// Registers the bot, leaderboard and pointer-arrow templates.
void RegisterRivalTemplates(ResourceStore& store);

} // namespace swirl
