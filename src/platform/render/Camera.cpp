#include "platform/render/Camera.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace swirl
{

std::optional<Vector2> Camera::WorldToViewport(Vector3 world, float aspect) const
{
    Vector3 local = GetTransform().InverseTransformPoint(world);
    if (local.z <= 1e-4f || aspect <= 0)
        return std::nullopt;
    // The renderer's perspective: a vertical field of view, x right, y up, z forward.
    float f = 1.0f / std::tan(Mathf::Clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * Mathf::DEG2RAD);
    float nx = local.x * f / (aspect * local.z);
    float ny = local.y * f / local.z;
    return Vector2{(nx + 1) * 0.5f, (ny + 1) * 0.5f};
}

} // namespace swirl
