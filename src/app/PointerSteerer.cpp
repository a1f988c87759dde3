/*
 * Turns steering and taps into queued pointer events, spaced by two flags: tapping marks a press
 * still owed its release, and skipFrame blocks Steer, Lift and Tap after an edge. Update must run
 * first each frame, because only it clears skipFrame.
 */
#include "app/PointerSteerer.h"

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace swirl
{

namespace
{
// Where the thumb rests, as shares of the screen from the bottom-left: low in the middle, clear of the
// buttons along the edges.
constexpr float ANCHOR_X = 0.5f;
constexpr float ANCHOR_Y = 0.36f;
} // namespace

// Sine feeds x because headings turn clockwise from up: at heading 90 and radius 300 the thumb
// sits 0.4 * 300 = 120 pixels right of the anchor.
Vector2 PointerSteerer::ThumbFor(float heading, Vector2 anchor, float radius)
{
    float r = heading * Mathf::DEG2RAD;
    return anchor + Vector2{std::sin(r), std::cos(r)} * (LEAN * radius);
}

void PointerSteerer::Update(Input& input)
{
    if (tapping)
    {
        input.QueuePointerUp(last);
        tapping = false;
        // The release takes this frame's edge.
        skipFrame = true;
    }
    else
        skipFrame = false;
}

void PointerSteerer::Steer(Input& input, std::optional<float> heading, int screenWidth, int screenHeight)
{
    if (skipFrame || tapping)
        return;
    if (!down)
    {
        // Fixed for the whole press; a later change of screen width alters only the radius.
        anchor = {ANCHOR_X * static_cast<float>(screenWidth), ANCHOR_Y * static_cast<float>(screenHeight)};
        last = anchor;
        input.QueuePointerDown(anchor);
        down = true;
        skipFrame = true;
        return;
    }
    float radius = STICK_RADIUS * static_cast<float>(screenWidth);
    Vector2 at = heading ? ThumbFor(*heading, anchor, radius) : anchor;
    if (at != last)
        input.QueuePointerMove(at);
    last = at;
}

void PointerSteerer::Lift(Input& input)
{
    if (!down || skipFrame || tapping)
        return;
    input.QueuePointerUp(last);
    down = false;
    skipFrame = true;
}

bool PointerSteerer::Tap(Input& input, Vector2 at)
{
    // Refused, not queued: a steering thumb must be lifted first, and the tap can land after the
    // next Update.
    if (down || tapping || skipFrame)
        return false;
    input.QueuePointerMove(at);
    input.QueuePointerDown(at);
    last = at;
    tapping = true;
    skipFrame = true;
    return true;
}

} // namespace swirl
