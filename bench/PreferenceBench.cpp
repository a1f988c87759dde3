// Cost of saving preferences on a local disk (a temp folder under /tmp).
// Each write is timed on its own; the counters give its distribution in microseconds, because a
// rare slow write (a sync on the game's thread) is what would show up as a dropped frame.
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using swirl::PreferenceStore;
using Clock = std::chrono::steady_clock;

struct TempDir
{
    fs::path path;
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "swirl-prefs-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

void Report(benchmark::State& state, std::vector<double>& samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q)
    { return samples[static_cast<std::size_t>(q * double(samples.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = samples.back();
}

// One committed write after another with no pause: the worst case for the log, which can only
// start over once the checkpointer catches up.
void BM_SetIntBurst(benchmark::State& state)
{
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    int coin = 0;
    int restarts = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        store.SetInt("coin", ++coin);
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(Microseconds(took));
        // A log of one frame after this write means this write started the log over (and synced).
        restarts += store.WalFramesForTesting() == 1 ? 1 : 0;
    }
    Report(state, samples);
    state.counters["game_syncs"] = restarts;
}
BENCHMARK(BM_SetIntBurst)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// As in play: a few coins per frame, then the rest of the frame without writes. The argument is the
// gap between bursts in milliseconds: 16 is a 60 fps frame, 2 a far busier game than this one.
void BM_SetIntPerFrame(benchmark::State& state)
{
    const auto gap = std::chrono::milliseconds(state.range(0));
    constexpr int WRITES_PER_FRAME = 8;
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    int coin = 0;
    int restarts = 0;
    for (auto _ : state)
    {
        if (coin % WRITES_PER_FRAME == 0)
            std::this_thread::sleep_for(gap);
        const auto start = Clock::now();
        store.SetInt("coin", ++coin);
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(Microseconds(took));
        restarts += store.WalFramesForTesting() == 1 ? 1 : 0;
    }
    Report(state, samples);
    state.counters["game_syncs"] = restarts;
}
BENCHMARK(BM_SetIntPerFrame)->Arg(16)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntPerFrame)->Arg(2)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Level end: everything written during the level (here 200 writes) made power-loss safe.
void BM_Flush(benchmark::State& state)
{
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    std::vector<double> samples;
    int coin = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 200; ++i)
            store.SetInt("coin", ++coin);
        const auto start = Clock::now();
        store.Flush();
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        samples.push_back(Microseconds(took));
    }
    Report(state, samples);
}
BENCHMARK(BM_Flush)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state)
{
    TempDir dir;
    PreferenceStore store;
    store.Open(dir.path);
    for (int i = 0; i < 12; ++i)
        store.SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("key7", 0));
}
BENCHMARK(BM_GetInt);

} // namespace

BENCHMARK_MAIN();
