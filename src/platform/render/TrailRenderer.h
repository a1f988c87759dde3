#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <deque>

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
    /// Oldest first.
    const std::deque<Point>& Points() const { return points; }
    /// Forgets every point (after a teleport).
    void Clear() { points.clear(); }
    /// Records the object's position at game time `now` and drops points older than `time`.
    void Sample(Vector3 position, double now);

    TrailRenderer() { castsOutline = false; }

private:
    std::deque<Point> points;
};

} // namespace swirl
