#include "content/templates/UpgradesTemplate.h"

#include "content/art/UpgradeSprites.h"
#include "content/data/DesignData.h"
#include "content/templates/CanvasElements.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradesController.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace swirl
{

namespace
{
using namespace canvas;

// The rest of the interface's palette (see the canvas): dark ink outlines on cream and pastel.
const Color MUTED{0.45f, 0.42f, 0.6f, 1};
const Color EFFECT{0.2f, 0.62f, 0.3f, 1};

// Card layout in canvas units (720 wide): the row sits in the strip below the tutorial finger's path.
constexpr float CARD_WIDTH = 224;
constexpr float CARD_HEIGHT = 134;
constexpr float CARD_SPACING = 234;
constexpr float BOTTOM_MARGIN = 6;

// An upgrade's icon lives on in its data record, which holds a writable sprite.
std::shared_ptr<Sprite> SpriteNamed(const ResourceStore& store, const std::string& name)
{
    return store.HasData(name) ? store.GetData<Sprite>(name) : nullptr;
}

RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size)
{
    return Place(scene, name, parent, {0.5f, 0.5f}, pos, size);
}

UiImage& Picture(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                 const std::string& sprite, Color color, bool sliced = false)
{
    return AddImage(Rect(scene, name, parent, pos, size), OptionalSprite(scene, sprite), color,
                    sliced ? ImageFit::Sliced : ImageFit::PreserveAspect);
}

Label& Caption(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
               float fontSize, Color color, HorizontalAlignment align = HorizontalAlignment::Left)
{
    Label& label = AddLabel(Rect(scene, name, parent, pos, size), "", fontSize, color);
    label.SetAlignment(align, VerticalAlignment::Middle);
    return label;
}

// One card: a rounded panel (the flash colour tints it), the upgrade's icon, its title, level and effect
// with a green arrow, a price button with a coin, and a pop text that floats above the card.
void BuildCard(GameObject& root)
{
    Scene& scene = root.GetScene();
    RectTransform& card = RectTransform::Create(scene, "Card", &root.GetTransform());
    card.Place({0.5f, 0}, {0, BOTTOM_MARGIN}, {CARD_WIDTH, CARD_HEIGHT});
    // Pops and shakes turn about the card's middle.
    card.SetPivot({0.5f, 0.5f});
    card.SetAnchoredPosition({0, BOTTOM_MARGIN + CARD_HEIGHT / 2});
    UpgradeButton& button = card.GetGameObject().AddComponent<UpgradeButton>();
    Picture(scene, "Shadow", card, {0, -6}, {CARD_WIDTH, CARD_HEIGHT}, "Canvas/Panel", SHADOW, true);
    UiImage& bg =
        Picture(scene, "Bg", card, {}, {CARD_WIDTH, CARD_HEIGHT}, UpgradeSprites::CARD, Color::White(), true);
    bg.SetRaycastTarget(true);
    button.bgColor = &bg;
    button.buttonIcon =
        &Picture(scene, "Icon", card, {-76, 42}, {50, 50}, UpgradeSprites::SIZE_ICON, Color::White());
    button.upgradeText = &Caption(scene, "Title", card, {30, 40}, {150, 34}, 28, LILAC);
    // The level line keeps below the icon, whose picture reaches down to its corners.
    Label& level = Caption(scene, "Level", card, {-40, 3}, {92, 26}, 20, MUTED);
    level.SetOutlineWidth(0);
    button.levelText = &level;
    button.arrow = &Picture(scene, "Arrow", card, {16, 3}, {20, 20}, UpgradeSprites::ARROW, Color::White());
    Label& effect = Caption(scene, "Effect", card, {64, 3}, {72, 28}, 21, EFFECT);
    effect.SetOutlineWidth(0);
    button.progressText = &effect;
    // The price button: its picture shows whether the player can pay; the price label sits on it.
    UiImage& price = Picture(scene, "Price", card, {0, -38}, {200, 46}, UpgradeSprites::PRICE_DISABLED,
                             Color::White(), true);
    Picture(scene, "Coin", price.GetTransform(), {-68, 2}, {32, 32}, "Canvas/Coin", Color::White());
    button.priceText = &Caption(scene, "Text", price.GetTransform(), {14, 2}, {130, 40}, 27, CREAM,
                                HorizontalAlignment::Center);
    Label& pop = Caption(scene, "PopText", card, {0, 92}, {260, 56}, 38, CREAM, HorizontalAlignment::Center);
    pop.SetAlpha(0);
    button.popText = &pop;
    card.GetGameObject().AddComponent<Button>();
}

std::shared_ptr<Sprite> IconOf(const ResourceStore& store, UpgradeType type)
{
    switch (type)
    {
    case UpgradeType::Size:
        return SpriteNamed(store, UpgradeSprites::SIZE_ICON);
    case UpgradeType::Income:
        return SpriteNamed(store, UpgradeSprites::INCOME_ICON);
    case UpgradeType::Speed:
        return SpriteNamed(store, UpgradeSprites::SPEED_ICON);
    }
    return nullptr;
}
} // namespace

void RegisterUpgradesTemplate(ResourceStore& store)
{
    UpgradeSprites::Install(store);
    store.RegisterTemplate(UPGRADES_TEMPLATE,
                           [](GameObject& root)
                           {
                               const ResourceStore& store = root.GetScene().Engine().GetResources();
                               UpgradesController& panel = root.AddComponent<UpgradesController>();
                               panel.buttonPrefab = BuildCard;
                               panel.activeSprite = SpriteNamed(store, UpgradeSprites::PRICE_ACTIVE);
                               panel.disabledSprite = SpriteNamed(store, UpgradeSprites::PRICE_DISABLED);
                               panel.contentTransform = &root.GetTransform();
                               panel.buttonSpacing = CARD_SPACING;
                               if (store.HasData(DesignData::UPGRADE_SETTINGS_PATH))
                                   panel.upgrades = DesignData::GetUpgradeSettings(store)->upgrades;
                               for (Upgradable& u : panel.upgrades)
                                   u.icon = IconOf(store, u.type);
                           });
}

} // namespace swirl
