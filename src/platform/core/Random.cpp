#include "platform/core/Random.h"

namespace swirl
{

void Random::Seed(std::uint64_t seed)
{
    state = 0;
    increment = (seed << 1u) | 1u;
    NextU32();
    state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
    draws = 0;
}

std::uint32_t Random::NextU32()
{
    ++draws;
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        // A draw is still made so that callers consume the same number of draws whatever the range.
        NextU32();
        return minInclusive;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float Random::Value()
{
    // 24 random bits onto [0, 1], both ends reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

} // namespace swirl
