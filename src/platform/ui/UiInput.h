#pragma once

#include "platform/math/Vector2.h"

#include <string>

namespace swirl
{

// The primary pointer as the interface sees it in one frame; positions in screen pixels, origin at the
// bottom-left.
struct UiPointerSample
{
    bool pressed = false;  ///< went down this frame
    bool held = false;     ///< down during this frame
    bool released = false; ///< went up this frame
    Vector2 position;
};

// Where the interface takes the device from each frame: the screen size, the pointer, typed text and
// the editing keys; and where it tells gameplay that the pointer is taken. The application's input and
// screen services stand behind it; tests drive a fake.
class UiInput
{
public:
    virtual ~UiInput() = default;
    virtual Vector2 ScreenSize() = 0;
    virtual UiPointerSample Pointer() = 0;
    /// Text typed since the last call (UTF-8), for the focused text field.
    virtual std::string TakeTypedText() { return {}; }
    virtual bool BackspacePressed() { return false; }
    virtual bool SubmitPressed() { return false; }
    /// The pointer's current press started on the interface: gameplay must not react to it.
    virtual void SetPointerConsumed(bool /*consumed*/) {}
    /// A text field wants typed text (the desktop starts or stops the keyboard's text events).
    virtual void SetTextEntryActive(bool /*active*/) {}
};

} // namespace swirl
