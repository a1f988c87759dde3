#pragma once

#include <cstdint>

namespace swirl
{

// The game's one random source (PCG32), seeded by --seed. Every random draw of the game goes
// through the engine context's source so that the same seed and the same inputs give the same run.
class Random
{
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    /// Restarts the sequence.
    void Seed(std::uint64_t seed);
    /// Next raw 32-bit value.
    std::uint32_t NextU32();
    /// Integer in the half-open range [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Float in the closed range [minInclusive, maxInclusive] (the ends swap when given reversed).
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float Value();
    /// Number of draws since the last Seed(), for tests that count draws.
    std::uint64_t DrawCount() const { return draws; }

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
    std::uint64_t draws = 0;
};

} // namespace swirl
