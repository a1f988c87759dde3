/*
 * Drives the pop-up through GUIManager: a test builds the interface, opens a pop-up, closes or
 * taps it, then checks the interface state, the session's game state and the objects left in the
 * scene. Opening stores both states and moves them to LevelMenu; closing puts them back within the
 * same call, while the object itself is looked for only after another frame. The no button and
 * PopUpClose share one ending, whereas yes runs its action and leaves the pop-up up. Opening over
 * a live pop-up refills it in place.
 */
#include "ui/PopUpController.h"

#include "InterfaceFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "support/LiveObject.h"
#include "ui/PopUpScreens.h"

#include <vector>

namespace swirl
{
namespace
{

class PopUpControllerTest : public InterfaceFixture
{
protected:
    // Asks the manager on every call instead of keeping a pointer, so it gives null once the
    // manager has no active pop-up. Callers that dereference the result must have one open.
    PopUpController* Live()
    {
        GameObject* go = ui->PopUps().ActivePopUp();
        return go ? go->GetComponent<PopUpController>() : nullptr;
    }
    // Counts in the scene rather than through the manager, so a second pop-up the manager had lost
    // track of would still show up. Children already marked for destruction are left out, and a
    // scene without a "Canvas" object would be a null dereference.
    int PopUpsInScene()
    {
        int count = 0;
        for (Transform* child : scene.Find("Canvas")->GetTransform().Children())
            if (child->GetGameObject().GetComponent<PopUpController>() &&
                !child->GetGameObject().IsPendingDestroy())
                ++count;
        return count;
    }
    // Both actions default to empty functions, so a bare Open() also covers buttons that have
    // nothing to call.
    void Open(std::function<void()> yes = {}, std::function<void()> no = {})
    {
        ui->PopUp("UNLOCK", "CROWN", "A crown for your hole?", 250, std::move(yes), std::move(no));
    }
};

TEST_F(PopUpControllerTest, OpeningDuringPlayEntersTheLevelMenuAndClosingRestoresTheStatesFromBefore)
{
    GUIManager& gui = Build();
    // The states must be set before Open, because what is current at that moment is what closing
    // will restore.
    gui.UIStateOverride(UIState::InGame, GameState::InGame);
    int noCalls = 0;
    Open({}, [&] { ++noCalls; });
    Run(FRAME);
    EXPECT_EQ(gui.ActiveState(), UIState::LevelMenu);
    EXPECT_EQ(session->CurrentGameState(), GameState::LevelMenu);

    // Whatever happens while it is open, closing hands back what it covered.
    gui.UIStateOverride(UIState::FailLevel, GameState::DeadStage);
    LiveObject(Live()->negativeButton).Click();
    EXPECT_EQ(noCalls, 1);
    // The click has already restored both states here, with no frame run in between. FailLevel and
    // DeadStage were current just before it, so InGame can come only from the values stored on
    // opening.
    EXPECT_EQ(gui.ActiveState(), UIState::InGame);
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame);
    Run(FRAME);
    EXPECT_EQ(PopUpsInScene(), 0);
    EXPECT_EQ(Live(), nullptr);
}

TEST_F(PopUpControllerTest, APopUpClosedInTheFrameItOpenedStillRestoresTheStatesItCovered)
{
    GUIManager& gui = Build();
    gui.UIStateOverride(UIState::SuccessLevel, GameState::WinStage);
    Open();
    // No frame runs between opening and closing, so the covered states have to be stored by the
    // opening call itself. Storing them in a first update would come too late for this order.
    gui.PopUpClose();
    EXPECT_EQ(gui.ActiveState(), UIState::SuccessLevel);
    EXPECT_EQ(session->CurrentGameState(), GameState::WinStage);
    Run(FRAME);
    EXPECT_EQ(PopUpsInScene(), 0);
}

TEST_F(PopUpControllerTest, ASecondPopUpReusesTheLiveOneWithoutReplayingTheScaleIn)
{
    GUIManager& gui = Build();
    int firstYes = 0, secondYes = 0;
    Open([&] { ++firstYes; });
    // Kept as a raw pointer so that the second pop-up can be compared with it by identity.
    GameObject* first = gui.PopUps().ActivePopUp();
    Run(FRAME);
    EXPECT_LT(first->GetTransform().GetLocalScale().x, 1.0f) << "the pop-up grows in";
    // Lets the scale-in finish, so that any later value below 1 would mean it had started again.
    Run(0.3f);
    EXPECT_FLOAT_EQ(first->GetTransform().GetLocalScale().x, 1.0f);

    gui.PopUp(
        "SKIN", "GALAXY", "Stars all over", 1200, [&] { ++secondYes; }, {}, "BUY", "LATER");
    EXPECT_EQ(gui.PopUps().ActivePopUp(), first);
    EXPECT_EQ(PopUpsInScene(), 1);
    Run(FRAME);
    // One frame after the first opening the scale was still below 1, so a replayed scale-in would
    // be visible at this same point.
    EXPECT_FLOAT_EQ(first->GetTransform().GetLocalScale().x, 1.0f) << "an update does not scale in again";
    PopUpController& popUp = *Live();
    EXPECT_EQ(LiveObject(popUp.header).GetText(), "GALAXY");
    EXPECT_EQ(LiveObject(popUp.priceText).GetText(), "1,200") << "grouped as every number is";
    EXPECT_EQ(LiveObject(popUp.positiveButtonText).GetText(), "BUY");
    EXPECT_EQ(LiveObject(popUp.negativeButtonText).GetText(), "LATER");
    // The old actions are gone: only the new one answers.
    LiveObject(popUp.positiveButton).Click();
    EXPECT_EQ(firstYes, 0);
    EXPECT_EQ(secondYes, 1);
}

TEST_F(PopUpControllerTest, TextsDefaultToYesAndNoAndThePriceIsAWholeNumber)
{
    Build();
    Open();
    PopUpController& popUp = *Live();
    EXPECT_EQ(LiveObject(popUp.upperTitle).GetText(), "UNLOCK");
    EXPECT_EQ(LiveObject(popUp.infoText).GetText(), "A crown for your hole?");
    EXPECT_EQ(LiveObject(popUp.priceText).GetText(), "250");
    EXPECT_EQ(LiveObject(popUp.positiveButtonText).GetText(), "YES");
    EXPECT_EQ(LiveObject(popUp.negativeButtonText).GetText(), "NO");
}

TEST_F(PopUpControllerTest, TheNoButtonClosesOnceWhateverItsAction)
{
    struct Case
    {
        // Goes into the trace, so a failure inside the loop names its case.
        const char* name;
        bool withAction;
        bool actionClosesAgain; // the action itself asks the interface to close the pop-up
        bool throughManager;    // closed by GUIManager::PopUpClose rather than a tap
    };
    const Case cases[] = {{"no action, tapped", false, false, false},
                          {"no action, closed by the interface", false, false, true},
                          {"action that closes again", true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case needs an untouched scene and session. The pair stays balanced: this TearDown
        // ends the SetUp before it, and the framework's own TearDown ends the last one made here.
        TearDown();
        SetUp();
        GUIManager& gui = Build();
        gui.UIStateOverride(UIState::InGame, GameState::InGame);
        int calls = 0;
        std::function<void()> no;
        if (c.withAction)
            no = [&]
            {
                ++calls;
                // Closing from within the closing action re-enters the manager. The action must
                // not run a second time, so calls has to stay at 1 instead of growing with each
                // nested close.
                if (c.actionClosesAgain)
                    gui.PopUpClose();
            };
        Open({}, no);
        Run(FRAME);
        if (c.throughManager)
            gui.PopUpClose();
        else
            LiveObject(Live()->negativeButton).Click();
        EXPECT_EQ(calls, c.withAction ? 1 : 0);
        EXPECT_EQ(gui.ActiveState(), UIState::InGame);
        EXPECT_EQ(session->CurrentGameState(), GameState::InGame);
        Run(FRAME);
        EXPECT_EQ(PopUpsInScene(), 0);
        // Nothing is left to close.
        gui.PopUpClose();
        // A close with no pop-up open must leave the states alone rather than restore the stored
        // ones again or fall back to LevelMenu.
        EXPECT_EQ(gui.ActiveState(), UIState::InGame);
    }
}

TEST_F(PopUpControllerTest, YesFlashesTheNudgeAndKeepsThePopUpOpenEvenWhenTappedQuickly)
{
    GUIManager& gui = Build();
    int yes = 0;
    Open([&] { ++yes; });
    Run(0.3f);
    PopUpController& popUp = *Live();
    // Read after the scale-in time has passed and before any tap, so it is the untinted colour the
    // panel must return to.
    Color rest = LiveObject(popUp.background).GetColor();
    LiveObject(popUp.positiveButton).Click();
    Run(0.1f);
    EXPECT_GT(LiveObject(popUp.infoText).GetTransform().GetLocalScale().x, 1.0f);
    // Compares green minus red with the same difference at rest, which shows the shift in hue
    // whatever the panel's own colour is.
    EXPECT_GT(LiveObject(popUp.background).GetColor().g - LiveObject(popUp.background).GetColor().r,
              rest.g - rest.r)
        << "the panel turns towards green";
    // A second tap in the middle of the first nudge: both still settle on the rest values.
    LiveObject(popUp.positiveButton).Click();
    // The taps fall at 0, 0.1 and 0.15 s. A nudge that took the half-changed scale or colour as
    // its starting point would settle off the rest values, and the drift would grow with each tap.
    Run(0.05f);
    LiveObject(popUp.positiveButton).Click();
    Run(1.0f);
    EXPECT_EQ(yes, 3);
    EXPECT_FLOAT_EQ(LiveObject(popUp.infoText).GetTransform().GetLocalScale().x, 1.0f);
    Color now = LiveObject(popUp.background).GetColor();
    EXPECT_NEAR(now.r, rest.r, 1e-5f);
    EXPECT_NEAR(now.g, rest.g, 1e-5f);
    EXPECT_NEAR(now.b, rest.b, 1e-5f);
    EXPECT_EQ(Live(), &popUp) << "yes leaves the pop-up open";
    EXPECT_EQ(gui.ActiveState(), UIState::LevelMenu);
}

} // namespace
} // namespace swirl
