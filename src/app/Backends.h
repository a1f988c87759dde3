#pragma once

#include "app/LaunchOptions.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/WindowBackend.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace swirl
{

class Screen;

// The devices of one launch. A window launch has a window (input, presenting frames) and a scene renderer
// over the OpenGL backend. A headless launch has no window and a scene renderer over the null backend: it
// collects each frame's draw list (so draw statistics and trails behave as in a window) but draws nothing.
struct Backends
{
    // The window outlives the renderer: the renderer's graphics objects live in the window's context.
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<SceneRenderer> renderer;
    /// Makes the renderer once the window is open: an OpenGL renderer needs the window's context to exist.
    std::function<std::unique_ptr<SceneRenderer>()> makeRenderer;

    /// Picks the window and renderer for the launch. Nothing is opened yet: a window launch gets its
    /// window closed and its renderer made by OpenWindow.
    static Backends Create(const LaunchOptions& options, Screen& screen);
    /// Opens the window (throws std::runtime_error naming the reason), then makes the renderer if it
    /// waits for the window.
    void OpenWindow(const WindowSettings& settings);
    /// Runs the proof scene (`--demo`): the application with the demo scene instead of the game; returns
    /// the exit status.
    static int RunDemo(const LaunchOptions& options, std::istream& in, std::ostream& out, std::ostream& err);
};

} // namespace swirl
