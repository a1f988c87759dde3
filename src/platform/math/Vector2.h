/*
 * A plain pair of floats with value arithmetic: operators return new vectors, and the compound
 * forms are built on them so both give the same result.
 */
#pragma once

#include <cmath>
#include <ostream>

namespace swirl
{

struct Vector2
{
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies component by component, giving a vector; Dot gives the scalar product.
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact float comparison, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        float m = Magnitude();
        // (3, 4) has length 5 and becomes (0.6, 0.8). At 1e-5 or shorter the result is zero, not a
        // unit vector, which avoids dividing by almost nothing.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // A t outside 0 to 1 extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}
inline std::ostream& operator<<(std::ostream& o, Vector2 v)
{
    return o << '(' << v.x << ", " << v.y << ')';
}

} // namespace swirl
