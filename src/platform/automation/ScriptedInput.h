#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace swirl
{

// The automation driver's pointer and keys: commands queue presses, moves and releases here, and they reach
// Input when the next frame starts, so their state applies from the next stepped frame.
class ScriptedInput : public InputSource
{
public:
    enum class Action
    {
        Down,
        Move,
        Up,
    };

    void Queue(Action action, Vector2 position)
    {
        pending.push_back({action, position, std::nullopt, std::nullopt});
    }
    /// A key press: down in the next frame, up in the one after.
    void QueueKeyPress(Key key)
    {
        pending.push_back({Action::Down, {}, key, std::nullopt});
        pending.push_back({Action::Up, {}, key, std::nullopt});
    }
    /// Text typed into the focused field in the next frame.
    void QueueText(std::string utf8) { pending.push_back({Action::Down, {}, std::nullopt, std::move(utf8)}); }
    /// Whether the pointer will be down once everything queued here and in input has been applied.
    bool PointerDownAfter(const Input& input) const;
    void Clear() { pending.clear(); }
    void Poll(Input& input) override;

private:
    struct Pending
    {
        Action action;
        Vector2 position;
        std::optional<Key> key;          // a key event instead of a pointer event
        std::optional<std::string> text; // typed text instead of a pointer event
    };
    std::vector<Pending> pending;
};

} // namespace swirl
