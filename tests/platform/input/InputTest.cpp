/*
 * Queues pointer and key events by hand and checks what each frame then reports. Queued events
 * change nothing until BeginFrame, which applies them in order. It stops at a release whose press
 * was applied in the same frame, and leaves that and whatever follows for the next one, so short
 * taps are not lost.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// One frame's pointer as a compact string: P pressed, H held, R released, then the position.
std::string Frame(Input& input)
{
    // Each call moves the input on by one frame, so the order and number of calls in a test
    // matter.
    input.BeginFrame();
    std::string s;
    s += input.PointerPressed() ? 'P' : '-';
    s += input.PointerHeld() ? 'H' : '-';
    s += input.PointerReleased() ? 'R' : '-';
    Vector2 p = input.PointerPosition();
    return s + " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

TEST(InputTest, PressHoldAndReleaseAreSeenInTheFramesAfterTheyArrive)
{
    Input input;
    input.QueuePointerDown({10, 20});
    EXPECT_FALSE(input.PointerHeld()) << "nothing changes before the next frame starts";
    EXPECT_EQ(Frame(input), "PH- 10,20");
    EXPECT_EQ(Frame(input), "-H- 10,20");
    input.QueuePointerMove({15, 25});
    input.QueuePointerMove({30, 40});
    EXPECT_EQ(Frame(input), "-H- 30,40") << "moves within a frame leave the last position";
    input.QueuePointerUp({31, 41});
    EXPECT_EQ(Frame(input), "--R 31,41");
    EXPECT_EQ(Frame(input), "--- 31,41");
}

TEST(InputTest, ATapWithinOneFrameIsAPressThenAReleaseInTheNextFrame)
{
    Input input;
    input.QueuePointerDown({5, 5});
    input.QueuePointerUp({6, 6});
    // Three events need three frames here, because a press and a release of the pointer do not
    // share one.
    input.QueuePointerDown({7, 7});
    EXPECT_EQ(Frame(input), "PH- 5,5");
    EXPECT_EQ(Frame(input), "--R 6,6");
    EXPECT_EQ(Frame(input), "PH- 7,7");
    EXPECT_EQ(input.QueuedEventCount(), 0u);
}

TEST(InputTest, RepeatedDownsAndStrayUpsOnlyMoveThePointer)
{
    Input input;
    // With no press before it, a release reports no R and only sets the position.
    input.QueuePointerUp({1, 1});
    EXPECT_EQ(Frame(input), "--- 1,1");
    input.QueuePointerDown({2, 2});
    EXPECT_EQ(Frame(input), "PH- 2,2");
    input.QueuePointerDown({3, 3});
    EXPECT_EQ(Frame(input), "-H- 3,3");
    // This looks ahead through the queue: the release queued next turns it false before any frame
    // has applied it.
    EXPECT_TRUE(input.PointerDownAfterQueue());
    input.QueuePointerUp({4, 4});
    EXPECT_FALSE(input.PointerDownAfterQueue());
}

TEST(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased)
{
    Input input;
    input.QueueKeyDown(Key::Escape);
    input.QueueKeyUp(Key::Escape);
    input.QueueKeyDown(Key::F12);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
    EXPECT_FALSE(input.KeyPressed(Key::F12)) << "events keep their order: F12 waits behind Escape's release";
    // Escape's release and F12's press belong to different keys, so one frame can apply both.
    input.BeginFrame();
    EXPECT_FALSE(input.KeyPressed(Key::Escape));
    EXPECT_TRUE(input.KeyReleased(Key::Escape));
    EXPECT_TRUE(input.KeyPressed(Key::F12));
    input.QueueKeyDown(Key::F12); // auto-repeat
    input.BeginFrame();
    EXPECT_FALSE(input.KeyPressed(Key::F12));
    EXPECT_TRUE(input.KeyHeld(Key::F12));
}

TEST(InputTest, ResetForgetsStateAndQueue)
{
    Input input;
    input.QueuePointerDown({1, 1});
    input.BeginFrame();
    // Still queued when Reset runs. If it survived, the next frame would show 1,1 instead of 0,0.
    input.QueuePointerUp({1, 1});
    input.Reset();
    EXPECT_EQ(Frame(input), "--- 0,0");
}
} // namespace
} // namespace swirl
