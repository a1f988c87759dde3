#pragma once

#include <array>
#include <cstdint>

namespace swirl
{

// Which pairs of physics layers touch: both solid contacts and trigger reports obey it. Symmetric.
class CollisionMatrix
{
public:
    /// The game's rules: every layer touches every other, except "FlyingWall" (see the constructor).
    CollisionMatrix();

    bool Collides(int layerA, int layerB) const;
    /// Whether the layer touches any layer at all (an isolated one touches none, itself included).
    bool TouchesAny(int layer) const;
    void SetCollides(int layerA, int layerB, bool collides);
    /// Makes a layer touch nothing at all (itself included).
    void IsolateLayer(int layer);
    /// Bumped on every change, so the world knows to re-filter its pairs.
    std::uint32_t Version() const { return version; }

private:
    std::array<std::uint32_t, 32> masks{};
    std::uint32_t version = 1;
};

} // namespace swirl
