#pragma once

#include <nlohmann/json_fwd.hpp>

namespace swirl
{

class AutomationDriver;

/// The interface's part of the game's state: "uiState" (the screen fully shown, by name, null without an
/// interface) and "isTransition" (a section still animating in).
void AddInterfaceState(nlohmann::json& out);

/// Adds {"op":"tap","path":P}: presses and releases the pointer at the centre of the interface element at
/// path P (two frames), answering where it tapped; and, when the driver has no "state" yet, a "state" that
/// reports the interface's part.
void RegisterInterfaceCommands(AutomationDriver& driver);

} // namespace swirl
