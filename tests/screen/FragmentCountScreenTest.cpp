#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "screen/ScreenWindow.h"

#include <gtest/gtest.h>

using namespace swirl;

namespace
{

// Frames drawn in the suite's window and counted again off screen.
class FragmentCountScreenTest : public test::WindowRenderTest
{
protected:
    FragmentCounts Count(Scene& scene)
    {
        scene.Step(1.0f / 60.0f);
        renderer->Render(scene, Width(), Height());
        FragmentCounts counts;
        std::string error;
        EXPECT_TRUE(renderer->CountLastFrame(counts, error)) << error;
        return counts;
    }

    static void AddCamera(Scene& scene, Vector3 position, Vector3 lookAt)
    {
        GameObject& go = scene.CreateGameObject("Main Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(position);
        go.GetTransform().LookAt(lookAt);
        go.AddComponent<Camera>();
    }

    static MeshRenderer& AddBox(Scene& scene, Vector3 position, float size)
    {
        GameObject& box = scene.CreateGameObject("Box");
        box.GetTransform().SetPosition(position);
        box.GetTransform().SetEulerAngles({20, 35, 0});
        box.GetTransform().SetLocalScale({size, size, size});
        auto& r = box.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Box());
        r.SetSharedMaterial(std::make_shared<Material>("Box"));
        r.castsOutline = false;
        return r;
    }
};

} // namespace

// The sky fills every pixel once; two interface panels overlapping by half count every pixel of both.
// Counting leaves the window's picture as it was.
TEST_F(FragmentCountScreenTest, TheSkyAndOverlappingPanelsCountEveryPixelTheyCover)
{
    Scene scene;
    AddCamera(scene, {0, 1, 0}, {0, 1, 1});
    renderer->Ui().AddQuad(10, 10, 70, 70, {0, 1, 0, 1});
    renderer->Ui().AddQuad(40, 10, 100, 70, {1, 0, 0, 0.5f});
    scene.Step(1.0f / 60.0f);
    renderer->Render(scene, Width(), Height());
    Image before, after;
    std::string error;
    ASSERT_TRUE(renderer->CaptureLastFrame(before, error)) << error;
    FragmentCounts counts;
    ASSERT_TRUE(renderer->CountLastFrame(counts, error)) << error;
    ASSERT_TRUE(renderer->CaptureLastFrame(after, error)) << error;

    EXPECT_EQ(counts.pixels, Pixels());
    EXPECT_EQ(counts.shaded.sky, Pixels());
    EXPECT_EQ(counts.shaded.canvas, 2 * 60 * 60);
    EXPECT_EQ(counts.shaded.fills + counts.shaded.outlines + counts.shaded.shadows +
                  counts.shaded.transparent + counts.shaded.text,
              0);
    EXPECT_EQ(counts.Total(), Pixels() + 2 * 60 * 60);
    EXPECT_EQ(counts.rasterised.Total(), counts.Total()) << "nothing here is hidden by depth";
    EXPECT_FALSE(counts.saturated);
    EXPECT_EQ(before.pixels, after.pixels) << "counting drew over the picture";
}

// A closed shape seen from outside shades each pixel it covers once, and the sky only the rest: the two
// together are the screen. A second shape hidden behind the first shades nothing, whichever of them the
// scene made first, because near things are drawn before far ones; it is only rasterised and rejected.
TEST_F(FragmentCountScreenTest, NearShapesAreDrawnFirstSoHiddenOnesShadeNothing)
{
    FragmentCounts alone;
    {
        Scene scene;
        AddCamera(scene, {0, 0, -6}, {0, 0, 0});
        AddBox(scene, {0, 0, 0}, 1.5f);
        alone = Count(scene);
    }
    EXPECT_GT(alone.shaded.fills, Pixels() / 50) << "the box covers a good part of the view";
    EXPECT_EQ(alone.shaded.fills + alone.shaded.sky, Pixels());
    {
        Scene scene;
        AddCamera(scene, {0, 0, -6}, {0, 0, 0});
        AddBox(scene, {0, 0, 6}, 0.4f);
        EXPECT_GT(Count(scene).shaded.fills, 500) << "the far box alone is drawn";
    }

    for (bool farFirst : {true, false})
    {
        Scene scene;
        AddCamera(scene, {0, 0, -6}, {0, 0, 0});
        if (farFirst)
            AddBox(scene, {0, 0, 6}, 0.4f);
        AddBox(scene, {0, 0, 0}, 1.5f);
        if (!farFirst)
            AddBox(scene, {0, 0, 6}, 0.4f);
        FragmentCounts both = Count(scene);
        EXPECT_EQ(both.shaded.fills, alone.shaded.fills)
            << (farFirst ? "far box made first" : "far box made last");
        EXPECT_EQ(both.shaded.sky, alone.shaded.sky);
        EXPECT_GT(both.rasterised.fills, alone.rasterised.fills)
            << "the hidden box is still rasterised, then rejected";
    }
}
