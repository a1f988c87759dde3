#include "platform/camera/PerlinNoise.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

namespace
{
// A 32-bit integer mix with good avalanche: neighbouring cells get unrelated slopes.
std::uint32_t Mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The quintic fade 6t^5 - 15t^4 + 10t^3: flat at both ends, so the curve has no kinks at lattice points.
double Fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}
} // namespace

float PerlinNoise::Gradient(std::int64_t cell, std::uint32_t seed)
{
    auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell) & 0xffffffffU);
    auto high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(cell) >> 32);
    std::uint32_t h = Mix(low ^ Mix(high ^ Mix(seed + 0x9e3779b9U)));
    // 24 bits are plenty for a slope; map them onto [-1, 1].
    return static_cast<float>(h >> 8) / static_cast<float>(0xffffff) * 2.0f - 1.0f;
}

float PerlinNoise::Sample(double x, std::uint32_t seed)
{
    if (!std::isfinite(x))
        return 0.0f;
    // Far beyond any clock the game runs, fold x back so the cell index stays a valid integer.
    constexpr double FOLD = 1.0e15;
    if (std::fabs(x) >= FOLD)
        x = std::fmod(x, FOLD);
    double floor = std::floor(x);
    auto cell = static_cast<std::int64_t>(floor);
    double f = x - floor;
    double a = Gradient(cell, seed) * f;
    double b = Gradient(cell + 1, seed) * (f - 1.0);
    double v = a + (b - a) * Fade(f);
    // With slopes in [-1, 1] the raw curve stays within [-0.5, 0.5]; scale it to fill [-1, 1].
    return std::clamp(static_cast<float>(v * 2.0), -1.0f, 1.0f);
}

} // namespace swirl
