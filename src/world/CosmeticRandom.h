#pragma once

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace swirl
{

/// A generator for looks only (blinks, coin turns), seeded by the object's identity: drawing from it
/// never moves the game's random sequence, two objects never share a rhythm, and a run still repeats.
inline Random CosmeticRandom(const Object& object, std::uint64_t salt)
{
    ObjectId id = object.Id();
    return Random((static_cast<std::uint64_t>(id.generation) << 32 | id.index) ^ salt);
}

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
