// Tween library speed: 64,000 looping float tweens (every ease, restart, yoyo and incremental loops)
// advanced one frame, against a plain loop computing the same eased values; the cost of making them;
// and the heap traffic of starting a tween once the pools are warm.
//
//     build/release/bench/bench_tween
//
// Targets: update <= 2 x the plain loop, making 64,000 <= 5 x one update, 0 bytes allocated per start.

#include "CountingAllocator.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Times the tween library against a hand-written loop, with both taking loop type, ease and
// duration from the tween's index so that they do matching work. Both write into one shared array,
// whose slots must stay put while tweens point at them. As runs finish, the reporter keeps the
// best time of each benchmark and the latest counters. Once the last run is done, main has it
// print the ratios.
constexpr int COUNT = 64000;
constexpr float FRAME = 1.0f / 60.0f;

LoopType LoopOf(int i)
{
    // Yoyo stands twice, so half the tweens reverse, while Restart and Incremental get a quarter
    // each.
    static constexpr LoopType TYPES[] = {LoopType::Yoyo, LoopType::Restart, LoopType::Yoyo,
                                         LoopType::Incremental};
    return TYPES[i % 4];
}
Ease EaseOf(int i)
{
    return static_cast<Ease>(i % EASE_COUNT);
}
float DurationOf(int i)
{
    // Gives 97 durations from 0.5 s to 2.42 s (0.5 + 96 * 0.02), so loop ends are spread over many
    // frames instead of falling in one.
    return 0.5f + static_cast<float>(i % 97) * 0.02f;
}

std::vector<float>& Values()
{
    // Sized once and never resized: the tween lambdas and the plain records hold raw pointers into
    // it.
    static std::vector<float> values(COUNT);
    return values;
}

void MakeTweens(TweenManager& tweens)
{
    std::vector<float>& values = Values();
    for (int i = 0; i < COUNT; ++i)
    {
        // Captured by value below, because this local ends with each pass while the lambdas live
        // on in the tween.
        float* p = &values[static_cast<std::size_t>(i)];
        Tween::To(
            tweens, [p] { return *p; }, [p](float v) { *p = v; }, 10.0f, DurationOf(i))
            .SetEase(EaseOf(i))
            .SetLoops(-1, LoopOf(i));
    }
}

// The same work without a library: each record knows its loop state and computes the eased value.
struct PlainTween
{
    float position;
    float duration;
    int completedLoops;
    LoopType loopType;
    Ease ease;
    float start;
    float change;
    float* out;
};

void PlainStep(std::vector<PlainTween>& tweens, float dt)
{
    for (PlainTween& t : tweens)
    {
        float position = t.position + dt;
        if (position >= t.duration)
        {
            // Counts every loop end passed in one step: with duration 0.5 and position 1.2, two
            // loops complete and 0.2 remains.
            float crossings = std::floor(position / t.duration);
            t.completedLoops += static_cast<int>(crossings);
            position = std::fmod(position, t.duration);
        }
        t.position = position;
        // Odd loops of a yoyo run backwards: after one completed loop, position 0.2 of 0.5 is
        // evaluated at 0.3.
        bool inverse = t.loopType == LoopType::Yoyo && (t.completedLoops & 1) != 0;
        float local = inverse ? t.duration - position : position;
        // Each finished incremental loop adds one whole change: after 3 loops, with start 0,
        // change 10 and eased value 0.5, the result is 35.
        float carried = t.loopType == LoopType::Incremental ? static_cast<float>(t.completedLoops) : 0.0f;
        *t.out = t.start + t.change * (EaseValue(t.ease, local / t.duration) + carried);
    }
}

void BM_PlainLoop(benchmark::State& state)
{
    std::vector<float>& values = Values();
    std::vector<PlainTween> tweens;
    for (int i = 0; i < COUNT; ++i)
        tweens.push_back(
            {0, DurationOf(i), 0, LoopOf(i), EaseOf(i), 0, 10, &values[static_cast<std::size_t>(i)]});
    // One untimed step, matching the one BM_TweenUpdate takes before its timing.
    PlainStep(tweens, FRAME);
    for (auto _ : state)
    {
        PlainStep(tweens, FRAME);
        // Together with the clobber, makes the compiler treat the results as read, so it can't
        // drop the writes being timed.
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = COUNT;
}

void BM_TweenUpdate(benchmark::State& state)
{
    Random random;
    TweenManager m(random);
    MakeTweens(m);
    m.Update(FRAME, FRAME); // every tween has started
    for (auto _ : state)
    {
        m.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(Values().data());
        benchmark::ClobberMemory();
    }
    // Read before KillAll, while the updated tweens are still counted.
    state.counters["tweens"] = static_cast<double>(m.ActiveCount());
    m.KillAll();
}

void BM_TweenCreate(benchmark::State& state)
{
    Random random;
    TweenManager m(random);
    MakeTweens(m); // warm the pools
    m.KillAll();
    for (auto _ : state)
    {
        MakeTweens(m);
        // Killing stays out of the timing but must happen in each pass, or another 64,000 tweens
        // would pile up.
        state.PauseTiming();
        m.KillAll();
        state.ResumeTiming();
    }
    state.counters["tweens"] = COUNT;
}

// Making a tween and its first update (when the start value is read), with the heap watched.
void BM_TweenStartAllocations(benchmark::State& state)
{
    Random random;
    TweenManager m(random);
    MakeTweens(m);
    m.Update(FRAME, FRAME);
    m.KillAll();
    std::size_t starts = 0;
    // The counters are global and the library may call this function more than once, so each call
    // clears them after its warm-up.
    bench::allocationCount = 0;
    bench::allocatedBytes = 0;
    for (auto _ : state)
    {
        // Counting is on only for making and the first update, which leaves out the heap traffic
        // of KillAll and of the benchmark library.
        bench::countAllocations = true;
        MakeTweens(m);
        m.Update(FRAME, FRAME);
        bench::countAllocations = false;
        starts += COUNT;
        state.PauseTiming();
        m.KillAll();
        state.ResumeTiming();
    }
    state.counters["bytes_per_start"] =
        static_cast<double>(bench::allocatedBytes.load()) / static_cast<double>(starts);
    state.counters["allocs_per_start"] =
        static_cast<double>(bench::allocationCount.load()) / static_cast<double>(starts);
}

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenCreate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenStartAllocations)->Unit(benchmark::kMillisecond);

// Prints the figures the targets are about once every benchmark has run (best run of each).
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // Aggregates such as means are not single runs, and a failed run has no valid time.
            if (run.run_type == Run::RT_Aggregate || run.error_occurred)
                continue;
            std::string name = run.run_name.function_name;
            // The adjusted time is per iteration in the run's own unit; dividing by the multiplier
            // gives seconds, so 2.5 ms becomes 2.5 / 1000 * 1e3 = 2.5.
            double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            auto it = bestMs.find(name);
            if (it == bestMs.end() || ms < it->second)
                bestMs[name] = ms;
            // Keyed by counter name alone, so a later run overwrites an earlier one, even from
            // another benchmark.
            for (const auto& [key, counter] : run.counters)
                counters[key] = counter.value;
        }
    }

    void Summary() const
    {
        auto get = [&](const char* name)
        {
            auto it = bestMs.find(name);
            // Zero marks a benchmark that did not run, for example when filtered out; the checks
            // below then skip its line and avoid dividing by zero.
            return it == bestMs.end() ? 0.0 : it->second;
        };
        // These strings must match the registered function names, or the lines that need them
        // silently disappear.
        double plain = get("BM_PlainLoop"), update = get("BM_TweenUpdate"), create = get("BM_TweenCreate");
        std::printf("\nTween summary (%d float tweens, best run of each):\n", COUNT);
        if (plain > 0 && update > 0)
            std::printf("  update %.3f ms vs plain loop %.3f ms: ratio %.2f (target <= 2)\n", update, plain,
                        update / plain);
        if (create > 0 && update > 0)
            std::printf("  making them %.3f ms vs one update %.3f ms: ratio %.2f (target <= 5)\n", create,
                        update, create / update);
        // One benchmark sets both counters, so finding the first means at() will find the second.
        if (auto it = counters.find("bytes_per_start"); it != counters.end())
            std::printf("  heap bytes per tween start on warm pools: %.2f (target 0), allocations %.4f\n",
                        it->second, counters.at("allocs_per_start"));
    }

private:
    std::map<std::string, double> bestMs;
    std::map<std::string, double> counters;
};
} // namespace
} // namespace swirl

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, so whatever is left afterwards is unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    swirl::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    return 0;
}
