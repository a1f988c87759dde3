/*
 * Builds the renderer and window for a launch in two steps. Create picks the pair: a headless
 * launch gets its renderer at once, while a window launch gets only the window object and a stored
 * recipe. OpenWindow opens the window first and then runs that recipe.
 */
#include "app/Backends.h"

#include "app/Application.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/window/SdlWindowBackend.h"

#include <ostream>

namespace swirl
{

Backends Backends::Create(const LaunchOptions& options, Screen& screen)
{
    Backends backends;
    if (options.headless)
    {
        backends.renderer = std::make_unique<SceneRenderer>(std::make_unique<NullRenderBackend>());
        return backends;
    }
    auto window = std::make_unique<SdlWindowBackend>(screen);
    // The lambda below keeps this raw pointer, so makeRenderer may only run while the window
    // object lives; moving the unique_ptr leaves its address unchanged.
    SdlWindow* sdl = &window->Window();
    backends.window = std::move(window);
    backends.makeRenderer = [sdl]
    {
        auto gl = std::make_unique<GlRenderBackend>(sdl->IsGles());
        std::string error;
        if (!gl->Initialize(error))
            throw std::runtime_error(
                Str("the renderer can't start on ", sdl->ContextDescription(), ": ", error));
        return std::make_unique<SceneRenderer>(std::move(gl));
    };
    return backends;
}

void Backends::OpenWindow(const WindowSettings& settings)
{
    if (!window)
        return;
    window->Open(settings);
    if (!renderer && makeRenderer)
        renderer = makeRenderer();
}

int Backends::RunDemo(const LaunchOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    LaunchOptions demo = options;
    demo.demo = true;
    Application app(std::move(demo));
    return app.Run(in, out, err);
}

} // namespace swirl
