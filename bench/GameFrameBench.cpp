// Frame cost of the real game scene on its heaviest shipped level (level 10).
//   taskset -c 3 build/release/bench/bench_gameframe
//   xvfb-run -s "-screen 0 450x800x24" taskset -c 3 build/release/bench/bench_gameframe   (adds drawing)
// The scene is the one a launch builds (composition root, design data, saved data in a temporary
// profile, silent audio and haptics); the run is started as the main menu's press would start it.
// BM_GameFrameIdle: one Scene::Step during a run with every wall intact and nothing swirling.
// BM_GameFrameSwirling500: one Scene::Step with 500 wall parts flying into the hole. Level 10 breaks
//   into 252 parts, so each wall is broken into twice its fragment count (504 parts) before 500 of them
//   are picked. The parts are held in the first phase of their flight (spinning about the hole under the
//   starting pull, before any can land) so the count stays at 500 from one frame to the next, and the
//   hole's limit is lifted so it never explodes.
// BM_GameFrameSwirlingN/N: the same with N parts flying (500, 1,000, 2,000, 4,000): each wall is broken
//   into enough times its fragment count; `usPerPart` is the frame's median over N, to see whether the
//   cost of a part grows with the crowd; `cpuUsPerPart` the same from the thread's CPU time (leaves out
//   the time it waited for a core on a busy machine). SWIRL_PERF_CONTROL=FIFO switches a waiting
//   `perf record --control=fifo:FIFO -D -1` on for the timed frames only.
// BM_GameFrameAfterBreak500: every frame from the one that breaks the walls until 1.5 s later, with 500
//   of the parts sent flying after the break's frame and held in flight: median, 99th percentile and
//   worst of each frame's best over 5 plays, so the frames right after a break show against the rest.
//   Each wall is cut twice as finely as the level cuts it, by Demolish just before the break's frame
//   (the cut is not timed); `breakAllocs` counts the heap allocations of the break and its frame.
// BM_GameFrameAfterBreakAsPlayed500: the same, with the break made as the game makes it: the cut is
//   made ahead (as the level's load cuts every wall) and Demolish is timed with the break's frame.
// BM_GameFramePacing60s: a scripted minute of play (press, drag straight up and hold; pressed again
//   whenever the main menu returns), each frame's Scene::Step timed: median, 99th percentile, worst,
//   for all frames and by physics step count; then the same for each frame's best time over
//   SWIRL_PACING_REPEATS plays of the minute (default 5). SWIRL_PACING_DUMP=1 lists every frame (index,
//   ms, steady-clock start, physics steps, best ms) on stderr, SWIRL_PACING_TRACE=1 the hole once a second.
// BM_GameFrameExplosion: a run on level 10 whose hole bursts on its first swallowed part: the burst's
//   frame, the worst frame before it, and the worst of the 3 s after it (the burst's 2 s, the new player
//   and the main menu's return).
// BM_GameFrameCollect: turning the 500-part frame into a draw list (no display needed), the draw calls
//   that list takes, and the heap allocations made while collecting once warm (`allocsPerFrame`, counted
//   by this program's own operator new).
// BM_GameFrameRendered: the 500-part frame drawn through OpenGL in a 450 x 800 window (needs DISPLAY):
//   draw calls per frame (and where they go) and frames per second of step + draw + present.
// BM_GameFrameRendered1000: the same with 1,000 parts flying.
// BM_GameFrameRenderedStill: that frame drawn over and over without stepping (the drawing alone, on a
//   picture that stays the same, for comparing builds).
// BM_GameFrameRenderedIntact: the same for the level just after the start, every wall intact.
#include "CountingAllocator.h"
#include "HeadlessLaunch.h"
#include "ThreadClock.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/RootManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/automation/ScriptedInput.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlWindow.h"
#include "support/LiveObject.h"
#include "ui/GUIManager.h"
#include "world/CharInteractor.h"
#include "world/Wall.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <execinfo.h>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace swirl;

namespace
{
// SWIRL_ALLOC_TRACE=1: the call stack of each counted allocation goes to stderr.
bool inTrace = false;
void TraceAllocation(std::size_t size)
{
    if (inTrace)
        return;
    inTrace = true;
    void* frames[16];
    int n = backtrace(frames, 16);
    std::fprintf(stderr, "-- allocation of %zu bytes\n", size);
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}
// Counting is on for the whole program: what a stretch of code allocated is the difference of two
// readings.
struct CountEverything
{
    CountEverything() { bench::countAllocations = true; }
} countEverything;
std::size_t Allocations()
{
    return bench::allocationCount.load(std::memory_order_relaxed);
}
} // namespace

namespace
{

constexpr int HEAVIEST_LEVEL = 10;
constexpr int SWIRLING = 500;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int WIDTH = bench::HeadlessLaunch::WIDTH;
constexpr int HEIGHT = bench::HeadlessLaunch::HEIGHT;
// The minute of play is with the strongest hole at the fastest pull, so the run eats through every wall
// of the level instead of standing at the first one it is too weak for.
const std::vector<int> PACING_UPGRADES = {5, 1, 50};

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// One launch of the game's scene, as the application builds it headless, on a profile of its own.
class GameSession : public bench::HeadlessLaunch
{
public:
    explicit GameSession(int level) : HeadlessLaunch("/tmp/swirl-bench-XXXXXX")
    {
        LaunchOnLevel(level, [this] { Frame(); });
    }

    static GameplayManager& Session() { return *RootManager::gameplayManager.Get(); }
    static CharInteractor* Hole()
    {
        GameplayManager* s = RootManager::gameplayManager.Get();
        return s ? s->CurrentPlayer().interactor.Get() : nullptr;
    }

    /// One frame as the application runs it, without drawing; returns the time of Scene::Step.
    double Frame()
    {
        Input& input = TheScene().Engine().GetInput();
        pointer.Poll(input);
        input.BeginFrame();
        double fixedBefore = TheScene().Time().FixedTime();
        double cpuBefore = bench::ThreadCpuMs();
        auto t0 = Clock::now();
        TheScene().Step(FRAME);
        double ms = Ms(Clock::now() - t0);
        lastCpuMs = bench::ThreadCpuMs() - cpuBefore;
        lastFixedSteps = static_cast<int>(std::lround((TheScene().Time().FixedTime() - fixedBefore) / 0.02));
        return ms;
    }
    /// Physics steps the last Frame() ran: 0, 1 or 2 fixed steps of 0.02 s fit in a 1/60 s frame.
    int lastFixedSteps = 0;
    /// CPU time of this thread in the last Frame()'s Scene::Step (the time it waited for a core left out).
    double lastCpuMs = 0;

    /// Starts the run from the main menu, as its press does.
    void StartRun()
    {
        Session().StartGame();
        if (Session().CurrentGameState() != GameState::InGame)
            throw std::runtime_error("the run did not start");
        Frame();
    }

    /// Breaks every intact wall into `fragmentFactor` times its fragments; returns the parts made.
    std::vector<Wall*> BreakAllWalls(int fragmentFactor)
    {
        std::vector<GameObject*> walls = TheScene().FindGameObjectsWithTag("Wall");
        for (GameObject* wall : walls)
            if (auto* demolition = wall->GetComponent<DemolitionComponent>();
                demolition && !demolition->IsDemolished())
            {
                demolition->fragmentCount *= fragmentFactor;
                demolition->Demolish();
            }
        Frame();
        std::vector<Wall*> parts;
        for (GameObject* go : TheScene().FindGameObjectsWithTag("Wall"))
            if (Wall* w = go->GetComponent<Wall>(); w && w->IsPart() && !w->isSwirlingToHole)
                parts.push_back(w);
        return parts;
    }

    /// Sends the `count` parts nearest the hole into it, as its batches do.
    void Swirl(std::vector<Wall*> parts, int count)
    {
        CharInteractor& hole = *Hole();
        Vector3 centre = hole.GetTransform().GetPosition();
        std::sort(parts.begin(), parts.end(),
                  [&](Wall* a, Wall* b)
                  {
                      return Vector3::Distance(centre, a->GetTransform().GetPosition()) <
                             Vector3::Distance(centre, b->GetTransform().GetPosition());
                  });
        parts.resize(std::min(parts.size(), static_cast<std::size_t>(count)));
        hole.capacity = std::max(hole.capacity, count + 1);
        for (Wall* part : parts)
        {
            hole.ForgetCandidate(part->GetGameObject());
            hole.activeSwirlingParts.emplace_back(part);
            part->SwirlToHole(hole);
        }
    }

    /// Keeps the flying parts in the first phase of their flight.
    static void HoldInFlight()
    {
        if (CharInteractor* hole = Hole())
            for (const Ref<Wall>& r : hole->activeSwirlingParts)
                if (Wall* w = r.Get())
                {
                    w->isSafeFromSwallow = true;
                    w->vortexStrength = 2;
                }
    }

    Scene& GetScene() { return TheScene(); }
    ScriptedInput pointer;
};

// Level 10 mid-run with `count` parts flying; frames stepped until the swirl has settled.
std::unique_ptr<GameSession> SwirlingSession(int count)
{
    // Level 10 breaks into 252 parts: each wall is cut into enough times its fragments for the count.
    // Its thinnest walls give fewer cells than asked for when cut very finely, so a cut that falls
    // short is made again finer.
    constexpr int LEVEL_PARTS = 252;
    std::unique_ptr<GameSession> game;
    std::vector<Wall*> parts;
    for (int factor = (count + LEVEL_PARTS - 1) / LEVEL_PARTS + 1; factor < 4 * count / LEVEL_PARTS + 4;
         factor += factor / 4 + 1)
    {
        game.reset();
        game = std::make_unique<GameSession>(HEAVIEST_LEVEL);
        game->StartRun();
        GameSession::Hole()->explosionMax = 1e9f;
        parts = game->BreakAllWalls(factor);
        if (parts.size() >= static_cast<std::size_t>(count))
            break;
    }
    if (parts.size() < static_cast<std::size_t>(count))
        throw std::runtime_error(Str("the level broke into fewer than ", count, " parts"));
    game->Swirl(parts, count);
    for (int i = 0; i < 20; ++i)
    {
        GameSession::HoldInFlight();
        game->Frame();
    }
    return game;
}

std::unique_ptr<GameSession> SwirlingSession()
{
    return SwirlingSession(SWIRLING);
}

std::size_t FlyingParts()
{
    CharInteractor* hole = GameSession::Hole();
    return hole ? hole->activeSwirlingParts.size() : 0;
}

void BM_GameFrameIdle(benchmark::State& state)
{
    GameSession game(HEAVIEST_LEVEL);
    game.StartRun();
    for (int i = 0; i < 30; ++i)
        game.Frame();
    for (auto _ : state)
        state.SetIterationTime(game.Frame() / 1000.0);
    state.counters["swirling"] = static_cast<double>(FlyingParts());
    state.counters["intactWalls"] =
        static_cast<double>(game.GetScene().FindGameObjectsWithTag("Wall").size());
    state.counters["prefabLevel"] = LiveObject(RootManager::levelManager).prefabLevel;
    state.counters["inGame"] = GameSession::Session().CurrentGameState() == GameState::InGame;
}
BENCHMARK(BM_GameFrameIdle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GameFrameSwirling500(benchmark::State& state)
{
    std::unique_ptr<GameSession> game;
    try
    {
        game = SwirlingSession();
    }
    catch (const std::exception& ex)
    {
        state.SkipWithError(ex.what());
        return;
    }
    std::size_t least = FlyingParts();
    for (auto _ : state)
    {
        GameSession::HoldInFlight();
        state.SetIterationTime(game->Frame() / 1000.0);
        least = std::min(least, FlyingParts());
    }
    state.counters["swirling"] = static_cast<double>(least);
}
BENCHMARK(BM_GameFrameSwirling500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct Spread
{
    double median = 0, p99 = 0, worst = 0;
};

Spread SpreadOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2],
            times[static_cast<std::size_t>(0.99 * static_cast<double>(times.size() - 1))], times.back()};
}

void BM_GameFrameSwirlingN(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<GameSession> game;
    try
    {
        game = SwirlingSession(count);
    }
    catch (const std::exception& ex)
    {
        state.SkipWithError(ex.what());
        return;
    }
    std::size_t least = FlyingParts();
    std::vector<double> times, cpu;
    bench::ProfileOn();
    for (auto _ : state)
    {
        GameSession::HoldInFlight();
        double ms = game->Frame();
        times.push_back(ms);
        cpu.push_back(game->lastCpuMs);
        state.SetIterationTime(ms / 1000.0);
        least = std::min(least, FlyingParts());
    }
    bench::ProfileOff();
    Spread spread = SpreadOf(times);
    state.counters["swirling"] = static_cast<double>(least);
    state.counters["medianMs"] = spread.median;
    state.counters["usPerPart"] = 1000.0 * spread.median / count;
    // The thread's own time, blind to the time it waited for a core: it compares across runs on a busy
    // machine where the wall clock does not.
    state.counters["cpuUsPerPart"] = 1000.0 * SpreadOf(cpu).median / count;
}
BENCHMARK(BM_GameFrameSwirlingN)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Heap allocations of the last play's break (the walls' Demolish and the frame that follows).
std::uint64_t lastBreakAllocations = 0;

// One play of the frames from the break: each frame's Scene::Step time. `asPlayed`: the finer cut is
// made ahead, untimed, as the level's load cuts its walls, and the walls' Demolish is timed with the
// break's frame, inside which the game breaks a wall; otherwise Demolish cuts the walls, untimed, before
// the break's frame.
std::vector<double> PlayAfterBreak(int frames, bool asPlayed)
{
    auto game = std::make_unique<GameSession>(HEAVIEST_LEVEL);
    game->StartRun();
    GameSession::Hole()->explosionMax = 1e9f;
    for (int i = 0; i < 30; ++i)
        game->Frame();
    // The break's own frame, timed like the rest.
    std::vector<GameObject*> walls = game->GetScene().FindGameObjectsWithTag("Wall");
    for (GameObject* wall : walls)
        if (auto* demolition = wall->GetComponent<DemolitionComponent>();
            demolition && !demolition->IsDemolished())
        {
            demolition->fragmentCount *= 2;
            // As the level's load does: the cut, and the parts made ahead with their walls and trails.
            if (asPlayed && demolition->Prepare())
                Wall::PrepareWallParts(demolition->PooledFragments());
        }
    std::uint64_t allocationsBefore = Allocations();
    if (std::getenv("SWIRL_ALLOC_TRACE"))
        bench::onAllocation = TraceAllocation;
    auto t0 = Clock::now();
    for (GameObject* wall : walls)
        if (auto* demolition = wall->GetComponent<DemolitionComponent>();
            demolition && !demolition->IsDemolished())
            demolition->Demolish();
    double demolishMs = Ms(Clock::now() - t0);
    if (std::getenv("SWIRL_BREAK_DUMP"))
        std::fprintf(stderr, "demolish %.4f\n", demolishMs);
    std::vector<double> times;
    times.push_back(game->Frame() + (asPlayed ? demolishMs : 0.0));
    lastBreakAllocations = Allocations() - allocationsBefore;
    bench::onAllocation = nullptr;
    std::vector<Wall*> parts;
    for (GameObject* go : game->GetScene().FindGameObjectsWithTag("Wall"))
        if (Wall* w = go->GetComponent<Wall>(); w && w->IsPart() && !w->isSwirlingToHole)
            parts.push_back(w);
    game->Swirl(parts, SWIRLING);
    for (int i = 1; i < frames; ++i)
    {
        GameSession::HoldInFlight();
        times.push_back(game->Frame());
    }
    return times;
}

void GameFrameAfterBreak(benchmark::State& state, bool asPlayed)
{
    constexpr int FRAMES = 90;
    // Played several times over (the same frames each time): each frame's best time is its cost without
    // the other programs of a shared machine.
    constexpr int REPEATS = 5;
    for (auto _ : state)
    {
        std::vector<double> best = PlayAfterBreak(FRAMES, asPlayed);
        for (int r = 1; r < REPEATS; ++r)
        {
            std::vector<double> again = PlayAfterBreak(FRAMES, asPlayed);
            for (std::size_t i = 0; i < best.size(); ++i)
                best[i] = std::min(best[i], again[i]);
        }
        Spread spread = SpreadOf(best);
        auto worstAt = std::max_element(best.begin(), best.end()) - best.begin();
        state.SetIterationTime(spread.median / 1000.0);
        state.counters["medianMs"] = spread.median;
        state.counters["p99/median"] = spread.p99 / spread.median;
        state.counters["worst/median"] = spread.worst / spread.median;
        state.counters["worstFrame"] = static_cast<double>(worstAt);
        state.counters["breakFrameMs"] = best[0];
        state.counters["launchFrameMs"] = best[1];
        state.counters["breakAllocs"] = static_cast<double>(lastBreakAllocations);
        if (std::getenv("SWIRL_BREAK_DUMP"))
            for (std::size_t i = 0; i < best.size(); ++i)
                std::fprintf(stderr, "%zu %.4f\n", i, best[i]);
    }
}
void BM_GameFrameAfterBreak500(benchmark::State& state)
{
    GameFrameAfterBreak(state, false);
}
BENCHMARK(BM_GameFrameAfterBreak500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
// The same break as the game makes it: the cut made at load, Demolish inside the timed frame.
void BM_GameFrameAfterBreakAsPlayed500(benchmark::State& state)
{
    GameFrameAfterBreak(state, true);
}
BENCHMARK(BM_GameFrameAfterBreakAsPlayed500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// One scripted minute of play; each frame's Scene::Step time and physics step count.
struct Minute
{
    std::vector<double> times;
    std::vector<double> starts; // steady-clock seconds, to line frames up with a profiler's samples
    std::vector<int> steps;
    int runs = 0;
    int endScreens = 0;
    float furthest = 0;
};

Minute PlayMinute(int frames)
{
    const Vector2 press{WIDTH / 2.0f, HEIGHT * 0.75f};
    const Vector2 held{WIDTH / 2.0f, HEIGHT * 0.55f};
    Minute m;
    // The upgrades panel is not in the game yet: the levels are set as it would set them, for this
    // player and the ones that follow each explosion. The end screen's retry is not in the game yet
    // either: once the failure screen is up, the level is loaded afresh (not timed) as a retry would.
    std::unique_ptr<GameSession> session;
    auto launch = [&]
    {
        session.reset();
        session = std::make_unique<GameSession>(HEAVIEST_LEVEL);
        GameSession::Session().Upgrades().SetLevels(PACING_UPGRADES);
        GameSession::Hole()->UpdateRegardingUpgrades();
    };
    launch();
    m.times.reserve(static_cast<std::size_t>(frames));
    m.starts.reserve(static_cast<std::size_t>(frames));
    m.steps.reserve(static_cast<std::size_t>(frames));
    bool pressed = false;
    for (int i = 0; i < frames; ++i)
    {
        // Press on the main menu, drag straight up over a few frames and hold; when a run ends and the
        // menu is back, release and press again.
        if (GUIManager* ui = RootManager::uiManager.Get();
            ui && !ui->IsTransition() &&
            (ui->ActiveState() == UIState::FailLevel || ui->ActiveState() == UIState::SuccessLevel))
        {
            launch();
            pressed = false;
            ++m.endScreens;
        }
        if (GameSession::MenuReady() && !pressed)
        {
            session->pointer.Queue(ScriptedInput::Action::Down, press);
            pressed = true;
            ++m.runs;
        }
        else if (pressed && GameSession::Session().CurrentGameState() == GameState::InGame)
        {
            session->pointer.Queue(ScriptedInput::Action::Move, held);
        }
        else if (pressed && GameSession::MenuReady())
        {
            session->pointer.Queue(ScriptedInput::Action::Up, held);
            pressed = false;
        }
        m.starts.push_back(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
        m.times.push_back(session->Frame());
        m.steps.push_back(session->lastFixedSteps);
        if (std::getenv("SWIRL_PACING_TRACE") && i % 60 == 0)
            if (CharInteractor* h = GameSession::Hole())
                std::fprintf(stderr, "t=%d state=%d z=%.2f str=%d waiting=%zu flying=%zu sub=%.3f max=%.3f\n",
                             i / 60, static_cast<int>(GameSession::Session().CurrentGameState()),
                             static_cast<double>(h->GetTransform().GetPosition().z), h->str,
                             h->wallsColliding.size(), h->activeSwirlingParts.size(),
                             static_cast<double>(h->subscale), static_cast<double>(h->explosionMax));
        if (Transform* t = GameSession::Session().CurrentPlayer().transform.Get())
            m.furthest = std::max(m.furthest, t->GetPosition().z);
    }
    return m;
}

// Prints and reports the spread of a minute's frames, all of them and by physics step count.
void Report(benchmark::State& state, const char* what, const std::vector<double>& times,
            const std::vector<int>& steps, const std::string& prefix)
{
    Spread all = SpreadOf(times);
    auto worstAt = std::max_element(times.begin(), times.end()) - times.begin();
    state.counters[prefix + "medianMs"] = all.median;
    state.counters[prefix + "p99Ms"] = all.p99;
    state.counters[prefix + "worstMs"] = all.worst;
    state.counters[prefix + "p99/median"] = all.p99 / all.median;
    state.counters[prefix + "worst/median"] = all.worst / all.median;
    std::printf(
        "%s over %zu frames: median %.3f ms, p99 %.3f ms (%.2fx), worst %.3f ms (%.2fx) at frame %ld\n", what,
        times.size(), all.median, all.p99, all.p99 / all.median, all.worst, all.worst / all.median,
        static_cast<long>(worstAt));
    // A 1/60 s frame runs no physics step one time in six and one step otherwise (two when a frame
    // catches up): frames differ by a physics step by construction, so the same figures are also given
    // for the frames of each step count.
    for (int n = 0; n <= 2; ++n)
    {
        std::vector<double> some;
        for (std::size_t i = 0; i < times.size(); ++i)
            if (steps[i] == n)
                some.push_back(times[i]);
        if (some.empty())
            continue;
        Spread part = SpreadOf(some);
        std::printf(
            "  frames with %d physics step(s): %zu, median %.3f ms, p99 %.3f ms (%.2fx), worst %.3f ms "
            "(%.2fx)\n",
            n, some.size(), part.median, part.p99, part.p99 / part.median, part.worst,
            part.worst / part.median);
        if (n == 1)
        {
            state.counters[prefix + "step1p99/median"] = part.p99 / part.median;
            state.counters[prefix + "step1worst/median"] = part.worst / part.median;
        }
    }
}

void BM_GameFramePacing60s(benchmark::State& state)
{
    constexpr int FRAMES = 60 * 60;
    // The minute is played several times over: it is the same minute each time (same seed, same
    // input), so each frame's best time is its cost without the other programs of a shared machine
    // (a process switched out for a time slice shows as a 4 ms frame anywhere in the minute).
    const char* repeatsText = std::getenv("SWIRL_PACING_REPEATS");
    int repeats = std::max(1, repeatsText ? std::atoi(repeatsText) : 5);
    for (auto _ : state)
    {
        Minute first = PlayMinute(FRAMES);
        std::vector<double> best = first.times;
        bool same = true;
        for (int r = 1; r < repeats; ++r)
        {
            Minute again = PlayMinute(FRAMES);
            same = same && again.steps == first.steps && again.runs == first.runs &&
                   again.furthest == first.furthest;
            for (std::size_t i = 0; i < best.size(); ++i)
                best[i] = std::min(best[i], again.times[i]);
        }
        if (std::getenv("SWIRL_PACING_DUMP"))
            for (std::size_t i = 0; i < first.times.size(); ++i)
                std::fprintf(stderr, "%zu %.4f %.6f %d %.4f\n", i, first.times[i], first.starts[i],
                             first.steps[i], best[i]);
        state.SetIterationTime(SpreadOf(first.times).median / 1000.0);
        std::printf("%d runs (%d ended on an end screen), furthest z %.1f\n", first.runs, first.endScreens,
                    static_cast<double>(first.furthest));
        Report(state, "pacing", first.times, first.steps, "");
        if (repeats > 1)
        {
            if (!same)
                std::printf(
                    "  (the repeats did not play the same minute: the best times are not comparable)\n");
            Report(state, Str("each frame's best of ", repeats).c_str(), best, first.steps, "best.");
        }
        state.counters["runs"] = first.runs;
        state.counters["endScreens"] = first.endScreens;
        state.counters["furthestZ"] = first.furthest;
    }
}
BENCHMARK(BM_GameFramePacing60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GameFrameExplosion(benchmark::State& state)
{
    const Vector2 press{WIDTH / 2.0f, HEIGHT * 0.75f};
    const Vector2 held{WIDTH / 2.0f, HEIGHT * 0.55f};
    for (auto _ : state)
    {
        GameSession game(HEAVIEST_LEVEL);
        game.pointer.Queue(ScriptedInput::Action::Down, press);
        game.Frame();
        if (GameSession::Session().CurrentGameState() != GameState::InGame)
        {
            state.SkipWithError("the press did not start the run");
            return;
        }
        // The first part that lands bursts the hole.
        CharInteractor* hole = GameSession::Hole();
        hole->explosionMax = 1.0f + CharInteractor::GROWTH_PER_PART / 2;
        double before = 0, burst = 0, after = 0;
        int afterAt = 0;
        int frame = 0;
        for (; frame < 60 * 20 && hole->canSuck; ++frame)
        {
            game.pointer.Queue(ScriptedInput::Action::Move, held);
            double ms = game.Frame();
            if (hole->canSuck)
                before = std::max(before, ms);
            else
                burst = ms;
        }
        if (hole->canSuck)
        {
            state.SkipWithError("the hole never burst");
            return;
        }
        game.pointer.Queue(ScriptedInput::Action::Up, held);
        // The burst's 2 s, the new player and the main menu's return.
        for (int i = 0; i < 60 * 3; ++i)
            if (double ms = game.Frame(); ms > after)
            {
                after = ms;
                afterAt = i + 1;
            }
        state.SetIterationTime(burst / 1000.0);
        state.counters["burstMs"] = burst;
        state.counters["worstBeforeMs"] = before;
        state.counters["worstAfterMs"] = after;
        state.counters["worstAfterFrame"] = afterAt;
        std::printf(
            "burst at frame %d: %.3f ms; worst frame before it %.3f ms; worst of the 3 s after it %.3f ms "
            "(frame %d after)\n",
            frame, burst, before, after, afterAt);
    }
}
BENCHMARK(BM_GameFrameExplosion)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Level 10 just after the run starts, every wall intact.
std::unique_ptr<GameSession> IntactSession()
{
    auto game = std::make_unique<GameSession>(HEAVIEST_LEVEL);
    game->StartRun();
    for (int i = 0; i < 30; ++i)
        game->Frame();
    return game;
}

// Where one frame's draw calls go, to see what fails to batch.
void CountCalls(benchmark::State& state, const DrawList& frame)
{
    int instancedCalls = 0, mergedCalls = 0, transparentCalls = 0, textCalls = 0, canvasCalls = 0;
    for (const auto& b : frame.instanced)
        instancedCalls += b.instances.empty() ? 0 : (b.outline ? 2 : 1);
    for (const auto& b : frame.merged)
        mergedCalls += b.indices.empty() ? 0 : (b.outline ? 2 : 1);
    for (const auto& t : frame.transparent)
        transparentCalls += t.billboards.empty() && t.indices.empty() ? 0 : 1;
    for (const auto& t : frame.text)
        textCalls += t.indices.empty() ? 0 : 1;
    for (const auto& c : frame.ui.commands)
        canvasCalls += c.indexCount > 0 ? 1 : 0;
    state.counters["drawCalls"] = frame.DrawCallCount();
    state.counters["instancedCalls"] = instancedCalls;
    state.counters["mergedCalls"] = mergedCalls;
    state.counters["transparentCalls"] = transparentCalls;
    state.counters["textCalls"] = textCalls;
    state.counters["canvasCalls"] = canvasCalls;
    // And how much each kind hands the GPU.
    std::size_t meshVertices = 0, billboards = 0, trailVertices = 0;
    for (const auto& b : frame.instanced)
        meshVertices += b.instances.size() * b.mesh->VertexCount();
    for (const auto& b : frame.merged)
        meshVertices += b.vertices.size();
    for (const auto& t : frame.transparent)
    {
        billboards += t.billboards.size();
        trailVertices += t.vertices.size();
    }
    state.counters["meshVertices"] = static_cast<double>(meshVertices);
    state.counters["billboards"] = static_cast<double>(billboards);
    state.counters["trailVertices"] = static_cast<double>(trailVertices);
}

// Turning the 500-part frame into a draw list, without a display: the renderer's own share of a frame.
void BM_GameFrameCollect(benchmark::State& state)
{
    std::unique_ptr<GameSession> game = SwirlingSession();
    SceneRenderer renderer;
    DrawList list;
    // Warm: trails grown to their length, buffers and caches sized (two seconds of frames).
    for (int i = 0; i < 120; ++i)
    {
        GameSession::HoldInFlight();
        game->Frame();
        renderer.Collect(game->GetScene(), WIDTH, HEIGHT, list);
    }
    std::uint64_t allocated = 0, mostInAFrame = 0;
    double stepMs = 0;
    for (auto _ : state)
    {
        GameSession::HoldInFlight();
        stepMs += game->Frame();
        std::uint64_t before = Allocations();
        auto t0 = Clock::now();
        if (std::getenv("SWIRL_ALLOC_TRACE"))
            bench::onAllocation = TraceAllocation;
        renderer.Collect(game->GetScene(), WIDTH, HEIGHT, list);
        bench::onAllocation = nullptr;
        state.SetIterationTime(Ms(Clock::now() - t0) / 1000.0);
        std::uint64_t made = Allocations() - before;
        allocated += made;
        mostInAFrame = std::max(mostInAFrame, made);
    }
    CountCalls(state, list);
    double n = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocated) / n;
    state.counters["mostAllocsInAFrame"] = static_cast<double>(mostInAFrame);
    state.counters["stepMs"] = stepMs / n;
}
BENCHMARK(BM_GameFrameCollect)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void GameFrameRendered(benchmark::State& state, std::unique_ptr<GameSession> (*makeSession)(),
                       bool step = true)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 450x800x24\"");
        return;
    }
    static SdlWindow window;
    std::string error;
    if (!window.IsOpen())
    {
        WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.vsync = false;
        if (!window.Open(options, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    auto gl = std::make_unique<GlRenderBackend>(window.IsGles());
    if (!gl->Initialize(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneRenderer renderer(std::move(gl));
    std::unique_ptr<GameSession> game = makeSession();
    std::uint64_t renderAllocations = 0;
    bool warm = false;
    auto drawFrame = [&]
    {
        GameSession::HoldInFlight();
        auto t0 = Clock::now();
        if (step)
            game->Frame();
        auto t1 = Clock::now();
        std::uint64_t before = Allocations();
        if (warm && std::getenv("SWIRL_ALLOC_TRACE"))
            bench::onAllocation = TraceAllocation;
        renderer.Render(game->GetScene(), window.DrawableWidth(), window.DrawableHeight());
        bench::onAllocation = nullptr;
        renderAllocations += Allocations() - before;
        window.Present();
        glFinish();
        return std::pair{Ms(t1 - t0), Ms(Clock::now() - t1)};
    };
    for (int i = 0; i < 120; ++i) // shaders compiled, buffers sized, trails grown
        drawFrame();
    renderAllocations = 0;
    warm = true;
    double stepMs = 0, drawMs = 0, submitMs = 0;
    for (auto _ : state)
    {
        auto [step, draw] = drawFrame();
        stepMs += step;
        drawMs += draw;
        submitMs += renderer.Stats().renderMs;
        state.SetIterationTime((step + draw) / 1000.0);
    }
    double n = static_cast<double>(state.iterations());
    CountCalls(state, renderer.LastFrame());
    state.counters["drawCalls"] = renderer.Stats().drawCalls; // as the GPU backend counted them
    state.counters["objectsDrawn"] = renderer.Stats().objectsDrawn;
    state.counters["stepMs"] = stepMs / n;
    state.counters["drawMs"] = drawMs / n;
    // Collecting the scene and issuing the calls, before the driver has finished them.
    state.counters["submitMs"] = submitMs / n;
    state.counters["fps"] = 1000.0 * n / (stepMs + drawMs);
    // Heap allocations of collecting, the canvas and the submission (Render), per frame once warm.
    state.counters["renderAllocsPerFrame"] = static_cast<double>(renderAllocations) / n;
    state.counters["swirling"] = static_cast<double>(FlyingParts());
    // How many times over the last frame paints the window (depth-hidden fragments not counted).
    FragmentCounts fragments;
    if (renderer.CountLastFrame(fragments, error))
    {
        state.counters["fragmentsPerPixel"] = fragments.PerPixel();
        const double pixels = static_cast<double>(fragments.pixels);
        state.counters["rasterisedPerPixel"] = static_cast<double>(fragments.rasterised.Total()) / pixels;
        for (auto [name, count] : {std::pair{"fillsPerPixel", fragments.shaded.fills},
                                   {"transparentPerPixel", fragments.shaded.transparent},
                                   {"canvasPerPixel", fragments.shaded.canvas},
                                   {"skyPerPixel", fragments.shaded.sky}})
            state.counters[name] = static_cast<double>(count) / pixels;
    }
}
void BM_GameFrameRendered(benchmark::State& state)
{
    GameFrameRendered(state, SwirlingSession);
}
BENCHMARK(BM_GameFrameRendered)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The game with 1,000 parts swirling, stepped and drawn.
std::unique_ptr<GameSession> Swirling1000()
{
    return SwirlingSession(1000);
}
void BM_GameFrameRendered1000(benchmark::State& state)
{
    GameFrameRendered(state, Swirling1000);
}
BENCHMARK(BM_GameFrameRendered1000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The same 500-part frame drawn again and again without stepping: the drawing alone, on a picture that
// does not change from one iteration to the next (so two builds compare fairly).
void BM_GameFrameRenderedStill(benchmark::State& state)
{
    GameFrameRendered(state, SwirlingSession, false);
}
BENCHMARK(BM_GameFrameRenderedStill)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
void BM_GameFrameRenderedIntact(benchmark::State& state)
{
    GameFrameRendered(state, IntactSession);
}
BENCHMARK(BM_GameFrameRenderedIntact)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
