// The browser build only.
#ifdef __EMSCRIPTEN__
#include "app/WebRunner.h"

#include "app/Application.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"

#include <emscripten.h>
#include <iostream>
#include <memory>
#include <string>

// Asks the page to copy the profile folder to IndexedDB (it runs one copy at a time).
EM_JS(void, CopyProfileToPage, (), {
    if (Module.swirlPersist)
        Module.swirlPersist();
});

// Tells the page the game has drawn its first frame (the time is the page's, from navigation).
EM_JS(void, NoteFirstFrame, (), {
    if (window.swirl)
        window.swirl.firstFrameMs = performance.now();
});

// Tells the page which game its commands go to.
EM_JS(void, AnnounceGame, (void* game), { Module.swirlGame = game; });

namespace swirl
{
namespace
{
// Copies to IndexedDB happen at most this often in play: a burst of coins is one copy, not one a coin.
constexpr double PERSIST_INTERVAL_SECONDS = 1.0;

// One game on one page. It lives until the page goes: the browser's callbacks and the page's script
// reach it through the pointer they were handed.
struct WebGame
{
    explicit WebGame(LaunchOptions options) : app(std::move(options)) {}

    Application app;
    bool unsaved = false;
    double lastPersist = 0;
    std::string answer;
    bool drawn = false;
};

void Tick(void* arg)
{
    auto* game = static_cast<WebGame*>(arg);
    if (!game->app.FrameLoopStep())
    {
        emscripten_cancel_main_loop();
        const int status = game->app.Finish();
        CopyProfileToPage();
        delete game;
        emscripten_force_exit(status);
    }
    if (!game->drawn)
    {
        game->drawn = true;
        NoteFirstFrame();
    }
    const double now = emscripten_get_now() / 1000.0;
    if (game->unsaved && now - game->lastPersist >= PERSIST_INTERVAL_SECONDS)
    {
        game->unsaved = false;
        game->lastPersist = now;
        CopyProfileToPage();
    }
}
} // namespace

int WebRunner::Start(LaunchOptions options)
{
    auto game = std::make_unique<WebGame>(std::move(options));
    if (auto failed = game->app.Begin(std::cerr))
        return *failed;
    WebGame* running = game.release();
    running->app.Engine().GetPreferences().SetCommitListener([running] { running->unsaved = true; });
    AnnounceGame(running);
    // Frames come with the page's animation frames; the call does not return.
    emscripten_set_main_loop_arg(&Tick, running, 0, 1);
    return 0;
}

} // namespace swirl

/// The page's way into the game: one automation command (a JSON line) in, its JSON answer out. The
/// answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SwirlCommand(void* game, const char* line)
{
    auto* g = static_cast<swirl::WebGame*>(game);
    auto answer = g->app.CommandDriver().ExecuteLine(line ? line : "");
    g->answer = answer ? *answer : std::string();
    return g->answer.c_str();
}

/// The page is going away (or hidden): everything written goes into the database file before the
/// page copies the profile folder to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void SwirlPersist(void* game)
{
    if (!game)
        return;
    auto* g = static_cast<swirl::WebGame*>(game);
    g->app.Engine().GetPreferences().Flush();
    g->unsaved = false;
}

#endif
