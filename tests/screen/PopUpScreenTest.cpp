/*
 * Draws the pop-up, the tap prompt and the level transition with OpenGL in a window on a virtual
 * display, then judges them by the colours of the captured pixels. The fixture builds the canvas
 * once per test; a test then triggers one piece of UI, steps the scene for a fixed time, takes a
 * picture and samples it where the live layout says the parts stand. Layout positions count up
 * from the bottom and picture rows down from the top, so samples go through helpers that flip the
 * row. The colour predicates use wide ranges, so shading and smoothed edges do not decide a
 * result.
 */
#include "content/art/UiSprites.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/PlayerPreferences.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/window/Screen.h"
#include "platform/window/SdlWindow.h"
#include "screen/PixelChecks.h"
#include "screen/VirtualDisplay.h"
#include "support/GameSandbox.h"
#include "support/LiveObject.h"
#include "support/NoPointerInput.h"
#include "ui/CoinPositioner.h"
#include "ui/GUIManager.h"
#include "ui/MainMenuScreen.h"
#include "ui/PopUpController.h"
#include "ui/PopUpScreens.h"
#include "ui/TapTapController.h"
#include "ui/UISafeArea.h"
#include "ui/UITransition.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace swirl;

namespace
{

using NoInput = swirl::testing::NoPointerInput;

// The pop-up, the tap prompt and the level transition as the real renderer draws them on the game's
// canvas over a plain backdrop (no level is built), checked where their parts are laid out.
class PopUpScreenTest : public ::testing::Test
{
protected:
    // The colour predicates below reject this colour: Green needs g above 0.6 and Lilac b above
    // 0.8, for instance. Bare backdrop therefore cannot pass for a drawn part.
    static constexpr Color BACKDROP{0.3f, 0.5f, 0.7f, 1};

    // Each step needs the one before it: the window opens on the display, and the backend needs
    // the window's context. The fatal checks return at once, and GoogleTest then skips the test
    // body but still calls TearDown.
    void SetUp() override
    {
        // The corner positions in the transition test are written for this 450x800 size.
        display = std::make_unique<test::VirtualDisplay>("450x800x24");
        if (!display->Available())
            GTEST_FAIL() << "no virtual display: " << display->Why();
        WindowOptions options;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        auto gl = std::make_unique<GlRenderBackend>(window.IsGles());
        ASSERT_TRUE(gl->Initialize(error)) << error;
        renderer = std::make_unique<SceneRenderer>(std::move(gl));
        w = window.DrawableWidth();
        h = window.DrawableHeight();

        // These two are reached through static calls rather than the fixture's scene, so they are
        // reset before the canvas is built.
        PlayerPreferences::ResetInstance();
        UISafeArea::ResetSharedState();
        UiSprites::Install(scene.Engine().GetResources());
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        Camera& camera = cam.AddComponent<Camera>();
        camera.backgroundTop = camera.backgroundBottom = BACKDROP;
        ui = &BuildGameCanvas(scene);
        CanvasSystem::Of(scene).SetInput(&input);
        Run(0.6f);
    }
    // Also runs after a failed SetUp, which works because the scene is bound when the fixture is
    // constructed. Clearing here empties the scene while the renderer, window and input still
    // exist.
    void TearDown() override
    {
        scene.Clear();
        PlayerPreferences::ResetInstance();
    }
    // Steps whole frames of 1/60 s, rounding a part frame up. The small margin stops float error
    // in t from adding a frame: 0.6 s gives 36 steps, not 37.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60)
            scene.Step(1.0f / 60);
    }
    // Does not step the scene, so the picture shows the state the last Run left.
    Image Shoot(const std::string& name)
    {
        renderer->Render(scene, w, h);
        window.Present();
        Image shot;
        std::string error;
        EXPECT_TRUE(renderer->CaptureLastFrame(shot, error)) << error;
        test::Keep(shot, name);
        return shot;
    }
    // Pictures count rows from the top; the canvas from the bottom.
    static Color At(const Image& shot, Vector2 p)
    {
        // In a picture 800 rows high, canvas y 10 is row 789. Nothing is clipped here, unlike in
        // Count, so the point must lie inside the picture.
        return shot.At(static_cast<int>(p.x), shot.height - 1 - static_cast<int>(p.y));
    }
    static int Count(const Image& shot, const RectTransform& rect, const std::function<bool(Color)>& pass)
    {
        Rect r = rect.GetScreenRect();
        return test::Count(shot, test::ScreenRect{r.x, r.y, r.width, r.height}, pass);
    }
    static Vector2 CentreOf(const RectTransform& rect) { return rect.GetScreenRect().Center(); }
    static RectTransform& RectOf(const Component& c) { return *RectTransform::Of(c.GetGameObject()); }

    // Members are destroyed in reverse order, so the renderer goes before the window whose context
    // it draws with, and the window before its display.
    std::unique_ptr<test::VirtualDisplay> display;
    SdlWindow window;
    std::unique_ptr<SceneRenderer> renderer;
    int w = 0, h = 0;
    NoInput input; // outlives the scene
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    GUIManager* ui = nullptr;
};

// The margins over red and blue matter more than the level: cream is bright in green too but fails
// them. A mint such as (0.5, 0.8, 0.55) passes as well.
bool Green(Color c)
{
    return c.g > 0.6f && c.g > c.r + 0.25f && c.g > c.b + 0.2f;
}
bool Red(Color c)
{
    return c.r > 0.8f && c.r > c.g + 0.35f && c.r > c.b + 0.3f;
}
bool Cream(Color c)
{
    return c.r > 0.9f && c.g > 0.88f && c.b > 0.8f;
}
// The low blue limit separates gold from Cream, which needs blue above 0.8.
bool Gold(Color c)
{
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f;
}
bool Lilac(Color c)
{
    return c.b > 0.8f && c.r > 0.5f && c.r < 0.75f && c.g < 0.65f;
}
bool Mint(Color c)
{
    return c.g > 0.75f && c.r < 0.55f && c.b > 0.5f && c.b < 0.75f;
}

TEST_F(PopUpScreenTest, ThePopUpShowsAGreenYesARedNoAndThePriceWithItsCoinOverADimmedScreen)
{
    Image before = Shoot("popup-before.png");
    ui->PopUp("UNLOCK", "CROWN", "Wear a crown on your hole?", 250, {}, {});
    Run(0.4f);
    Image shot = Shoot("popup.png");
    PopUpController& popUp = *ui->PopUps().ActivePopUp()->GetComponent<PopUpController>();

    const RectTransform& yes = RectOf(LiveObject(popUp.positiveButton));
    const RectTransform& no = RectOf(LiveObject(popUp.negativeButton));
    // The buttons' faces away from their captions.
    Vector2 yesFace = CentreOf(yes) + Vector2{yes.GetScreenRect().width * 0.4f, 0};
    // 0.4 of the width from the centre is nine tenths of the way across the button.
    Vector2 noFace = CentreOf(no) + Vector2{no.GetScreenRect().width * 0.4f, 0};
    EXPECT_TRUE(Green(At(shot, yesFace))) << "the yes button is green";
    EXPECT_TRUE(Red(At(shot, noFace))) << "the no button is red";
    EXPECT_GT(Count(shot, RectOf(LiveObject(popUp.positiveButtonText)), Cream), 40) << "and captioned";
    EXPECT_GT(Count(shot, RectOf(LiveObject(popUp.myCoinIcon)), Gold), 300) << "the coin beside the price";
    EXPECT_GT(Count(shot, RectOf(LiveObject(popUp.priceText)), Gold), 150) << "the price's digits";
    // The coin sits left of the first digit without covering it.
    Rect coin = RectOf(LiveObject(popUp.myCoinIcon)).GetScreenRect();
    Rect digits = RectOf(LiveObject(popUp.priceText)).GetScreenRect();
    // The rectangles may overlap by just under 10 pixels: a coin ending at x 200 passes with
    // digits starting at 191 but not at 190.
    EXPECT_LT(coin.XMax(), digits.XMin() + 10);
    Vector2 panel = CentreOf(RectOf(LiveObject(popUp.background))) + Vector2{-120, 25};
    EXPECT_TRUE(Cream(At(shot, panel))) << "the cream panel";
    // Outside the panel the screen is dimmed.
    Vector2 corner{10, 10};
    // Over bare backdrop the channels sum to 1.5, so the dimmed corner must come out below 1.05.
    Color was = At(before, corner), now = At(shot, corner);
    EXPECT_LT(now.r + now.g + now.b, (was.r + was.g + was.b) * 0.7f);
}

TEST_F(PopUpScreenTest, TheTapPromptShowsItsFingerAndText)
{
    ui->InitTapTap();
    Run(0.3f);
    Image shot = Shoot("taptap.png");
    TapTapController& prompt = *ui->MainMenu().TapTap()->GetComponent<TapTapController>();
    EXPECT_GT(Count(shot, RectOf(LiveObject(prompt.text)), Cream), 300) << "TAP TO PLAY";
    // Blue between 0.6 and 0.9 leaves out both gold and pure white.
    EXPECT_GT(Count(shot, RectOf(LiveObject(prompt.fingerImg)),
                    [](Color c) { return c.r > 0.9f && c.g > 0.75f && c.b > 0.6f && c.b < 0.9f; }),
              200)
        << "the finger's skin";
}

TEST_F(PopUpScreenTest, TheTransitionCoversTheScreenWithItsTextsAndThenUncoversIt)
{
    Image before = Shoot("transition-before.png");
    ui->UITransition({});
    Run(0.45f);
    Image shot = Shoot("transition.png");
    // Each point is 4 pixels in from the edges: the last column is 449 and the last row 799.
    for (Vector2 corner : {Vector2{4, 4}, Vector2{445, 4}, Vector2{4, 795}, Vector2{445, 795}})
        EXPECT_TRUE(Lilac(At(shot, corner))) << "corner " << corner.x << "," << corner.y;
    UITransition& transition = *scene.Find("Canvas/UITransition")->GetComponent<UITransition>();
    // Canvas y grows upward, so this is 80 pixels below the middle text's centre.
    Vector2 inner = CentreOf(RectOf(LiveObject(transition.middleText))) + Vector2{0, -80};
    EXPECT_TRUE(Mint(At(shot, inner))) << "the inner shape rings the texts";
    EXPECT_GT(Count(shot, RectOf(LiveObject(transition.headerText)), Cream), 500) << "LEVEL COMPLETED";

    // Another 156 frames, about three seconds after the transition began.
    Run(2.6f);
    Image after = Shoot("transition-after.png");
    // The same corner that was lilac must match its earlier colour within 0.02 per channel, so
    // even a faint remnant of the cover fails.
    Color was = At(before, {4, 4}), now = At(after, {4, 4});
    EXPECT_NEAR(now.r, was.r, 0.02f);
    EXPECT_NEAR(now.g, was.g, 0.02f);
    EXPECT_NEAR(now.b, was.b, 0.02f);
}

} // namespace
