/*
 * Checks that Screen derives its orientation and safe area from the current size and the stored
 * insets, with no window opened.
 */
#include "platform/window/Screen.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
TEST(ScreenTest, HeadlessDefaultIsAPortraitPhoneWithTheWholeScreenSafe)
{
    Screen screen;
    EXPECT_EQ(screen.Width(), 450);
    EXPECT_EQ(screen.Height(), 800);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(screen.DpiScale(), 1.0f);
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 450, 800));
}

TEST(ScreenTest, SafeAreaIsMeasuredFromTheBottomLeftAndClippedToTheScreen)
{
    Screen screen;
    screen.SetSafeAreaInsets({10, 44, 20, 34}); // left, top, right, bottom
    // The origin is the left and bottom insets; the size is 450 - 10 - 20 = 420 by 800 - 44 - 34 =
    // 722.
    EXPECT_EQ(screen.SafeArea(), Rect(10, 34, 420, 722));
    screen.SetSize(800, 450);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Landscape);
    EXPECT_EQ(screen.SafeArea(), Rect(10, 34, 770, 372));
    // 10 + 20 exceeds 25 and 44 + 34 exceeds 50, so plain subtraction would go negative.
    screen.SetSize(25, 50); // insets wider than the window after a resize
    Rect r = screen.SafeArea();
    EXPECT_GE(r.width, 0);
    EXPECT_GE(r.height, 0);
    EXPECT_LE(r.XMax(), 25);
    EXPECT_LE(r.YMax(), 50);
}
} // namespace
} // namespace swirl
