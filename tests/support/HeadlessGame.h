#pragma once

#include "app/Application.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

namespace swirl::testing
{

// The real game in this process, for tests and benchmarks that look inside it: the application's own
// headless start-up (seed, 450 x 800 screen, saved data in the given profile folder, design data, the
// scene the composition root builds, silent audio and haptics) and its shut-down, with the frames
// stepped by the caller. Nothing here rebuilds the composition.
class HeadlessGame
{
public:
    /// Starts the game on `profile` (made when missing); throws std::runtime_error with the start-up
    /// fault when it can't start.
    explicit HeadlessGame(std::filesystem::path profile, std::uint64_t seed = 0) : app(Options(profile, seed))
    {
        std::ostringstream err;
        if (app.Begin(err))
            throw std::runtime_error("the game did not start: " + err.str());
    }
    ~HeadlessGame() { app.Finish(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Application& App() { return app; }
    Scene& GetScene() { return app.GetScene(); }
    EngineContext& Engine() { return app.Engine(); }
    /// Saves a value, then tears the scene down and builds it again as a new launch on this profile would.
    void RelaunchWith(const std::string& key, int value)
    {
        Engine().GetPreferences().SetInt(key, value);
        app.Restart();
    }
    /// One frame as the application runs it headless: input, the scene's step, the (null) renderer.
    void Frame() { app.StepFrame(); }

private:
    static LaunchOptions Options(const std::filesystem::path& profile, std::uint64_t seed)
    {
        LaunchOptions options;
        options.headless = true;
        options.profile = profile;
        options.seed = seed;
        return options;
    }

    Application app;
};

} // namespace swirl::testing
