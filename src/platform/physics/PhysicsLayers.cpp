/*
 * Maps layer names to the numbers 0 to 31 through one table shared by the whole program, in which
 * an empty string marks a free slot. Lookups scan the table, Define fills it and GetMask turns the
 * numbers into bits.
 */
#include "platform/physics/PhysicsLayers.h"

namespace swirl
{

std::array<std::string, PhysicsLayers::COUNT>& PhysicsLayers::Names()
{
    static std::array<std::string, COUNT> names = {"Default",   "Ground", "Player",
                                                   "Character", "Wall",   "FlyingWall"};
    return names;
}

int PhysicsLayers::NameToLayer(std::string_view name)
{
    // An empty name would match the first free slot, so it is refused here.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer)
{
    static const std::string none;
    if (layer < 0 || layer >= COUNT)
        return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::Define(std::string_view name)
{
    if (name.empty())
        return -1;
    if (int existing = NameToLayer(name); existing >= 0)
        return existing;
    auto& names = Names();
    // Begins past the built-in layers: the first new name gets 6, the next 7.
    for (int i = FIRST_FREE; i < COUNT; ++i)
        if (names[static_cast<std::size_t>(i)].empty())
        {
            names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    return -1;
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    // "Ground" (1) and "Wall" (4) give 2 | 16 = 18.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

} // namespace swirl
