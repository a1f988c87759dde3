#pragma once

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace swirl
{

// The primary pointer (the first finger, or the left mouse button) and the keys, as seen by one frame.
// Sources queue events at any time; BeginFrame, at the start of each frame, clears last frame's edges and
// applies the queue. A control changes at most once per frame, so a press and release that arrive together
// are seen as a press in one frame and a release in the next, and game code never misses a tap.
// Positions are in pixels with the origin at the bottom-left of the screen.
class Input
{
public:
    /// The pointer went down this frame.
    bool PointerPressed() const { return pointerPressed; }
    /// The pointer is down during this frame (from the frame it was pressed, not in the frame it was
    /// released).
    bool PointerHeld() const { return pointerHeld; }
    /// The pointer went up this frame.
    bool PointerReleased() const { return pointerReleased; }
    /// Where the pointer is (or was last seen), in pixels from the bottom-left corner.
    Vector2 PointerPosition() const { return pointerPosition; }

    /// Text typed during this frame (UTF-8), for the focused text field.
    const std::string& TypedText() const { return typedText; }

    /// The current press belongs to the interface (it landed on a button or another element that takes
    /// the pointer): gameplay leaves the pointer alone while this is set. The interface sets it at the
    /// start of each frame, before any behaviour runs.
    bool PointerConsumed() const { return pointerConsumed; }
    void SetPointerConsumed(bool value) { pointerConsumed = value; }
    /// A text field has the focus: the window should deliver typed text (a phone shows its keyboard).
    bool TextEntryWanted() const { return textEntryWanted; }
    void SetTextEntryWanted(bool value) { textEntryWanted = value; }

    bool KeyPressed(Key key) const { return keys[Index(key)].pressed; }
    bool KeyHeld(Key key) const { return keys[Index(key)].held; }
    bool KeyReleased(Key key) const { return keys[Index(key)].released; }

    // Feeding: sources call these; nothing changes until the next BeginFrame.
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    /// Typed text (an SDL text event); it shows in TypedText of the frame it is applied in.
    void QueueText(std::string_view utf8);

    /// Whether the pointer will be down once every queued event has been applied.
    bool PointerDownAfterQueue() const;
    std::size_t QueuedEventCount() const { return queue.size(); }

    /// Starts a frame: clears the edges of the last frame and applies the queued events.
    void BeginFrame();
    /// Forgets every event and state (a relaunch starts with nothing pressed).
    void Reset();

private:
    enum class EventKind
    {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
    };
    struct Event
    {
        EventKind kind;
        Vector2 position;
        Key key;
        std::string text;
    };
    struct KeyState
    {
        bool pressed = false;
        bool held = false;
        bool released = false;
        bool changed = false; // an edge happened this frame
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    /// Applies one event; false when it would be a second change of its control this frame.
    bool Apply(const Event& event);

    std::deque<Event> queue;
    Vector2 pointerPosition;
    bool pointerPressed = false;
    bool pointerHeld = false;
    bool pointerReleased = false;
    bool pointerChanged = false;
    std::array<KeyState, KEY_COUNT> keys{};
    std::string typedText;
    bool pointerConsumed = false;
    bool textEntryWanted = false;
};

} // namespace swirl
