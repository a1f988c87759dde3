#include "platform/render/TrailRenderer.h"

namespace swirl
{

void TrailRenderer::PushBack(Point p)
{
    if (count == ring.size())
    {
        // Full: unroll the ring into a larger one, oldest first.
        std::vector<Point> grown;
        grown.reserve(ring.empty() ? 8 : ring.size() * 2);
        for (std::size_t i = 0; i < count; ++i)
            grown.push_back(PointAt(i));
        grown.resize(grown.capacity());
        ring.swap(grown);
        head = 0;
    }
    ring[(head + count) % ring.size()] = p;
    ++count;
}

void TrailRenderer::Sample(Vector3 position, double now)
{
    while (count > 0 && now - PointAt(0).time > time)
    {
        head = (head + 1) % ring.size();
        --count;
    }
    if (!emitting)
        return;
    // The newest point rides on the object until it is far enough from the one before to stay.
    if (count >= 2 && Vector3::Distance(PointAt(count - 2).position, position) < minVertexDistance)
    {
        Newest() = {position, now};
        return;
    }
    if (count > 0 && Vector3::Distance(Newest().position, position) < 1e-5f)
    {
        Newest().time = now;
        return;
    }
    PushBack({position, now});
}

} // namespace swirl
