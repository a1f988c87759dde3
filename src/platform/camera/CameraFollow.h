#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace swirl
{

// The body of a virtual camera: where it sits relative to its follow target. The offset is in world
// axes (courses run along +z, so a camera behind and above the target has a negative z and a positive
// y), which keeps the view steady however the target turns; a tilt turns those axes about world x
// first, so that an offset straight back along z sits up on a slope behind the target and a change of
// its depth moves the camera along that slope.
class CameraFollow : public Component
{
public:
    const char* TypeName() const override { return "CameraFollow"; }
    void Inspect(nlohmann::json& out) const override;

    /// The camera's position relative to its target.
    Vector3 followOffset{0.0f, 8.0f, -10.0f};
    /// Degrees the offset's axes are turned about world x: positive lifts an offset that points back
    /// along -z up above the target (90 puts it straight overhead).
    float tilt = 0.0f;
    /// Per world axis, the seconds the camera takes to close all but 1% of a gap to where it should be;
    /// 0 keeps it rigidly on the offset. Smoothing is exponential, so it does not depend on frame rate.
    Vector3 damping{};

    /// The follow offset in world axes, the tilt applied.
    Vector3 WorldOffset() const;
    /// One step of the camera from `current` toward `desired` over deltaTime seconds.
    Vector3 Damp(Vector3 current, Vector3 desired, float deltaTime) const;
};

} // namespace swirl
