#include "demo/RenderShowcase.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/window/GlApi.h"
#include "platform/window/SdlWindow.h"
#include "screen/PixelChecks.h"
#include "screen/ScreenWindow.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace swirl;

namespace
{

using test::Distance;
using test::Keep;

// The whole picture's count of pixels near a colour.
int CountNear(const Image& img, Color c, float tolerance = 0.06f)
{
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += Distance(img.At(x, y), c) < tolerance;
    return n;
}

// One private X server and one window for the whole suite (opening them is the slow part), a fresh
// renderer for each test.
class RenderScreenTest : public test::WindowRenderTest
{
protected:
    Image Shoot(Scene& scene, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            scene.Step(1.0f / 60.0f);
            renderer->Render(scene, screen->window.DrawableWidth(), screen->window.DrawableHeight());
            screen->window.Present();
        }
        Image img;
        std::string error;
        EXPECT_TRUE(renderer->CaptureLastFrame(img, error)) << error;
        return img;
    }

    /// An unlit pure red shape standing at `position`, so its pixels are exactly red wherever it shows.
    static GameObject& AddRedShape(Scene& scene, std::shared_ptr<Mesh> mesh, Vector3 position)
    {
        auto red = std::make_shared<Material>("Red", ShaderKind::Unlit);
        red->SetMainColor({1, 0, 0});
        GameObject& go = scene.CreateGameObject("Red shape");
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetSharedMaterial(red);
        return go;
    }

    static Camera& AddCamera(Scene& scene, Vector3 position, Vector3 lookAt)
    {
        GameObject& go = scene.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(position);
        go.GetTransform().LookAt(lookAt);
        return go.AddComponent<Camera>();
    }
};

} // namespace

TEST_F(RenderScreenTest, TheSkyIsASoftGradientFromTopToBottom)
{
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 1, 0}, {0, 1, 1});
    cam.backgroundTop = {0.2f, 0.4f, 0.9f};
    cam.backgroundBottom = {0.95f, 0.9f, 0.8f};
    Image img = Shoot(scene);
    ASSERT_EQ(img.width, screen->window.DrawableWidth());
    Keep(img, "sky.png");
    Color top = img.At(img.width / 2, 0), bottom = img.At(img.width / 2, img.height - 1);
    EXPECT_LT(Distance(top, cam.backgroundTop), 0.05f) << top;
    EXPECT_LT(Distance(bottom, cam.backgroundBottom), 0.05f) << bottom;
    // Blue falls steadily from top to bottom, with no hard step anywhere.
    float previous = img.At(10, 0).b;
    for (int y = 8; y < img.height; y += 8)
    {
        float b = img.At(10, y).b;
        EXPECT_LE(b, previous + 0.01f) << "row " << y;
        EXPECT_LT(previous - b, 0.03f) << "row " << y;
        previous = b;
    }
}

TEST_F(RenderScreenTest, AToonBoxShowsLitAndShadedSidesAndAnOutline)
{
    Scene scene;
    AddCamera(scene, {0, 2.2f, -4}, {0, 0.3f, 0});
    auto paint = std::make_shared<Material>("Box");
    const Color base{1.0f, 0.6f, 0.55f}, dim{0.55f, 0.35f, 0.6f}, line{0.1f, 0.05f, 0.2f};
    paint->SetMainColor(base);
    paint->SetColor("_ColorDim", dim);
    paint->SetColor("_OutlineColor", line);
    paint->SetFloat("_ColorDimCurve", 0.6f);
    GameObject& box = scene.CreateGameObject("Box");
    box.GetTransform().SetEulerAngles({0, 45, 0});
    auto& r = box.AddComponent<MeshRenderer>();
    r.SetMesh(Mesh::Box());
    r.SetSharedMaterial(paint);
    Image img = Shoot(scene);
    Keep(img, "toon-box.png");
    int lit = CountNear(img, base), shaded = CountNear(img, dim), outline = CountNear(img, line, 0.1f);
    EXPECT_GT(lit, 5000) << "lit side";
    EXPECT_GT(shaded, 5000) << "shaded side";
    EXPECT_GT(outline, 500) << "outline";
    // Lit face on the left (towards the light), shaded on the right.
    int mid = img.height / 2 + 40;
    int leftLit = 0, rightShaded = 0;
    for (int x = 0; x < img.width / 2; ++x)
        leftLit += Distance(img.At(x, mid), base) < 0.06f;
    for (int x = img.width / 2; x < img.width; ++x)
        rightShaded += Distance(img.At(x, mid), dim) < 0.06f;
    EXPECT_GT(leftLit, 40);
    EXPECT_GT(rightShaded, 40);
    // What the GPU drew is what the counting backend predicts.
    EXPECT_EQ(renderer->Stats().drawCalls, renderer->LastFrame().DrawCallCount());
}

// A wall broken into pieces that still lie as they were cut reads as one block: no dark seams across its
// face. Seams show once pieces come apart, and without the tuck they show even in place (outline bands
// fighting the neighbours' faces at the same depth).
TEST_F(RenderScreenTest, ABrokenWallLyingAsCutShowsNoSeamsUntilItsPiecesPart)
{
    Scene scene;
    AddCamera(scene, {0, 2.5f, -6}, {0, 1, 0});
    auto paint = std::make_shared<Material>("Wall");
    const Color line{0.1f, 0.05f, 0.2f};
    paint->SetMainColor({1.0f, 0.7f, 0.75f});
    paint->SetColor("_OutlineColor", line);
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 0});
    wall.GetTransform().SetLocalScale({3, 2, 0.5f});
    auto& look = wall.AddComponent<MeshRenderer>();
    look.SetMesh(Mesh::Box());
    look.SetSharedMaterial(paint);
    std::vector<Ref<GameObject>> pieces = wall.AddComponent<DemolitionComponent>(16, 3).Demolish();
    ASSERT_EQ(pieces.size(), 16u);
    for (const Ref<GameObject>& piece : pieces)
        piece.Get()->GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeAll);

    // Seam pixels on the wall's face, away from its rim.
    auto seams = [&](const Image& img)
    {
        int n = 0;
        for (int y = img.height / 2 - 90; y < img.height / 2 + 90; ++y)
            for (int x = img.width / 2 - 140; x < img.width / 2 + 140; ++x)
                n += Distance(img.At(x, y), line) < 0.25f;
        return n;
    };
    Image whole = Shoot(scene);
    Keep(whole, "broken-wall-in-place.png");
    EXPECT_LT(seams(whole), 10) << "the pieces in place draw as one clean block";

    for (const Ref<GameObject>& piece : pieces)
        piece.Get()->GetComponent<Renderer>()->tuckOutline = false;
    Image fighting = Shoot(scene);
    Keep(fighting, "broken-wall-untucked.png");
    EXPECT_GT(seams(fighting), 50) << "the fault the tuck hides";

    for (const Ref<GameObject>& piece : pieces)
        piece.Get()->GetComponent<Renderer>()->tuckOutline = true;
    for (std::size_t i = 0; i < pieces.size(); i += 2)
    {
        Transform& t = pieces[i].Get()->GetTransform();
        t.SetPosition(t.GetPosition() + Vector3{0, 0, -0.6f});
    }
    Image parted = Shoot(scene);
    Keep(parted, "broken-wall-parted.png");
    EXPECT_GT(seams(parted), 300) << "pieces that came apart show their outlines";
}

// Patterned shapes take the patterned toon program, plain ones the one without patterns.
TEST_F(RenderScreenTest, APatternedBoxShowsItsMarksAndAPlainOneNone)
{
    const Color mark{1, 1, 1, 1}; // at full strength
    for (bool patterned : {true, false})
    {
        Scene scene;
        Camera& cam = AddCamera(scene, {0, 2.2f, -4}, {0, 0.3f, 0});
        cam.backgroundTop = cam.backgroundBottom = {0.5f, 0.5f, 0.5f}; // no blue sky to mistake for bands
        auto paint = std::make_shared<Material>("Box");
        paint->SetMainColor({1.0f, 0.85f, 0.5f});
        if (patterned)
        {
            paint->SetFloat("_PatternKind", 5); // rainbow bands
            paint->SetFloat("_PatternScale", 4);
            paint->SetFloat("_PatternSize", 0.6f);
            paint->SetColor("_PatternColor", mark);
        }
        GameObject& box = scene.CreateGameObject("Box");
        box.GetTransform().SetEulerAngles({0, 45, 0});
        auto& r = box.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Box());
        r.SetSharedMaterial(paint);
        Image img = Shoot(scene);
        Keep(img, patterned ? "box-patterned.png" : "box-plain.png");
        int marks = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
            {
                Color c = img.At(x, y);
                marks += c.b > 0.5f && c.b > c.r + 0.25f && c.b > c.g + 0.2f;
            }
        if (patterned)
            EXPECT_GT(marks, 1000) << "the rainbow's blue bands";
        else
            EXPECT_LT(marks, 50) << "no bands on a plain box";
    }
}

TEST_F(RenderScreenTest, PlusXIsOnTheRightWhenLookingAlongPlusZ)
{
    Scene scene;
    AddCamera(scene, {0, 0, -6}, {0, 0, 0});
    AddRedShape(scene, Mesh::Sphere(), {1.5f, 0, 0});
    Image img = Shoot(scene);
    int left = 0, right = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Distance(img.At(x, y), {1, 0, 0}) < 0.1f)
                (x < img.width / 2 ? left : right)++;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 1000);
}

// Every frame streams its shapes and quads anew: a part and a sprite that jump from corner to corner
// show in each frame's picture where that frame put them, never where an earlier frame did.
TEST_F(RenderScreenTest, EachFrameShowsWhereItsOwnShapesStand)
{
    Scene scene;
    AddCamera(scene, {0, 0, -6}, {0, 0, 0});
    // Shown once: joined with the frame's other pieces.
    GameObject& part = AddRedShape(scene, Mesh::Box({0.8f, 0.8f, 0.8f}), {});
    GameObject& mote = scene.CreateGameObject("Mote");
    auto& sprite = mote.AddComponent<SpriteRenderer>();
    sprite.size = {0.8f, 0.8f};
    sprite.color = {0, 1, 0, 1};
    const Vector3 corners[4] = {{-1.2f, 1.5f, 0}, {1.2f, 1.5f, 0}, {1.2f, -1.5f, 0}, {-1.2f, -1.5f, 0}};
    for (int frame = 0; frame < 7; ++frame)
    {
        const int redCorner = frame % 4, greenCorner = (frame + 2) % 4;
        part.GetTransform().SetPosition(corners[redCorner]);
        mote.GetTransform().SetPosition(corners[greenCorner]);
        // The window's own picture, read before it is shown: a capture would draw the frame again.
        scene.Step(1.0f / 60.0f);
        const int width = screen->window.DrawableWidth(), height = screen->window.DrawableHeight();
        renderer->Render(scene, width, height);
        Image img(width, height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
        screen->window.Present();
        for (std::size_t i = 3; i < img.pixels.size(); i += 4)
            img.pixels[i] = 255;
        int redIn[4] = {}, greenIn[4] = {};
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
            {
                // Rows as OpenGL reads them, from the bottom; the corners go round clockwise from the top
                // left.
                const bool rightHalf = x >= img.width / 2, bottomHalf = y < img.height / 2;
                const int corner = bottomHalf ? (rightHalf ? 2 : 3) : (rightHalf ? 1 : 0);
                redIn[corner] += Distance(img.At(x, y), {1, 0, 0}) < 0.1f;
                greenIn[corner] += Distance(img.At(x, y), {0, 1, 0}) < 0.1f;
            }
        for (int c = 0; c < 4; ++c)
        {
            if (c == redCorner)
                EXPECT_GT(redIn[c], 500) << "frame " << frame << ", corner " << c;
            else
                EXPECT_EQ(redIn[c], 0) << "frame " << frame << ", corner " << c;
            if (c == greenCorner)
                EXPECT_GT(greenIn[c], 500) << "frame " << frame << ", corner " << c;
            else
                EXPECT_EQ(greenIn[c], 0) << "frame " << frame << ", corner " << c;
        }
    }
}

TEST_F(RenderScreenTest, TheShowcaseIsAFullPictureAndScreenshotsAreFiles)
{
    Scene scene;
    BuildRenderShowcase(scene);
    Image img = Shoot(scene, 30);
    Keep(img, "showcase.png");
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < img.pixels.size(); i += 4 * 7)
        colours.insert(img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the picture looks blank";
    EXPECT_EQ(renderer->Stats().drawCalls, renderer->LastFrame().DrawCallCount());

    auto path = (std::filesystem::current_path() / "screen-shots" / "saved.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 450u * 800u * 4u);
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST_F(RenderScreenTest, CanvasTrianglesLieOverTheSceneFromTheBottomLeft)
{
    Scene scene;
    AddCamera(scene, {0, 1, 0}, {0, 1, 1});
    // A plain green square at the bottom-left corner.
    renderer->Ui().AddQuad(0, 0, 60, 60, {0, 1, 0, 1});
    // A distance-field disc (0.5 on its rim) drawn white with a dark outline band.
    auto field = std::make_shared<Texture>(64, 64, TextureFormat::Alpha8);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            float d = std::sqrt(float((x - 32) * (x - 32) + (y - 32) * (y - 32))); // texels from the centre
            float v = 0.5f + (20.0f - d) / 24.0f;                                  // rim at 20 texels
            field->Pixels()[std::size_t(y * 64 + x)] = std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f);
        }
    field->MarkChanged();
    UiTextureMode text;
    text.distanceField = true;
    text.smoothing = 0.02f;
    text.outlineEdge = 0.25f; // 6 texels of outline outside the rim
    text.outlineColor = {0.1f, 0.0f, 0.3f, 1};
    UiDrawList::Vertex quad[4] = {{200, 300, 0, 0, {255, 255, 255, 255}},
                                  {328, 300, 1, 0, {255, 255, 255, 255}},
                                  {328, 428, 1, 1, {255, 255, 255, 255}},
                                  {200, 428, 0, 1, {255, 255, 255, 255}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    renderer->Ui().AddTriangles(quad, 4, idx, 6, field, {}, text);
    Image img = Shoot(scene);
    Keep(img, "canvas.png");
    int h = img.height;
    EXPECT_LT(Distance(img.At(10, h - 10), {0, 1, 0}), 0.02f); // rows count from the top in pictures
    EXPECT_GT(Distance(img.At(10, 10), {0, 1, 0}), 0.5f);
    // Disc centre at (264, 364) from the bottom-left; 2 screen pixels per texel.
    EXPECT_LT(Distance(img.At(264, h - 364), Color::White()), 0.02f);
    EXPECT_LT(Distance(img.At(264 + 46, h - 364), text.outlineColor), 0.05f);    // 23 texels out: outline
    EXPECT_LT(Distance(img.At(264 + 62, h - 364), img.At(420, h - 364)), 0.03f); // 31 texels out: sky
    EXPECT_EQ(renderer->Stats().drawCalls, 1 + 2);
}

TEST_F(RenderScreenTest, DesktopOpenGlDrawsTheSamePicture)
{
    // The fallback for systems without OpenGL ES: desktop 3.3 core with "#version 330" shaders.
    Image desktop;
    {
        SdlWindow other;
        WindowOptions options;
        options.preferGles = false;
        options.msaaSamples = 0;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(other.Open(options, error)) << error;
        EXPECT_FALSE(other.IsGles()) << other.ContextDescription();
        auto gl = std::make_unique<GlRenderBackend>(other.IsGles());
        ASSERT_TRUE(gl->Initialize(error)) << error;
        SceneRenderer desktopRenderer(std::move(gl));
        Scene scene;
        BuildRenderShowcase(scene);
        scene.Step(1.0f / 60.0f);
        desktopRenderer.Render(scene, other.DrawableWidth(), other.DrawableHeight());
        ASSERT_TRUE(desktopRenderer.CaptureLastFrame(desktop, error)) << error;
    }
    screen->window.MakeCurrent();
    Keep(desktop, "showcase-desktop-gl.png");
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < desktop.pixels.size(); i += 4 * 7)
        colours.insert(desktop.pixels[i] << 16 | desktop.pixels[i + 1] << 8 | desktop.pixels[i + 2]);
    EXPECT_GT(colours.size(), 200u);
}
