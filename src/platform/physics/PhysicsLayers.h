#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace swirl
{

// The named physics layers a game object can be on (GameObject::SetLayer takes the number).
// The first few are the game's own; more can be named at start-up with Define.
class PhysicsLayers
{
public:
    static constexpr int COUNT = 32;

    static constexpr int DEFAULT = 0;
    /// Floors and the level's fixed ground.
    static constexpr int GROUND = 1;
    /// The player's character.
    static constexpr int PLAYER = 2;
    /// Bots and other characters.
    static constexpr int CHARACTER = 3;
    /// Intact walls and hanging wall parts.
    static constexpr int WALL = 4;
    /// Wall parts on their way into the hole (see CollisionMatrix for what they touch).
    static constexpr int FLYING_WALL = 5;
    static constexpr int FIRST_FREE = 6;

    /// The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// Names a free layer and returns its number; a name already defined returns its layer.
    /// Returns -1 when all 32 layers are taken.
    static int Define(std::string_view name);
    /// A bit mask of the named layers (unknown names are ignored).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

private:
    static std::array<std::string, COUNT>& Names();
};

} // namespace swirl
