#pragma once

#include "platform/scene/Behaviour.h"

namespace swirl
{

// Starts a coin's spin at a random point of its turn, so a line of coins glints out of step. It sits
// beside the coin's Rotate and sets the turn once, when it starts; the Rotate keeps it spinning.
class CoinAnimationController : public Behaviour
{
public:
    const char* TypeName() const override { return "CoinAnimationController"; }
    void Inspect(nlohmann::json& out) const override;
    /// Jumps the spin to a uniform random point of one whole turn.
    void Start() override;

    /// Where in its turn the coin started, 0 to 1.
    float StartPhase() const { return phase; }

private:
    float phase = 0;
};

} // namespace swirl
