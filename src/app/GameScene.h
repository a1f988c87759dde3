#pragma once

#include "core/Language.h"

#include <optional>

namespace swirl
{

class ResourceStore;
class Scene;

/// The session's templates: effects, indicators, the player, and a bare floor for every level number up
/// to numLevels that has no level template yet.
void RegisterSessionTemplates(ResourceStore& store, int numLevels);

/// The composition root of the game's one scene: makes the manager objects (each manager registers itself
/// in RootManager in its creation step), the cameras and the canvas. Called at launch and on relaunch.
/// `language` is the command line's choice of language, if it made one.
void BuildGameScene(Scene& scene, std::optional<Language> language = std::nullopt);

/// Puts the scene's texts in the language a launch shows: the command line's, the saved one, the locale's.
void ChooseGameLanguage(Scene& scene, std::optional<Language> commandLine);

} // namespace swirl
