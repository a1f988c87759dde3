#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// An interface element that takes the pointer: a button, a text field. The canvas finds the topmost
// interactable one under a press, tells it about the press and the release, and keeps the press from
// gameplay. A non-interactable selectable is passed over (the press falls through to what is below).
class Selectable : public Behaviour
{
public:
    const char* TypeName() const override { return "Selectable"; }

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable, enabled, its object active and not being destroyed.
    bool CanTakePointer() const { return interactable && IsActiveAndEnabled(); }

    /// The pointer went down on it.
    virtual void PointerDown(Vector2 /*screenPoint*/) {}
    /// While the press lasts: whether the pointer is still over it.
    virtual void PointerHeld(bool /*inside*/) {}
    /// The press ended; `inside` when the pointer came up over it.
    virtual void PointerUp(bool /*inside*/) {}

    /// Press visual (0 at rest, 1 fully pressed) used for the press scale.
    virtual float PressAmount() const { return 0; }
    /// Scale the element is drawn at while pressed (about its pivot).
    virtual float PressScale() const { return 1; }

protected:
    virtual void InteractableChanged() {}

private:
    bool interactable = true;
};

} // namespace swirl
