#pragma once

#include "platform/math/Vector2.h"

#include <optional>

namespace swirl
{

class Input;

// A thumb on the screen: turns a wanted heading into the press, drag and release of the primary pointer
// that the character's joystick reads, and taps buttons where they are drawn. Every event goes into the
// input queue the window's mouse and touches use, at most one edge a frame, as a finger makes them.
class PointerSteerer
{
public:
    /// How far the thumb leans from the anchor, in joystick radii: under the half radius at which the
    /// joystick drags its anchor along.
    static constexpr float LEAN = 0.4f;
    /// The joystick's radius as a share of the screen width.
    static constexpr float STICK_RADIUS = 0.3f;

    /// The thumb's place for `heading` (degrees, 0 up the screen, 90 to the right) around `anchor`.
    static Vector2 ThumbFor(float heading, Vector2 anchor, float radius);

    /// One frame of steering: presses at the anchor first, then leans the thumb the wanted way; with no
    /// heading the thumb rests on the anchor, which stops the runner.
    void Steer(Input& input, std::optional<float> heading, int screenWidth, int screenHeight);
    /// Lifts the thumb when it is down; a tap's release comes first.
    void Lift(Input& input);
    /// Presses at `at` now and releases in the next frame's call of Update. False while the pointer is
    /// busy (down, or a tap not yet released).
    bool Tap(Input& input, Vector2 at);
    /// Finishes what a tap started; call once every frame before anything else.
    void Update(Input& input);
    bool Down() const { return down; }

private:
    bool down = false;
    bool tapping = false;
    /// An edge went out this frame: nothing else may change the pointer until the next.
    bool skipFrame = false;
    Vector2 anchor;
    Vector2 last;
};

} // namespace swirl
