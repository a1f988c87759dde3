#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class Label;

// Places a coin icon just left of a rich-text price label, so the icon hugs the first digit whatever the
// price's length.
class CoinPositioner : public Behaviour
{
public:
    const char* TypeName() const override { return "CoinPositioner"; }
    void Start() override;

    /// Moves the icon beside the first character of the label's first line.
    void UpdatePos();

    Ref<Label> snapToThis;
};

} // namespace swirl
