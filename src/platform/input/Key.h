#pragma once

#include <cstddef>

namespace swirl
{

// The keys the game listens to. Escape leaves the main menu (and is the phone's back button), F12 takes a
// screenshot; Space and Return stand in for a tap when playing with a keyboard. Backspace and Return also
// edit the focused text field (the player's name).
enum class Key
{
    Escape,
    F12,
    Space,
    Return,
    Backspace,
};

inline constexpr std::size_t KEY_COUNT = 5;

} // namespace swirl
