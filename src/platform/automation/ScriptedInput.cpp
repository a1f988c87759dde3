/*
 * Holds scripted pointer, key and text events in one list and passes them to Input in the order
 * they were queued. Poll hands the list over and empties it, while PointerDownAfter only replays
 * it to predict the pointer's state.
 */
#include "platform/automation/ScriptedInput.h"

#include "platform/input/Input.h"

namespace swirl
{

bool ScriptedInput::PointerDownAfter(const Input& input) const
{
    bool down = input.PointerDownAfterQueue();
    for (const Pending& p : pending)
    {
        // Key and text entries also carry an Action, so without this check typed text, stored as
        // Down, would count as a pointer press.
        if (p.key || p.text)
            continue;
        if (p.action == Action::Down)
            down = true;
        else if (p.action == Action::Up)
            down = false;
    }
    return down;
}

void ScriptedInput::Poll(Input& input)
{
    for (const Pending& p : pending)
    {
        if (p.text)
        {
            input.QueueText(*p.text);
            continue;
        }
        if (p.text)
        {
            input.QueueText(*p.text);
            continue;
        }
        if (p.key)
        {
            if (p.action == Action::Down)
                input.QueueKeyDown(*p.key);
            else
                input.QueueKeyUp(*p.key);
            continue;
        }
        switch (p.action)
        {
        case Action::Down:
            input.QueuePointerDown(p.position);
            break;
        case Action::Move:
            input.QueuePointerMove(p.position);
            break;
        case Action::Up:
            input.QueuePointerUp(p.position);
            break;
        }
    }
    // Emptied so that the next Poll does not deliver the same events again.
    pending.clear();
}

} // namespace swirl
