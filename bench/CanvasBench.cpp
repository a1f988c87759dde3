// Interface canvas speed: a screen of 500 interface elements (panels of images, buttons and labels)
// laid out and hit-tested as one frame does it, the same after a screen resize (every rectangle
// recomputed), the frame's draw list, and painting every interface picture at start-up.
//
//     build/release/bench/bench_canvas
//
// Targets: layout + hit-test of 500 elements well under 0.5 ms per frame on one core; painting the
// pictures under 30 ms.

#include "content/art/UiSprites.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiImage.h"

#include <benchmark/benchmark.h>

using namespace swirl;

namespace
{

class BenchInput : public UiInput
{
public:
    Vector2 screen{720, 1280};
    UiPointerSample pointer{false, true, false, {360, 640}};
    Vector2 ScreenSize() override { return screen; }
    UiPointerSample Pointer() override { return pointer; }
};

// 500 elements under the frame: 50 panels in a grid, each a sliced image holding an icon, a button with its
// own image and a caption label, and five small images (stars, fills) in a row.
struct CanvasScene
{
    Scene scene;
    BenchInput input;
    Canvas* canvas = nullptr;
    int elements = 0; // the safe-area frame and everything below it

    CanvasScene()
    {
        canvas = &Canvas::Create(scene, "Canvas", input.screen);
        CanvasSystem::Of(scene).SetInput(&input);
        RectTransform& safe = RectTransform::Create(scene, "SafeArea", &canvas->Root());
        safe.Stretch();
        ++elements;
        while (elements + 10 <= 501)
        {
            int i = elements / 10;
            RectTransform& panel = RectTransform::Create(scene, "Panel", &safe);
            panel.SetAnchors({(i % 5) * 0.2f, (i / 5) * 0.1f},
                             {(i % 5) * 0.2f + 0.19f, (i / 5) * 0.1f + 0.09f});
            panel.SetSizeDelta({0, 0});
            panel.GetGameObject().AddComponent<UiImage>().type = ImageType::Sliced;
            RectTransform& icon = RectTransform::Create(scene, "Icon", &panel);
            icon.Place({0, 0.5f}, {10, 0}, {40, 40});
            icon.GetGameObject().AddComponent<UiImage>();
            RectTransform& button = RectTransform::Create(scene, "Button", &panel);
            button.Place({1, 0}, {-5, 5}, {60, 30});
            button.GetGameObject().AddComponent<UiImage>();
            button.GetGameObject().AddComponent<Button>();
            RectTransform& caption = RectTransform::Create(scene, "Caption", &button);
            caption.Stretch();
            caption.GetGameObject().AddComponent<Label>().SetText(std::to_string(i));
            for (int k = 0; k < 6; ++k)
            {
                RectTransform& dot = RectTransform::Create(scene, "Dot", &panel);
                dot.SetAnchors({k / 6.0f, 0.8f}, {(k + 1) / 6.0f, 1});
                dot.SetSizeDelta({-2, -2});
                UiImage& img = dot.GetGameObject().AddComponent<UiImage>();
                img.type = ImageType::Filled;
                img.fillMethod = FillMethod::Radial360;
                img.SetFillAmount(0.7f);
            }
            elements += 10;
        }
        scene.Step(1.0f / 60);
    }
};

void BM_LayoutAndHitTest(benchmark::State& state)
{
    CanvasScene s;
    CanvasSystem& system = CanvasSystem::Of(s.scene);
    bool press = false;
    for (auto _ : state)
    {
        // What the frame start does: size and lay out the canvas, then a press or a held pointer.
        press = !press;
        s.input.pointer = {press, true, false, {361, 641}};
        system.BeginFrame(s.scene);
        benchmark::DoNotOptimize(system.PressTarget());
    }
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_LayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_RelayoutAfterResizeAndHitTest(benchmark::State& state)
{
    CanvasScene s;
    CanvasSystem& system = CanvasSystem::Of(s.scene);
    bool flip = false;
    for (auto _ : state)
    {
        // A new screen size each frame: every rectangle is recomputed.
        flip = !flip;
        s.input.screen = flip ? Vector2{720, 1280} : Vector2{1080, 1920};
        s.input.pointer = {true, true, false, {361, 641}};
        system.BeginFrame(s.scene);
        benchmark::DoNotOptimize(system.PressTarget());
    }
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_RelayoutAfterResizeAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state)
{
    CanvasScene s;
    CanvasSystem& system = CanvasSystem::Of(s.scene);
    float x = 0;
    for (auto _ : state)
    {
        x = x > 700 ? 0 : x + 37;
        benchmark::DoNotOptimize(system.Raycast({x, 640}));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state)
{
    CanvasScene s;
    CanvasSystem& system = CanvasSystem::Of(s.scene);
    UiDrawList list;
    for (auto _ : state)
    {
        system.BuildDrawList(list, 0);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

void BM_PaintInterfacePictures(benchmark::State& state)
{
    std::size_t sprites = 0;
    for (auto _ : state)
    {
        SpriteAtlas atlas;
        UiSprites::Paint(atlas);
        sprites = atlas.Sprites().size();
        benchmark::DoNotOptimize(atlas.Page(0).get());
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}
BENCHMARK(BM_PaintInterfacePictures)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
