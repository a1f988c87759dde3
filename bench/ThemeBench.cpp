// Theme cost: building the longest shipped course in each theme (its land and scenery merged into a few
// meshes included), and what the scenery adds to a frame seen from the spawn point.
//
//     build/release/bench/bench_theme
//
// Targets: a course built in any theme in under 5 ms; its scenery and land add at most 5 draw calls
// ("sceneryDrawCalls": the fills of the land and the two scenery meshes, and the outlines of the two) and
// under 0.01 ms to a frame's gathering (compare the "scenery=1" rows with the "scenery=0" ones).

#include "content/data/LevelData.h"
#include "content/data/ThemeData.h"
#include "content/templates/LevelBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineSandbox.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace swirl
{
namespace
{
constexpr int LONGEST_LEVEL = 10;

struct Shipped
{
    std::vector<LevelData> levels;
    std::vector<ThemeData> themes;
};
const Shipped& Data()
{
    static const Shipped data = []
    {
        ResourceStore store;
        store.SetDataRoot(SWIRL_DATA_DIR);
        return Shipped{LevelFiles::LoadAll(store, LONGEST_LEVEL), *ThemeFiles::Load(store)};
    }();
    return data;
}

std::size_t Vertices(Scene& scene, const char* path)
{
    GameObject* go = scene.Find(path);
    auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
    return renderer && renderer->GetMesh() ? renderer->GetMesh()->VertexCount() : 0;
}

void BM_BuildLongestCourseInTheme(benchmark::State& state)
{
    const LevelData& level = Data().levels.back();
    const ThemeData& theme = Data().themes[static_cast<std::size_t>(state.range(0))];
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    std::size_t vertices = 0;
    for (auto _ : state)
    {
        GameObject& root =
            scene.Instantiate([&](GameObject& r) { LevelBuilder::Build(r, level, theme); }, "Level");
        state.PauseTiming();
        vertices = Vertices(scene, "Level/Scenery/Pieces") + Vertices(scene, "Level/Scenery/Accents");
        scene.Destroy(&root);
        scene.Step(0);
        state.ResumeTiming();
    }
    state.SetLabel(theme.name);
    state.counters["sceneryVertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildLongestCourseInTheme)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One frame gathered and batched (counting backend: no GPU) from behind the spawn point, with the
// scenery (second argument 1) or with it taken away (0); "sceneryDrawCalls" is what it adds.
void BM_FrameWithScenery(benchmark::State& state)
{
    const LevelData& level = Data().levels.back();
    const ThemeData& theme = Data().themes[static_cast<std::size_t>(state.range(0))];
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 8, -10});
    cameraObject.GetTransform().SetRotation(Quaternion::LookRotation(Vector3{0, -8, 15}.Normalized()));
    scene.Instantiate([&](GameObject& r) { LevelBuilder::Build(r, level, theme); }, "Level");
    scene.Step(1.0f / 60.0f);
    SceneRenderer renderer;
    renderer.Render(scene, 450, 800);
    const int withScenery = renderer.Stats().drawCalls;
    auto dropScenery = [&]
    {
        scene.Destroy(scene.Find("Level/Scenery"));
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, 450, 800);
        return renderer.Stats().drawCalls;
    };
    int without = state.range(1) == 0 ? dropScenery() : 0;
    for (auto _ : state)
        renderer.Render(scene, 450, 800);
    if (state.range(1) == 1)
        without = dropScenery();
    state.SetLabel(theme.name);
    state.counters["sceneryDrawCalls"] = withScenery - without;
    state.counters["scenery"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_FrameWithScenery)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
