/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle on the screen,
 * and how that holds up under nesting, scaling, rotation, reparenting and other screen sizes.
 * Rectangles hang below the fixture's canvas root, and most tests set a few layout values and
 * compare the resulting screen rectangle with numbers worked out by hand. Changes to a rectangle
 * or its parent are visible at once, while a new screen size takes effect when the next Frame()
 * reads it from the fake device.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

class RectTransformTest : public UiFixture
{
};

// Compares the four values separately, so a failure names the one that is off. The tolerance
// absorbs float rounding along the chain of parents.
void ExpectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct LayoutCase
{
    const char* what;
    // The size is the span between the anchors plus sizeDelta, and anchored is the pivot's offset
    // from the anchor point. For the upper-right case the anchor is (500, 500), the pivot lands on
    // (495, 495), and a size of 30 puts the lower-left corner at (465, 465).
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected; // screen rect inside a 400 x 200 parent whose lower-left corner is at (100, 300)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent)
{
    // With split anchors the offset starts from the point between them at the pivot's fraction.
    // For the left half that is x = 100 + 0.5 * 200 = 200; adding 5 and taking off half the width
    // of 200 gives 105.
    const LayoutCase cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 320, 100, 50}},
        {"upper-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {30, 30},
         {465, 465, 30, 30}},
        {"pivot away from the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {40, 40},
         {300, 360, 40, 40}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 310, 380, 180}},
        {"stretched with pivot at lower-left",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {-20, -20},
         {100, 300, 380, 180}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {100, 450, 400, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {105, 300, 200, 200}},
    };
    RectTransform& parent = Make("Parent", nullptr, {0, 0}, {100, 300}, {400, 200});
    // With the pivot in the lower-left corner, the anchored position is that corner's place on the
    // screen, which the expected rectangles are counted from.
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({100, 300});
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectTransform& r = RectTransform::Create(scene, c.what, &parent);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchored);
        ExpectRect(r.GetScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_NEAR(r.GetAnchoredPosition().x, c.anchored.x, 1e-4f);
        EXPECT_NEAR(r.GetAnchoredPosition().y, c.anchored.y, 1e-4f);
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsAndKeepAnchoredPositions)
{
    RectTransform& panel = Make("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform& fill = RectTransform::Create(scene, "Fill", &panel);
    fill.Stretch();
    // Place puts the pivot at the anchor as well. The upper-right corner is therefore 10 in from
    // the fill's (560, 840), at (550, 830), and the lower-left one 20 further in at (530, 810).
    RectTransform& corner = Make("Corner", &fill, {1, 1}, {-10, -10}, {20, 20});
    ExpectRect(panel.GetScreenRect(), 160, 440, 400, 400);
    ExpectRect(corner.GetScreenRect(), 530, 810, 20, 20);

    // Growing the panel moves the stretched child's corner with it; the anchored position stays.
    panel.SetSizeDelta({600, 200});
    // The panel keeps its centre at (360, 640), so 600 x 200 starts at (60, 540).
    ExpectRect(fill.GetScreenRect(), 60, 540, 600, 200);
    ExpectRect(corner.GetScreenRect(), 630, 710, 20, 20);
    EXPECT_EQ(corner.GetAnchoredPosition(), Vector2(-10, -10));

    // The parent's scale scales the children's screen rectangles about the parent's pivot.
    panel.SetLocalScale({0.5f, 0.5f, 1});
    // The corner's lower-left was (270, 70) from the panel's pivot; half of that, (135, 35), added
    // to (360, 640) gives (495, 675).
    ExpectRect(corner.GetScreenRect(), 495, 675, 10, 10); // pivot at the centre + half of (290, 90)

    // Moving the local position (what a tween does) moves the anchored position with it.
    corner.SetLocalPosition(corner.GetLocalPosition() + Vector3{5, 0, 0});
    // The 5 is in the parent's own units, so the panel's scale of 0.5 does not enter: -10 + 5 =
    // -5.
    EXPECT_NEAR(corner.GetAnchoredPosition().x, -5, 1e-4f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionUnlessTheWorldPlacementIsKept)
{
    RectTransform& a = Make("A", nullptr, {0, 0}, {0, 0}, {200, 200});
    a.SetPivot({0, 0});
    a.SetAnchoredPosition({0, 0});
    RectTransform& b = Make("B", nullptr, {1, 1}, {0, 0}, {200, 200});
    b.SetPivot({1, 1});
    b.SetAnchoredPosition({0, 0});
    RectTransform& child = Make("Child", &a, {0.5f, 0.5f}, {10, 0}, {20, 20});
    ExpectRect(child.GetScreenRect(), 100, 90, 20, 20);

    child.SetParent(&b, false);
    EXPECT_EQ(child.GetAnchoredPosition(), Vector2(10, 0));
    // The same offset now counts from the centre of B, (620, 1180). The child's centre is at (630,
    // 1180) and its corner 10 less each way.
    ExpectRect(child.GetScreenRect(), 620, 1170, 20, 20);

    Rect before = child.GetScreenRect();
    // Here the anchored position has to change instead: from A's centre at (100, 100) to the
    // child's at (630, 1180) it is (530, 1080).
    child.SetParent(&a, true);
    ExpectRect(child.GetScreenRect(), before.x, before.y, before.width, before.height);
}

TEST_F(RectTransformTest, PlainTransformBetweenRectanglesCountsAsFillingItsParent)
{
    // A template's root made by Instantiate has a plain transform; its rect children lay out over the
    // parent's rectangle.
    GameObject& module = scene.CreateGameObject("Module", &Root());
    RectTransform& banner = Make("Banner", &module.GetTransform(), {0.5f, 1}, {0, 0}, {720, 100});
    banner.SetPivot({0.5f, 1});
    banner.SetAnchoredPosition({0, 0});
    // The anchors resolve against the root's 720 x 1280 through the plain transform, so the top
    // edge is at 1280 and the bottom one 100 below.
    ExpectRect(banner.GetScreenRect(), 0, 1180, 720, 100);

    // After the screen grows, the next frame's layout pass re-anchors it (scale stays 1: 720 wide).
    input.screen = {720, 1600};
    Frame();
    ExpectRect(banner.GetScreenRect(), 0, 1500, 720, 100);
}

TEST_F(RectTransformTest, RotatedRectangleIsHitAsDrawn)
{
    RectTransform& bar = Make("Bar", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 20});
    EXPECT_TRUE(bar.ContainsScreenPoint({360 + 90, 640}));
    // After the quarter turn the bar is 20 wide and 200 high, so the point 90 to the right falls
    // outside and the one 90 above falls inside.
    bar.SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint({360 + 90, 640}));
    EXPECT_TRUE(bar.ContainsScreenPoint({360, 640 + 90}));
    auto corners = bar.GetWorldCorners();
    // The corner at (-100, -10) from the pivot turns to (10, -100), which is (370, 540) on the
    // screen.
    EXPECT_NEAR(corners[0].x, 370, 1e-3f); // lower-left turned a quarter to the right side, bottom
    EXPECT_NEAR(corners[0].y, 540, 1e-3f);
}

// The scale is the screen's width over 720, and the canvas height is the screen's height over that
// scale: 1080 / 720 = 1.5 and 2340 / 1.5 = 1560.
struct ScalerCase
{
    Vector2 screen;
    float scale;
    float canvasHeight;
};

TEST_F(RectTransformTest, ScalerMakesTheCanvas720UnitsWideOnAnyScreen)
{
    const ScalerCase cases[] = {{{720, 1280}, 1, 1280},
                                {{450, 800}, 0.625f, 1280},
                                {{1080, 2340}, 1.5f, 1560},
                                {{800, 450}, 800.0f / 720, 405}};
    RectTransform& topRight = Make("TopRight", nullptr, {1, 1}, {-50, -50}, {100, 100});
    for (const ScalerCase& c : cases)
    {
        SCOPED_TRACE(c.screen.x);
        input.screen = c.screen;
        Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->Size().x, 720, 1e-3f);
        EXPECT_NEAR(canvas->Size().y, c.canvasHeight, 1e-2f);
        EXPECT_EQ(canvas->PixelRect(), Rect(0, 0, c.screen.x, c.screen.y));
        ExpectRect(Root().GetScreenRect(), 0, 0, c.screen.x, c.screen.y);
        // Its top-right corner 50 canvas units in from the screen's, whatever the screen.
        ExpectRect(topRight.GetScreenRect(), c.screen.x - 150 * c.scale, c.screen.y - 150 * c.scale,
                   100 * c.scale, 100 * c.scale);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeHelpers)
{
    RectTransform& r = RectTransform::Create(scene, "R", &Root());
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    // The lower offset is measured from the lower-left anchor and the upper one from the
    // upper-right anchor, so the width loses 10 + 30 and the height 20 + 40.
    ExpectRect(r.GetScreenRect(), 10, 20, 720 - 40, 1280 - 60);
    EXPECT_EQ(r.GetOffsetMin(), Vector2(10, 20));
    EXPECT_EQ(r.GetOffsetMax(), Vector2(-30, -40));
    r.SetSize({100, 100});
    EXPECT_NEAR(r.GetSize().x, 100, 1e-3f);
    // SetSize keeps the anchors and solves for the delta: 100 - 720 = -620.
    EXPECT_NEAR(r.GetSizeDelta().x, -620, 1e-3f);
}

} // namespace
} // namespace swirl
