#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// Moves its object round a circle and bobs it up and down: the showcase's orb, so its trail has
// something to follow.
class ShowcaseMotion : public Behaviour
{
public:
    const char* TypeName() const override { return "ShowcaseMotion"; }

    Vector3 center{0, 1, 0};
    float radius = 1.0f;
    float turnsPerSecond = 0.3f;
    float bob = 0.2f;

    void Update() override;

private:
    float phase = 0;
};

} // namespace swirl
