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

// The devices of one launch. Headless launches have neither a window nor a renderer: nothing is drawn.
// A window launch has both: the window feeds input and shows frames, the scene renderer (over the OpenGL
// backend, with the window's context current) draws each frame into it.
struct Backends
{
    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<SceneRenderer> renderer;

    /// Picks the window and renderer for the launch (none when headless); throws BackendUnavailable.
    static Backends Create(const LaunchOptions& options);
    /// Runs the renderer's proof scene; returns the exit status.
    static int RunDemo(const LaunchOptions& options, std::ostream& err);
};

} // namespace swirl
