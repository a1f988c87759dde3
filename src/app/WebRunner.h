#pragma once

#include "app/LaunchOptions.h"

namespace swirl
{

// The game in a browser page. The page's animation frames drive the frame loop one frame at a time (a
// page must never block), the profile folder lives in the page's IndexedDB and is copied there after
// the game saves, and the page reads the game through the automation commands (SwirlCommand).
class WebRunner
{
public:
    /// Starts the game and hands the frame loop to the browser; returns only when start-up failed, with
    /// the exit status. Exists in the browser build only.
    static int Start(LaunchOptions options);
};

} // namespace swirl
