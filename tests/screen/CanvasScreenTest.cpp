/*
 * Draws one canvas through the OpenGL backend in an SDL window on a virtual display, then judges
 * the captured pixels. The window has to be open before the backend is built, and the backend
 * initialized before the renderer takes it over. The scene is then stepped, rendered and captured,
 * and points are looked up through the laid-out rectangles. A second frame with the label emptied
 * serves as the control for the text check.
 */
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiImage.h"
#include "platform/window/SdlWindow.h"
#include "screen/PixelChecks.h"
#include "screen/VirtualDisplay.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace swirl;

namespace
{

using test::Distance;

// The interface as the real renderer draws it: sprites upright from their atlas page, plain colour,
// a silhouette, and label glyphs from the glyph pages, all over the 3D picture.
TEST(CanvasScreenTest, InterfaceDrawsOverTheSceneAsLaidOut)
{
    // Declared first so that it is destroyed last, after the window and the renderer that draw on
    // it.
    test::VirtualDisplay display;
    if (!display.Available())
        GTEST_FAIL() << "no virtual display: " << display.Why();
    SdlWindow window;
    WindowOptions options;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    auto gl = std::make_unique<GlRenderBackend>(window.IsGles());
    ASSERT_TRUE(gl->Initialize(error)) << error;
    // The renderer owns the backend from here on; gl is null after the move.
    SceneRenderer renderer(std::move(gl));
    int w = window.DrawableWidth(), h = window.DrawableHeight();

    Scene scene;
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    Camera& camera = cam.AddComponent<Camera>();
    // Equal top and bottom colours make the background flat, so one colour is enough for the check
    // outside the shape.
    camera.backgroundTop = camera.backgroundBottom = {0.1f, 0.1f, 0.1f};
    Canvas& canvas = Canvas::Create(scene, "Canvas", {static_cast<float>(w), static_cast<float>(h)});

    // A sprite whose top half is red and bottom half blue, shown in the lower-left quarter.
    SpriteAtlas atlas(128);
    auto sprite = atlas.Add("TwoTone", 32, 32,
                            [](SpritePainter& p)
                            {
                                // Sprite y grows upwards: rows 16 to 32 are the top half, rows 0
                                // to 16 the bottom.
                                p.FillRect(0, 16, 32, 32, {1, 0, 0, 1});
                                p.FillRect(0, 0, 32, 16, {0, 0, 1, 1});
                            });
    RectTransform& picture = RectTransform::Create(scene, "Picture", &canvas.Root());
    picture.Place({0.25f, 0.25f}, {0, 0}, {200, 200});
    picture.GetGameObject().AddComponent<UiImage>().SetSprite(sprite);
    // The same sprite as a green silhouette in the lower-right quarter.
    RectTransform& shape = RectTransform::Create(scene, "Shape", &canvas.Root());
    shape.Place({0.75f, 0.25f}, {0, 0}, {200, 200});
    auto& silhouette = shape.GetGameObject().AddComponent<UiImage>();
    silhouette.SetSprite(sprite);
    silhouette.SetColor({0, 1, 0, 1});
    // Green is in neither half of the sprite. Multiplying it into red or blue would give black, so
    // green in both halves shows that the sprite gives only its shape.
    silhouette.SetMaterialOverride(ImageMaterial::Silhouette);
    // White text in the upper half.
    RectTransform& title = RectTransform::Create(scene, "Title", &canvas.Root());
    title.Place({0.5f, 0.75f}, {0, 0}, {600, 160});
    Label& label = title.GetGameObject().AddComponent<Label>();
    label.SetFontSize(120);
    label.SetText("HI 能量");

    scene.Step(1.0f / 60);
    renderer.Render(scene, w, h);
    window.Present();
    swirl::Image shot;
    ASSERT_TRUE(renderer.CaptureLastFrame(shot, error)) << error;
    test::Keep(shot, "canvas-widgets.png");
    // Pictures count rows from the top; the canvas from the bottom.
    auto at = [&](const RectTransform& rt, float fx, float fy)
    {
        Rect r = rt.GetScreenRect();
        // Fractions start at the rectangle's bottom-left, and y is flipped for the picture: with h
        // = 800, canvas y 0 reads row 799 and y 600 reads row 199.
        return shot.At(static_cast<int>(r.x + fx * r.width), h - 1 - static_cast<int>(r.y + fy * r.height));
    };
    EXPECT_LT(Distance(at(picture, 0.5f, 0.75f), {1, 0, 0}), 0.1f) << "the sprite's top half above";
    EXPECT_LT(Distance(at(picture, 0.5f, 0.25f), {0, 0, 1}), 0.1f) << "and its bottom half below";
    EXPECT_LT(Distance(at(shape, 0.5f, 0.75f), {0, 1, 0}), 0.1f) << "silhouette in the image colour";
    EXPECT_LT(Distance(at(shape, 0.5f, 0.25f), {0, 1, 0}), 0.1f);
    // An fy of 1.2 lies a fifth of the height above the top edge, where only the background should
    // show.
    EXPECT_LT(Distance(at(shape, 0.5f, 1.2f), {0.1f, 0.1f, 0.1f}), 0.1f) << "nothing outside it";

    int white = 0;
    // Kept for the second count, so both frames are measured over the same area.
    Rect r = title.GetScreenRect();
    for (int y = static_cast<int>(r.YMin()); y < static_cast<int>(r.YMax()); ++y)
        for (int x = static_cast<int>(r.XMin()); x < static_cast<int>(r.XMax()); ++x)
            white += Distance(shot.At(x, h - 1 - y), {1, 1, 1}) < 0.2f;
    EXPECT_GT(white, 1000) << "the label's glyphs are drawn";

    // No white may remain once the text is empty, which ties the white counted before to the
    // label.
    label.SetText("");
    scene.Step(1.0f / 60);
    renderer.Render(scene, w, h);
    ASSERT_TRUE(renderer.CaptureLastFrame(shot, error)) << error;
    int whiteAfter = 0;
    for (int y = static_cast<int>(r.YMin()); y < static_cast<int>(r.YMax()); ++y)
        for (int x = static_cast<int>(r.XMin()); x < static_cast<int>(r.XMax()); ++x)
            whiteAfter += Distance(shot.At(x, h - 1 - y), {1, 1, 1}) < 0.2f;
    EXPECT_EQ(whiteAfter, 0);
}

} // namespace
