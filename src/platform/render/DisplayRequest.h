#pragma once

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
    static void SetRenderResolution(int width, int height);
    static int RenderWidth();
    static int RenderHeight();
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    /// The game's wish for vertical sync.
    static void SetVSync(bool enabled);
    /// The player's own choice (the command line); it outranks the game's wish until Reset.
    static void SetPlayerVSync(bool enabled);
    /// What the window should do: the player's choice when there is one, else the game's wish.
    static bool VSync();
    /// The size the 3D view is drawn at in a window of this many pixels: the requested width, never more
    /// than the window's (a picture is never blown up past the window), with the window's shape so the
    /// view is not stretched however the window was resized since the request. No request: the window.
    static PixelSize RenderSizeFor(int windowWidth, int windowHeight);
    /// Back to no request (the window's size, no cap, vertical sync on).
    static void Reset();
};

} // namespace swirl
