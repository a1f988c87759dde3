#pragma once

namespace swirl
{

class Input;

// Something that produces pointer and key events: the window backend (mouse, touch, keyboard) or the
// automation driver. The application polls every source at the start of each frame, before the frame's
// input state is settled.
class InputSource
{
public:
    virtual ~InputSource() = default;
    /// Queues the events that arrived since the last poll (Input::QueuePointerDown and friends).
    virtual void Poll(Input& input) = 0;
};

} // namespace swirl
