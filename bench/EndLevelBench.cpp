// Frame cost of the end-of-level screen in the real game scene.
//   taskset -c 3 build/release/bench/bench_endlevel
// The scene is the one a launch builds (composition root, design data, saved data in a temporary
// profile, silent audio and haptics). A run of level 1 is started and won as the finish line would win
// it; every Scene::Step from the win through 8 s of game time is timed: the 2 s of the win view, the frame
// that builds the screen, the dim fade, the entrance and the arrow swinging over the zones.
// BM_EndLevelSuccessScreen: counters max_ms and median_ms of those frames (simulation only, no drawing);
//   the screen should add no frame over 16 ms.
// BM_EndLevelFailureScreen: the same for a lost run's failure screen with its emptying retry bar.
// BM_EndLevelScreenDrawn: the built success screen drawn in a 450 x 800 window (needs DISPLAY:
//   xvfb-run -a -s "-screen 0 450x800x24" build/release/bench/bench_endlevel --benchmark_filter=Drawn),
//   frame by frame in turn by a renderer that keeps the picture under the screen's dimmer and one that
//   draws the level behind it every frame; counters: the median step + draw + present + finish of each
//   (keptMs, fullMs, their ratio) and the fragments each shades per window pixel.
#include "HeadlessLaunch.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "economy/EndLevelUIController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlWindow.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;
constexpr int TIMED_FRAMES = 8 * 60;
using Clock = std::chrono::steady_clock;

struct Launch : bench::HeadlessLaunch
{
    using HeadlessLaunch::TheScene;
    Launch() : HeadlessLaunch("/tmp/swirl-bench-end-XXXXXX")
    {
        WaitForMenu([this] { TheScene().Step(FRAME); });
    }

    /// Starts a run, ends it as `won` says and times every frame that follows.
    std::vector<double> EndAndTime(bool won)
    {
        GameplayManager& session = *RootManager::gameplayManager.Get();
        session.StartGame();
        for (int i = 0; i < 60; ++i)
            TheScene().Step(FRAME);
        session.GainCoin(640);
        if (won)
            session.Win();
        else
            session.Lose();
        std::vector<double> ms;
        ms.reserve(TIMED_FRAMES);
        for (int i = 0; i < TIMED_FRAMES; ++i)
        {
            auto t0 = Clock::now();
            TheScene().Step(FRAME);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        GUIManager* ui = RootManager::uiManager.Get();
        if (!ui || !ui->Results().EndLevelScreen())
            throw std::runtime_error("the end-of-level screen never opened");
        return ms;
    }
};

void Report(benchmark::State& state, std::vector<double> all)
{
    std::sort(all.begin(), all.end());
    state.counters["max_ms"] = all.back();
    state.counters["median_ms"] = all[all.size() / 2];
    state.counters["frames"] = static_cast<double>(all.size());
}

void RunScreen(benchmark::State& state, bool won)
{
    std::vector<double> all;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto launch = std::make_unique<Launch>();
        state.ResumeTiming();
        std::vector<double> ms = launch->EndAndTime(won);
        all.insert(all.end(), ms.begin(), ms.end());
        state.PauseTiming();
        launch.reset();
        state.ResumeTiming();
    }
    Report(state, all);
}

void BM_EndLevelSuccessScreen(benchmark::State& state)
{
    RunScreen(state, true);
}
void BM_EndLevelFailureScreen(benchmark::State& state)
{
    RunScreen(state, false);
}

BENCHMARK(BM_EndLevelSuccessScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EndLevelFailureScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_EndLevelScreenDrawn(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
        return state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 450x800x24\"");
    SdlWindow window;
    WindowOptions options;
    options.width = Launch::WIDTH;
    options.height = Launch::HEIGHT;
    options.vsync = false;
    std::string error;
    if (!window.Open(options, error))
        return state.SkipWithError(error.c_str());
    std::unique_ptr<SceneRenderer> renderers[2];
    for (auto& r : renderers)
    {
        auto gl = std::make_unique<GlRenderBackend>(window.IsGles());
        if (!gl->Initialize(error))
            return state.SkipWithError(error.c_str());
        r = std::make_unique<SceneRenderer>(std::move(gl));
    }
    renderers[1]->coverKeepAlpha = 2; // no cover is ever that opaque: the level is drawn every frame
    Launch launch;
    GameplayManager& session = *RootManager::gameplayManager.Get();
    session.StartGame();
    for (int i = 0; i < 60; ++i)
        launch.TheScene().Step(FRAME);
    session.GainCoin(640);
    session.Win();
    // The win view, the dim fade and the screen's entrance.
    for (int i = 0; i < 4 * 60; ++i)
        launch.TheScene().Step(FRAME);
    std::vector<double> ms[2];
    auto frame = [&](int which)
    {
        auto t0 = Clock::now();
        launch.TheScene().Step(FRAME);
        renderers[which]->Render(launch.TheScene(), window.DrawableWidth(), window.DrawableHeight());
        window.Present();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    for (int i = 0; i < 20; ++i)
        frame(i % 2);
    for (auto _ : state)
        for (int which : {0, 1})
            ms[which].push_back(frame(which));
    state.counters["keptMs"] = Median(ms[0]);
    state.counters["fullMs"] = Median(ms[1]);
    state.counters["ratio"] = Median(ms[1]) > 0 ? Median(ms[0]) / Median(ms[1]) : 0;
    const char* names[2] = {"keptPerPixel", "fullPerPixel"};
    for (int which : {0, 1})
    {
        FragmentCounts counts;
        if (renderers[which]->CountLastFrame(counts, error))
            state.counters[names[which]] = counts.PerPixel();
    }
}
BENCHMARK(BM_EndLevelScreenDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
