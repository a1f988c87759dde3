#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// Floats an object gently up and down about where it started (a halo over a head): its local height
// follows a sine of the game time, so it pauses with the game and every run looks the same.
class Bob : public Behaviour
{
public:
    Bob() = default;
    Bob(float height, float period) : height(height), period(period) {}

    const char* TypeName() const override { return "Bob"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;
    void Update() override;

    /// Half the distance travelled, in local units.
    float height = 0.03f;
    /// Seconds for one round trip; 0 or less holds the object still.
    float period = 2.0f;

private:
    Vector3 rest{};
    float elapsed = 0;
};

} // namespace swirl
