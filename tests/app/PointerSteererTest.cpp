// The pilot's thumb: the presses and drags it makes are read by the character's real joystick as the
// heading that was wanted, and its taps are a press and a release in consecutive frames.

#include "app/PointerSteerer.h"

#include "platform/input/Input.h"
#include "world/CharInputController.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
constexpr int WIDTH = 450;
constexpr int HEIGHT = 800;

TEST(PointerSteererTest, TheJoystickReadsTheWantedHeading)
{
    for (float heading : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, 330.0f})
    {
        Input input;
        PointerSteerer thumb;
        CharInputController stick;
        // Frame 1 presses at the anchor, frame 2 leans the thumb.
        for (int frame = 0; frame < 3; ++frame)
        {
            thumb.Update(input);
            thumb.Steer(input, heading, WIDTH, HEIGHT);
            input.BeginFrame();
            bool moving = stick.JoystickStep(input.PointerPressed(), input.PointerHeld(),
                                             input.PointerPosition(), WIDTH);
            if (frame == 0)
            {
                EXPECT_TRUE(input.PointerPressed());
            }
            if (frame == 2)
            {
                EXPECT_TRUE(moving) << heading;
                EXPECT_NEAR(stick.joystickRotation, heading, 0.01f);
            }
        }
        // No heading: the thumb goes back onto the anchor and the runner stops.
        thumb.Update(input);
        thumb.Steer(input, std::nullopt, WIDTH, HEIGHT);
        input.BeginFrame();
        EXPECT_FALSE(stick.JoystickStep(false, input.PointerHeld(), input.PointerPosition(), WIDTH))
            << heading;
        EXPECT_TRUE(input.PointerHeld());
    }
}

TEST(PointerSteererTest, TapsAndLiftsOneEdgeAFrame)
{
    Input input;
    PointerSteerer thumb;
    thumb.Update(input);
    ASSERT_TRUE(thumb.Tap(input, {100, 200}));
    input.BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_EQ(input.PointerPosition(), (Vector2{100, 200}));

    thumb.Update(input);
    EXPECT_FALSE(thumb.Tap(input, {10, 10})) << "a second tap before the first is released";
    thumb.Steer(input, 0.0f, WIDTH, HEIGHT);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(thumb.Down()) << "steering waits for the frame after the release";

    thumb.Update(input);
    thumb.Steer(input, 0.0f, WIDTH, HEIGHT);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_FALSE(thumb.Tap(input, {10, 10})) << "no tap while the thumb steers";

    thumb.Update(input);
    thumb.Lift(input);
    input.BeginFrame();
    EXPECT_TRUE(input.PointerReleased());
}

} // namespace
} // namespace swirl
