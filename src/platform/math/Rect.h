/*
 * Stores a rectangle as a corner and a size and derives its other edges on demand. Nothing
 * enforces a positive size, so the tests and Union expect width and height of at least zero.
 */
#pragma once

#include "platform/math/Vector2.h"

#include <algorithm>
#include <ostream>

namespace swirl
{

// An axis-aligned rectangle with y up: (x, y) is the bottom-left corner.
struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }

    // Does not sort its arguments: xMax below xMin gives a negative width, and Contains then
    // rejects every point.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // All four edges count as inside, so a point on the shared edge of two neighbours is in both.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const
    {
        // Strict comparisons mean touching is not overlapping: spans 0 to 10 and 10 to 15 fail on
        // 10 < 10.
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }

    /// The smallest rectangle holding both.
    static constexpr Rect Union(const Rect& a, const Rect& b)
    {
        // An empty rectangle still counts: a default Rect joined with (5, 5, 2, 2) gives (0, 0, 7,
        // 7).
        return MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.XMax(), b.XMax()),
                      std::max(a.YMax(), b.YMax()));
    }

    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rect& r)
{
    return o << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ')';
}

} // namespace swirl
