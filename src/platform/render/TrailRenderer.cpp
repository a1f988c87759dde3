#include "platform/render/TrailRenderer.h"

namespace swirl
{

void TrailRenderer::Sample(Vector3 position, double now)
{
    while (!points.empty() && now - points.front().time > time)
        points.pop_front();
    if (!emitting)
        return;
    // The newest point rides on the object until it is far enough from the one before to stay.
    if (points.size() >= 2 &&
        Vector3::Distance(points[points.size() - 2].position, position) < minVertexDistance)
    {
        points.back() = {position, now};
        return;
    }
    if (!points.empty() && Vector3::Distance(points.back().position, position) < 1e-5f)
    {
        points.back().time = now;
        return;
    }
    points.push_back({position, now});
}

} // namespace swirl
