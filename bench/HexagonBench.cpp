// Hexagon field cost: laying out a 12 x 12 field of tiles from the tile template (the measuring copy, 144
// tiles with their colliders and material copies, the sweep of the copy), and drawing it.
//
//     build/release/bench/bench_hexagon
//
// Targets: a 12 x 12 field laid out in under 2 ms; drawn in at most 4 draw calls ("drawCalls", the calls
// the field adds to an empty view).

#include "content/templates/HexagonTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineSandbox.h"
#include "support/HexagonFields.h"
#include "world/HexagonController.h"
#include "world/HexagonField.h"

#include <benchmark/benchmark.h>

namespace swirl
{
namespace
{
constexpr int FIELD_SIZE = 12;

// One layout per iteration, on a fresh scene each time (made and cleared outside the timing).
void BM_LayOutTwelveByTwelve(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto sandbox = std::make_unique<testing::EngineSandbox>();
        RegisterHexagonTemplate(sandbox->GetResources());
        HexagonField& field = testing::AddHexagonField(sandbox->GetScene(), FIELD_SIZE);
        state.ResumeTiming();
        field.Layout();
        // The measuring copy goes with the frame's sweep, which is part of laying out.
        sandbox->GetScene().Step(0);
        benchmark::DoNotOptimize(field.Tiles().data());
        state.PauseTiming();
        sandbox.reset();
        state.ResumeTiming();
    }
    state.counters["tiles"] = FIELD_SIZE * FIELD_SIZE;
}
BENCHMARK(BM_LayOutTwelveByTwelve)->Unit(benchmark::kMillisecond);

// Gathering and batching a frame of the field (counting backend: no GPU), with one tile mid-decay.
void BM_DrawTwelveByTwelve(benchmark::State& state)
{
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    RegisterHexagonTemplate(sandbox.GetResources());
    testing::AddCameraOverField(scene);
    SceneRenderer renderer;
    renderer.Render(scene, 450, 800);
    const int empty = renderer.Stats().drawCalls;
    HexagonField& field = testing::AddHexagonField(scene, FIELD_SIZE);
    scene.Step(1.0f / 60.0f);
    if (auto* tile = field.Tiles().front().Get())
        tile->HexagonTouched();
    scene.Step(1.0f / 60.0f);
    for (auto _ : state)
        renderer.Render(scene, 450, 800);
    state.counters["drawCalls"] = renderer.Stats().drawCalls - empty;
    state.counters["objectsDrawn"] = renderer.Stats().objectsDrawn;
}
BENCHMARK(BM_DrawTwelveByTwelve)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
