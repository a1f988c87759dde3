#pragma once

#include "platform/core/Object.h"
#include "platform/core/Random.h"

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

} // namespace swirl
