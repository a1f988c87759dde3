// Cutting a prop in two the frame a blade meets it: splitting its triangles, filling the cut face,
// building both halves' meshes and their hulls, and making the hull shapes physics will collide.
//
//   taskset -c 3 build/release/bench/bench_meshslicer --benchmark_counters_tabular=true
#include "platform/geometry/MeshSlicer.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/render/Mesh.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>

namespace swirl
{
namespace
{

// A whole cut as the game makes it: the halves, then a collider and its shape for each.
void Cut(benchmark::State& state, const Mesh& prop, const Plane& plane)
{
    SliceOptions options;
    options.recenter = true;
    options.capMaterial = 1;
    std::size_t pieces = 0;
    for (auto _ : state)
    {
        SliceResult r = MeshSlicer::Slice(prop, plane, options);
        if (!r.IsCut())
        {
            state.SkipWithError(r.message.c_str());
            return;
        }
        for (const SliceHalf* half : {&r.negative, &r.positive})
        {
            ConvexHullCollider collider(half->hullPoints);
            auto shape = collider.CreateShape({1, 1, 1});
            benchmark::DoNotOptimize(shape.get());
            ++pieces;
        }
        benchmark::DoNotOptimize(r);
    }
    state.counters["triangles"] = static_cast<double>(prop.TriangleCount());
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}

// A round prop of 2,000 triangles (40 segments, 26 rings), cut off centre at a slant.
void BM_CutSphere2000(benchmark::State& state)
{
    auto prop = Mesh::Sphere(0.5f, 40, 26);
    Cut(state, *prop, Plane::FromPointNormal({0.05f, 0.02f, 0}, {0.3f, 1, 0.2f}));
}
BENCHMARK(BM_CutSphere2000)->Unit(benchmark::kMicrosecond);

// A ring of 2,000 triangles cut flat through its middle: a cut face with a hole.
void BM_CutTorus2000(benchmark::State& state)
{
    auto prop = Mesh::Torus(0.5f, 0.15f, 50, 20);
    Cut(state, *prop, Plane::FromPointNormal({0, 0.01f, 0}, {0.05f, 1, 0}));
}
BENCHMARK(BM_CutTorus2000)->Unit(benchmark::kMicrosecond);

// A barrel of 2,002 triangles (143 segments) cut across at a slant: a cut face of many corners.
void BM_CutBarrel2000(benchmark::State& state)
{
    auto prop = Mesh::Lathe(std::vector<Vector2>{{0, 1},
                                                 {0.4f, 1},
                                                 {0.45f, 0.8f},
                                                 {0.5f, 0.4f},
                                                 {0.52f, 0},
                                                 {0.5f, -0.4f},
                                                 {0.45f, -0.8f},
                                                 {0.4f, -1},
                                                 {0, -1}},
                            143);
    Cut(state, *prop, Plane::FromPointNormal({0, 0.1f, 0}, {0.2f, 1, 0.1f}));
}
BENCHMARK(BM_CutBarrel2000)->Unit(benchmark::kMicrosecond);

// A blade that misses: the refusal must stay cheap, as blades sweep past props every frame.
void BM_MissSphere2000(benchmark::State& state)
{
    auto prop = Mesh::Sphere(0.5f, 40, 26);
    const Plane plane{{0, 1, 0}, 2};
    for (auto _ : state)
        benchmark::DoNotOptimize(MeshSlicer::Slice(*prop, plane));
}
BENCHMARK(BM_MissSphere2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
