#pragma once

#include "app/LaunchOptions.h"
#include "platform/render/SceneRenderer.h"
#include "platform/window/WindowBackend.h"

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace swirl
{

/// A launch that wants a device this build can't provide.
class BackendUnavailable : public std::runtime_error
{
public:
    explicit BackendUnavailable(const std::string& message) : std::runtime_error(message) {}
};

// The devices of one launch. A window launch has a window (input, presenting frames) and a scene renderer
// over the OpenGL backend. A headless launch has no window and a scene renderer over the null backend: it
// collects each frame's draw list (so draw statistics and trails behave as in a window) but draws nothing.
struct Backends
{
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<SceneRenderer> renderer;

    /// Picks the window and renderer for the launch; throws BackendUnavailable.
    static Backends Create(const LaunchOptions& options);
    /// Runs the renderer's proof scene; returns the exit status.
    static int RunDemo(const LaunchOptions& options, std::ostream& err);
};

} // namespace swirl
