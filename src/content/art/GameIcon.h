#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/Image.h"

#include <vector>

namespace swirl
{

// The game's icon: the black hole seen from above, a dark well with three arms of swirling matter inside a
// purple rim, on a transparent square. Painted with the interface's own sprite painter at whatever size
// the desktop asks for, so the small sizes are drawn for their pixels rather than shrunk.
namespace GameIcon
{

/// Sizes in pixels the desktop's icon theme holds.
inline constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

/// The icon at `size` x `size` pixels, rows from the top (as PNG files are).
Image Paint(int size);

/// The centre line of one swirl arm in a 1 x 1 icon (y up), from the rim inwards; `arm` is 0, 1 or 2.
std::vector<Vector2> ArmLine(int arm);

} // namespace GameIcon

} // namespace swirl
