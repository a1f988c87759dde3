#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Component.h"

#include <string>

namespace swirl
{

class GameObject;
class RectTransform;
class Scene;
class Selectable;
class Transform;

// What the pointer hit on the interface: the topmost element under it that takes the pointer.
struct UiHit
{
    GameObject* object = nullptr;     ///< the element hit (a raycast-target graphic or a selectable)
    Selectable* selectable = nullptr; ///< the interactable element the press goes to, if any
    explicit operator bool() const { return object != nullptr; }
};

// The root of a screen-space interface tree. Its RectTransform covers the whole screen; a scaler makes
// the canvas 720 reference pixels wide whatever the screen (scale factor = screen width / 720), so the
// canvas's height in canvas units is screen height / scale factor. World space below it is screen
// pixels, origin at the bottom-left, which is where the pointer is measured too.
//
// Children draw in sibling order, depth first (a later sibling covers an earlier one); inactive objects
// neither draw nor take the pointer. Canvases draw in ascending sortingOrder.
//
// Building a screen:
//
//     Canvas& canvas = Canvas::Create(scene, "Canvas");
//     RectTransform& safe = RectTransform::Create(scene, "SafeArea", &canvas.Root());
//     safe.Stretch();
//     RectTransform& panel = RectTransform::Create(scene, "Panel", &safe);
//     panel.Place({0.5f, 1}, {0, -40}, {600, 200});          // top centre, 40 units down
//     UiImage& bg = panel.GetGameObject().AddComponent<UiImage>();
//     bg.SetSprite(scene.Engine().GetResources().GetData<Sprite>("Canvas/Panel"));
//     bg.type = ImageType::Sliced;
//     RectTransform& caption = RectTransform::Create(scene, "Text", &panel);
//     caption.Stretch();
//     caption.GetGameObject().AddComponent<Label>().SetText("LEVEL <size=50>7</size>");
//     Button& button = panel.GetGameObject().AddComponent<Button>();   // darkens bg when pressed
//     button.AddListener([] { /* clicked */ });
//
// The scene's CanvasSystem (added by the first canvas) reads Screen and Input each frame; the scene
// renderer draws the canvases over the 3D picture.
class Canvas : public Component
{
public:
    static constexpr float REFERENCE_WIDTH = 720.0f;

    const char* TypeName() const override { return "Canvas"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void OnDestroy() override;

    /// Draw order among canvases (higher draws later, over the others, and takes the pointer first).
    int sortingOrder = 0;

    /// Makes a top-level object with a RectTransform and a Canvas sized for the given screen.
    static Canvas& Create(Scene& scene, std::string name = "Canvas", Vector2 screenPixels = {450, 800});

    RectTransform& Root() const;
    /// Screen size in pixels; the layout follows at once.
    void SetScreenSize(Vector2 pixels);
    Vector2 ScreenSize() const { return screen; }
    float ScaleFactor() const { return scaleFactor; }
    /// The canvas's size in canvas units (720 wide).
    Vector2 Size() const;
    /// The canvas's rectangle in screen pixels: the whole screen.
    Rect PixelRect() const { return {0, 0, screen.x, screen.y}; }

    /// Places the root on the screen and re-anchors every rectangle below it.
    void UpdateLayout();
    /// Adds every visible graphic to the list, in draw order; `time` (seconds) drives animated text.
    void BuildDrawList(UiDrawList& list, float time = 0) const;
    /// The topmost element at a screen point that takes the pointer, or nothing.
    UiHit Raycast(Vector2 screenPoint) const;

    /// Whether the pointer's current press landed on the interface (gameplay ignores such a press).
    static bool PointerOverUi(Scene& scene);

private:
    void ApplyScreen();

    Vector2 screen{450, 800};
    float scaleFactor = 450.0f / REFERENCE_WIDTH;
};

} // namespace swirl
