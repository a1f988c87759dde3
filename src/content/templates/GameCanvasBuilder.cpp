/*
 * Builds a scene's in-game canvas and registers the templates for the settings panel, the reset
 * button and the pop-ups. BuildGameCanvas registers the templates first, then lays the HUD
 * sections under a safe-area rectangle, and adds GUIManager last so it can be handed pointers to
 * the finished parts. The small helpers place a rectangle and put an image, label or bar on it,
 * and the section builders are written in terms of them. The HUD sections start inactive, so
 * building the canvas does not yet show them. The settings template works the same way, except
 * that its parts are wired into the fields of a SettingsController on the template's root.
 */
#include "content/templates/GameCanvasBuilder.h"

#include "content/templates/CanvasElements.h"
#include "content/templates/PopUpTemplates.h"
#include "core/LocalizedText.h"
#include "core/TextKeys.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/HudScreen.h"
#include "ui/SafeAreaMirror.h"
#include "ui/SavingNoticeController.h"
#include "ui/SettingsController.h"
#include "ui/UISafeArea.h"

#include <string>

namespace swirl
{

namespace
{
using namespace canvas;

// Forwards to Place, so every builder below gives its geometry in the same order: anchor as a
// fraction of the parent, offset from that anchor, then size.
RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                        Vector2 size)
{
    return Place(scene, name, parent, anchor, pos, size);
}

// Puts an image on a rectangle that already exists and picks the fit from the sprite's exact path.
// A new panel sprite has to be added to the list of sliced ones, or it is drawn with its aspect
// kept instead of being sliced to its rectangle.
UiImage& ImageOn(RectTransform& r, const std::string& sprite, Color color, float alpha = 1)
{
    // A plain white image is a fill (flash, dimming, covers, bars): it takes its whole rectangle.
    ImageFit fit =
        sprite == "Canvas/Panel" || sprite == "Canvas/PanelSmall" || sprite == "Canvas/PanelOutline"
            ? ImageFit::Sliced
        : sprite != "Canvas/White" ? ImageFit::PreserveAspect
                                   : ImageFit::Stretch;
    // Opacity comes in separately from the colour, so one palette colour can serve a solid part, a
    // translucent cover or a part that starts invisible.
    return AddImage(r, RequiredSprite(r.GetScene(), sprite), color.WithAlpha(alpha), fit);
}

// Joins MakeRect and ImageOn for the common case of a picture with an object of its own. Code that
// needs the rectangle afterwards, to set a pivot or add a Button, calls the two separately.
UiImage& Image(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
               Vector2 size, const std::string& sprite, Color color, float alpha = 1)
{
    return ImageOn(MakeRect(scene, name, parent, anchor, pos, size), sprite, color, alpha);
}

// A bold label with a dark outline, the way every caption of the game reads.
Label& Text(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
            Vector2 size, const std::string& text, float fontSize, Color color = CREAM, float alpha = 1)
{
    return AddLabel(MakeRect(scene, name, parent, anchor, pos, size), text, fontSize, color.WithAlpha(alpha));
}

// A slider whose fill image is a horizontal fill over a rounded track.
Slider& Bar(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
            Vector2 size, Color fillColor, float trackAlpha, float fillAlpha, float max)
{
    RectTransform& r = MakeRect(scene, name, parent, anchor, pos, size);
    // The track image sits on the slider's own object and the fill on a child, so the two keep
    // separate colours and alphas.
    ImageOn(r, "Canvas/PanelSmall", TRACK, trackAlpha);
    RectTransform& fillRect = MakeRect(scene, "Fill", r, {0.5f, 0.5f}, {}, size);
    // Stretch ties the fill to the track's edges, replacing the size given above. The offsets come
    // after it and pull each side in by 4, so a 440 by 22 bar gets a fill of 432 by 14.
    fillRect.Stretch();
    fillRect.SetOffsetMin({4, 4});
    fillRect.SetOffsetMax({-4, -4});
    UiImage& fill = ImageOn(fillRect, "Canvas/White", fillColor, fillAlpha);
    // The slider shows its value through the image's fill amount, which only has an effect on a
    // Filled image.
    fill.type = ImageType::Filled;
    fill.preserveAspect = false;
    Slider& slider = r.GetGameObject().AddComponent<Slider>();
    // The caller picks the scale. Half full is the value 50 on "LevelProgress", whose max is 100,
    // but 0.5 on "Progress", whose max is 1.
    slider.SetRange(0, max);
    slider.SetFillImage(&fill);
    return slider;
}

// Lays out the path of five levels: a bar, the numbered boxes with a key over each of the first
// four and a skull over the fifth, and the chest. The section is inactive and its pictures and
// numbers have alpha 0, so showing it takes both activating it and raising those alphas.
void BuildLevelsSection(Scene& scene, Transform& safe)
{
    RectTransform& section = MakeRect(scene, "LevelsSection", safe, {0.5f, 1}, {0, -190}, {660, 200});
    section.GetGameObject().SetActive(false);
    // The path: a progress bar running behind the five boxes, then the chest at its end.
    Slider& progress =
        Bar(scene, "LevelProgress", section, {0.5f, 0.5f}, {-50, 0}, {440, 22}, MINT, 1, 1, 100);
    // The bar is built opaque, unlike the rest of the section, and is hidden by its zero scale
    // instead. Showing it means restoring the scale, not the alpha.
    progress.GetTransform().SetLocalScale(Vector3::Zero());
    // Box centres fall at -270, -160, -50, 60 and 170. The bar above is 440 wide and centred on
    // -50, so it runs exactly from the first centre to the last; changing the step or the first
    // position means changing the bar as well.
    const float step = 110, first = -270;
    for (int i = 1; i <= 5; ++i)
    {
        float x = first + step * static_cast<float>(i - 1);
        UiImage& box = Image(scene, "LevelBox" + std::to_string(i), section, {0.5f, 0.5f}, {x, 0}, {92, 92},
                             "Canvas/levelNext", Color::White(), 0);
        Text(scene, "Label", box.GetTransform(), {0.5f, 0}, {0, -34}, {100, 40}, std::to_string(i), 30, CREAM,
             0);
        if (i < 5)
            Image(scene, "Level" + std::to_string(i) + "KeyIcon", section, {0.5f, 0.5f}, {x + 30, 46},
                  {50, 50}, "Canvas/Key", Color::White(), 0);
    }
    // Uses the fifth box's centre, -270 + 440 = 170, so the skull's centre lands at 198, over that
    // box's right shoulder.
    Image(scene, "Level5SkullIcon", section, {0.5f, 0.5f}, {first + step * 4 + 28, 48}, {58, 58},
          "Canvas/Skull", Color::White(), 0);
    // The rays share the chest's position and are added before it, so that the chest is drawn on
    // top of them.
    Image(scene, "ShineEffect", section, {0.5f, 0.5f}, {275, 4}, {190, 190}, "Canvas/ShineRays",
          Color{1, 0.93f, 0.6f, 1}, 0);
    Image(scene, "ChestIcon", section, {0.5f, 0.5f}, {275, 4}, {104, 104}, "Canvas/Chest", Color::White(), 0);
}

// Lays out the steering hint: the infinity loop, ring, arrow, caption and finger. All of them
// start at alpha 0 inside an inactive section.
void BuildControllerSection(Scene& scene, Transform& safe)
{
    RectTransform& section = MakeRect(scene, "ControllerSection", safe, {0.5f, 0}, {-67, 330}, {420, 320});
    // The finger's path is given about the section's centre.
    section.SetPivot({0.5f, 0.5f});
    section.GetGameObject().SetActive(false);
    // The section is shifted 67 to the left of the screen's middle, so an offset of +67 brings the
    // loop, and the caption below, back to the middle. The two numbers have to change together.
    Image(scene, "Infinity", section, {0.5f, 0.5f}, {67, -42}, {320, 160}, "Canvas/Infinity", CREAM, 0);
    Image(scene, "Area", section, {0.5f, 0.5f}, {35, -60}, {150, 150}, "Canvas/Ring", CREAM, 0);
    Image(scene, "Arrow", section, {0.5f, 0.5f}, {0, -60}, {300, 90}, "Canvas/Arrow", CREAM, 0);
    LocalizedText::Show(Text(scene, "Text", section, {0.5f, 0.5f}, {67, 90}, {420, 60}, "", 40, CREAM, 0),
                        TextKeys::DRAG_TO_MOVE);
    // The fingertip is the picture's top-left, so the pivot sits there: the path traces the tip.
    RectTransform& finger = MakeRect(scene, "Finger", section, {0.5f, 0.5f}, {140, -90}, {110, 110});
    // In the 110 by 110 picture this point lies 33 from the left edge and 16.5 below the top.
    finger.SetPivot({0.3f, 0.85f});
    ImageOn(finger, "Canvas/Finger", Color::White(), 0);
}

// Lays out the strip for the current level: a box with the level's number, a bar to its right and
// a text line over the middle. The section is inactive and every part has alpha 0, the bar's track
// and fill included.
void BuildLevelProgress(Scene& scene, Transform& safe)
{
    // The object's name comes from GUIManager's constant rather than a literal here, so the two
    // cannot drift apart.
    RectTransform& section =
        MakeRect(scene, GUIManager::LevelProgressSectionObjName, safe, {0.5f, 1}, {0, -120}, {470, 96});
    section.GetGameObject().SetActive(false);
    Bar(scene, "Progress", section, {0.5f, 0.5f}, {40, 0}, {380, 26}, LILAC, 0, 0, 1);
    // The bar spans -150 to 230 and this box -236 to -144, so the box, added later, covers the
    // bar's left end by 6 and leaves no gap between them.
    UiImage& box = Image(scene, "CurrentLevelBox", section, {0.5f, 0.5f}, {-190, 0}, {92, 92},
                         "Canvas/levelCurrent", Color::White(), 0);
    Text(scene, "Label", box.GetTransform(), {0.5f, 0.5f}, {0, 2}, {92, 60}, "1", 42, CREAM, 0);
    Text(scene, "RaceTypeLevelText", section, {0.5f, 0.5f}, {0, 0}, {240, 90}, "", 40, CREAM, 0);
}

void BuildCollectibleSection(Scene& scene, Transform& safe)
{
    // Balances run into the millions once upgrades are priced: the number has the panel's width right
    // of the coin to itself and shrinks to fit there, never below a size that reads on a phone, so
    // "9,999,999" still fits beside the coin.
    constexpr float WIDTH = 256;
    constexpr float ICON_SIZE = 76;
    constexpr float ICON_LEFT = 10;
    constexpr float TEXT_GAP = 8;
    constexpr float TEXT_RIGHT = 14;
    // Comes to 256 - 10 - 76 - 8 - 14 = 148. Deriving it keeps the number clear of the coin when
    // any of the other sizes changes.
    constexpr float TEXT_WIDTH = WIDTH - ICON_LEFT - ICON_SIZE - TEXT_GAP - TEXT_RIGHT;
    RectTransform& section =
        MakeRect(scene, GUIManager::CollectibleUiObjName, safe, {1, 1}, {-24, -24}, {WIDTH, 74});
    section.GetGameObject().SetActive(false);
    Image(scene, "CollectibleBG", section, {0.5f, 0.5f}, {}, {WIDTH, 74}, "Canvas/Panel", INK, 0);
    Image(scene, "CollectibleIcon", section, {0, 0.5f}, {ICON_LEFT, 0}, {ICON_SIZE, ICON_SIZE}, "Canvas/Coin",
          Color::White(), 0);
    Label& coins = Text(scene, "CollectibleText", section, {1, 0.5f}, {-TEXT_RIGHT, 2}, {TEXT_WIDTH, 60}, "0",
                        40, CREAM, 0);
    // Right alignment holds the last digit in place by the panel's edge, so a growing balance
    // extends towards the coin.
    coins.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    // The upper limit repeats the font size the label is created with, so short balances stay at
    // 40 and only long ones shrink.
    coins.SetAutoSize(true, GUIManager::CoinTextMinSize, 40);
    Text(scene, "CollectedAmountText", section, {0.5f, 0}, {0, -40}, {200, 50}, "", 34,
         Color{1, 0.9f, 0.4f, 1}, 0);
}

// Builds the gauge and hands its parts to the HUD, which is why it needs a GUIManager that already
// exists. The HUD gets the fill image itself rather than a Slider, so the level is set through the
// image's fill amount.
GameObject& BuildEnergyBar(Scene& scene, Transform& safe, GUIManager& ui)
{
    // A slim upright gauge at the left edge, in the sky beside the course and clear of the thumb that
    // steers, below the level number in game and below the levels path on the main menu. It drains from
    // the top down, with the face above it and the caption under it.
    RectTransform& bar = MakeRect(scene, "EnergyBar", safe, {0, 0.5f}, {18, 24}, {64, 440});
    Image(scene, "Shadow", bar, {0.5f, 0.5f}, {0, -5}, {50, 360}, "Canvas/Panel", SHADOW);
    Image(scene, "Back", bar, {0.5f, 0.5f}, {}, {50, 360}, "Canvas/Panel", CREAM);
    RectTransform& track = MakeRect(scene, "Track", bar, {0.5f, 0.5f}, {0, -6}, {30, 300});
    ImageOn(track, "Canvas/PanelSmall", TRACK);
    // The fill is smaller than the 30 by 300 track by 8 each way, which leaves a rim of 4 all
    // round.
    UiImage& fill = Image(scene, "Fill", track, {0.5f, 0.5f}, {}, {22, 292}, "Canvas/White", PEACH);
    fill.type = ImageType::Filled;
    // With the bottom as origin the lower part is what remains: at a fill amount of 0.5, the
    // bottom 146 of the 292 units stay visible.
    fill.fillMethod = FillMethod::Vertical;
    fill.fillOrigin = UiImage::Bottom;
    fill.preserveAspect = false;
    // Wider than the gauge so "ENERGY" fits as well as "能量"; it shrinks before it would spill further.
    Label& caption = Text(scene, "EnergyText", bar, {0.5f, 0}, {0, 2}, {96, 36}, "", 22, LILAC);
    caption.SetAutoSize(true, 14, 22);
    LocalizedText::Show(caption, TextKeys::ENERGY);
    // The face sits on top of the gauge, wider than the gauge itself.
    RectTransform& carrier = MakeRect(scene, "Emojis", bar, {0.5f, 1}, {0, -4}, {64, 64});
    // The six faces are stacked on one spot and all start inactive, so changing the face means
    // activating one and deactivating the one shown before.
    for (int i = 0; i < 6; ++i)
    {
        UiImage& emoji = Image(scene, "Emoji" + std::to_string(i), carrier, {0.5f, 0.5f}, {}, {64, 64},
                               "Canvas/Emoji" + std::to_string(i), Color::White());
        emoji.GetGameObject().SetActive(false);
    }
    bar.GetGameObject().SetActive(false);
    ui.Hud().barObject = &bar.GetGameObject();
    ui.Hud().energyProgressBar = &fill;
    ui.Hud().energyText = &caption;
    ui.Hud().emojisCarrier = &carrier;
    return bar.GetGameObject();
}

// The settings panel's language row, under the three switches: a tap on its button shows the game in
// the other language, the button naming the language shown in that language itself.
void AddLanguageRow(Scene& scene, RectTransform& panel, SettingsController& settings)
{
    // Sits 100 below the last switch row at -70. Rows are 90 high, which leaves a gap of 10.
    RectTransform& row = MakeRect(scene, "Language", panel, {0.5f, 0.5f}, {0, -170}, {480, 90});
    Label& caption = Text(scene, "Text", row, {0, 0.5f}, {20, 0}, {250, 60}, "", 30, CREAM);
    caption.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    caption.SetAutoSize(true, 18, 30);
    LocalizedText::Show(caption, TextKeys::SETTINGS_LANGUAGE);
    RectTransform& sw = MakeRect(scene, "Switch", row, {1, 0.5f}, {-10, 0}, {170, 68});
    ImageOn(sw, "Canvas/Panel", LILAC).SetRaycastTarget(true);
    Button& button = sw.GetGameObject().AddComponent<Button>();
    Label& name = Text(scene, "State", sw, {0.5f, 0.5f}, {}, {160, 60}, "", 30, CREAM);
    name.SetAutoSize(true, 18, 30);
    LocalizedText::Show(name, TextKeys::LANGUAGE_NAME);
    // The controller gets the caption and the button's label as well as the button, so it can
    // reach everything in the row without searching by name.
    settings.languageText = &caption;
    settings.languageButton = &button;
    settings.languageButtonText = &name;
}

// The settings panel is tall enough for the player's name above the three switches and the language
// row below them.
constexpr Vector2 SETTINGS_PANEL_SIZE{560, 860};

// The player's name, the first row of the settings panel: a caption and the text field. It lives here,
// away from the main menu, so the menu's first tap always starts a run.
void BuildNameRow(Scene& scene, RectTransform& panel, SettingsController& settings)
{
    // Sits 100 above the first switch row at 140, which leaves a gap of 10 between the two rows.
    RectTransform& row = MakeRect(scene, "NameRow", panel, {0.5f, 0.5f}, {0, 240}, {480, 90});
    Label& caption = Text(scene, "Text", row, {0, 0.5f}, {10, 0}, {130, 60}, "", 30, CREAM);
    caption.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    caption.SetAutoSize(true, 18, 30);
    LocalizedText::Show(caption, TextKeys::SETTINGS_NAME);
    RectTransform& box = MakeRect(scene, "NameField", row, {1, 0.5f}, {-10, 0}, {320, 76});
    // The field's background must take taps, since it is the image on the object that carries the
    // TextInput.
    ImageOn(box, "Canvas/Panel", TRACK).SetRaycastTarget(true);
    TextInput& input = box.GetGameObject().AddComponent<TextInput>();
    input.characterLimit = 16;
    Label& text = Text(scene, "Text", box, {0.5f, 0.5f}, {}, {290, 60}, "", 32, INK);
    // Text makes outlined labels, so the typed text and the placeholder each have to switch the
    // outline off.
    text.SetOutlineWidth(0);
    Label& hint =
        Text(scene, "Placeholder", box, {0.5f, 0.5f}, {}, {290, 60}, "", 28, Color{0.6f, 0.58f, 0.7f, 1});
    LocalizedText::Show(hint, TextKeys::NAME_PLACEHOLDER);
    hint.SetOutlineWidth(0);
    // The field needs two labels on the same spot: one for what is typed and one for the hint.
    // Both are 290 wide, which leaves 15 on either side of the 320 wide box.
    input.SetTextLabel(&text);
    input.SetPlaceholder(&hint);
    settings.nameRow = &row.GetGameObject();
    settings.nameField = &input;
}

// Registers a builder under each resource path. The builders capture nothing and take the scene
// from the root they are given, so they do not depend on the canvas being built at the time.
void RegisterTemplates(ResourceStore& store)
{
    store.RegisterTemplate(
        "Prefabs/UI/SettingsUI/SettingsUI",
        [](GameObject& root)
        {
            Scene& scene = root.GetScene();
            RectTransform& cover =
                MakeRect(scene, "Cover", root.GetTransform(), {0.5f, 0.5f}, {}, {720, 1280});
            // Stretching replaces the 720 by 1280 size above, so the cover fills its root whatever
            // that root's size is.
            cover.Stretch();
            // The cover takes taps as well as dimming the view, which keeps them from reaching
            // controls behind the open panel.
            ImageOn(cover, "Canvas/White", INK, 0.55f).SetRaycastTarget(true);
            Image(scene, "Shadow", cover, {0.5f, 0.5f}, {0, -10}, SETTINGS_PANEL_SIZE, "Canvas/Panel",
                  SHADOW);
            RectTransform& panel = MakeRect(scene, "Panel", cover, {0.5f, 0.5f}, {}, SETTINGS_PANEL_SIZE);
            ImageOn(panel, "Canvas/Panel", CREAM).SetRaycastTarget(true);
            SettingsController& settings = root.AddComponent<SettingsController>();
            // These sprites and colours are the two looks of a switch. The rows below are built
            // with the first one, panel sprite and mint, and their labels read on, so the
            // controller has to apply the saved state to any switch that is off.
            settings.onButtonSprite = RequiredSprite(scene, "Canvas/Panel");
            settings.offButtonSprite = RequiredSprite(scene, "Canvas/PanelOutline");
            settings.onColor = MINT;
            settings.offColor = Color{0.7f, 0.7f, 0.76f, 1};
            settings.titleText = &Text(scene, "Title", panel, {0.5f, 1}, {0, -60}, {480, 80}, "", 52, LILAC);
            LocalizedText::Show(*settings.titleText.Get(), TextKeys::SETTINGS_TITLE);
            BuildNameRow(scene, panel, settings);
            struct Row
            {
                const char* name;
                std::string_view caption;
                const char* icon;
            };
            // The order matters: the index decides both the row's height on the panel and which
            // group of controller fields it fills further down.
            const Row rows[] = {{"Music", TextKeys::SETTINGS_MUSIC, "Canvas/Music"},
                                {"Sfx", TextKeys::SETTINGS_SOUND, "Canvas/Sound"},
                                {"Haptic", TextKeys::SETTINGS_VIBRATION, "Canvas/Vibration"}};
            for (int i = 0; i < 3; ++i)
            {
                // Gives 140, 35 and -70. Rows are 90 high, so a step of 105 leaves 15 between
                // them.
                float y = 140 - 105 * static_cast<float>(i);
                RectTransform& row = MakeRect(scene, rows[i].name, panel, {0.5f, 0.5f}, {0, y}, {480, 90});
                UiImage& icon = Image(scene, "Icon", row, {0, 0.5f}, {44, 0}, {72, 72}, rows[i].icon, MINT);
                // The caption starts right after its icon and the switch keeps to the row's right end, so
                // the longest caption ("VIBRATION") stays clear of the switch.
                Label& text = Text(scene, "Text", row, {0, 0.5f}, {136, 0}, {200, 60}, "", 30, CREAM);
                text.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
                LocalizedText::Show(text, rows[i].caption);
                RectTransform& sw = MakeRect(scene, "Switch", row, {1, 0.5f}, {-10, 0}, {130, 68});
                ImageOn(sw, "Canvas/Panel", MINT).SetRaycastTarget(true);
                Button& button = sw.GetGameObject().AddComponent<Button>();
                Label& state = Text(scene, "State", sw, {0.5f, 0.5f}, {}, {120, 60}, "", 34, CREAM);
                LocalizedText::Show(state, TextKeys::SWITCH_ON);
                // The last branch takes every index above 1. A fourth entry in the table would
                // overwrite the vibration fields unless it gets a branch of its own.
                if (i == 0)
                    settings.musicText = &text, settings.musicIcon = &icon, settings.musicButton = &button,
                    settings.musicButtonText = &state;
                else if (i == 1)
                    settings.sfxText = &text, settings.sfxIcon = &icon, settings.sfxButton = &button,
                    settings.sfxButtonText = &state;
                else
                    settings.hapticText = &text, settings.hapticIcon = &icon, settings.hapticButton = &button,
                    settings.hapticButtonText = &state;
            }
            AddLanguageRow(scene, panel, settings);
            // The offsets here and for the button below count up from the panel's bottom edge,
            // unlike the rows, which are placed from its centre. A change of the panel's height
            // therefore moves the two groups relative to each other.
            settings.privacyPolicyText =
                &Text(scene, "Privacy", panel, {0.5f, 0}, {0, 145}, {400, 40}, "", 22, LILAC);
            LocalizedText::Show(*settings.privacyPolicyText.Get(), TextKeys::PRIVACY_POLICY);
            RectTransform& done = MakeRect(scene, "Done", panel, {0.5f, 0}, {0, 60}, {240, 84});
            ImageOn(done, "Canvas/Panel", LILAC).SetRaycastTarget(true);
            settings.doneButton = &done.GetGameObject().AddComponent<Button>();
            settings.doneButtonText = &Text(scene, "Text", done, {0.5f, 0.5f}, {}, {220, 70}, "", 40, CREAM);
            LocalizedText::Show(*settings.doneButtonText.Get(), TextKeys::DONE);
        });
    store.RegisterTemplate(
        "Prefabs/UI/ResetButton",
        [](GameObject& root)
        {
            Scene& scene = root.GetScene();
            // Placed from the centre: on a root of 720 by 1280 the button spans -350 to -230
            // across, 10 in from the left edge at -360.
            RectTransform& r =
                MakeRect(scene, "Reset", root.GetTransform(), {0.5f, 0.5f}, {-290, 560}, {120, 70});
            ImageOn(r, "Canvas/Panel", PEACH).SetRaycastTarget(true);
            r.GetGameObject().AddComponent<Button>();
            LocalizedText::Show(Text(scene, "Text", r, {0.5f, 0.5f}, {}, {110, 60}, "", 28, CREAM),
                                TextKeys::RESET);
        });
    RegisterPopUpTemplates(store);
}

} // namespace

// Builds the whole canvas and returns its manager, a component of the canvas object, so the caller
// does not own it. The order of the steps also sets what is drawn over what, as later siblings
// cover earlier ones.
GUIManager& BuildGameCanvas(Scene& scene)
{
    RegisterTemplates(scene.Engine().GetResources());
    const Screen& screen = scene.Engine().GetScreen();
    Canvas& canvas = Canvas::Create(
        scene, "Canvas", {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    RectTransform& root = canvas.Root();
    // Controls that must stay clear of notches and rounded corners go under this rectangle;
    // whatever has to reach the real screen edges goes under the root.
    RectTransform& safe = RectTransform::Create(scene, "SafeArea", &root);
    safe.Stretch();

    // Added as the first child, so that the dimming lies behind the sections that follow. It is
    // both transparent and inactive until used.
    RectTransform& dim = RectTransform::Create(scene, GUIManager::DimObjBgName, &safe);
    dim.Stretch();
    ImageOn(dim, "Canvas/White", INK, 0);
    dim.GetGameObject().SetActive(false);

    BuildControllerSection(scene, safe);
    BuildLevelsSection(scene, safe);
    BuildLevelProgress(scene, safe);
    BuildCollectibleSection(scene, safe);
    // Where the hole's floating coin numbers appear: above the middle of the screen.
    RectTransform& anchor = MakeRect(scene, "TextAnchor", safe, {0.5f, 0.5f}, {0, 160}, {10, 10});

    RectTransform& gear = MakeRect(scene, "SettingsButton", safe, {0, 1}, {24, -24}, {84, 84});
    gear.SetPivot({0, 1});
    // The position is set again once the pivot is the top-left corner, so the 24 is the margin to
    // that corner and the button's lower edge lies at 24 + 84 = 108 from the top.
    gear.SetAnchoredPosition({24, -24});
    Image(scene, "Shadow", gear, {0.5f, 0.5f}, {0, -5}, {84, 84}, "Canvas/Circle", SHADOW);
    // The gear object has no image of its own. This child takes the tap, and the Button on its
    // parent responds to it.
    Image(scene, "Face", gear, {0.5f, 0.5f}, {}, {84, 84}, "Canvas/Circle", LILAC).SetRaycastTarget(true);
    Image(scene, "Icon", gear, {0.5f, 0.5f}, {}, {58, 58}, "Canvas/Gear", CREAM);
    Button& gearButton = gear.GetGameObject().AddComponent<Button>();
    gear.GetGameObject().SetActive(false);

    Label& pop = Text(scene, "PopUpText", root, {0.5f, 0.5f}, {0, 220}, {640, 120}, "", 72, CREAM, 0);
    RectTransform& pulse = RectTransform::Create(scene, "PulseFx", &root);
    // Hangs from the root, so the flash covers the full screen and not just the safe area.
    pulse.Stretch();
    UiImage& pulseImage = ImageOn(pulse, "Canvas/White", Color::White(), 0);
    // A line under the top bar (gear and coins), clear of the notch, while progress is not being saved.
    RectTransform& notice = RectTransform::Create(scene, "SavingNotice", &root);
    notice.Stretch();
    // The notice is a child of the root, added after the flash so that it stays readable over it.
    // Outside the safe-area rectangle it needs this component to follow the same insets.
    notice.GetGameObject().AddComponent<SafeAreaMirror>();
    // At 122 from the top the line starts below the gear, which ends at 108, and the coin panel,
    // which ends at 98.
    Label& noticeText = Text(scene, "Text", notice, {0.5f, 1}, {0, -122}, {440, 36}, "", 22, CREAM);
    notice.GetGameObject().AddComponent<SavingNoticeController>().noticeText = &noticeText;

    // These components are added after the sections, so the objects named with GUIManager's
    // constants already exist by then. The energy bar is the exception, and its parts are handed
    // over directly.
    canvas.GetGameObject().AddComponent<UISafeArea>();
    GUIManager& ui = canvas.GetGameObject().AddComponent<GUIManager>();
    ui.Hud().GameType = GameType::Normal;
    ui.Hud().popupText = &pop;
    ui.Hud().textAnchor = &anchor;
    ui.Hud().pulseFx = &pulseImage;
    ui.settingsButton = &gear.GetGameObject();
    BuildEnergyBar(scene, safe, ui);
    // The listener holds a Ref instead of a plain pointer, so a tap that arrives after the manager
    // is gone finds null and does nothing.
    Ref<GUIManager> manager = &ui;
    gearButton.AddListener(
        [manager]
        {
            if (GUIManager* m = manager.Get())
                m->SettingsButtonOnClick();
        });
    return ui;
}

} // namespace swirl
