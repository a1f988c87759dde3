#include "platform/physics/CollisionMatrix.h"

#include "platform/physics/PhysicsLayers.h"

namespace swirl
{

CollisionMatrix::CollisionMatrix()
{
    masks.fill(0xFFFFFFFFu);
    // A wall part flying into the hole touches nothing at all, not even the floor: it is pulled along a
    // curve toward the hole's centre, which sits at the character's feet, so a floor contact would drag
    // it along the ground or stop it short of the hole, and bumping the player, a bot or another part
    // would knock it off its swirl. It never needs a contact: it lands by distance or after its pull has
    // grown, and is then kinematic. Triggers stop reporting it too (the matrix governs both); the hole
    // ignores swirling parts anyway, so the exit it gets when a part switches layer is harmless.
    IsolateLayer(PhysicsLayers::FLYING_WALL);
}

bool CollisionMatrix::Collides(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return false;
    return (masks[static_cast<std::size_t>(layerA)] >> layerB) & 1u;
}

bool CollisionMatrix::TouchesAny(int layer) const
{
    return layer >= 0 && layer < 32 && masks[static_cast<std::size_t>(layer)] != 0;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool collides)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return;
    auto set = [&](int a, int b)
    {
        std::uint32_t bit = 1u << b;
        auto& m = masks[static_cast<std::size_t>(a)];
        m = collides ? (m | bit) : (m & ~bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    ++version;
}

void CollisionMatrix::IsolateLayer(int layer)
{
    for (int other = 0; other < 32; ++other)
        SetCollides(layer, other, false);
}

} // namespace swirl
