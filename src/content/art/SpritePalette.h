#pragma once

#include "platform/math/Color.h"

#include <string>

namespace swirl
{

// The colours the interface's painted pictures share, so every icon of the game reads as one set.
namespace SpritePalette
{

/// A colour from "#RRGGBB" (or "#RRGGBBAA").
inline Color Hex(const char* hex)
{
    Color c;
    Color::FromHex(hex, std::char_traits<char>::length(hex), c);
    return c;
}

inline const Color WHITE = Color::White();
inline const Color GOLD = Hex("#FFC928");
inline const Color GOLD_DARK = Hex("#D98E04");
inline const Color GOLD_LIGHT = Hex("#FFE680");
/// The dark outline of drawn shapes.
inline const Color INK = Hex("#2B2B3A");

} // namespace SpritePalette

} // namespace swirl
