#pragma once

namespace swirl
{

// What the game asks of the display: the 3D view's internal render resolution (0 x 0: the window's own
// size), the frame cap (0: none) and vertical sync. The window keeps the size the player gave it and the
// pointer stays in window pixels; the application's frame loop and the renderer read the request.
class DisplayRequest
{
public:
    static void SetRenderResolution(int width, int height);
    static int RenderWidth();
    static int RenderHeight();
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static void SetVSync(bool enabled);
    static bool VSync();
    /// Back to no request (the window's size, no cap, vertical sync on).
    static void Reset();
};

} // namespace swirl
