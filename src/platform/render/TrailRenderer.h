#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace swirl
{

// A ribbon left behind a moving object, turned to face the camera, narrowing and fading with age.
// Points are taken in game time as the object moves; an object that stands still leaves nothing new.
class TrailRenderer : public Renderer
{
public:
    const char* TypeName() const override { return "TrailRenderer"; }

    /// How long a point stays, in seconds of game time.
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    /// A new point is laid when the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    /// Lays new points while true; old ones keep fading either way.
    bool emitting = true;
    bool additive = false;

    struct Point
    {
        Vector3 position;
        double time;
    };
    /// How many points the trail has.
    std::size_t PointCount() const { return count; }
    /// Point `i`, oldest first.
    const Point& PointAt(std::size_t i) const
    {
        // head and i are both below the ring's size, so one subtraction wraps: the renderer reads every
        // point of every trail each frame, and a division apiece shows.
        std::size_t at = head + i;
        return ring[at >= ring.size() ? at - ring.size() : at];
    }
    /// Forgets every point (after a teleport).
    void Clear()
    {
        head = 0;
        count = 0;
    }
    /// Records the object's position at game time `now` and drops points older than `time`. Points are
    /// kept in a ring that grows only while the trail gets longer, so a trail of a steady length lays
    /// and drops points without touching the heap.
    void Sample(Vector3 position, double now);

    TrailRenderer() : Renderer(RendererKind::Trail) { castsOutline = false; }

private:
    Point& Newest() { return const_cast<Point&>(PointAt(count - 1)); }
    void PushBack(Point p);

    std::vector<Point> ring;
    std::size_t head = 0;
    std::size_t count = 0;
};

} // namespace swirl
