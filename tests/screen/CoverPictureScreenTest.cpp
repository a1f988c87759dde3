#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "screen/ScreenWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace swirl;

namespace
{

// A box in front of the camera under a near-opaque dimmer over the whole window, and a badge over the
// dimmer, drawn in the suite's window: what the player sees while the level behind stops being drawn.
class CoverPictureScreenTest : public test::WindowRenderTest
{
protected:
    void SetUp() override
    {
        WindowRenderTest::SetUp();
        scene.Engine().GetScreen().SetSize(Width(), Height());
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -6});
        cam.GetTransform().LookAt(Vector3{0, 0, 0});
        cam.AddComponent<Camera>();
        GameObject& go = scene.CreateGameObject("Box");
        go.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Box());
        auto red = std::make_shared<Material>("Box");
        red->SetMainColor({1, 0.1f, 0.1f, 1});
        red->SetColor("_ColorDim", {0.9f, 0.1f, 0.1f, 1});
        r.SetSharedMaterial(red);
        box = &go.GetTransform();

        const Vector2 size{static_cast<float>(Width()), static_cast<float>(Height())};
        Canvas& canvas = Canvas::Create(scene, "Canvas", size);
        RectTransform& dim = RectTransform::Create(scene, "Dim", &canvas.Root());
        dim.Stretch();
        dimmer = &dim.GetGameObject().AddComponent<UiImage>();
        dimmer->SetColor({0.1f, 0.1f, 0.2f, 0.92f});
        dimmer->coversScreen = true;
        badge = &RectTransform::Create(scene, "Badge", &canvas.Root());
        // The canvas is laid out in reference units: the badge is 40 pixels square, its corner 40 pixels
        // from the window's bottom-left (a corner anchor pins the badge's own corner).
        badge->Place({0, 0}, Units(40, 40), Units(40, 40));
        badge->GetGameObject().AddComponent<UiImage>().SetColor({0.2f, 1, 0.3f, 1});
    }

    Vector2 Units(float x, float y) const
    {
        const float perPixel = Canvas::REFERENCE_WIDTH / static_cast<float>(Width());
        return {x * perPixel, y * perPixel};
    }
    Image Frame()
    {
        scene.Step(1.0f / 60.0f);
        renderer->Render(scene, Width(), Height());
        Image shot;
        std::string error;
        EXPECT_TRUE(renderer->CaptureLastFrame(shot, error)) << error;
        return shot;
    }
    FragmentCounts Count()
    {
        FragmentCounts counts;
        std::string error;
        EXPECT_TRUE(renderer->CountLastFrame(counts, error)) << error;
        return counts;
    }
    // Red over green at a window pixel (top-left origin): the box shows through the dimmer there.
    static int Redness(const Image& image, int x, int y)
    {
        const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
        return static_cast<int>(p[0]) - static_cast<int>(p[1]);
    }
    static int DifferentPixels(const Image& a, const Image& b)
    {
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.pixels.size() && a.pixels.size() == b.pixels.size(); i += 4)
            n += std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                     std::abs(a.pixels[i + 2] - b.pixels[i + 2]) >
                 0;
        return n;
    }

    Scene scene;
    Transform* box = nullptr;
    UiImage* dimmer = nullptr;
    RectTransform* badge = nullptr;
};

// The first frame under a still dimmer is drawn in full and kept; the next shows that picture as it was
// (one pass over the window, no world drawn) with the badge over it, so it shades the window once plus
// the badge. The box moving behind the dimmer changes nothing until the dimmer changes; the badge moving
// over it shows at once.
TEST_F(CoverPictureScreenTest, TheLevelUnderAStillDimmerIsDrawnOnceAndShownAsItWas)
{
    const int cx = Width() / 2, cy = Height() / 2;
    Image kept = Frame();
    FragmentCounts full = Count();
    EXPECT_GT(full.shaded.fills, Pixels() / 50) << "the box is drawn under the dimmer";
    EXPECT_GE(full.shaded.canvas, Pixels()) << "and the dimmer over all of it";
    EXPECT_GT(Redness(kept, cx, cy), 5) << "the box shows faintly through the dimmer";

    Image again = Frame();
    FragmentCounts reused = Count();
    EXPECT_EQ(DifferentPixels(kept, again), 0);
    EXPECT_EQ(reused.shaded.still, Pixels());
    EXPECT_EQ(reused.shaded.fills + reused.shaded.sky + reused.shaded.outlines, 0) << "no world drawn";
    EXPECT_EQ(reused.shaded.canvas, 40 * 40) << "only the badge over the dimmer";
    EXPECT_LT(reused.Total(), full.Total());

    box->SetPosition({1.4f, 0, 0});
    badge->SetAnchoredPosition(Units(120, 40));
    Image moved = Frame();
    EXPECT_GT(Redness(moved, cx, cy), 5) << "the kept picture still has the box where it was";
    const std::size_t badgeRow = static_cast<std::size_t>(Height() - 60) * static_cast<std::size_t>(Width());
    EXPECT_GT(moved.pixels[(badgeRow + 140) * 4 + 1], 200) << "the badge drawn where it is now";
    EXPECT_LT(moved.pixels[(badgeRow + 60) * 4 + 1], 100) << "and no longer where it was";

    dimmer->SetAlpha(0.9f);
    Image retaken = Frame();
    EXPECT_GT(Count().shaded.fills, 0) << "a dimmer that changes takes the picture again";
    EXPECT_LE(Redness(retaken, cx, cy), 2) << "the box has left the middle";
}

} // namespace
