// Frame cost of the end-of-level screen in the real game scene.
//   taskset -c 3 build/release/bench/bench_endlevel
// The scene is the one a launch builds (composition root, design data, saved data in a temporary
// profile, silent audio and haptics). A run of level 1 is started and won as the finish line would win
// it; every Scene::Step from the win through 8 s of game time is timed: the 2 s of the win view, the frame
// that builds the screen, the dim fade, the entrance and the arrow swinging over the zones.
// BM_EndLevelSuccessScreen: counters max_ms and median_ms of those frames (simulation only, no drawing);
//   the screen should add no frame over 16 ms.
// BM_EndLevelFailureScreen: the same for a lost run's failure screen with its emptying retry bar.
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
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

} // namespace

BENCHMARK_MAIN();
