#pragma once

namespace swirl
{

class Application;
class AutomationDriver;

/// Adds the commands that know the game to a driver: prefs, setpref and restart, and makes the saved data
/// part of what "hash" covers.
void RegisterAppCommands(AutomationDriver& driver, Application& app);

} // namespace swirl
