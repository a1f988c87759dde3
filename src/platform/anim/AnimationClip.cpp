/*
 * Maps the time since a clip's start to clip-local time for its sampler, keeps the clip's events
 * in time order and blends bone poses.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

BonePose BonePose::Blend(const BonePose& a, const BonePose& b, float t)
{
    return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
            Vector3::LerpUnclamped(a.scale, b.scale, t)};
}

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping, Sampler clipSampler)
    : name(std::move(clipName)), length(std::max(clipLength, 0.001f)), loop(looping),
      sampler(std::move(clipSampler))
{
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string function, int intParameter)
{
    AnimationEvent e{Mathf::Clamp01(normalizedTime), std::move(function), intParameter};
    // Finds the place after events of equal time, so those keep the order in which they were
    // added.
    auto at = std::upper_bound(events.begin(), events.end(), e.normalizedTime,
                               [](float t, const AnimationEvent& x) { return t < x.normalizedTime; });
    events.insert(at, std::move(e));
    return *this;
}

float AnimationClip::LocalTime(float time) const
{
    // Negated so that NaN gives 0 too, like zero and negative times.
    if (!(time > 0))
        return 0;
    if (!loop)
        return std::min(time, length);
    // With length 2, time 5 gives 1 and time 2 gives 0.
    return std::fmod(time, length);
}

void AnimationClip::Sample(float time, Pose& pose) const
{
    if (sampler)
        sampler(LocalTime(time), pose);
}

} // namespace swirl
