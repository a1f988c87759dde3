// What the cosmetic items' looks cost.
//   bench_itemlooks
// BM_PaintItemIcons: painting every item picture (26 icons of 128 x 128) into a fresh atlas, the
//   once-per-process start-up cost.
// BM_RegisterItemLooksAgain: registering the looks in a store when the pictures are already painted
//   (what every new session pays).
// BM_BuildHat/I: instantiating hat I of HatLooks() (what putting on a hat costs).
// BM_CollectDressedCharacters/S: collecting a frame of 30 running characters wearing skin S of
//   SkinLooks() (0 basic, 5 zebra, 11 rainbow) and the crown, counting backend; reports draw calls.
#include "content/art/ItemIcons.h"
#include "content/looks/CharacterModel.h"
#include "content/looks/ItemLooks.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteAtlas.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace swirl;

void BM_PaintItemIcons(benchmark::State& state)
{
    for (auto _ : state)
    {
        SpriteAtlas atlas;
        ItemIcons::Paint(atlas);
        benchmark::DoNotOptimize(atlas.Sprites().size());
    }
}
BENCHMARK(BM_PaintItemIcons)->Unit(benchmark::kMillisecond);

void BM_RegisterItemLooksAgain(benchmark::State& state)
{
    ResourceStore store;
    RegisterItemLooks(store);
    for (auto _ : state)
        RegisterItemLooks(store);
}
BENCHMARK(BM_RegisterItemLooksAgain)->Unit(benchmark::kMicrosecond);

void BM_BuildHat(benchmark::State& state)
{
    ResourceStore store;
    RegisterItemLooks(store);
    const TemplateBuilder& hat =
        store.GetTemplate("Prefabs/Items/Hats/" + HatLooks()[static_cast<std::size_t>(state.range(0))]);
    Scene scene;
    for (auto _ : state)
    {
        GameObject& go = scene.Instantiate(hat, "Hat");
        state.PauseTiming();
        scene.Destroy(&go);
        scene.Sweep();
        state.ResumeTiming();
    }
    state.SetLabel(HatLooks()[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_BuildHat)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

void BM_CollectDressedCharacters(benchmark::State& state)
{
    Scene scene;
    ResourceStore& store = scene.Engine().GetResources();
    RegisterItemLooks(store);
    const std::string& look = SkinLooks()[static_cast<std::size_t>(state.range(0))];
    auto skin = store.GetData<Material>("Materials/Skins/" + look);
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 8, -10});
    cam.GetTransform().LookAt(Vector3{0, 0, 4});
    for (int i = 0; i < 30; ++i)
    {
        GameObject& root = scene.CreateGameObject("Character");
        root.GetTransform().SetPosition(
            {static_cast<float>(i % 6) * 1.2f - 3, 0, static_cast<float>(i / 6) * 1.5f});
        GameObject& model = BuildCharacterModel(root, {});
        model.GetComponentInChildren<SkinnedMeshRenderer>()->SetSharedMaterial(skin);
        Transform* place = model.GetTransform().Find("Root/Hips/Spine/Head/HatPlace");
        scene.Instantiate(store.GetTemplate("Prefabs/Items/Hats/crown"), "Hat", {}, std::nullopt, place);
    }
    SceneRenderer renderer;
    scene.Step(1.0f / 60.0f);
    for (auto _ : state)
        renderer.Render(scene, 450, 800);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.SetLabel(look);
}
BENCHMARK(BM_CollectDressedCharacters)->Arg(0)->Arg(5)->Arg(11)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
