#pragma once

#include "platform/math/Vector3.h"

#include <span>
#include <vector>

namespace swirl
{

// A Catmull-Rom curve through a list of points, open or closed, with a table of arc lengths so it can be
// travelled at constant speed: PointAtFraction(0.5) is half-way along the curve's length, not half-way
// through its segments. Rebuilding reuses the storage, so a warm path allocates nothing.
class CatmullRomPath
{
public:
    /// Builds the curve through `points` (in order). An open curve ends at the last point, a closed one
    /// returns to the first. `resolution` (at least 1) is the number of samples per segment.
    void Build(std::span<const Vector3> points, bool closed, int resolution);
    void Clear();

    /// The point at a fraction of the curve's length (clamped to [0, 1]).
    Vector3 PointAtFraction(float fraction) const;
    /// The point at parameter t (0..1) of one segment; segment i runs from point i to point i + 1.
    Vector3 PointOnSegment(int segment, float t) const;
    /// The fraction of the length at which a segment starts (the curve is exactly at its point there).
    float SegmentStartFraction(int segment) const;

    float Length() const { return cumulative.empty() ? 0.0f : cumulative.back(); }
    int SegmentCount() const { return segments; }
    const std::vector<Vector3>& Points() const { return points; }

private:
    Vector3 ControlPoint(int index) const;

    std::vector<Vector3> points;
    std::vector<float> cumulative; // arc length at each sample, segments * resolution + 1 entries
    int segments = 0;
    int resolution = 1;
    bool closed = false;
};

} // namespace swirl
