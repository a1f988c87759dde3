#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace swirl
{

// What a camera shows: where it is, where it looks, and its vertical field of view in degrees.
struct CameraPose
{
    Vector3 position{};
    Quaternion rotation{};
    float fieldOfView = 60.0f;

    /// The pose t of the way from a to b (position and lens straight, rotation along the shorter arc).
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t)
    {
        return {Vector3::LerpUnclamped(a.position, b.position, t),
                Quaternion::SlerpUnclamped(a.rotation, b.rotation, t),
                a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
    }
};

} // namespace swirl
