#pragma once

#include "platform/window/SdlWindow.h"
#include "screen/VirtualDisplay.h"

#include <string>

namespace swirl::test
{

// One private X server and a window on it, for a suite that renders in its own process. `ready` is false
// (and `error` says why) when the display is missing or the window would not open.
struct ScreenWindow
{
    VirtualDisplay display;
    SdlWindow window;
    std::string error;
    bool ready = false;

    ScreenWindow()
    {
        if (!display.Available())
        {
            error = display.Why();
            return;
        }
        WindowOptions options;
        options.vsync = false;
        ready = window.Open(options, error);
    }
};

} // namespace swirl::test
