#pragma once

#include "platform/window/Screen.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace swirl
{

// What one launch of the game was asked to do, as read from the command line.
struct LaunchOptions
{
    /// No window: the fixed 1/60 s frame step, nothing drawn.
    bool headless = false;
    /// Stop after this many frames.
    std::optional<std::uint64_t> frames;
    /// Seed of the random source; headless and scripted runs default to 0 so they repeat, others to the
    /// clock.
    std::optional<std::uint64_t> seed;
    /// Folder of the saved data; empty = the default profile folder.
    std::filesystem::path profile;
    /// Automation script, "-" for standard input.
    std::optional<std::string> script;
    /// Screen size in pixels.
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    std::optional<SafeAreaInsets> safeArea;
    /// The platform's proof scene instead of the game.
    bool demo = false;
    /// Draws frame time, simulation and render milliseconds, draw calls and flying parts in a corner.
    bool statsOverlay = false;
};

} // namespace swirl
