#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

constexpr int W = 450, H = 800;

// A scene drawn by the counting backend under a canvas whose dimmer covers the screen, with a badge over
// the dimmer: what the renderer decides about the picture under the dimmer, frame by frame.
struct CoverFixture : ::testing::Test
{
    Scene scene;
    SceneRenderer renderer;
    UiImage* dimmer = nullptr;
    RectTransform* dimRect = nullptr;
    RectTransform* badge = nullptr;

    CoverFixture()
    {
        scene.Engine().GetScreen().SetSize(W, H);
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        Canvas& canvas = Canvas::Create(scene, "Canvas", {W, H});
        // Something under the dimmer, drawn in the same command as it would be (same texture).
        RectTransform& hud = RectTransform::Create(scene, "Hud", &canvas.Root());
        hud.Place({0, 1}, {60, -60}, {80, 80});
        hud.GetGameObject().AddComponent<UiImage>();
        dimRect = &RectTransform::Create(scene, "Dim", &canvas.Root());
        dimRect->Stretch();
        dimmer = &dimRect->GetGameObject().AddComponent<UiImage>();
        dimmer->SetColor({0.1f, 0.1f, 0.2f, 0.95f});
        dimmer->coversScreen = true;
        badge = &RectTransform::Create(scene, "Badge", &canvas.Root());
        badge->Place({0.5f, 0.5f}, {}, {100, 100});
        badge->GetGameObject().AddComponent<UiImage>();
    }

    const DrawList& Frame()
    {
        scene.Step(1.0f / 60.0f);
        renderer.Render(scene, W, H);
        return renderer.LastFrame();
    }
};

// The picture under a dimmer is kept on the first frame it stands still and shown again while it stays as
// it was; the badge over it starts a command of its own and is drawn every frame. A fade (a new alpha)
// takes the picture again.
TEST_F(CoverFixture, AStillDimmerKeepsThePictureUnderItAndAFadeTakesItAgain)
{
    const DrawList& first = Frame();
    EXPECT_EQ(first.coverPicture, CoverPicture::Keep);
    ASSERT_EQ(first.ui.cover.commands, 1u) << "the hud and the dimmer share a command; the badge doesn't";
    ASSERT_EQ(first.ui.commands.size(), 2u);
    const int fullCalls = first.DrawCallCount();

    const DrawList& second = Frame();
    EXPECT_EQ(second.coverPicture, CoverPicture::Reuse);
    EXPECT_EQ(second.DrawCallCount(), 2) << "the kept picture and the badge";
    EXPECT_EQ(second.PassCount(), 2);
    EXPECT_LT(second.DrawCallCount(), fullCalls);
    EXPECT_EQ(Frame().coverPicture, CoverPicture::Reuse);

    dimmer->SetAlpha(0.97f);
    EXPECT_EQ(Frame().coverPicture, CoverPicture::Keep) << "a dimmer still fading takes its picture again";
    EXPECT_EQ(Frame().coverPicture, CoverPicture::Reuse);

    // The window grows: the canvas and its dimmer with it, and the picture is taken again at that size.
    scene.Engine().GetScreen().SetSize(W, H + 100);
    scene.Step(1.0f / 60.0f);
    renderer.Render(scene, W, H + 100);
    EXPECT_EQ(renderer.LastFrame().coverPicture, CoverPicture::Keep);
    // A frame bigger than the canvas: the dimmer leaves its top open.
    scene.Step(1.0f / 60.0f);
    renderer.Render(scene, W, H + 101);
    EXPECT_EQ(renderer.LastFrame().coverPicture, CoverPicture::None);
}

// Only a dimmer that hides nearly everything, over the whole frame, unclipped, lets the picture under it
// be kept; every frame under any other is drawn in full.
TEST_F(CoverFixture, ADimmerThatLetsTheLevelShowOrLeavesAnEdgeKeepsNothing)
{
    struct Case
    {
        const char* what;
        float alpha;
        Vector2 inset; // pixels short of the screen's edges at the bottom-left
        bool flagged;
    };
    const std::vector<Case> cases = {
        {"too faint", 0.8f, {0, 0}, true},
        {"an edge left open", 0.95f, {0, 2}, true},
        {"not marked as a dimmer", 0.95f, {0, 0}, false},
    };
    for (const Case& c : cases)
    {
        dimmer->SetAlpha(c.alpha);
        dimRect->SetOffsetMin(c.inset);
        dimmer->coversScreen = c.flagged;
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(Frame().coverPicture, CoverPicture::None) << c.what;
    }
    dimmer->SetAlpha(0.95f);
    dimRect->SetOffsetMin({0, 0});
    dimmer->coversScreen = true;
    EXPECT_EQ(Frame().coverPicture, CoverPicture::Keep);
    dimmer->GetGameObject().SetActive(false);
    EXPECT_EQ(Frame().coverPicture, CoverPicture::None) << "the dimmer has gone";
    dimmer->GetGameObject().SetActive(true);
    EXPECT_EQ(Frame().coverPicture, CoverPicture::Keep) << "back, it takes a new picture";
}

} // namespace
