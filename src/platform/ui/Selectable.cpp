/*
 * Passes a change of the interactable switch to the InteractableChanged hook, ignoring repeats.
 */
#include "platform/ui/Selectable.h"

namespace swirl
{

void Selectable::SetInteractable(bool value)
{
    if (interactable == value)
        return;
    interactable = value;
    InteractableChanged();
}

} // namespace swirl
