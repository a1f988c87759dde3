#include "platform/camera/CameraFollow.h"

#include "platform/math/Quaternion.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// -ln(0.01): after one damping time 1% of the gap is left.
constexpr float RESIDUAL_RATE = 4.60517019f;
} // namespace

void CameraFollow::Inspect(nlohmann::json& out) const
{
    out["followOffset"] = {followOffset.x, followOffset.y, followOffset.z};
    out["tilt"] = tilt;
}

Vector3 CameraFollow::WorldOffset() const
{
    if (tilt == 0.0f)
        return followOffset;
    return Quaternion::Euler(tilt, 0, 0) * followOffset;
}

Vector3 CameraFollow::Damp(Vector3 current, Vector3 desired, float deltaTime) const
{
    if (!(deltaTime > 0.0f))
        return current;
    Vector3 out;
    for (int axis = 0; axis < 3; ++axis)
    {
        float time = damping[axis];
        // Exponential decay composes exactly: two half steps land where one whole step does.
        float keep = time > 0.0f ? std::exp(-RESIDUAL_RATE * deltaTime / time) : 0.0f;
        out[axis] = desired[axis] + (current[axis] - desired[axis]) * keep;
    }
    return out;
}

} // namespace swirl
