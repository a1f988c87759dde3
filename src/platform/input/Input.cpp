#include "platform/input/Input.h"

namespace swirl
{

void Input::QueuePointerDown(Vector2 position)
{
    queue.push_back({EventKind::PointerDown, position, Key::Escape, {}});
}
void Input::QueuePointerMove(Vector2 position)
{
    queue.push_back({EventKind::PointerMove, position, Key::Escape, {}});
}
void Input::QueuePointerUp(Vector2 position)
{
    queue.push_back({EventKind::PointerUp, position, Key::Escape, {}});
}
void Input::QueueKeyDown(Key key)
{
    queue.push_back({EventKind::KeyDown, {}, key, {}});
}
void Input::QueueKeyUp(Key key)
{
    queue.push_back({EventKind::KeyUp, {}, key, {}});
}

void Input::QueueText(std::string_view utf8)
{
    if (!utf8.empty())
        queue.push_back({EventKind::Text, {}, Key::Escape, std::string(utf8)});
}

bool Input::PointerDownAfterQueue() const
{
    bool down = pointerHeld;
    for (const Event& e : queue)
    {
        if (e.kind == EventKind::PointerDown)
            down = true;
        else if (e.kind == EventKind::PointerUp)
            down = false;
    }
    return down;
}

bool Input::Apply(const Event& event)
{
    switch (event.kind)
    {
    case EventKind::PointerDown:
        if (pointerHeld)
        {
            // A second finger or a repeated down: the primary pointer only moves.
            pointerPosition = event.position;
            return true;
        }
        if (pointerChanged)
            return false;
        pointerChanged = true;
        pointerPressed = true;
        pointerHeld = true;
        pointerPosition = event.position;
        return true;
    case EventKind::PointerMove:
        pointerPosition = event.position;
        return true;
    case EventKind::PointerUp:
        if (!pointerHeld)
        {
            pointerPosition = event.position;
            return true;
        }
        if (pointerChanged)
            return false;
        pointerChanged = true;
        pointerReleased = true;
        pointerHeld = false;
        pointerPosition = event.position;
        return true;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
    {
        KeyState& k = keys[Index(event.key)];
        bool down = event.kind == EventKind::KeyDown;
        if (k.held == down)
            return true; // key repeat, or a release of a key that was never seen going down
        if (k.changed)
            return false;
        k.changed = true;
        k.held = down;
        (down ? k.pressed : k.released) = true;
        return true;
    }
    case EventKind::Text:
        typedText += event.text;
        return true;
    }
    return true;
}

void Input::BeginFrame()
{
    pointerPressed = false;
    pointerReleased = false;
    pointerChanged = false;
    typedText.clear();
    for (KeyState& k : keys)
        k.pressed = k.released = k.changed = false;
    // Events apply in order; the first one that would change a control twice waits for the next frame,
    // and so does everything queued after it, so the order of events is never shuffled.
    while (!queue.empty() && Apply(queue.front()))
        queue.pop_front();
}

void Input::Reset()
{
    *this = Input();
}

} // namespace swirl
