/*
 * Does float arithmetic on three-component vectors that are passed and returned by value, so the
 * plain operators leave their operands alone. The compound assignments go through those plain
 * operators, which keeps each component rule in one place. Lengths and distances end in Magnitude
 * and its square root; SqrMagnitude skips the root and is enough for comparing lengths.
 */
#pragma once

#include <cmath>
#include <ostream>

namespace swirl
{

// y is up, the ground is the x-z plane, courses run along +z (forward) and +x is to the right.
struct Vector3
{
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison with no tolerance: 0 equals -0, and a vector holding NaN is unequal even to
    // itself.
    constexpr bool operator==(const Vector3&) const = default;
    // There is no range check: 0 is x, 1 is y and any other index gives z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// The unit vector in this direction, or zero for a vector shorter than 1e-5.
    Vector3 Normalized() const
    {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        // Order matters: Cross(Right(), Up()) gives (0, 0, 1), which is Forward(), and swapping
        // the arguments gives Back().
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        // Clamping t keeps the result between a and b: from 0 to 10 with t = 1.5 this gives 10,
        // where LerpUnclamped gives 15.
        return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t));
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself when it is within reach prevents overshoot and rounding
        // drift: from x = 0 to x = 10 with maxDelta 3 the steps are 3, 6, 9, 10. The test for m ==
        // 0 matters when maxDelta is negative, where d / m would divide by zero.
        return m <= maxDelta || m == 0 ? target : current + d / m * maxDelta;
    }
};

constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}
inline std::ostream& operator<<(std::ostream& o, Vector3 v)
{
    return o << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace swirl
