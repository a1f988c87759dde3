#pragma once

#include "platform/scene/Scene.h"

namespace swirl
{

class ResourceStore;

/// Path of the floating money popup the hole shows when a part pays (the session's moneyText).
inline constexpr const char* MONEY_TEXT_TEMPLATE = "Prefabs/UtilPrefabs/MoneyText";

/// Registers the session's effect and indicator templates: "vfx/UpgradeVFX", "vfx/DustPoof",
/// "vfx/SuckedVfx", "vfx/HoleExplode", "vfx/TrailVfx", the floating text, the danger zone, the health
/// bar, the progress ring, the name tag and the money popup. All procedural: short, lively particles.
void RegisterEffectTemplates(ResourceStore& store);

/// The confetti burst shown in front of the camera on a win (not playing until asked).
void BuildWinConfetti(GameObject& root);

/// A level with nothing but a floor, for template numbers that have no level of their own yet.
void BuildPlaceholderLevel(GameObject& root);

} // namespace swirl
