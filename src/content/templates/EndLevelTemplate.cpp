/*
 * Builds the end-of-level screen in code and hands its parts to an EndLevelUIController.
 * BuildEndLevelUI adds the controller to the root first, since the builders for the effects,
 * reward filling, multiplier arc and footer all store pointers to their objects in its fields. The
 * win, loss and claim variants are all created together, several in the same place, and the whole
 * container is switched off at the end. The small helpers at the top fix how pictures scale and
 * how a press reaches the controller. RegisterEndLevelTemplate installs the pictures before it
 * registers the builder.
 */
#include "content/templates/EndLevelTemplate.h"

#include "content/art/EndLevelSprites.h"
#include "content/art/UiSprites.h"
#include "content/templates/CanvasElements.h"
#include "core/TextKeys.h"
#include "economy/EndLevelUIController.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconLabelRow.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

#include <cmath>
#include <string>

namespace swirl
{

namespace
{
using namespace canvas;

const Color GOLD{1, 0.84f, 0.3f, 1};
const Color GREEN_BUTTON{0.36f, 0.8f, 0.4f, 1};

// The arc's geometry in the slider group's units: the 512 x 176 zone pictures shown 440 wide.
constexpr float ARC_WIDTH = 440, ARC_HEIGHT = 151, ARC_OFFSET_Y = -10;
// Picture pixels to canvas units: 440 / 512 = 0.859. The height follows from the same factor, 176
// * 0.859 = 151, so a change of width needs a new ARC_HEIGHT too.
constexpr float ARC_SCALE = ARC_WIDTH / 512;
// Centre of the circle the labels sit on, far below the group: -588 * 0.859 - 10 = -515.3. With
// the label radius of 629 * 0.859 = 540.5, a label at x = 0 lands at y = 25.2.
constexpr float ARC_CENTRE_Y = (-500 - 88) * ARC_SCALE + ARC_OFFSET_Y;
constexpr float ARC_LABEL_RADIUS = 629 * ARC_SCALE;

RectTransform& MakeRect(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f})
{
    return canvas::Place(scene, name, parent, anchor, pos, size);
}

UiImage& ImageOn(RectTransform& r, const std::string& sprite, Color color)
{
    // Only the two panel pictures are sliced; every other name keeps its proportions. A caller
    // that wants such a picture to fill its whole rectangle must clear preserveAspect afterwards,
    // as the decay bar, the glow and the dim do. An empty name gives an image without a sprite.
    bool panel = sprite == "Canvas/Panel" || sprite == "Canvas/PanelSmall";
    return AddImage(r, RequiredSprite(r.GetScene(), sprite), color,
                    panel ? ImageFit::Sliced : ImageFit::PreserveAspect);
}

UiImage& Image(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
               const std::string& sprite, Color color)
{
    return ImageOn(MakeRect(scene, name, parent, pos, size), sprite, color);
}

Label& Text(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
            const std::string& text, float fontSize, Color color = CREAM)
{
    return AddLabel(MakeRect(scene, name, parent, pos, size), text, fontSize, color);
}

// A rounded panel with its drop shadow, the way every button of the game sits on the screen.
UiImage& Panel(Scene& scene, Transform& parent, Vector2 size, Color color)
{
    // The shadow is created before the face so that it is drawn underneath, 7 units lower. Callers
    // add their captions after calling Panel for the same reason.
    Image(scene, "Shadow", parent, {0, -7}, size, "Canvas/Panel", SHADOW);
    UiImage& face = Image(scene, "Face", parent, {}, size, "Canvas/Panel", color);
    // The face is the part that catches the press; the Button component sits on the parent
    // rectangle, not on this image.
    face.SetRaycastTarget(true);
    return face;
}

// The bar that empties while the screen waits for the player.
Slider& DecayBar(Scene& scene, Transform& parent, Vector2 pos, Vector2 size)
{
    RectTransform& r = MakeRect(scene, "DecaySlider", parent, pos, size);
    ImageOn(r, "Canvas/PanelSmall", INK.WithAlpha(0.35f));
    RectTransform& fillRect = MakeRect(scene, "Fill", r, {}, size);
    // Stretch ties the fill to the bar's rectangle, and the offsets then leave a rim of 3 units on
    // each side, so the bar's dark ground shows as a frame.
    fillRect.Stretch();
    fillRect.SetOffsetMin({3, 3});
    fillRect.SetOffsetMax({-3, -3});
    UiImage& fill = ImageOn(fillRect, "Canvas/White", CREAM);
    fill.type = ImageType::Filled;
    // ImageOn kept the proportions of the plain white picture; left so, the fill would not cover
    // the long, flat bar.
    fill.preserveAspect = false;
    Slider& slider = r.GetGameObject().AddComponent<Slider>();
    slider.SetRange(0, 1);
    // The bar starts full; the controller gets the slider and can run it down from 1 to 0.
    slider.SetValue(1);
    slider.SetFillImage(&fill);
    return slider;
}

Button& ChoiceButton(RectTransform& r, EndLevelUIController& screen, bool rewarded)
{
    Button& button = r.GetGameObject().AddComponent<Button>();
    // The rewarded button gets no listener here and stays out of otherChoiceButtons, so pressing
    // it does not run the plain choice. The controller receives it through its own rewardedButton
    // field.
    if (rewarded)
        return button;
    // The listener holds a Ref instead of a plain reference and asks it at each press, so a press
    // that finds the controller gone does nothing.
    Ref<EndLevelUIController> target = &screen;
    button.AddListener(
        [target]
        {
            if (EndLevelUIController* s = target.Get())
                s->InterstitialButtonOnClick();
        });
    screen.otherChoiceButtons.push_back(&button);
    return button;
}

void BuildSlider(Scene& scene, Transform& container, EndLevelUIController& screen)
{
    RectTransform& group = MakeRect(scene, "MultiplierSlider", container, {0, -165}, {ARC_WIDTH, 200});
    screen.multiplierSliderParent = &group.GetGameObject();
    // The three zone pictures share one position and size. They lie over each other and only
    // together form the arc, so they have to be moved or resized as one.
    screen.sliderRed = &Image(scene, "ZoneRed", group, {0, ARC_OFFSET_Y}, {ARC_WIDTH, ARC_HEIGHT},
                              EndLevelSprites::ZONE_RED, Color::White());
    screen.sliderYellow = &Image(scene, "ZoneYellow", group, {0, ARC_OFFSET_Y}, {ARC_WIDTH, ARC_HEIGHT},
                                 EndLevelSprites::ZONE_YELLOW, Color::White());
    screen.sliderGreen = &Image(scene, "ZoneGreen", group, {0, ARC_OFFSET_Y}, {ARC_WIDTH, ARC_HEIGHT},
                                EndLevelSprites::ZONE_GREEN, Color::White());
    // Each label sits on its zone's middle, turned along the arc.
    const std::vector<float>& e = EndLevelSprites::ZoneEdges();
    // Takes a zone's left and right edge as fractions of the arc's width, puts the label at their
    // middle and lifts it onto the circle. For a middle of 0.1, x = -0.4 * 440 = -176, y = -515.3
    // + 511.1 = -4.2, and the turn is +19 degrees; a middle of 0.5 gives x = 0 and no turn. x
    // stays within 220 either way, well below the radius, so the root and the arcsine are defined.
    auto label = [&](const std::string& name, float u0, float u1)
    {
        float x = ((u0 + u1) / 2 - 0.5f) * ARC_WIDTH;
        float y = ARC_CENTRE_Y + std::sqrt(ARC_LABEL_RADIUS * ARC_LABEL_RADIUS - x * x);
        Label& text = Text(scene, name, group, {x, y}, {110, 44}, "x1", 30);
        text.GetTransform().SetLocalRotation(
            Quaternion::Euler(0, 0, -std::asin(x / ARC_LABEL_RADIUS) * 180 / 3.14159265f));
        return &text;
    };
    // Four edges cut the width from 0 to 1 into five zones, in the order red, yellow, green,
    // yellow, red. ZoneEdges() must therefore hold at least four values in rising order.
    screen.redMultiplierText1 = label("RedText1", 0, e[0]);
    screen.yellowMultiplierText1 = label("YellowText1", e[0], e[1]);
    screen.greenMultiplierText = label("GreenText", e[1], e[2]);
    screen.yellowMultiplierText2 = label("YellowText2", e[2], e[3]);
    screen.redMultiplierText2 = label("RedText2", e[3], 1);
    // The arrow starts at the right end of its path; the path runs through the middle to the left end.
    screen.sliderArrow =
        &Image(scene, "Arrow", group, {168, -68}, {54, 72}, EndLevelSprites::POINTER, Color::White());
}

void BuildFill(Scene& scene, Transform& container, EndLevelUIController& screen)
{
    RectTransform& fill = MakeRect(scene, "FillingReward", container, {0, 82}, {300, 300});
    screen.fillingRewardParent = &fill.GetGameObject();
    UiImage& rays =
        Image(scene, "FillCompletedFx", fill, {0, 10}, {340, 340}, "Canvas/ShineRays", GOLD.WithAlpha(0.8f));
    screen.fillCompletedFx = &rays.GetGameObject();
    // A lit disc behind the item: the dark silhouette reads on it and the white filling rises over it.
    Image(scene, "DiscShadow", fill, {0, 2}, {250, 250}, "Canvas/Circle", SHADOW);
    Image(scene, "Disc", fill, {0, 10}, {250, 250}, "Canvas/Circle", Color{0.42f, 0.36f, 0.7f, 1});
    Image(scene, "DiscRing", fill, {0, 10}, {250, 250}, "Canvas/Ring", LILAC);
    // The dark and the white image start without a sprite and share one rectangle. They need the
    // same item picture for the white part to cover the dark one exactly as it fills.
    UiImage& dark = Image(scene, "FillBgDark", fill, {0, 10}, {180, 180}, "", INK);
    dark.SetMaterialOverride(ImageMaterial::Silhouette);
    screen.fillBgDark = &dark;
    UiImage& white = Image(scene, "FillWhite", fill, {0, 10}, {180, 180}, "", Color::White());
    white.SetMaterialOverride(ImageMaterial::Silhouette);
    white.type = ImageType::Filled;
    white.fillMethod = FillMethod::Vertical;
    // Nothing of the white silhouette shows at first; raising the amount to 1 uncovers it
    // completely.
    white.SetFillAmount(0);
    screen.fillWhite = &white;
    // Fetched while the screen is being built, so a gift picture that is not installed fails here
    // and not when an item without an icon turns up.
    screen.fallbackItemIcon = scene.Engine().GetResources().GetData<Sprite>(EndLevelSprites::GIFT);
    Label& percent = Text(scene, "FillPercentageText", fill, {0, -140}, {420, 110}, "", 44);
    percent.SetLineSpacing(0.9f);
    screen.fillPercentageText = &percent;
}

void BuildFooter(Scene& scene, Transform& container, EndLevelUIController& screen)
{
    RectTransform& footer = MakeRect(scene, "Footer", container, {0, -430}, {620, 300});
    screen.footerParent = &footer;

    // The glow behind the main choice breathes to draw the eye.
    UiImage& glow = Image(scene, "FxRewardedButton", footer, {0, 50}, {240, 120}, EndLevelSprites::GLOW,
                          Color{1, 0.95f, 0.55f, 0.55f});
    glow.preserveAspect = false;
    screen.fxRewardedButton = &glow.GetTransform();

    // One button serves three outcomes. The win, lose and claim groups below are children of the
    // same rectangle, lie over each other, and are each handed to the controller so it can show
    // one without the others. Nothing here hides any of them.
    RectTransform& rewarded = MakeRect(scene, "RewardedButton", footer, {0, 50}, {440, 130});
    Panel(scene, rewarded, {440, 130}, GREEN_BUTTON);
    screen.rewardedButton = &ChoiceButton(rewarded, screen, true);

    // Collect the multiplied coins: the amount follows the arrow.
    RectTransform& win = MakeRect(scene, "WinRewardedButtonParent", rewarded, {-65, 0}, {440, 130});
    screen.winRewardedButtonParent = &win.GetGameObject();
    Image(scene, "Coin", win, {65 - 115, 2}, {78, 78}, "Canvas/Coin", Color::White());
    Label& winAmount = Text(scene, "Amount", win, {65 + 35, 4}, {240, 100}, "0", 62);
    screen.winRewardedButtonText = &winAmount;
    UiImage& winIcon = Image(scene, "Icon", win, {65 + 180, 40}, {44, 44}, "Canvas/Star", GOLD);
    // The list collects the star of the win group and, further down, that of the lose group; the
    // claim group has none.
    screen.rewardedVideoIcon.push_back(&winIcon.GetGameObject());

    // Try the level again at once, or by itself when the bar runs out.
    RectTransform& lose = MakeRect(scene, "LoseRewardedButtonParent", rewarded, {}, {440, 130});
    screen.loseRewardedButtonParent = &lose.GetGameObject();
    // Localize returns the label it was given, so the label is created empty, filled from the
    // string table and kept in one expression.
    Label& retryText = Localize(Text(scene, "Text", lose, {}, {260, 90}, "", 56), TextKeys::TRY_AGAIN);
    screen.loseRewardedButtonText = &retryText;
    UiImage& revive = Image(scene, "ReviveIcon", lose, {-150, 4}, {76, 76}, EndLevelSprites::RETRY, CREAM);
    screen.reviveIcon = &revive.GetGameObject();
    // The words are as wide as the language makes them ("TRY AGAIN" runs far wider than "再试一次"): the
    // arrow and the words are laid out side by side, centred together, whatever the text.
    IconLabelRow& retryRow = lose.GetGameObject().AddComponent<IconLabelRow>();
    retryRow.icon = revive.GetRectTransform();
    retryRow.label = &retryText;
    retryRow.gap = 12;
    retryRow.padding = 28;
    retryRow.minFontSize = 36;
    screen.loseRewardedButtonDecaySlider = &DecayBar(scene, lose, {0, -48}, {340, 16});
    UiImage& loseIcon = Image(scene, "Icon", lose, {180, 40}, {44, 44}, "Canvas/Star", GOLD);
    screen.rewardedVideoIcon.push_back(&loseIcon.GetGameObject());

    // Take the item that was won.
    RectTransform& claim = MakeRect(scene, "FillRewardedButtonParent", rewarded, {}, {440, 130});
    screen.fillRewardedButtonParent = &claim.GetGameObject();
    Localize(Text(scene, "Text", claim, {}, {300, 90}, "", 58), TextKeys::CLAIM);
    screen.fillRewardedButtonDecaySlider = &DecayBar(scene, claim, {0, -48}, {340, 16});

    // Collect with the win bonus only.
    RectTransform& continueSlot = MakeRect(scene, "ContinueSlot", footer, {0, -80}, {360, 86});
    // The button lies in a slot of its own size, and the controller gets the button, not the slot.
    // Its local position is therefore measured from the slot's centre, and zero brings it back to
    // its place. The no-thanks button of the claim is built the same way.
    RectTransform& continueButton = MakeRect(scene, "ContinueButton", continueSlot, {}, {360, 86});
    screen.winInterstitialButtonParent = &continueButton.GetGameObject();
    Panel(scene, continueButton, {360, 86}, LILAC);
    Image(scene, "Coin", continueButton, {-110, 2}, {52, 52}, "Canvas/Coin", Color::White());
    screen.winInterstitialButtonText = &Text(scene, "Amount", continueButton, {-10, 3}, {150, 70}, "0", 42);
    Image(scene, "Badge", continueButton, {112, 2}, {100, 58}, "Canvas/PanelSmall", INK.WithAlpha(0.45f));
    screen.winInterstitialMultipText =
        &Text(scene, "Multiplier", continueButton, {112, 3}, {100, 56}, "x1", 34, GOLD);
    ChoiceButton(continueButton, screen, false);

    // The plain retry under the main one.
    RectTransform& retry = MakeRect(scene, "RetryButton", footer, {0, -80}, {300, 80});
    screen.loseInterstitialButtonParent = &retry.GetGameObject();
    Panel(scene, retry, {300, 80}, LILAC);
    screen.loseInterstitialButtonText =
        &Localize(Text(scene, "Text", retry, {}, {260, 70}, "", 38), TextKeys::NO_THANKS);
    ChoiceButton(retry, screen, false);

    // Give the won item up and go on.
    RectTransform& noThanksSlot = MakeRect(scene, "FillNoThanksSlot", footer, {0, -80}, {300, 80});
    RectTransform& noThanks = MakeRect(scene, "NoThanksButton", noThanksSlot, {}, {300, 80});
    screen.fillInterstitialButtonParent = &noThanks.GetGameObject();
    Localize(Text(scene, "Text", noThanks, {}, {300, 70}, "", 34, TRACK), TextKeys::NO_THANKS);
    ChoiceButton(noThanks, screen, false);

    // The screen's own plain choice stays hidden; the visible ones above stand in for it.
    RectTransform& plain = MakeRect(scene, "InterstitialButton", footer, {0, -160}, {300, 70});
    Localize(Text(scene, "Text", plain, {}, {300, 60}, "", 30, TRACK), TextKeys::NO_THANKS);
    // Added directly and not through ChoiceButton, so this button is not in otherChoiceButtons and
    // gets no listener here.
    screen.interstitialButton = &plain.GetGameObject().AddComponent<Button>();
}

// Confetti (a win) or rain (a loss) in the top corners, framing the title and the face.
void BuildFx(Scene& scene, Transform& container, EndLevelUIController& screen)
{
    RectTransform& win = MakeRect(scene, "WinFx", container, {0, 420}, {720, 400});
    screen.winFx = &win.GetGameObject();
    Image(scene, "ConfettiLeft", win, {-250, 20}, {240, 300}, EndLevelSprites::CONFETTI, Color::White());
    // The same picture turned half round, so the right side does not repeat the left. The rain
    // below keeps its direction on both sides.
    Image(scene, "ConfettiRight", win, {250, -10}, {240, 300}, EndLevelSprites::CONFETTI, Color::White())
        .GetTransform()
        .SetLocalRotation(Quaternion::Euler(0, 0, 180));
    RectTransform& lose = MakeRect(scene, "LoseFx", container, {0, 420}, {720, 400});
    screen.loseFx = &lose.GetGameObject();
    Image(scene, "RainLeft", lose, {-250, 0}, {220, 300}, EndLevelSprites::RAIN, Color::White());
    Image(scene, "RainRight", lose, {250, -20}, {220, 300}, EndLevelSprites::RAIN, Color::White());
}
} // namespace

void BuildEndLevelUI(GameObject& root)
{
    Scene& scene = root.GetScene();
    EndLevelUIController& screen = root.AddComponent<EndLevelUIController>();

    // Created before the container so that it lies behind everything in it.
    RectTransform& dim = MakeRect(scene, "DimBg", root.GetTransform(), {}, {720, 1280});
    dim.Stretch();
    UiImage& dimImage = ImageOn(dim, "Canvas/White", INK.WithAlpha(0));
    // The white picture would otherwise keep its proportions and leave strips of a tall or wide
    // screen undimmed.
    dimImage.preserveAspect = false;
    // Once faded in it hides the level almost wholly, so the level behind is drawn once, not every frame.
    dimImage.coversScreen = true;
    // The dim takes every press that misses the choices, so nothing reaches the level behind.
    dimImage.SetRaycastTarget(true);
    screen.shadowDimBg = &dimImage;

    RectTransform& container = MakeRect(scene, "UIContainer", root.GetTransform(), {}, {720, 1280});
    container.Stretch();
    screen.UIContainer = &container.GetGameObject();

    // Built first, so the confetti and rain are drawn behind the title and the faces.
    BuildFx(scene, container, screen);
    Label& title = Text(scene, "Title", container, {0, 490}, {680, 100}, "", 60);
    screen.titleText = &title;
    RectTransform& faces = MakeRect(scene, "Faces", container, {0, 370}, {160, 160});
    // Both faces occupy the same spot, and the controller gets each one's transform separately.
    screen.happy =
        &Image(scene, "Happy", faces, {}, {160, 160}, UiSprites::EmojiName(0), Color::White()).GetTransform();
    screen.sad =
        &Image(scene, "Sad", faces, {}, {160, 160}, UiSprites::EmojiName(5), Color::White()).GetTransform();
    screen.youBeatText = &Text(scene, "YouBeatText", container, {0, 262}, {680, 80}, "", 38);
    BuildFill(scene, container, screen);
    BuildSlider(scene, container, screen);
    BuildFooter(scene, container, screen);
    // Only the container is switched off, and only once everything in it is built. The controller
    // on the root and the dim image lie outside it and stay active, so the controller can fade the
    // dim and bring the container up.
    container.GetGameObject().SetActive(false);
}

void RegisterEndLevelTemplate(ResourceStore& store)
{
    // The pictures go into the store before the template is registered, because the builder looks
    // them up by name and throws when one is absent.
    UiSprites::Install(store);
    EndLevelSprites::Install(store);
    store.RegisterTemplate(END_LEVEL_UI_TEMPLATE, BuildEndLevelUI);
}

} // namespace swirl
