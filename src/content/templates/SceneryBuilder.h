#pragma once

#include "content/data/LevelData.h"
#include "content/data/ThemeData.h"

#include <vector>

namespace swirl
{

class GameObject;

// The land a course floats over and the scenery along its edges, in a level's theme. Nothing of it has a
// collider, and nothing stands over a floor, a tile field or a platform, so it never blocks a runner or
// the camera's view of the course. Each colour is one merged mesh for the whole level: the scenery costs
// a few draw calls however long the course.
namespace SceneryBuilder
{
/// Metres below the floors' tops where the land lies: deep enough that a gap in the course reads as a
/// drop, not a step.
inline constexpr float GROUND_DEPTH = 14.0f;

/// One piece of scenery: where its foot stands on the land, how big it is drawn, and its full height.
struct Piece
{
    Vector3 position;
    float scale = 1;
    float height = 0;
    /// Radius of the ground it covers.
    float radius = 0;
};

/// Where the theme's pieces stand along the level's floors: spaced along both sides of every floor,
/// jittered by their place (the same every build), and left out where one would crowd the course.
std::vector<Piece> Place(const LevelData& level, const SceneryData& scenery);

/// Builds "Scenery" under root: "Ground" (the land), "Pieces" (the pieces' main colour) and "Accents"
/// (their second colour), each a single mesh without a collider.
void Build(GameObject& root, const LevelData& level, const ThemeData& theme);
} // namespace SceneryBuilder

} // namespace swirl
