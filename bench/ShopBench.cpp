#include "content/art/UiSprites.h"
#include "content/templates/ShopTemplates.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIController.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiInput.h"

#include <benchmark/benchmark.h>

namespace swirl
{
namespace
{
constexpr int CELLS_PER_TAB = 20;

class NoPointer : public UiInput
{
public:
    Vector2 ScreenSize() override { return {450, 800}; }
    UiPointerSample Pointer() override { return {}; }
};

// A headless canvas with the shop's templates and a catalogue of 20 hats and 20 skins of every quality,
// a third of them owned.
struct ShopWorld
{
    NoPointer input;
    Scene scene;
    Canvas* canvas = nullptr;

    ShopWorld()
    {
        ResourceStore& store = scene.Engine().GetResources();
        UiSprites::Install(store);
        RegisterShopTemplates(store);
        canvas = &Canvas::Create(scene);
        CanvasSystem::Of(scene).SetInput(&input);
        scene.Instantiate(
            [&store](GameObject& go)
            {
                ShopManager& m = go.AddComponent<ShopManager>();
                m.shopActive = false;
                m.lockedItemSprite = store.GetData<Sprite>("Canvas/Lock");
                for (int t = 0; t < 2; ++t)
                    for (int i = 0; i < CELLS_PER_TAB; ++i)
                    {
                        ShopManager::GameAvailableItem r;
                        r.itemUID = i;
                        r.itemQuality = static_cast<ItemQuality>(i % 4);
                        r.itemPrice = ShopManager::PriceOf(r.itemQuality);
                        r.itemUnlocked = i % 3 == 0;
                        r.itemIcon = store.GetData<Sprite>("Canvas/Crown");
                        (t == 0 ? m.availableHatItems : m.availableSkinItems).push_back(r);
                    }
            },
            "ShopManager");
        scene.Step(1.0f / 60);
    }
    ~ShopWorld() { scene.Clear(); }
    ShopUIController& Open()
    {
        GameObject& go =
            scene.Instantiate(std::string_view(SHOP_UI_TEMPLATE), {}, std::nullopt, &canvas->Root());
        go.GetTransform().SetLocalPosition({});
        return *go.GetComponent<ShopUIController>();
    }
};

// Pressing the shop button: the screen is built, its start step fills the hats tab with 20 cells and the
// frame lays them out. Target: under 5 ms.
void BM_OpenShop(benchmark::State& state)
{
    ShopWorld world;
    for (auto _ : state)
    {
        ShopUIController& screen = world.Open();
        world.scene.Step(1.0f / 60);
        benchmark::DoNotOptimize(screen.shopButtons.size());
        state.PauseTiming();
        world.scene.Destroy(&screen.GetGameObject());
        world.scene.Step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond);

// A purchase's refresh: the shown tab's 20 cells are destroyed and built again, and the frame that
// follows frees the old ones and lays out the new. Target: under 5 ms.
void BM_RefreshShop(benchmark::State& state)
{
    ShopWorld world;
    ShopUIController& screen = world.Open();
    world.scene.Step(1.0f / 60);
    for (auto _ : state)
    {
        screen.OpenShop(ItemType::Skin, true);
        world.scene.Step(1.0f / 60);
        benchmark::DoNotOptimize(screen.shopButtons.size());
    }
}
BENCHMARK(BM_RefreshShop)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace swirl
BENCHMARK_MAIN();
