// A blade cutting a prop in the game: the mesh split, both halves made as objects with their meshes,
// cut-face renderers, hull colliders and their pieces of rule state, then the halves' first physics step
// (hull shapes built); and the same with the separation frames after it (rigid bodies added, thrown and
// built in physics). The prop is a barrel of 2,002 triangles.
//
//   taskset -c 3 build/release/bench/bench_sliceable
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineSandbox.h"
#include "world/Sliceable.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace swirl
{
namespace
{

std::shared_ptr<Mesh> Barrel2000()
{
    const Vector2 profile[] = {{0, 1},        {0.4f, 1},      {0.45f, 0.8f}, {0.5f, 0.4f}, {0.52f, 0},
                               {0.5f, -0.4f}, {0.45f, -0.8f}, {0.4f, -1},    {0, -1}};
    return Mesh::Lathe(profile, 143);
}

// `frames`: the frames stepped after the cut inside the timing. One builds the halves' hull shapes;
// three also run the separation a frame later (bodies, throws, spins) and build the bodies in physics.
void SliceProp(benchmark::State& state, int frames)
{
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    auto mesh = Barrel2000();
    int id = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameObject& prop = scene.CreateGameObject("Barrel");
        prop.GetTransform().SetPosition({0, 1, 0});
        prop.AddComponent<MeshRenderer>().SetMesh(mesh);
        prop.AddComponent<ConvexHullCollider>(mesh->positions);
        auto& sliceable = prop.AddComponent<Sliceable>();
        sliceable.SetShape(mesh);
        scene.Step(1.0f / 60.0f);
        state.ResumeTiming();

        bool cut = false;
        sliceable.Slice(Plane::FromPointNormal({0, 1.1f, 0}, {0.2f, 1, 0.1f}), ++id,
                        [&cut](bool done) { cut = done; });
        for (int f = 0; f < frames; ++f)
            scene.Step(0.02f);
        if (!cut)
        {
            state.SkipWithError("the barrel was not cut");
            return;
        }

        state.PauseTiming();
        for (Transform* root : std::vector<Transform*>(scene.Roots()))
            scene.Destroy(&root->GetGameObject());
        scene.Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(mesh->TriangleCount());
}
void BM_SliceProp2000(benchmark::State& state)
{
    SliceProp(state, 1);
}
BENCHMARK(BM_SliceProp2000)->Unit(benchmark::kMicrosecond);

void BM_SliceAndSeparateProp2000(benchmark::State& state)
{
    SliceProp(state, 3);
}
BENCHMARK(BM_SliceAndSeparateProp2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
