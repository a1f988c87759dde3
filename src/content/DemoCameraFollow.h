#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class Transform;

// The demo camera: trails its target at a fixed offset with some lag, looks a little ahead of it, and
// shakes when asked (the shake dies away over its duration).
class DemoCameraFollow : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoCameraFollow"; }
    void Inspect(nlohmann::json& out) const override;

    Ref<Transform> target;
    Vector3 offset{0, 5.5f, -7.0f};
    Vector3 lookOffset{0, 0.9f, 2.0f};
    /// How fast the lag closes (1/s).
    float damping = 4.0f;

    /// Shakes by up to `amplitude` units, fading out over `seconds`.
    void Shake(float amplitude, float seconds);
    bool Shaking() const { return shakeLeft > 0; }

    void Start() override;
    void LateUpdate() override;

private:
    float shakeAmplitude = 0;
    float shakeDuration = 0;
    float shakeLeft = 0;
    float shakeClock = 0;
    Vector3 smoothed{};
};

} // namespace swirl
