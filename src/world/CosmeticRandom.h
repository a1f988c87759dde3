#pragma once

#include "platform/core/Random.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace swirl
{

/// A generator for looks only, seeded by where something stands: the same in every run of a level,
/// whatever else the run has made before (an overlay, a restart), and different for neighbours.
inline Random CosmeticRandom(Vector3 place, std::uint64_t salt)
{
    // Centimetres are plenty to tell two things apart.
    auto cm = [](float v)
    { return static_cast<std::uint64_t>(static_cast<std::int64_t>(v * 100.0f)) & 0x1FFFFFu; };
    return Random((cm(place.x) << 42 | cm(place.y) << 21 | cm(place.z)) ^ salt);
}

} // namespace swirl
