#pragma once

namespace swirl
{

class ResourceStore;
class Scene;

/// The session's templates: effects, indicators, the player, and a bare floor for every level number up
/// to numLevels that has no level template yet.
void RegisterSessionTemplates(ResourceStore& store, int numLevels);

/// The composition root of the game's one scene: makes the manager objects (each manager registers itself
/// in RootManager in its creation step), the cameras and the canvas. Called at launch and on relaunch.
void BuildGameScene(Scene& scene);

} // namespace swirl
