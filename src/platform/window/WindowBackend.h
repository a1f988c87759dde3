#pragma once

#include "platform/input/InputSource.h"

#include <string>

namespace swirl
{

struct WindowSettings
{
    std::string title = "Swirl";
    int width = 450;
    int height = 800;
    bool fullscreen = false;
    /// Wait for the display's refresh when showing a frame.
    bool vsync = true;
};

// A window on the desktop: opens, feeds mouse, touch and keys into Input (it is an input source), keeps
// Screen current when it is resized, and shows each rendered frame. The SDL backend implements it; headless
// runs have none.
class WindowBackend : public InputSource
{
public:
    /// Opens the window; throws std::runtime_error naming the reason when it can't.
    virtual void Open(const WindowSettings& settings) = 0;
    /// The player asked to close the window.
    virtual bool CloseRequested() const = 0;
    /// Shows the frame the renderer just drew (waits for the display when vsync is on).
    virtual void Present() = 0;
    /// Switches waiting for the display's refresh on or off for the frames shown from now on.
    virtual void SetVSync(bool enabled) = 0;
    /// Seconds on a monotonic clock, for the length of a frame.
    virtual double Now() const = 0;
};

} // namespace swirl
