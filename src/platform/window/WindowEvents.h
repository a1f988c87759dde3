#pragma once

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

#include <string>
#include <vector>

namespace swirl
{

// The primary pointer as one frame sees it. Touch and mouse both drive it; positions are in screen
// pixels (the window's drawable pixels) with the origin at the bottom-left.
struct PointerFrame
{
    /// Went down during this frame.
    bool pressed = false;
    /// Down at the end of this frame.
    bool held = false;
    /// Came up during this frame (a quick tap can be pressed and released in the same frame).
    bool released = false;
    Vector2 position{};
};

// One change of the primary pointer, in the order the window saw them.
struct PointerEvent
{
    enum class Kind
    {
        Down,
        Move,
        Up,
    };
    Kind kind = Kind::Move;
    Vector2 position{};
};

// One key the game listens to going down or up (key repeats are not reported).
struct KeyEvent
{
    Key key = Key::Escape;
    bool down = true;
};

// What the window saw since the last poll: the frame loop copies it into the input and screen services.
// `pointer` sums the frame up; `pointerEvents` and `keyEvents` keep every change in order, so that a tap
// that went down and up between two polls is still a press followed by a release.
struct WindowEvents
{
    PointerFrame pointer;
    std::vector<PointerEvent> pointerEvents;
    std::vector<KeyEvent> keyEvents;
    bool escapePressed = false;     // Esc, or a phone's back button
    bool screenshotPressed = false; // F12
    bool quitRequested = false;     // the window was closed
    bool resized = false;           // the drawable size changed
    // Keyboard text for a focused text field, in the order it was typed.
    std::string text;

    /// Clears the per-frame edges, keeping what lasts (held, position).
    void BeginFrame()
    {
        pointer.pressed = pointer.released = false;
        escapePressed = screenshotPressed = quitRequested = resized = false;
        text.clear();
        pointerEvents.clear();
        keyEvents.clear();
    }
};

} // namespace swirl
