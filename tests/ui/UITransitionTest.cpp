/*
 * Plays the full-screen transition that GUIManager::UITransition puts under the canvas: shapes
 * grow to cover the screen, the given work runs as they land, then they hold, shrink and the
 * module removes itself. The checks step through that timeline with Run. Live() is asked again
 * after long steps, since the module may be gone by then.
 */
#include "ui/UITransition.h"

#include "InterfaceFixture.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "support/LiveObject.h"

#include <optional>
#include <string>

namespace swirl
{
namespace
{

class UITransitionTest : public InterfaceFixture
{
protected:
    // Finds the module by name and treats one awaiting destruction as gone, so a null result means
    // the transition has ended.
    UITransition* Live()
    {
        GameObject* go = CanvasChild("UITransition");
        return go && !go->IsPendingDestroy() ? go->GetComponent<UITransition>() : nullptr;
    }
};

TEST_F(UITransitionTest, ThreeShapesRunTheWorkThreeTimesAndTheOutroOnceThenItLeavesAfterTwoAndAHalfSeconds)
{
    GUIManager& gui = Build();
    int calls = 0;
    gui.UITransition([&] { ++calls; });
    UITransition* transition = Live();
    ASSERT_NE(transition, nullptr) << "the transition sits under the canvas";
    ASSERT_EQ(transition->uiImages.size(), 3u);
    Run(0.3f);
    EXPECT_EQ(calls, 0) << "the work waits until the screen is covered";
    Run(0.15f);
    // The work runs once for each of the three shapes that land, somewhere between 0.3 and 0.45 s,
    // so callers' work must bear being repeated.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(transition->isCalledOnce);
    // One outro per shape, not one per landed shape.
    for (const Ref<UiImage>& image : transition->uiImages)
        EXPECT_EQ(scene.Tweens().CountByTarget(&LiveObject(image).GetTransform()), 1);
    Vector3 covered = LiveObject(transition->uiImages[0]).GetTransform().GetLocalScale();
    EXPECT_FLOAT_EQ(covered.x, 2.0f);
    EXPECT_FLOAT_EQ(covered.y, 1.2f);

    // The shapes hold for 2 s, shrink over 0.4 s and the module goes 2.5 s after the intro landed.
    Run(2.2f);
    // Counted from the start, the checks fall at 2.65 s in mid-shrink, at 2.85 s with the shapes
    // at zero but the module still alive, and at 2.95 s with it gone.
    ASSERT_NE(Live(), nullptr);
    float shrinking = LiveObject(Live()->uiImages[0]).GetTransform().GetLocalScale().x;
    EXPECT_GT(shrinking, 0.1f);
    EXPECT_LT(shrinking, 1.9f);
    Run(0.2f);
    ASSERT_NE(Live(), nullptr);
    EXPECT_FLOAT_EQ(LiveObject(Live()->uiImages[0]).GetTransform().GetLocalScale().x, 0.0f);
    Run(0.1f);
    EXPECT_EQ(Live(), nullptr);
    EXPECT_EQ(calls, 3);
}

TEST_F(UITransitionTest, TextsDefaultToTheLevelCompletedMessage)
{
    struct Case
    {
        // An empty optional selects the default text, independently for each of the two, as the
        // second case shows with its own header over the default middle line.
        std::optional<std::string> header, middle;
        const char* shownHeader;
        const char* shownMiddle;
    };
    const Case cases[] = {{std::nullopt, std::nullopt, "LEVEL COMPLETED", "Traveling to Next Island..."},
                          {"ISLAND 2", std::nullopt, "ISLAND 2", "Traveling to Next Island..."},
                          {"ISLAND 3", "Level 11", "ISLAND 3", "Level 11"}};
    GUIManager& gui = Build();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shownHeader);
        gui.UITransition({}, c.header, c.middle);
        UITransition* transition = Live();
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(LiveObject(transition->headerText).GetText(), c.shownHeader);
        EXPECT_EQ(LiveObject(transition->middleText).GetText(), c.shownMiddle);
        Run(0.4f);
        EXPECT_NEAR(LiveObject(transition->headerText).GetAlpha(), 1.0f, 1e-4f)
            << "the texts fade in with the shapes";
        // The case ends 3.0 s after it began, once the module has left. Otherwise the next Live()
        // could find the old transition by its name and read the wrong texts.
        Run(2.6f);
        EXPECT_EQ(Live(), nullptr);
    }
}

} // namespace
} // namespace swirl
