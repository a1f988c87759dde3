#pragma once

#include "platform/math/Vector2.h"

#include <string>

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

// What the window saw since the last poll: the frame loop copies it into the input and screen services.
struct WindowEvents
{
    PointerFrame pointer;
    bool escapePressed = false;     // Esc, or a phone's back button
    bool screenshotPressed = false; // F12
    bool quitRequested = false;     // the window was closed
    bool resized = false;           // the drawable size changed
    // Keyboard text for a focused text field.
    std::string text;
    bool backspacePressed = false;
    bool enterPressed = false;

    /// Clears the per-frame edges, keeping what lasts (held, position).
    void BeginFrame()
    {
        pointer.pressed = pointer.released = false;
        escapePressed = screenshotPressed = quitRequested = resized = false;
        backspacePressed = enterPressed = false;
        text.clear();
    }
};

} // namespace swirl
