/*
 * Builds three interface modules in code: a confirmation pop-up, a tap prompt and a level
 * transition. Registration installs the pictures and hands the store one builder function per
 * template path; a builder fills the empty root it is given. The small helpers chain: Rect places
 * a centred rectangle, ImageOn and Text put a picture or caption on it, and ButtonWith combines
 * them. Each builder adds its controller to the root and stores references to the parts that
 * controller drives, so a part that is removed or rebuilt must have its field updated too. Parts
 * are created from back to front.
 */
#include "content/templates/PopUpTemplates.h"

#include "content/art/PopUpSprites.h"
#include "content/templates/CanvasElements.h"
#include "core/TextKeys.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/CoinPositioner.h"
#include "ui/PopUpController.h"
#include "ui/TapTapController.h"
#include "ui/UITransition.h"

#include <string>

namespace swirl
{

namespace
{
using namespace canvas;

const Color YES_GREEN{0.3f, 0.8f, 0.42f, 1};
const Color NO_RED{0.95f, 0.36f, 0.38f, 1};
const Color GOLD{1, 0.85f, 0.3f, 1};

// Anchors to the parent's centre, so positions here count from the middle, with y upward: {0, 292}
// in the 600-high panel lies 8 below its top edge at 300.
RectTransform& Rect(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size)
{
    return Place(scene, name, parent, {0.5f, 0.5f}, pos, size);
}

// The sprite's name decides how it fits: "Canvas/Panel" is sliced, "Canvas/Blob" and
// "Canvas/White" stretch, and other names, such as "Canvas/Coin", keep their proportions. A new
// fill picture that should stretch has to be named in this choice.
UiImage& ImageOn(RectTransform& r, const std::string& sprite, Color color)
{
    // Plain fills and the soft blob take their whole rectangle.
    ImageFit fit = sprite == "Canvas/Panel"                              ? ImageFit::Sliced
                   : sprite != "Canvas/Blob" && sprite != "Canvas/White" ? ImageFit::PreserveAspect
                                                                         : ImageFit::Stretch;
    return AddImage(r, r.GetScene().Engine().GetResources().GetData<Sprite>(sprite), color, fit);
}

UiImage& Image(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
               const std::string& sprite, Color color)
{
    return ImageOn(Rect(scene, name, parent, pos, size), sprite, color);
}

// A bold caption with the dark outline every label of the game has.
Label& Text(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
            const std::string& text, float fontSize, Color color = CREAM)
{
    return AddLabel(Rect(scene, name, parent, pos, size), text, fontSize, color);
}

// The shadow is a sibling made before the button, 7 units lower, and not its child, so moving or
// hiding the button alone leaves the shadow behind. The caption starts empty and is filled from
// its text key by Localize; the label is returned through captionOut so the controller can hold
// it.
Button& ButtonWith(Scene& scene, const std::string& name, Transform& parent, Vector2 pos, Color color,
                   std::string_view caption, Ref<Label>& captionOut)
{
    Image(scene, "Shadow", parent, pos + Vector2{0, -7}, {240, 96}, "Canvas/Panel", SHADOW);
    RectTransform& r = Rect(scene, name, parent, pos, {240, 96});
    ImageOn(r, "Canvas/Panel", color).SetRaycastTarget(true);
    Button& button = r.GetGameObject().AddComponent<Button>();
    captionOut = &Localize(Text(scene, "Text", r, {0, 2}, {220, 80}, "", 46), caption);
    return button;
}

void PopUpTemplate(GameObject& root)
{
    Scene& scene = root.GetScene();
    Transform& top = root.GetTransform();
    // The dim cover reaches past the screen's edges so it still covers while the pop-up grows in; it takes
    // every touch, so nothing under the pop-up reacts.
    RectTransform& cover = RectTransform::Create(scene, "Cover", &top);
    cover.Stretch();
    // Offsets count from the stretched edges, so this adds 400 units on every side: a parent 720
    // wide gets a cover 1520 wide.
    cover.SetOffsetMin({-400, -400});
    cover.SetOffsetMax({400, 400});
    ImageOn(cover, "Canvas/White", INK).SetColor(INK.WithAlpha(0.55f));
    cover.GetGameObject().GetComponent<UiImage>()->SetRaycastTarget(true);

    PopUpController& popUp = root.AddComponent<PopUpController>();
    Image(scene, "Shadow", top, {0, -12}, {600, 600}, "Canvas/Panel", SHADOW);
    RectTransform& panel = Rect(scene, "Panel", top, {}, {600, 600});
    UiImage& background = ImageOn(panel, "Canvas/Panel", CREAM);
    // The panel takes touches as well, so a tap between the buttons stops here and does not reach
    // the cover behind it.
    background.SetRaycastTarget(true);
    popUp.background = &background;

    // Centred at 292 and 210 high, the ribbon spans 187 to 397, so it rises 97 units above the
    // panel's top edge.
    RectTransform& ribbon = Rect(scene, "Ribbon", panel, {0, 292}, {560, 210});
    ImageOn(ribbon, "Canvas/Ribbon", LILAC);
    popUp.upperTitle =
        &Localize(Text(scene, "UpperTitle", ribbon, {0, 22}, {380, 80}, "", 50), TextKeys::POPUP_UNLOCK);

    popUp.header =
        &Localize(Text(scene, "Header", panel, {0, 150}, {540, 80}, "", 54, LILAC), TextKeys::POPUP_NEW_ITEM);
    Label& info = Localize(Text(scene, "InfoText", panel, {0, 62}, {520, 90}, "", 32, INK),
                           TextKeys::POPUP_SPEND_COINS);
    // Dark ink on the cream panel needs no dark outline, which would only thicken the small
    // letters.
    info.SetOutlineWidth(0);
    info.SetWrap(true);
    popUp.infoText = &info;

    RectTransform& priceBox = Rect(scene, "PriceBox", panel, {0, -48}, {320, 96});
    ImageOn(priceBox, "Canvas/Panel", INK.WithAlpha(0.9f));
    Label& price = Text(scene, "PriceText", priceBox, {60, 2}, {200, 80}, "0", 56, GOLD);
    // Left alignment keeps the first digit at the label's left edge, x = -40 in the price box (60
    // less half of 200), however long the number grows.
    price.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    popUp.priceText = &price;
    // The coin icon is placed beside the price's first digit whatever the number's length.
    RectTransform& coin = Rect(scene, "CoinIcon", priceBox, {-90, 0}, {76, 76});
    ImageOn(coin, "Canvas/Coin", Color::White());
    CoinPositioner& positioner = coin.GetGameObject().AddComponent<CoinPositioner>();
    positioner.snapToThis = &price;
    popUp.myCoinIcon = &positioner;

    // At x = -140 and 140 with a width of 240, the buttons span -260 to -20 and 20 to 260. That
    // leaves a gap of 40 between them and 40 to the panel's edges; longer captions must fit the
    // 220-wide label.
    popUp.positiveButton = &ButtonWith(scene, "PositiveButton", panel, {-140, -190}, YES_GREEN,
                                       TextKeys::POPUP_YES, popUp.positiveButtonText);
    popUp.negativeButton = &ButtonWith(scene, "NegativeButton", panel, {140, -190}, NO_RED,
                                       TextKeys::POPUP_NO, popUp.negativeButtonText);
}

void TapTapTemplate(GameObject& root)
{
    Scene& scene = root.GetScene();
    Transform& top = root.GetTransform();
    TapTapController& prompt = root.AddComponent<TapTapController>();
    // Made before the finger, so the flash lies behind it, centred on the point the fingertip
    // touches.
    prompt.fingerFxImg = &Image(scene, "FingerFx", top, {0, -250}, {150, 150}, "Canvas/TapFlash", GOLD);
    // The fingertip is the picture's top-left, so the pivot sits there and the finger tilts about it.
    RectTransform& finger = Rect(scene, "Finger", top, {0, -250}, {130, 130});
    finger.SetPivot({0.3f, 0.85f});
    // The position is set again after the pivot so that the fingertip, not the rectangle's middle,
    // lands on the flash's centre at {0, -250}. Pivot {0.3, 0.85} of a 130 square is 39 from the
    // left and 110.5 from the bottom.
    finger.SetAnchoredPosition({0, -250});
    finger.SetLocalRotation(Quaternion::Euler(0, 0, -45));
    prompt.fingerImg = &ImageOn(finger, "Canvas/Finger", Color::White());
    prompt.text = &Localize(Text(scene, "Text", top, {0, -430}, {600, 90}, "", 60), TextKeys::TAP_TO_PLAY);
}

// The shapes come first and the texts last, so the texts lie over the colours. Everything starts
// unseen, the shapes at zero scale and the texts at zero alpha.
void TransitionTemplate(GameObject& root)
{
    Scene& scene = root.GetScene();
    Transform& top = root.GetTransform();
    // Three shapes grow to twice their width and 1.2 times their height; the largest then covers a
    // portrait screen, the two inside it ring the texts with colour. The largest takes every touch.
    struct Shape
    {
        const char* name;
        float diameter;
        Color color;
    };
    // Listed from largest to smallest because later shapes lie on top; in the reverse order Shape1
    // would hide the others. At full growth Shape1 is 3000 by 1800, Shape2 1800 by 1080 and Shape3
    // 1200 by 720.
    const Shape shapes[] = {{"Shape1", 1500, LILAC}, {"Shape2", 900, PEACH}, {"Shape3", 600, MINT}};
    for (const Shape& s : shapes)
    {
        UiImage& image = Image(scene, s.name, top, {}, {s.diameter, s.diameter}, "Canvas/Blob", s.color);
        image.GetTransform().SetLocalScale(Vector3::Zero());
        // Only the 1500-wide Shape1 passes this limit. Resizing it to 1000 or less would leave the
        // transition letting touches through.
        if (s.diameter > 1000)
            image.SetRaycastTarget(true);
    }
    UITransition& transition = root.AddComponent<UITransition>();
    transition.headerText = &Text(scene, "Header", top, {0, 70}, {660, 100}, "", 62);
    transition.middleText = &Text(scene, "Middle", top, {0, -30}, {620, 70}, "", 36, INK);
    transition.middleText.Get()->SetOutlineWidth(0);
    for (Label* label : {transition.headerText.Get(), transition.middleText.Get()})
        label->SetAlpha(0);
}
} // namespace

void RegisterPopUpTemplates(ResourceStore& store)
{
    // Installed before the templates are registered, since ImageOn looks its sprites up by name in
    // the same store while a template is being built.
    InstallPopUpSprites(store);
    store.RegisterTemplate("Prefabs/UI/PopUp", PopUpTemplate);
    store.RegisterTemplate("Prefabs/UI/TapTap", TapTapTemplate);
    store.RegisterTemplate("Prefabs/UI/UITransition", TransitionTemplate);
}

} // namespace swirl
