// Cost of the scene's frame loop against a plain loop of calls.
//   bench_scene
// BM_SceneStep: 10,000 objects, each with a behaviour whose Update does a little work; one Scene::Step.
// BM_PlainVirtualLoop: the same 10,000 objects' work as virtual calls in one loop.
// BM_PlainFunctionLoop: the same as a loop over std::function callbacks.
// The program prints all three and the ratios.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace swirl;

constexpr int OBJECTS = 10000;
constexpr float FRAME = 1.0f / 60.0f;

long long counter = 0;

class Ticker : public Behaviour
{
public:
    const char* TypeName() const override { return "Ticker"; }
    void Update() override { counter += ++ticks; }
    int ticks = 0;
};

struct PlainTicker
{
    virtual ~PlainTicker() = default;
    virtual void Update() { counter += ++ticks; }
    int ticks = 0;
};

void BM_SceneStep(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < OBJECTS; ++i)
        scene.CreateGameObject("Ticker").AddComponent<Ticker>();
    scene.Step(FRAME); // start steps out of the way
    for (auto _ : state)
        scene.Step(FRAME);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainTicker>> tickers;
    for (int i = 0; i < OBJECTS; ++i)
        tickers.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state)
        for (auto& t : tickers)
            t->Update();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// The same behaviours as BM_SceneStep, where the scene put them in memory, called in a plain loop: what
// the frame loop costs on top of touching 10,000 scattered objects.
void BM_PlainLoopOverSceneBehaviours(benchmark::State& state)
{
    Scene scene;
    std::vector<Behaviour*> tickers;
    for (int i = 0; i < OBJECTS; ++i)
        tickers.push_back(&scene.CreateGameObject("Ticker").AddComponent<Ticker>());
    for (auto _ : state)
        for (Behaviour* t : tickers)
            t->Update();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_PlainLoopOverSceneBehaviours)->Unit(benchmark::kMicrosecond);

void BM_PlainFunctionLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainTicker>> tickers;
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < OBJECTS; ++i)
    {
        tickers.push_back(std::make_unique<PlainTicker>());
        PlainTicker* t = tickers.back().get();
        calls.emplace_back([t] { counter += ++t->ticks; });
    }
    for (auto _ : state)
        for (auto& call : calls)
            call();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
}
BENCHMARK(BM_PlainFunctionLoop)->Unit(benchmark::kMicrosecond);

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
            double t = run.GetAdjustedRealTime();
            const std::string name = run.benchmark_name();
            if (name.find("BM_SceneStep") == 0)
                scene = t;
            else if (name.find("BM_PlainVirtualLoop") == 0)
                virtualLoop = t;
            else if (name.find("BM_PlainFunctionLoop") == 0)
                functionLoop = t;
            else if (name.find("BM_PlainLoopOverSceneBehaviours") == 0)
                sameObjects = t;
        }
    }
    double scene = 0, virtualLoop = 0, functionLoop = 0, sameObjects = 0;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.scene > 0 && reporter.virtualLoop > 0 && reporter.functionLoop > 0 &&
        reporter.sameObjects > 0)
        std::printf(
            "10,000 behaviours: Scene::Step %.1f us; virtual loop %.1f us (ratio %.1f); std::function "
            "loop %.1f us (ratio %.1f); virtual loop over the scene's own behaviours %.1f us (ratio %.1f)\n",
            reporter.scene, reporter.virtualLoop, reporter.scene / reporter.virtualLoop,
            reporter.functionLoop, reporter.scene / reporter.functionLoop, reporter.sameObjects,
            reporter.scene / reporter.sameObjects);
    benchmark::Shutdown();
    return 0;
}
