#include "app/Backends.h"

#include <ostream>

namespace swirl
{

Backends Backends::Create(const LaunchOptions& options)
{
    Backends backends;
    if (options.headless)
    {
        backends.renderer = std::make_unique<SceneRenderer>(std::make_unique<NullRenderBackend>());
        return backends;
    }
    // The SDL window and the OpenGL renderer are chosen here once they are part of the build.
    throw BackendUnavailable("this build has no window backend yet; run the game with --headless");
}

int Backends::RunDemo(const LaunchOptions& /*options*/, std::ostream& err)
{
    err << "swirl: --demo needs a window build (the renderer's proof scene is not part of this build)\n";
    return 2;
}

} // namespace swirl
