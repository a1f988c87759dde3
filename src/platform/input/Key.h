#pragma once

#include <cstddef>

namespace swirl
{

// The keys the game listens to. Escape leaves the main menu (and is the phone's back button), F12 takes a
// screenshot; Space and Return stand in for a tap when playing with a keyboard.
enum class Key
{
    Escape,
    F12,
    Space,
    Return,
};

inline constexpr std::size_t KEY_COUNT = 4;

} // namespace swirl
