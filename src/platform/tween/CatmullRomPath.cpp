/*
 * Runs a smooth curve through control points and measures it into a table of running lengths,
 * which lets a fraction of the length be turned back into a position. Build sets the points,
 * segment count, resolution and table together, and the queries read them as one set, so changed
 * points need another Build.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace swirl
{

void CatmullRomPath::Build(std::span<const Vector3> source, bool closedPath, int samplesPerSegment)
{
    points.assign(source.begin(), source.end());
    closed = closedPath && points.size() > 1;
    resolution = std::max(1, samplesPerSegment);
    int n = static_cast<int>(points.size());
    // Four points make three segments when open and four when closed. Fewer than two make none,
    // and the queries then return the lone point or a zero vector.
    segments = n < 2 ? 0 : (closed ? n : n - 1);

    cumulative.clear();
    // With this leading zero, entry s * resolution is the length at the start of segment s, which
    // SegmentStartFraction relies on.
    cumulative.push_back(0.0f);
    Vector3 previous = points.empty() ? Vector3{} : points[0];
    float length = 0.0f;
    for (int s = 0; s < segments; ++s)
        for (int j = 1; j <= resolution; ++j)
        {
            Vector3 p = PointOnSegment(s, static_cast<float>(j) / static_cast<float>(resolution));
            // Straight chords between samples are summed, so a higher resolution brings the length
            // closer to the true curve.
            length += Vector3::Distance(previous, p);
            cumulative.push_back(length);
            previous = p;
        }
}

void CatmullRomPath::Clear()
{
    points.clear();
    cumulative.clear();
    segments = 0;
}

Vector3 CatmullRomPath::ControlPoint(int index) const
{
    int n = static_cast<int>(points.size());
    // % keeps the sign in C++, hence the second wrap: index -1 of 4 points becomes 3.
    if (closed)
        return points[static_cast<std::size_t>(((index % n) + n) % n)];
    // Past either end of an open curve the missing neighbour is the end point mirrored, so the curve
    // leaves the first point and reaches the last one heading along their neighbouring chords.
    if (index < 0)
        return points[0] * 2.0f - points[1];
    if (index >= n)
        return points[static_cast<std::size_t>(n - 1)] * 2.0f - points[static_cast<std::size_t>(n - 2)];
    return points[static_cast<std::size_t>(index)];
}

Vector3 CatmullRomPath::PointOnSegment(int segment, float t) const
{
    if (segments == 0)
        return points.empty() ? Vector3{} : points[0];
    segment = std::clamp(segment, 0, segments - 1);
    Vector3 p0 = ControlPoint(segment - 1), p1 = ControlPoint(segment), p2 = ControlPoint(segment + 1),
            p3 = ControlPoint(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet at the control
    // point.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

float CatmullRomPath::SegmentStartFraction(int segment) const
{
    float total = Length();
    if (total <= 0.0f || segments == 0)
        return 0.0f;
    // segment may equal the segment count, which gives the end of the curve.
    segment = std::clamp(segment, 0, segments);
    return cumulative[static_cast<std::size_t>(segment * resolution)] / total;
}

Vector3 CatmullRomPath::PointAtFraction(float fraction) const
{
    if (segments == 0)
        return points.empty() ? Vector3{} : points[0];
    float total = Length();
    if (total <= 0.0f)
        return points[0];
    // Written as a negation so that NaN also lands on the first point.
    if (!(fraction > 0.0f))
        return points[0];
    if (fraction >= 1.0f)
        return closed ? points[0] : points.back();
    float target = fraction * total;
    // First sample whose arc length reaches the target; the point lies between it and the one before.
    auto it = std::lower_bound(cumulative.begin() + 1, cumulative.end(), target);
    // k is the sample before the target. With resolution 4 and a target midway between samples 5
    // and 6, param is 5.5 / 4 = 1.375: segment 1 at t = 0.375.
    auto k = static_cast<int>(it - cumulative.begin()) - 1;
    float a = cumulative[static_cast<std::size_t>(k)], b = *it;
    float local = b > a ? (target - a) / (b - a) : 0.0f;
    float param = (static_cast<float>(k) + local) / static_cast<float>(resolution);
    // A target on the last sample gives param equal to segments, which belongs to the last segment
    // at t = 1.
    int segment = std::min(static_cast<int>(param), segments - 1);
    return PointOnSegment(segment, param - static_cast<float>(segment));
}

} // namespace swirl
