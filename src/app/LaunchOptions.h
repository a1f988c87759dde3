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
    /// Fill the whole screen; `--windowed` (the default) turns it back off.
    bool fullscreen = false;
    /// Wait for the display's refresh before showing each frame. Unset: on for a player's window, off for
    /// a script's (which paces its own frames).
    std::optional<bool> vsync;
    /// No sound at all for this launch; the saved sound and music switches stay as they are.
    bool mute = false;
    std::optional<SafeAreaInsets> safeArea;
    /// The platform's proof scene instead of the game.
    bool demo = false;
    /// Draws frame time, simulation and render milliseconds, draw calls and flying parts in a corner.
    bool statsOverlay = false;

    // The autoplay pilot.
    /// The game plays itself with the pointer and prints one line per level attempt.
    bool autoplay = false;
    /// Level attempts the pilot plays before the game quits; unset: AUTOPLAY_LEVELS.
    std::optional<int> autoplayLevels;
    static constexpr int AUTOPLAY_LEVELS = 10;
};

} // namespace swirl
