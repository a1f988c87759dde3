#pragma once

#include "content/data/LevelData.h"
#include "platform/math/Color.h"
#include "platform/render/SurfacePattern.h"

// The look of everything on a course that hurts, the same in every theme so a player learns it once:
// machine bodies in yellow with black warning stripes, spikes and teeth in a hot red, blades in bare steel.
namespace swirl::HazardLooks
{
inline constexpr Color STRIPE_YELLOW = RgbColour(0xFFC41F);
inline constexpr Color STRIPE_BLACK = RgbColour(0x1E1E24);
/// The stripes: bands per metre along the diagonal and the share of each band that is black.
inline constexpr SurfacePattern STRIPE_PATTERN = SurfacePattern::Hazard;
inline constexpr float STRIPE_SCALE = 2.2f;
inline constexpr float STRIPE_SIZE = 0.5f;
/// Spikes, teeth and the ends of spinning bars.
inline constexpr Color DANGER_RED = RgbColour(0xE8262E);
/// Teeth of saws and jaws: pale steel that shows against the red and the yellow alike.
inline constexpr Color TOOTH_STEEL = RgbColour(0xEEF2F5);
/// Posts and arms the hazards hang from: dark, out of the way of the stripes.
inline constexpr Color MOUNT_GREY = RgbColour(0x3C4149);
/// Metres between neighbouring teeth along a row, and how far a tooth sticks out.
inline constexpr float TOOTH_SPACING = 0.32f;
inline constexpr float TOOTH_LENGTH = 0.26f;
} // namespace swirl::HazardLooks
