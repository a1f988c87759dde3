#pragma once

namespace swirl
{

class AutomationDriver;

/// Adds the engine's own commands to a driver: step, wait, pointer, key, query, tree, hash and quit.
/// (Commands that know the game, such as prefs or restart, are added by the application.)
void RegisterSceneCommands(AutomationDriver& driver);

} // namespace swirl
