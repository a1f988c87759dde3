#pragma once

#include <optional>

namespace swirl
{

struct PixelSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the game asks of the display: the 3D view's internal render resolution (0 x 0: the window's own
// size), the frame cap (0: none) and vertical sync (which the player's own choice outranks). The window keeps
// the size the player gave it and the pointer stays in window pixels; the application's frame loop and the
// renderer read the request.
class DisplayRequest
{
public:
    void SetRenderResolution(int width, int height);
    int RenderWidth() const { return width; }
    int RenderHeight() const { return height; }
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return frameRate; }
    /// The game's wish for vertical sync.
    void SetVSync(bool enabled) { vsync = enabled; }
    /// The player's own choice (the command line); it outranks the game's wish until Reset.
    void SetPlayerVSync(bool enabled) { playerVSync = enabled; }
    /// What the window should do: the player's choice when there is one, else the game's wish.
    bool VSync() const { return playerVSync.value_or(vsync); }
    /// The size the 3D view is drawn at in a window of this many pixels: the requested width, never more
    /// than the window's (a picture is never blown up past the window), with the window's shape so the
    /// view is not stretched however the window was resized since the request. No request: the window.
    PixelSize RenderSizeFor(int windowWidth, int windowHeight) const;
    /// Back to no request (the window's size, no cap, vertical sync on).
    void Reset() { *this = DisplayRequest{}; }

private:
    int width = 0;
    int height = 0;
    int frameRate = 0;
    bool vsync = true;
    std::optional<bool> playerVSync;
};

} // namespace swirl
