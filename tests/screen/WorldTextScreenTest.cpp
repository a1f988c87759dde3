/*
 * Renders one small scene twice through the real window renderer, first with its text labels
 * filled in and then with the same labels emptied, and judges the text by counting pixels in
 * regions of the two captured frames. The fixture's helpers put boxes and labels into a scene, and
 * its capture step advances, draws, presents and reads back a frame. The emptied frame is the
 * control: a colour missing there but present in the first frame must come from the letters. The
 * order matters, because the renderer's last-frame data describes only the latest capture.
 */
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/window/SdlWindow.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenWindow.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace swirl;

namespace
{

using test::Box;
using test::CountChanged;
using test::CountNear;
using test::Keep;

// Enlarges a region without smoothing: integer division makes each source pixel a factor-by-factor
// block. With box {30, 360, 280, 430} and factor 4 the result is 1000 x 280, and output columns 0
// to 3 all read source column 30.
Image Zoom(const Image& img, Box box, int factor)
{
    Image out((box.x1 - box.x0) * factor, (box.y1 - box.y0) * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            // A box reaching past the image repeats the edge pixels instead of reading outside the
            // buffer; the image itself must not be empty.
            int sx = std::clamp(box.x0 + x / factor, 0, img.width - 1);
            int sy = std::clamp(box.y0 + y / factor, 0, img.height - 1);
            const std::uint8_t* from = &img.pixels[(static_cast<std::size_t>(sy) * img.width + sx) * 4];
            std::copy(from, from + 4, &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4]);
        }
    return out;
}

class WorldTextScreenTest : public test::WindowRenderTest
{
protected:
    void SetUp() override
    {
        // Runs before the base set-up, so a skip leaves that undone. Without a display the font
        // check is passed over and the base set-up deals with it.
        if (screen->display.Available() && TextEngine().Fonts().FaceCount() == 0)
            GTEST_SKIP() << "no font on this machine";
        WindowRenderTest::SetUp();
    }

    Image Shoot(Scene& scene)
    {
        scene.Step(1.0f / 60.0f);
        renderer->Render(scene, screen->window.DrawableWidth(), screen->window.DrawableHeight());
        screen->window.Present();
        Image img;
        std::string error;
        // A failed capture is reported but doesn't stop the test, since a fatal assertion can't be
        // used in a function that returns a value.
        EXPECT_TRUE(renderer->CaptureLastFrame(img, error)) << error;
        return img;
    }

    static MeshRenderer& AddBox(Scene& scene, Vector3 at, Vector3 size, Color color)
    {
        // Each box gets its own material, so setting one colour can't repaint another box.
        auto paint = std::make_shared<Material>("Paint");
        paint->SetMainColor(color);
        GameObject& go = scene.CreateGameObject("Box");
        go.GetTransform().SetPosition(at);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Box(size));
        r.SetSharedMaterial(paint);
        return r;
    }

    static TextRenderer& AddLabel(Scene& scene, Vector3 at, const std::string& text, float size, Color color,
                                  Color outline)
    {
        GameObject& go = scene.CreateGameObject("Label");
        go.GetTransform().SetPosition(at);
        auto& label = go.AddComponent<TextRenderer>();
        label.SetText(text);
        label.fontSize = size;
        label.color = color;
        label.outlineColor = outline;
        return label;
    }
};

} // namespace

TEST_F(WorldTextScreenTest, FloatingTextNameTagsAndBarNumbersShowOverTheScene)
{
    // A game-like view: the camera up and behind, looking down the course at a character-sized box.
    Scene scene;
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 6, -9});
    cam.GetTransform().LookAt(Vector3{0, 1.2f, 0});
    cam.AddComponent<Camera>();
    AddBox(scene, {0, -0.5f, 4}, {12, 1, 20}, {0.55f, 0.8f, 0.5f});
    AddBox(scene, {0, 0.5f, 0}, {1, 1, 1}, {0.4f, 0.6f, 1.0f});
    const Color yellow{1.0f, 0.85f, 0.3f, 1}, brown{0.35f, 0.2f, 0, 1}, magenta{1, 0, 1, 1};
    TextRenderer& floating = AddLabel(scene, {0, 3.2f, 0}, "能量耗尽", 3, Color::White(), {0, 0, 0, 0.8f});
    TextRenderer& name = AddLabel(scene, {0, 1.6f, 0}, "Player 42", 1.2f, yellow, brown);
    TextRenderer& number = AddLabel(scene, {-2.5f, 1.0f, 0}, "<color=#FF5050>100</color>", 0.7f,
                                    Color::White(), {0.2f, 0, 0, 1});
    // A label behind the big box is hidden by it: world text is tested against depth.
    AddBox(scene, {3, 1.5f, 2}, {2, 3, 0.5f}, {0.9f, 0.5f, 0.3f});
    // The box in front spans z 1.75 to 2.25 and the label stands at z 4, farther from the camera
    // at z -9. Nothing else in the scene is magenta.
    TextRenderer& hidden = AddLabel(scene, {3, 1.5f, 4}, "XX", 2, magenta, Color::Clear());

    Image shown = Shoot(scene);
    Keep(shown, "world-text.png");
    Keep(Zoom(shown, {30, 360, 280, 430}, 4), "world-text-zoom.png");
    EXPECT_EQ(renderer->Stats().drawCalls, renderer->LastFrame().DrawCallCount());
    ASSERT_FALSE(renderer->LastFrame().text.empty());
    EXPECT_EQ(renderer->LastFrame().text.size(), 1u) << "every label's letters on one atlas page";

    // Emptying the texts keeps the objects, camera and boxes in place, so the two frames differ by
    // the letters.
    for (TextRenderer* label : {&floating, &name, &number, &hidden})
        label->SetText("");
    Image blank = Shoot(scene);
    Keep(blank, "world-text-blank.png");
    EXPECT_TRUE(renderer->LastFrame().text.empty());

    const int w = shown.width, h = shown.height;
    // The floating text: a wide band across the upper middle, white letters in a dark outline.
    Box top{0, 0, w, h / 2};
    EXPECT_GT(CountChanged(shown, blank, top), 3000);
    EXPECT_GT(CountNear(shown, Color::White(), top, 0.05f), 1500);
    // The outline's alpha is 0.8, so some background shows through and black needs a looser
    // tolerance than white.
    EXPECT_GT(CountNear(shown, Color::Black(), top, 0.25f), 300) << "outline";
    EXPECT_EQ(CountNear(blank, Color::White(), top, 0.05f), 0);
    // The name tag: yellow letters with a brown rim, just above the box.
    Box middle{0, h / 3, w, h * 3 / 4};
    EXPECT_GT(CountNear(shown, yellow, middle), 60);
    EXPECT_GT(CountNear(shown, brown, middle, 0.2f), 100);
    EXPECT_EQ(CountNear(blank, yellow, middle), 0);
    // The small red number on the left: still letters, in its markup colour.
    Box left{0, h / 3, w / 3, h * 3 / 4};
    EXPECT_GT(CountChanged(shown, blank, left), 40);
    int reddish = 0;
    for (int y = left.y0; y < left.y1; ++y)
        for (int x = left.x0; x < left.x1; ++x)
        {
            Color c = shown.At(x, y);
            // The markup's FF5050 is about (1.0, 0.31, 0.31) and passes; the label's own white
            // fails on green and blue. The comparison adds 1 or 0.
            reddish += c.r > 0.6f && c.g < 0.45f && c.b < 0.45f;
        }
    EXPECT_GT(reddish, 5);
    // Nothing of the hidden label gets through the box in front of it.
    EXPECT_EQ(CountNear(shown, magenta, {0, 0, w, h}, 0.3f), 0);
}
