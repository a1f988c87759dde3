#pragma once

#include "platform/input/InputSource.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace swirl
{

// The automation driver's pointer: commands queue presses, moves and releases here, and they reach Input
// when the next frame starts, so the pointer state applies from the next stepped frame.
class ScriptedInput : public InputSource
{
public:
    enum class Action
    {
        Down,
        Move,
        Up,
    };

    void Queue(Action action, Vector2 position) { pending.push_back({action, position}); }
    /// Whether the pointer will be down once everything queued here and in input has been applied.
    bool PointerDownAfter(const Input& input) const;
    void Clear() { pending.clear(); }
    void Poll(Input& input) override;

private:
    struct Pending
    {
        Action action;
        Vector2 position;
    };
    std::vector<Pending> pending;
};

} // namespace swirl
