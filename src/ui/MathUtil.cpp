/*
 * Turns an angle into a point on the unit circle and an index into a cell of a square spiral by
 * arithmetic alone.
 */
#include "ui/MathUtil.h"

#include <cmath>

namespace swirl
{

Vector2 MathUtil::AngularPos(float angle)
{
    float radians = angle * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

Vector2 MathUtil::SpiralPos(int i)
{
    if (i < 0)
        return {0, 0};
    // Counting from one makes a ring's last cell wrap to a = 0, the corner (-r, -r): i = 7 gives
    // (-1, -1), and i = 8 opens ring 2 at (-1, -2).
    float n = static_cast<float>(i) + 1.0f;
    float r = std::floor((std::sqrt(n) - 1.0f) * 0.5f) + 1.0f;
    // Cells before ring r: 8 (1 + 2 + ... + (r - 1)).
    float a = std::fmod(n - 8.0f * r * (r - 1.0f) * 0.5f, 8.0f * r);
    float e = 2.0f * r;
    float side = std::floor(a / e);
    float along = std::fmod(a, e);
    if (side == 0)
        return {a - r, -r};
    if (side == 1)
        return {r, along - r};
    if (side == 2)
        return {r - along, r};
    if (side == 3)
        return {-r, r - along};
    return {0, 0};
}

} // namespace swirl
