/*
 * Checks how a requested render resolution and the vsync wishes are turned into what a frame uses.
 * The sizing rule is tried on a bare request first, then through a scene's own display settings,
 * where the renderer has to carry the view size into the draw list and its statistics. The vsync
 * test depends on the order of its calls, since each expectation rests on the choices made before
 * it.
 */
#include "platform/render/DisplayRequest.h"

#include "platform/engine/EngineContext.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace swirl;

namespace
{

struct DisplayRequestTest : ::testing::Test
{
    DisplayRequest request;
};

TEST_F(DisplayRequestTest, TheViewTakesTheRequestedWidthButNeverOutgrowsTheWindow)
{
    struct Case
    {
        int requestWidth, requestHeight;
        int windowWidth, windowHeight;
        PixelSize view;
    };
    // The view's width is the smaller of the window's and the request's, and its height follows
    // the window's shape. A 1440x1000 window gives 720 and 1000 * 720 / 1440 = 500; a 2000x1
    // window gives 0.36, raised to 1.
    const Case cases[] = {
        {0, 0, 450, 800, {450, 800}},      // no request: the window's size
        {720, 1280, 450, 800, {450, 800}}, // a window narrower than the request is never blown up
        {720, 1280, 720, 1280, {720, 1280}},
        {720, 1280, 900, 1600, {720, 1280}},
        {720, 1280, 1080, 1920, {720, 1280}},
        // Resized since the request: the view keeps the window's shape rather than the request's.
        {720, 1280, 1440, 1000, {720, 500}},
        {720, 1280, 2000, 1, {720, 1}},   // never a zero-height picture
        {720, 0, 900, 1600, {900, 1600}}, // half a request is none
        {720, 1280, 0, 0, {1, 1}},        // a window with no size yet
    };
    for (const Case& c : cases)
    {
        request.SetRenderResolution(c.requestWidth, c.requestHeight);
        EXPECT_EQ(request.RenderSizeFor(c.windowWidth, c.windowHeight), c.view)
            << c.requestWidth << "x" << c.requestHeight << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(DisplayRequestTest, AFrameCarriesTheViewSizeAndItsStretchCostsOneCall)
{
    Scene scene;
    SceneRenderer renderer;
    DrawList list;
    // Collected with no request set, this frame gives the call count that the scaled one is
    // measured against.
    renderer.Collect(scene, 900, 1600, list);
    EXPECT_FALSE(list.ViewIsScaled());
    int direct = list.DrawCallCount();

    // This sets the request held by the scene's engine, which the renderer reads; the fixture's
    // own one plays no part here.
    scene.Engine().GetDisplay().SetRenderResolution(720, 1280);
    renderer.Collect(scene, 900, 1600, list);
    // The list keeps the window's size beside the view's, and the difference between them is what
    // calls for the stretch.
    EXPECT_EQ(list.width, 900);
    EXPECT_EQ(list.ViewWidth(), 720);
    EXPECT_EQ(list.ViewHeight(), 1280);
    EXPECT_TRUE(list.ViewIsScaled());
    EXPECT_EQ(list.DrawCallCount(), direct + 1);

    renderer.Render(scene, 900, 1600);
    EXPECT_EQ(renderer.Stats().viewWidth, 720);
    EXPECT_EQ(renderer.Stats().viewHeight, 1280);
}

TEST_F(DisplayRequestTest, ThePlayersVSyncChoiceOutranksTheGamesWishUntilReset)
{
    EXPECT_TRUE(request.VSync()) << "nothing asked: wait for the display";
    request.SetVSync(false);
    EXPECT_FALSE(request.VSync());
    request.SetPlayerVSync(true);
    EXPECT_TRUE(request.VSync());
    request.SetVSync(false); // the game asking again changes nothing
    EXPECT_TRUE(request.VSync());
    // The opposite way round: the player's off now has to beat the game's on.
    request.SetPlayerVSync(false);
    request.SetVSync(true);
    EXPECT_FALSE(request.VSync());
    request.Reset();
    request.SetVSync(false);
    EXPECT_FALSE(request.VSync()) << "a reset forgets the player's choice";
}

} // namespace
