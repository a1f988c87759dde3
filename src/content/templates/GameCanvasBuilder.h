#pragma once

namespace swirl
{

class GUIManager;
class Scene;

/// Builds the interface canvas of the game scene ("Canvas" with its safe area, menu sections and heads-up
/// display, carrying the GUIManager) and registers the interface's module templates
/// ("Prefabs/UI/SettingsUI/SettingsUI" with the player's name field, "Prefabs/UI/ResetButton", and the
/// pop-up, tap prompt and transition of PopUpTemplates.h).
GUIManager& BuildGameCanvas(Scene& scene);

} // namespace swirl
