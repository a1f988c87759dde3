// What the rivals cost a frame of the real game scene on its heaviest shipped level (level 10).
//   taskset -c 3 build/release/bench/bench_rivals
// BM_RivalsFrame/bots:1: one Scene::Step during a run with the level's three rivals chasing (and, once
//   they have caught up, standing by) the player, their tags, bars, plates and arrows.
// BM_RivalsFrame/bots:0: the same run with the rivals taken out of the world right after the start (the
//   leaderboard keeps the player's plate): the difference is what three rivals add.
// BM_LeaderboardAndArrows: one full leaderboard refresh (four plates ranked, relabelled, resized) and
//   one placement of the three arrows, as a frame would run them with both due.
#include "HeadlessLaunch.h"
#include "core/GameplayManager.h"
#include "core/Leaderboard.h"
#include "core/PointerPanel.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/LiveObject.h"
#include "world/Enemy.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>

using namespace swirl;

namespace
{

constexpr int HEAVIEST_LEVEL = 10;
constexpr float FRAME = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

class RivalsSession : public bench::HeadlessLaunch
{
public:
    RivalsSession() : HeadlessLaunch("/tmp/swirl-bench-rivals-XXXXXX")
    {
        LaunchOnLevel(HEAVIEST_LEVEL, [this] { Frame(); });
        GameplayManager& session = *RootManager::gameplayManager.Get();
        session.StartGame();
        if (session.CurrentGameState() != GameState::InGame)
            throw std::runtime_error("the run did not start");
    }

    /// One frame as the application runs it, without drawing; returns the milliseconds of Scene::Step.
    double Frame()
    {
        TheScene().Engine().GetInput().BeginFrame();
        auto t0 = Clock::now();
        TheScene().Step(FRAME);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    /// Takes every rival out of the world (their bars go with them a frame later).
    void RemoveRivals()
    {
        GameplayManager& session = *RootManager::gameplayManager.Get();
        std::vector<Ref<Enemy>> rivals = session.Enemies();
        for (const Ref<Enemy>& bot : rivals)
        {
            if (Enemy* enemy = bot.Get())
                TheScene().Destroy(&enemy->GetGameObject());
            session.Level().ForgetEnemy(bot.Get());
        }
        Frame();
        Frame();
    }
};

void BM_RivalsFrame(benchmark::State& state)
{
    RivalsSession game;
    if (state.range(0) == 0)
        game.RemoveRivals();
    for (int i = 0; i < 30; ++i)
        game.Frame();
    for (auto _ : state)
        state.SetIterationTime(game.Frame() / 1000.0);
    state.counters["bots"] = static_cast<double>(LiveObject(RootManager::gameplayManager).Enemies().size());
}
BENCHMARK(BM_RivalsFrame)
    ->ArgName("bots")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_LeaderboardAndArrows(benchmark::State& state)
{
    RivalsSession game;
    for (int i = 0; i < 60; ++i)
        game.Frame();
    Leaderboard& board = *Leaderboard::control.Get();
    PointerPanel& arrows = *PointerPanel::control.Get();
    for (auto _ : state)
    {
        board.isUpdated = false;
        board.UpdateLeaderboard();
        board.LateUpdate();
        arrows.LateUpdate();
    }
    state.counters["plates"] = static_cast<double>(board.leaderboardList.size());
    state.counters["arrows"] = static_cast<double>(arrows.arrows.size());
}
BENCHMARK(BM_LeaderboardAndArrows)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
