#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace swirl
{

class Label;

// A floating number on the interface: it pops up where it was placed, drifts upward, fades and removes
// itself. Put it on the root of a template whose label shows the number.
class NumberPopup : public Behaviour
{
public:
    const char* TypeName() const override { return "NumberPopup"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;

    /// The label the number is written into.
    Ref<Label> label;
    /// Written before the number ("+" for a gain).
    std::string prefix = "+";
    /// Seconds from the pop to the removal.
    float lifetime = 0.9f;
    /// How far it drifts up over its life, in canvas units.
    float rise = 140;

    void SetNumber(int value);
    int Number() const { return number; }

private:
    int number = 0;
};

} // namespace swirl
