#include "content/templates/ShopTemplates.h"

#include "content/art/ShopSprites.h"
#include "content/templates/CanvasElements.h"
#include "core/TextKeys.h"
#include "economy/ItemHolderController.h"
#include "economy/ShopUIController.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "ui/PagedGrid.h"
#include "ui/SafeAreaMirror.h"
#include "world/Rotate.h"

#include <string>

namespace swirl
{

namespace
{
// The interface's palette (the same inks and pastels as the rest of the canvas).
using namespace canvas;
const Color GLOW{1, 0.8f, 0.3f, 1};
/// The balance reads in the worn-item green, the colour a refusal's red flash fades back to.
const Color BALANCE{0.5f, 0.9f, 0.1f, 1};

constexpr Vector2 CELL_SIZE{196, 196};
constexpr Vector2 CELL_SPACING{12, 12};
constexpr Vector2 TAB_SIZE{270, 84};
constexpr float OPEN_SECONDS = 0.25f;
constexpr float OPEN_FROM_SCALE = 0.9f;

RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                        Vector2 size)
{
    return Place(scene, name, parent, anchor, pos, size);
}

UiImage& ImageOn(RectTransform& r, const std::string& sprite, Color color, bool sliced = false)
{
    return AddImage(r, OptionalSprite(r.GetScene(), sprite), color,
                    sliced ? ImageFit::Sliced : ImageFit::PreserveAspect);
}

UiImage& Image(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
               Vector2 size, const std::string& sprite, Color color, bool sliced = false)
{
    return ImageOn(MakeRect(scene, name, parent, anchor, pos, size), sprite, color, sliced);
}

Label& Text(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
            Vector2 size, const std::string& text, float fontSize, Color color = CREAM)
{
    return AddLabel(MakeRect(scene, name, parent, anchor, pos, size), text, fontSize, color);
}

// A round button: a shadow, a coloured face that takes the press, and a cream icon (`iconOffset` from the
// middle, for a button whose caption covers the bottom of its face).
Button& RoundButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                    float size, Color face, const std::string& icon, float iconScale, Vector2 iconOffset = {})
{
    RectTransform& r = MakeRect(scene, name, parent, anchor, pos, {size, size});
    Image(scene, "Shadow", r, {0.5f, 0.5f}, {0, -6}, {size, size}, "Canvas/Circle", SHADOW);
    Image(scene, "Face", r, {0.5f, 0.5f}, {}, {size, size}, "Canvas/Circle", face).SetRaycastTarget(true);
    Image(scene, "Icon", r, {0.5f, 0.5f}, iconOffset, {size * iconScale, size * iconScale}, icon, CREAM);
    return r.GetGameObject().AddComponent<Button>();
}
// A module's frame on the canvas's safe area (modules sit beside the canvas's own "SafeArea").
RectTransform& SafeFrame(Scene& scene, Transform& root)
{
    RectTransform& frame = RectTransform::Create(scene, "SafeArea", &root);
    frame.Stretch();
    frame.GetGameObject().AddComponent<SafeAreaMirror>();
    return frame;
}
} // namespace

void BuildShopButton(GameObject& root)
{
    Scene& scene = root.GetScene();
    // On the right edge, level with the character: clear of the levels path, the energy bar and the name
    // field above, of the upgrades row along the bottom and of the character itself.
    // The caption lies across the bottom of the face, so the shirt sits higher, clear of its letters.
    Button& button = RoundButton(scene, "Button", SafeFrame(scene, root.GetTransform()), {1, 0.5f},
                                 {-76, -70}, 112, PEACH, "Canvas/Shop/Shirt", 0.6f, {0, 10});
    Localize(Text(scene, "Caption", button.GetTransform(), {0.5f, 0}, {0, -6}, {140, 40}, "", 26),
             TextKeys::SHOP_BUTTON);
}

void BuildShopTab(GameObject& root)
{
    Scene& scene = root.GetScene();
    RectTransform& face = MakeRect(scene, "Face", root.GetTransform(), {0.5f, 0.5f}, {}, TAB_SIZE);
    ImageOn(face, "Canvas/Shop/Tab", Color::White(), true).SetRaycastTarget(true);
    face.GetGameObject().AddComponent<Button>();
    Text(scene, "Text", face, {0.5f, 0.5f}, {0, 3}, {TAB_SIZE.x - 20, 70}, "", 38);
}

void BuildShopCell(GameObject& root)
{
    Scene& scene = root.GetScene();
    ItemHolderController& cell = root.AddComponent<ItemHolderController>();
    RectTransform& body = MakeRect(scene, "Body", root.GetTransform(), {0.5f, 0.5f}, {}, CELL_SIZE);
    cell.myButton = &body.GetGameObject().AddComponent<Button>();
    cell.outlineShadow =
        &Image(scene, "Shadow", body, {0.5f, 0.5f}, {0, -8}, CELL_SIZE, "Canvas/Panel", SHADOW, true)
             .GetGameObject();
    cell.bgOutline =
        &Image(scene, "Outline", body, {0.5f, 0.5f}, {}, CELL_SIZE, "Canvas/Panel", Color::White(), true);
    cell.bgColor = &Image(scene, "Back", body, {0.5f, 0.5f}, {}, CELL_SIZE - Vector2{18, 18},
                          "Canvas/Shop/CellBack", Color::White(), true);
    UiImage& glow =
        Image(scene, "LegendVfx", body, {0.5f, 0.5f}, {0, 6}, {176, 176}, "Canvas/ShineRays", GLOW);
    glow.GetGameObject().AddComponent<Rotate>(1.0f, Vector3{0, 0, -45});
    glow.GetGameObject().SetActive(false);
    cell.legendVfx = &glow.GetGameObject();
    // The picture keeps to the band between the name above it and the price below it, in either language.
    cell.itemIcon = &Image(scene, "Icon", body, {0.5f, 0.5f}, {0, 2}, {84, 84}, "", Color::White());
    cell.qualityTextMesh = &Text(scene, "Quality", body, {0.5f, 1}, {0, -16}, {176, 40}, "", 27);
    cell.priceTextMesh = &Text(scene, "Price", body, {0.5f, 0}, {0, 16}, {176, 44}, "", 30);
    cell.collectibleIcon =
        &Image(scene, "Coin", body, {0.5f, 0}, {0, 19}, {38, 38}, "Canvas/Coin", Color::White());
}

void BuildShopScreen(GameObject& root)
{
    Scene& scene = root.GetScene();
    ShopUIController& screen = root.AddComponent<ShopUIController>();
    screen.itemHolderPrefab = BuildShopCell;
    screen.shopTabButton = BuildShopTab;

    // The cover dims the game and takes every press, so nothing behind the shop reacts.
    RectTransform& cover = MakeRect(scene, "Cover", root.GetTransform(), {0.5f, 0.5f}, {}, {720, 1280});
    cover.Stretch();
    UiImage& dim = ImageOn(cover, "Canvas/White", INK.WithAlpha(0.6f));
    dim.SetRaycastTarget(true);
    // The panel keeps to the safe area; the cover dims the whole screen.
    RectTransform& safe = SafeFrame(scene, root.GetTransform());
    RectTransform& shadow = MakeRect(scene, "Shadow", safe, {0.5f, 0.5f}, {}, {});
    shadow.Stretch();
    shadow.SetOffsetMin({24, 22});
    shadow.SetOffsetMax({-24, -38});
    ImageOn(shadow, "Canvas/Panel", SHADOW, true);
    RectTransform& panel = MakeRect(scene, "Panel", safe, {0.5f, 0.5f}, {}, {});
    panel.Stretch();
    panel.SetOffsetMin({24, 30});
    panel.SetOffsetMax({-24, -30});
    ImageOn(panel, "Canvas/Panel", CREAM, true).SetRaycastTarget(true);

    Localize(Text(scene, "Title", panel, {0.5f, 1}, {0, -58}, {400, 90}, "", 64, LILAC),
             TextKeys::SHOP_TITLE);
    Button& close =
        RoundButton(scene, "Close", panel, {1, 1}, {-58, -58}, 84, PEACH, "Canvas/Shop/Close", 0.62f);
    Ref<ShopUIController> self = &screen;
    close.AddListener(
        [self]
        {
            if (ShopUIController* s = self.Get())
                s->CloseShop();
        });

    RectTransform& balance = MakeRect(scene, "Balance", panel, {0.5f, 1}, {0, -146}, {250, 64});
    ImageOn(balance, "Canvas/Panel", INK, true);
    Image(scene, "Coin", balance, {0, 0.5f}, {10, 0}, {66, 66}, "Canvas/Coin", Color::White());
    Label& coins = Text(scene, "Coins", balance, {0, 0.5f}, {86, 2}, {156, 56}, "0", 38, BALANCE);
    coins.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    screen.shopCoinText = &coins;

    RectTransform& tabs =
        MakeRect(scene, "Tabs", panel, {0.5f, 1}, {0, -226}, {2 * TAB_SIZE.x + 16, TAB_SIZE.y});
    PagedGrid& tabRow = tabs.GetGameObject().AddComponent<PagedGrid>();
    tabRow.columns = 2;
    tabRow.cellSize = TAB_SIZE;
    tabRow.spacing = {16, 0};
    screen.tabButtonContainer = &tabs;

    RectTransform& grid = MakeRect(scene, "Grid", panel, {0.5f, 0.5f}, {}, {});
    grid.Stretch();
    grid.SetOffsetMin({20, 100});
    grid.SetOffsetMax({-20, -288});
    PagedGrid& pages = grid.GetGameObject().AddComponent<PagedGrid>();
    pages.columns = 3;
    pages.cellSize = CELL_SIZE;
    pages.spacing = CELL_SPACING;
    screen.itemGridContainer = &grid;

    // The page controls sit below the grid and show only when the items fill more than one page.
    Button& previous =
        RoundButton(scene, "Previous", panel, {0, 0}, {90, 54}, 76, LILAC, "Canvas/Shop/Chevron", 0.6f);
    previous.GetTransform().SetLocalScale({-1, 1, 1});
    pages.previousButton = &previous;
    pages.nextButton =
        &RoundButton(scene, "Next", panel, {1, 0}, {-90, 54}, 76, LILAC, "Canvas/Shop/Chevron", 0.6f);
    pages.pageLabel = &Text(scene, "Page", panel, {0.5f, 0}, {0, 54}, {200, 60}, "", 34, LILAC);

    // The screen opens with a short pop: the dimming fades in and the panel springs up to full size.
    UiTweens::Fade(dim, dim.GetAlpha(), OPEN_SECONDS).From(0.0f);
    TransformTweens::Scale(safe, 1.0f, OPEN_SECONDS)
        .From(Vector3::One() * OPEN_FROM_SCALE)
        .SetEase(Ease::OutBack);
}

void RegisterShopTemplates(ResourceStore& store)
{
    ShopSprites::Install(store);
    store.RegisterTemplate(SHOP_BUTTON_TEMPLATE, BuildShopButton);
    store.RegisterTemplate(SHOP_UI_TEMPLATE, BuildShopScreen);
}

} // namespace swirl
