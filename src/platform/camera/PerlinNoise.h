#pragma once

#include <cstdint>

namespace swirl
{

// One-dimensional gradient (Perlin) noise: a smooth, repeatable wiggle. Each whole number of x carries
// a pseudo-random slope chosen by hashing it with the seed, so the same (x, seed) always gives the same
// value on every machine and run; no random source is drawn from.
class PerlinNoise
{
public:
    PerlinNoise() = delete;

    /// The noise at x for the given seed, in [-1, 1]. It is 0 at every whole x and changes smoothly
    /// between them (about one swing per unit of x). Different seeds give unrelated curves.
    static float Sample(double x, std::uint32_t seed);

private:
    /// The slope at lattice point `cell`, in [-1, 1].
    static float Gradient(std::int64_t cell, std::uint32_t seed);
};

} // namespace swirl
