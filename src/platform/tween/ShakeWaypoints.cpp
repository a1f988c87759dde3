#include "platform/tween/ShakeWaypoints.h"

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

void ShakeWaypoints::Generate(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                              Random& random)
{
    offsets.clear();
    endTimes.clear();
    duration = std::max(0.0f, duration);
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    double wanted = static_cast<double>(std::max(0, vibrato)) * static_cast<double>(duration);
    int count = static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(MAX_WAYPOINTS)));

    // Move durations: even, or growing with the index when fading out; scaled to fill the duration.
    float weightSum = fadeOut ? static_cast<float>(count + 1) * 0.5f : 1.0f;
    float elapsed = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        float weight = fadeOut ? static_cast<float>(i + 1) / static_cast<float>(count)
                               : 1.0f / static_cast<float>(count);
        elapsed += duration * weight / weightSum;
        endTimes.push_back(elapsed);
    }
    endTimes.back() = duration;

    // Each direction roughly reverses the previous one, strayed by up to `randomness` degrees in the
    // shake plane and tilted out of it by up to as much; the per-axis strength then scales it.
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i)
    {
        if (i > 0)
            angle = angle - 180.0f + random.Range(-randomness, randomness);
        Quaternion tilt = Quaternion::AngleAxis(random.Range(-randomness, randomness), Vector3::Up());
        float radians = angle * Mathf::DEG2RAD;
        Vector3 direction = tilt * Vector3{std::cos(radians), std::sin(radians), 0.0f};
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        offsets.push_back(Vector3::Scale(direction, strength) * fade);
    }
    offsets.push_back(Vector3::Zero());
}

void ShakeWaypoints::Clear()
{
    offsets.clear();
    endTimes.clear();
}

Vector3 ShakeWaypoints::OffsetAt(float time, Ease ease) const
{
    if (offsets.empty())
        return {};
    if (time >= endTimes.back())
        return offsets.back();
    auto it = std::upper_bound(endTimes.begin(), endTimes.end(), time);
    auto i = static_cast<std::size_t>(it - endTimes.begin());
    float begin = i == 0 ? 0.0f : endTimes[i - 1];
    float span = endTimes[i] - begin;
    Vector3 from = i == 0 ? Vector3::Zero() : offsets[i - 1];
    float t = span > 0.0f ? (time - begin) / span : 1.0f;
    return Vector3::LerpUnclamped(from, offsets[i], EaseValue(ease, t));
}

} // namespace swirl
