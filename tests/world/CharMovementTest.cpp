/*
 * Checks the steering of the player's body and the pointer input that feeds it. CharMovement turns
 * a heading in degrees into horizontal velocity, handles jumps and ends a run after a fall;
 * CharInputController turns presses and drags into such a heading. Its step functions are called
 * with plain flags and positions on a controller attached to no object, and only the last test
 * joins both classes through queued pointer events. Headings run clockwise: 0 is up the screen and
 * +z, 90 is right and +x.
 */
#include "world/CharMovement.h"

#include "HoleFixture.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "world/CharInputController.h"

#include <cmath>

namespace swirl
{
namespace
{

using CharMovementTest = HoleFixture;

TEST_F(CharMovementTest, SteeringAcceleratesOnTheGroundPlaneAndBrakesAtTheSameRate)
{
    // Floating (no gravity, no floor contact), so only the steering changes the velocity.
    MakePlayer({0, 5, 0}, false);
    Frames(1);
    ASSERT_FLOAT_EQ(movement->moveSpeed, 3.5f);
    RigidBody& body = *player->GetComponent<RigidBody>();
    const float frame = 0.025f; // 3.5 / 20 = 0.175 s is seven of these frames
    std::vector<float> xs;
    // The step comes first because MoveTowards works with the length of that frame. At 20 units
    // per second squared each call adds 20 * 0.025 = 0.5, so the sixth gives 3.0, the seventh 3.5,
    // and the eighth stays at moveSpeed.
    for (int i = 0; i < 8; ++i)
    {
        scene.Step(frame);
        movement->MoveTowards(true, 90);
        xs.push_back(body.GetVelocity().x);
    }
    EXPECT_NEAR(xs[5], 3.0f, 1e-4f);
    EXPECT_NEAR(xs[6], 3.5f, 1e-4f) << "full speed after 0.175 s";
    EXPECT_NEAR(xs[7], 3.5f, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(movement->rotation, 90.0f);

    for (int i = 0; i < 7; ++i)
    {
        scene.Step(frame);
        movement->MoveTowards(false, 90);
    }
    EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-4f);

    // Heading 0 runs forward along +z; the vertical speed is the physics' own.
    body.SetVelocity({0, -1.5f, 0});
    scene.Step(frame);
    movement->MoveTowards(true, 0);
    EXPECT_NEAR(body.GetVelocity().z, 0.5f, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().y, -1.5f, 1e-4f);
}

TEST_F(CharMovementTest, AJumpOfThreeAddsAboutSevenPointSixSeven)
{
    MakePlayer({0, 5, 0}, false);
    Frames(1);
    movement->velocity = Vector3{1, 0, 2};
    // Jump takes the horizontal part from movement->velocity, so the body ends up with 1 and 2 on
    // x and z. The upward speed is sqrt(2 * 9.81 * 3), the square root of 58.86.
    movement->Jump(3);
    Vector3 v = player->GetComponent<RigidBody>()->GetVelocity();
    EXPECT_NEAR(v.y, std::sqrt(2 * 9.81f * 3), 1e-4f);
    EXPECT_NEAR(v.y, 7.67f, 0.01f);
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.z, 2.0f);
}

TEST_F(CharMovementTest, FallingOffTheCourseEndsTheRunOnce)
{
    MakePlayer({0, -6, 0}, false);
    session->OverrideGameState(GameState::InGame);
    Frames(1);
    EXPECT_EQ(session->CurrentGameState(), GameState::DeadStage);
    // The player is still below the course; only the state differs, so the second frame shows that
    // a fall counts during a run alone.
    session->OverrideGameState(GameState::MainMenu);
    Frames(1);
    EXPECT_EQ(session->CurrentGameState(), GameState::MainMenu) << "outside a run a fall does nothing";
}

class CharInputControllerTest : public HoleFixture
{
protected:
    CharInputController input;
};

TEST_F(CharInputControllerTest, JoystickRadiusHeadingAndFollowingAnchor)
{
    const int width = 1080;
    // The radius is 0.3 of the screen width: 1080 * 0.3 = 324.
    EXPECT_FLOAT_EQ(input.JoystickRadius(width), 324.0f);

    EXPECT_FALSE(input.JoystickStep(false, false, {500, 500}, width)) << "nothing held";
    EXPECT_FALSE(input.JoystickStep(true, true, {500, 500}, width)) << "a thumb on its anchor stands still";
    EXPECT_EQ(input.touchStartPosition, (Vector2{500, 500}));

    // Drags from a press at (500, 500); the screen's y grows up, so up the screen is heading 0.
    struct Drag
    {
        Vector2 to;
        float heading;
        const char* what;
    };
    const Drag drags[] = {
        {{700, 500}, 90.0f, "straight right, no vertical offset at all"},
        {{300, 500}, 270.0f, "straight left"},
        {{500, 700}, 0.0f, "straight up"},
        {{500, 300}, 180.0f, "straight down"},
        {{700, 501}, 89.7f, "right, a pixel up"},
        {{501, 600}, 0.57f, "up, a pixel right"},
        {{400, 499}, 269.4f, "left, a pixel down"},
    };
    for (const Drag& drag : drags)
    {
        SCOPED_TRACE(drag.what);
        // A start value that none of the drags expects, so a heading left unwritten is noticed.
        // The new press below puts the anchor back at (500, 500) whatever the previous drag did to
        // it.
        input.joystickRotation = 12;
        input.JoystickStep(true, true, {500, 500}, width);
        EXPECT_TRUE(input.JoystickStep(false, true, drag.to, width));
        EXPECT_NEAR(input.joystickRotation, drag.heading, 0.05f);
    }

    // Both beyond the radius: the anchor is dragged to a quarter radius behind the finger on each axis.
    input.JoystickStep(true, true, {100, 100}, width);
    input.JoystickStep(false, true, {500, 500}, width);
    // A quarter of 324 is 81, so the anchor lands at 419 on both axes, and the equal offsets left
    // give 45 degrees.
    EXPECT_NEAR(input.touchStartPosition.x, 500 - 81.0f, 1e-3f);
    EXPECT_NEAR(input.touchStartPosition.y, 500 - 81.0f, 1e-3f);
    EXPECT_NEAR(input.joystickRotation, 45.0f, 1e-3f);

    EXPECT_FALSE(input.JoystickStep(false, false, {500, 500}, width)) << "released";
}

TEST_F(CharInputControllerTest, AThumbBackOnTheAnchorStopsWithoutTurning)
{
    const int width = 1080;
    input.JoystickStep(true, true, {500, 500}, width);
    ASSERT_TRUE(input.JoystickStep(false, true, {600, 560}, width)) << "inside half the radius";
    float heading = input.joystickRotation;
    EXPECT_FALSE(input.JoystickStep(false, true, {500, 500}, width)) << "back on the anchor";
    EXPECT_FLOAT_EQ(input.joystickRotation, heading) << "stopping keeps the heading, never reverses it";
    // An offset of (2, 1) is too small to steer, while 20 pixels are enough. The anchor has not
    // moved meanwhile, so (520, 500) reads as straight right.
    EXPECT_FALSE(input.JoystickStep(false, true, {502, 501}, width)) << "a tremble on the anchor";
    EXPECT_TRUE(input.JoystickStep(false, true, {520, 500}, width)) << "a small deliberate offset steers";
    EXPECT_NEAR(input.joystickRotation, 90.0f, 1e-3f);
}

TEST_F(CharInputControllerTest, SlideMovesWhileHeldAndResetsOnRelease)
{
    // The flags mean pressed, held and released in this frame. The start position stays where the
    // press was while touchPosition follows the pointer, and the release clears touchPosition to
    // zero.
    EXPECT_TRUE(input.SlideStep(true, true, false, {300, 200}));
    EXPECT_TRUE(input.SlideStep(false, true, false, {345, 210}));
    EXPECT_EQ(input.touchStartPosition, (Vector2{300, 200}));
    EXPECT_EQ(input.touchPosition, (Vector2{345, 210}));
    EXPECT_FALSE(input.SlideStep(false, false, true, {345, 210}));
    EXPECT_EQ(input.touchPosition, (Vector2{0, 0}));
    EXPECT_FALSE(input.SlideStep(false, false, false, {345, 210}));
}

TEST_F(CharInputControllerTest, TheDragSteersOnlyDuringARun)
{
    MakePlayer({0, 5, 0}, false);
    CharInputController& controller = player->AddComponent<CharInputController>();
    Frames(1);
    Input& pointer = scene.Engine().GetInput();
    pointer.Reset();
    pointer.QueuePointerDown({200, 200});
    // Queued events take effect at BeginFrame, so it has to come before the frame that should see
    // them.
    pointer.BeginFrame();
    Frames(1);
    EXPECT_FALSE(controller.isTouching) << "main menu: no steering";

    session->OverrideGameState(GameState::InGame);
    // The pointer went down before the run and is still held, so no new press is needed. It moves
    // 60 right and 100 up, and up means forward, hence the positive z speed.
    pointer.QueuePointerMove({260, 300});
    pointer.BeginFrame();
    Frames(1);
    EXPECT_TRUE(controller.isTouching);
    EXPECT_GT(player->GetComponent<RigidBody>()->GetVelocity().z, 0.0f);
    pointer.QueuePointerUp({260, 300});
    pointer.BeginFrame();
    Frames(1);
    EXPECT_FALSE(controller.isTouching);
    pointer.Reset();
}

} // namespace
} // namespace swirl
