// Cost of the deferred-call service against the plainest way to run the same callbacks later.
//   bench_deferredcall
// BM_DeferredCalls: 10,000 untagged calls scheduled with a 0.05 s delay through AnimationManager on a real
// scene, then frames stepped until every one has fired.
// BM_PlainCallbackLoop: the same 10,000 callbacks stored in a std::function vector and run in one loop.
// The program prints both and their ratio.
#include "core/AnimationManager.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
using namespace swirl;

constexpr int CALLS = 10000;
constexpr float FRAME = 1.0f / 60.0f;

void BM_DeferredCalls(benchmark::State& state)
{
    Scene scene;
    auto& manager = scene.CreateGameObject("AnimationManager").AddComponent<AnimationManager>();
    long long fired = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < CALLS; ++i)
            manager.CallAfter([&fired] { ++fired; }, 0.05f);
        // 0.05 s at 60 frames a second: due on the fourth frame.
        while (scene.Routines().Count() > 0)
            scene.Step(FRAME);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_DeferredCalls)->Unit(benchmark::kMicrosecond);

void BM_PlainCallbackLoop(benchmark::State& state)
{
    long long fired = 0;
    std::vector<std::function<void()>> pending;
    pending.reserve(CALLS);
    for (auto _ : state)
    {
        for (int i = 0; i < CALLS; ++i)
            pending.emplace_back([&fired] { ++fired; });
        for (auto& callback : pending)
            callback();
        pending.clear();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * CALLS);
}
BENCHMARK(BM_PlainCallbackLoop)->Unit(benchmark::kMicrosecond);

// Collects the per-iteration times so that main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration)
                continue;
            double perIteration = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("BM_DeferredCalls") == 0)
                deferred = perIteration;
            else if (run.benchmark_name().find("BM_PlainCallbackLoop") == 0)
                plain = perIteration;
        }
    }
    double deferred = 0, plain = 0;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.deferred > 0 && reporter.plain > 0)
        std::printf("10,000 deferred calls: %.1f us, plain loop: %.1f us, ratio %.1f\n", reporter.deferred,
                    reporter.plain, reporter.deferred / reporter.plain);
    benchmark::Shutdown();
    return 0;
}
