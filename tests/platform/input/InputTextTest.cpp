#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

TEST(InputTextTest, TypedTextShowsInTheFrameItIsAppliedAndTheConsumedFlagStaysUntilSet)
{
    Input input;
    input.QueueText("Al");
    input.QueueText("\xE4\xB8\xAD");
    EXPECT_EQ(input.TypedText(), "") << "nothing before the frame starts";
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "Al\xE4\xB8\xAD");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "");

    // Text keeps its place among the other events: a press queued first waits for its own frame edge.
    input.QueueKeyDown(Key::Backspace);
    input.QueueKeyUp(Key::Backspace);
    input.QueueText("x");
    input.BeginFrame();
    EXPECT_TRUE(input.KeyPressed(Key::Backspace));
    EXPECT_EQ(input.TypedText(), "");
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "x");

    input.SetPointerConsumed(true);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerConsumed()) << "the interface, not the frame start, clears it";
    input.Reset();
    EXPECT_FALSE(input.PointerConsumed());
}

} // namespace
} // namespace swirl
