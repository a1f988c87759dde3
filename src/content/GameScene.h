#pragma once

namespace swirl
{

class Scene;

/// The composition root of the game's one scene: makes the manager objects (each manager registers itself
/// in RootManager in its creation step), the cameras and the canvas. Called at launch and on relaunch.
void BuildGameScene(Scene& scene);

} // namespace swirl
