#pragma once

#include "platform/ui/UiInput.h"

namespace swirl::testing
{

// The pointer of a 450 x 800 phone screen that nobody touches: for tests that drive the canvas by
// calling its buttons, so no stray press reaches it.
class NoPointerInput : public UiInput
{
public:
    Vector2 ScreenSize() override { return {450, 800}; }
    UiPointerSample Pointer() override { return {}; }
};

} // namespace swirl::testing
