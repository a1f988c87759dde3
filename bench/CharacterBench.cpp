// What animating characters costs the frame, without drawing.
//   bench_character
// BM_CharactersRunning/N: N characters (model, animator, CharActor, CharAnimator) running, one
//   Scene::Step of 1/60 s each iteration; the running clip, its cross-fades and the part sync included.
// BM_CharacterBuild: building one character's model and behaviours (what spawning a bot costs).
#include "content/looks/CharacterModel.h"
#include "platform/scene/Scene.h"
#include "world/CharAnimator.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace swirl;

constexpr float FRAME = 1.0f / 60.0f;

void BM_CharactersRunning(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < state.range(0); ++i)
    {
        GameObject& root = scene.CreateGameObject("Character");
        root.GetTransform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        BuildCharacter(root, {});
    }
    scene.Step(FRAME);
    for (CharAnimator* a :
         [&]
         {
             std::vector<CharAnimator*> all;
             for (Transform* t : scene.Roots())
                 if (auto* c = t->GetGameObject().GetComponent<CharAnimator>())
                     all.push_back(c);
             return all;
         }())
        a->SetAnimation(AnimationType::Run);
    for (auto _ : state)
        scene.Step(FRAME);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharactersRunning)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_CharacterBuild(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        GameObject& root = scene.CreateGameObject("Character");
        BuildCharacter(root, {});
        state.PauseTiming();
        scene.Destroy(&root);
        scene.Sweep();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CharacterBuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
