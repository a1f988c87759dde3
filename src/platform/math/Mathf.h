#pragma once

#include <algorithm>
#include <cmath>

namespace swirl::Mathf
{

constexpr float PI = 3.14159265358979f;
constexpr float DEG2RAD = 0.017453292f;
constexpr float RAD2DEG = 57.29578f;
constexpr float EPSILON = 1e-6f;

inline float Clamp(float v, float lo, float hi)
{
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
/// Where v lies between a and b, clamped to [0, 1] (0 when a equals b).
inline float InverseLerp(float a, float b, float v)
{
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
/// Moves current toward target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta)
{
    return std::fabs(target - current) <= maxDelta ? target
                                                   : current + (target > current ? maxDelta : -maxDelta);
}
/// Wraps an angle in degrees into [0, 360).
inline float Repeat360(float degrees)
{
    float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
/// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b)
{
    float d = Repeat360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
inline bool Approximately(float a, float b, float tolerance = 1e-5f)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace swirl::Mathf
