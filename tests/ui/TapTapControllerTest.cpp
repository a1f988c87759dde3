/*
 * Follows the tap prompt from InitTapTap to KillTapTap through the main menu that holds it.
 * Starting twice must keep one prompt, its looping sequence must still be running much later, and
 * killing it clears the menu's pointer at once while the canvas object is checked a frame after.
 */
#include "ui/TapTapController.h"

#include "InterfaceFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "support/LiveObject.h"
#include "ui/MainMenuScreen.h"

#include <algorithm>

namespace swirl
{
namespace
{

using TapTapControllerTest = InterfaceFixture;

TEST_F(TapTapControllerTest, ThePromptTapsOverAndOverUntilTheMenuKillsIt)
{
    GUIManager& gui = Build();
    gui.InitTapTap();
    GameObject* prompt = gui.MainMenu().TapTap();
    ASSERT_NE(prompt, nullptr);
    gui.InitTapTap();
    EXPECT_EQ(gui.MainMenu().TapTap(), prompt) << "a second call keeps the live prompt";
    TapTapController& tap = *prompt->GetComponent<TapTapController>();
    Run(FRAME);
    EXPECT_FLOAT_EQ(LiveObject(tap.fingerFxImg).GetAlpha(), 0.0f) << "the flash starts dark";
    Run(0.2f);
    EXPECT_FLOAT_EQ(prompt->GetTransform().GetLocalScale().x, 1.0f);

    // Long after, the finger still taps: the flash lights and goes out again within every tap.
    Run(10.0f);
    // Each extreme starts at the opposite end of its range, so the checks pass only if sampled
    // frames really reached both a bright and a dark flash.
    float brightest = 0, dimmest = 1, biggestText = 0;
    for (int i = 0; i < 60; ++i)
    {
        // Samples frame by frame, because a single reading could land anywhere within a tap.
        Run(FRAME);
        brightest = std::max(brightest, LiveObject(tap.fingerFxImg).GetAlpha());
        dimmest = std::min(dimmest, LiveObject(tap.fingerFxImg).GetAlpha());
        biggestText = std::max(biggestText, LiveObject(tap.text).GetTransform().GetLocalScale().x);
    }
    EXPECT_GT(brightest, 0.9f);
    EXPECT_LT(dimmest, 0.1f);
    EXPECT_GT(biggestText, 1.1f) << "the text still breathes";
    EXPECT_TRUE(tap.TapSequence().IsActive());

    gui.KillTapTap();
    EXPECT_EQ(gui.MainMenu().TapTap(), nullptr);
    Run(FRAME);
    EXPECT_EQ(CanvasChild("TapTap"), nullptr);
    gui.KillTapTap(); // nothing left: nothing happens
}

} // namespace
} // namespace swirl
