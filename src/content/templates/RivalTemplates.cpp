/*
 * Builds the rival character, the leaderboard and the panel of pointer arrows, and registers a
 * builder for each. The rival reuses the player's BuildHoleCharacter and adds its own tag, layer,
 * colour and bot component. The leaderboard and the arrow panel start as empty containers: each
 * component is handed a builder function, BuildNamePlate or BuildArrow, for its entries.
 * Backgrounds, flags and texts are kept in separate containers with matching rectangles, so a
 * change to one position or size usually has to be made in its counterparts too.
 */
#include "content/templates/RivalTemplates.h"

#include "content/looks/CharacterModel.h"
#include "content/templates/CanvasElements.h"
#include "content/templates/PlayerTemplate.h"
#include "core/Leaderboard.h"
#include "core/LeaderboardNamePlateController.h"
#include "core/PointerPanel.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "world/Enemy.h"

namespace swirl
{

namespace
{
using namespace canvas;

// Plate layout in canvas units (720 wide): a column at the top right, under the coin counter and
// beside the level progress, clear of the energy gauge on the left.
constexpr float PLATE_HEIGHT = 42;
constexpr float PLATE_SPACING = 50;
// Measured from the area's top right corner: 14 units in from the right and 200 down. The three
// plate containers share it so that they coincide.
constexpr Vector2 COLUMN_TOP_RIGHT{-14, -200};
const Color CROWN_GOLD{1, 0.82f, 0.2f, 1};

// The offsets move the lower left and upper right corners from the parent's own. Equal offsets
// shift the rectangle without resizing it: {0, -4} twice gives a shadow of the plate's size, 4
// units lower.
RectTransform& Stretched(Scene& scene, const std::string& name, Transform& parent, Vector2 offsetMin,
                         Vector2 offsetMax)
{
    RectTransform& r = RectTransform::Create(scene, name, &parent);
    r.Stretch();
    r.SetOffsetMin(offsetMin);
    r.SetOffsetMax(offsetMax);
    return r;
}

// Makes one plate as three sibling layers, "Plate", "FlagLayer" and "Labels", with the same anchor
// and size. The controller keeps a reference to each layer, because flags and labels stop being
// found beside the plate once the board moves them. The layers must keep equal rectangles, or flag
// and texts drift off their background.
void BuildNamePlate(GameObject& root)
{
    Scene& scene = root.GetScene();
    // Pinned to the column's right edge: a wider score grows the plate to the left.
    RectTransform& plate = Place(scene, "Plate", root.GetTransform(), {1, 1}, {0, 0}, {150, PLATE_HEIGHT});
    auto& controller = root.AddComponent<LeaderboardNamePlateController>();
    controller.rect = &plate;
    controller.mainBgShadow = &AddImage(Stretched(scene, "Shadow", plate, {0, -4}, {0, -4}),
                                        OptionalSprite(scene, "Canvas/Panel"), SHADOW, ImageFit::Sliced);
    controller.mainBg = &AddImage(Stretched(scene, "MainBg", plate, {}, {}),
                                  OptionalSprite(scene, "Canvas/Panel"), Color::White(), ImageFit::Sliced);
    RectTransform& outline = Place(scene, "FlagOutline", plate, {0, 0.5f}, {6, 0}, {44, 32});
    controller.flagOutline =
        &AddImage(outline, OptionalSprite(scene, "Canvas/PanelSmall"), INK, ImageFit::Sliced);
    // The flag on a layer of its own over the outline (the board moves it to its flag layer).
    RectTransform& flags =
        Place(scene, "FlagLayer", root.GetTransform(), {1, 1}, {0, 0}, {150, PLATE_HEIGHT});
    controller.flagLayer = &flags;
    // Sits 3 units inside the outline on every side: 6 + 3 = 9 from the left, 44 - 6 = 38 wide, 32
    // - 6 = 26 high. It starts without a sprite.
    controller.flagIcon = &AddImage(Place(scene, "Flag", flags, {0, 0.5f}, {9, 0}, {38, 26}), nullptr,
                                    Color::White(), ImageFit::Stretch);
    // Names and scores on a layer of their own (the board moves it to its label layer).
    RectTransform& labels = Place(scene, "Labels", root.GetTransform(), {1, 1}, {0, 0}, {150, PLATE_HEIGHT});
    controller.labels = &labels;
    // The insets clear the neighbours: the flag outline ends at 6 + 44 = 50 and the score box
    // begins 5 + 56 = 61 from the right edge. A plate 150 wide leaves 30 for the name, so the
    // plate has to widen for longer ones.
    Label& name = AddLabel(Stretched(scene, "Name", labels, {56, 0}, {-64, 0}), "", 24, CREAM);
    name.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    controller.playerName = &name;
    RectTransform& scoreBox = Place(scene, "ScoreBg", plate, {1, 0.5f}, {-5, 0}, {56, 32});
    controller.scoreBg =
        &AddImage(scoreBox, OptionalSprite(scene, "Canvas/PanelSmall"), CREAM, ImageFit::Sliced);
    // Uses the anchor, offset and size of "ScoreBg", which lives under the plate instead of the
    // label layer; change both together to keep the number on its badge.
    Label& score = AddLabel(Place(scene, "Score", labels, {1, 0.5f}, {-5, 0}, {56, 32}), "0", 24, INK);
    // Outlined as the names are, so the board's labels are drawn together.
    score.SetOutlineColor(Color::Black());
    score.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    controller.playerScore = &score;
    RectTransform& crown = Place(scene, "Crown", plate, {0, 1}, {-10, 18}, {40, 40});
    AddImage(crown, OptionalSprite(scene, "Canvas/Crown"), CROWN_GOLD, ImageFit::PreserveAspect);
    // Hidden from the start, so a plate shows no crown until its object is switched on through the
    // controller's reference.
    crown.GetGameObject().SetActive(false);
    controller.crown = &crown.GetGameObject();
}

// The badge and score are children of the arrow, while the tip hangs under "Head". Turning only
// the head swings the tip round the badge and leaves the score upright.
void BuildArrow(GameObject& root)
{
    Scene& scene = root.GetScene();
    RectTransform& arrow = Place(scene, "Arrow", root.GetTransform(), {0.5f, 0.5f}, {}, {64, 64});
    AddImage(Place(scene, "Shadow", arrow, {0.5f, 0.5f}, {0, -4}, {56, 56}),
             OptionalSprite(scene, "Canvas/Circle"), SHADOW, ImageFit::PreserveAspect);
    AddImage(Place(scene, "Badge", arrow, {0.5f, 0.5f}, {}, {56, 56}), OptionalSprite(scene, "Canvas/Circle"),
             Color::White(), ImageFit::PreserveAspect);
    RectTransform& head = Place(scene, "Head", arrow, {0.5f, 0.5f}, {}, {64, 64});
    // The tip's box is centred 40 above the head's middle and spans 21 to 59, so it overlaps the
    // badge's edge at 28 by 7 units and shows no gap.
    AddImage(Place(scene, "Tip", head, {0.5f, 0.5f}, {0, 40}, {38, 38}),
             OptionalSprite(scene, "Canvas/Arrow"), Color::White(), ImageFit::PreserveAspect);
    Label& score = AddLabel(Place(scene, "Score", arrow, {0.5f, 0.5f}, {}, {56, 40}), "0", 26, CREAM);
    score.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
}
} // namespace

// The Enemy component is added after BuildHoleCharacter, when the body, movement and interactor
// are already on the root and the interactor's references to the hole are filled in.
void BuildEnemy(GameObject& root)
{
    root.SetTag("Enemy");
    root.SetLayer(PhysicsLayers::CHARACTER);
    CharacterLook look;
    // Only the skin colour is changed. Setting isPlayer as well would make BuildHoleCharacter add
    // touch steering to the rival.
    look.skinColor = Color{1.0f, 0.098f, 0.098f, 1.0f};
    BuildHoleCharacter(root, look);
    root.AddComponent<Enemy>();
    // Nothing shows until the bot has set itself up and pops in.
    root.GetTransform().SetLocalScale(Vector3::Zero());
}

void BuildLeaderboard(GameObject& root)
{
    Scene& scene = root.GetScene();
    RectTransform& area = RectTransform::Create(scene, "Area", &root.GetTransform());
    area.Stretch();
    // Created in drawing order, backgrounds, then flags, then labels, so the texts of all plates
    // lie over all the backgrounds. Parts of one kind stay together, which helps them draw in
    // fewer batches.
    RectTransform& column = Place(scene, "Plates", area, {1, 1}, COLUMN_TOP_RIGHT, {400, PLATE_HEIGHT});
    RectTransform& flags = Place(scene, "PlateFlags", area, {1, 1}, COLUMN_TOP_RIGHT, {400, PLATE_HEIGHT});
    RectTransform& labels = Place(scene, "PlateLabels", area, {1, 1}, COLUMN_TOP_RIGHT, {400, PLATE_HEIGHT});
    auto& board = root.AddComponent<Leaderboard>();
    board.frame = &area;
    board.namePlateContainer = &column;
    board.labelContainer = &labels;
    board.flagContainer = &flags;
    board.plateSpacing = PLATE_SPACING;
    // A builder function is stored here, not a template path, so name plates need no entry in the
    // store.
    board.namePlatePrefab = BuildNamePlate;
}

// Both containers stretch over the same parent, so a position means the same in either. "Scores"
// is created second and lies over "Arrows", which keeps numbers placed there above every arrow.
void BuildPointerArrowsPanel(GameObject& root)
{
    Scene& scene = root.GetScene();
    RectTransform& arrows = RectTransform::Create(scene, "Arrows", &root.GetTransform());
    arrows.Stretch();
    RectTransform& scores = RectTransform::Create(scene, "Scores", &root.GetTransform());
    scores.Stretch();
    auto& panel = root.AddComponent<PointerPanel>();
    panel.arrowContainer = &arrows;
    panel.scoreContainer = &scores;
    panel.arrowPrefab = BuildArrow;
}

void RegisterRivalTemplates(ResourceStore& store)
{
    store.RegisterTemplate(ENEMY_TEMPLATE, BuildEnemy);
    store.RegisterTemplate(LEADERBOARD_TEMPLATE, BuildLeaderboard);
    store.RegisterTemplate(POINTER_ARROWS_TEMPLATE, BuildPointerArrowsPanel);
}

} // namespace swirl
