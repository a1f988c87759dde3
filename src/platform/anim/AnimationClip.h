#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace swirl
{

// A bone's placement relative to its rest placement: moved by `position` (in the parent's space), turned
// by `rotation` after the rest rotation and scaled per axis by `scale`. The default leaves the bone at rest.
struct BonePose
{
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};

    /// Positions and scales blended linearly, rotations along the shorter arc; t = 0 gives a.
    static BonePose Blend(const BonePose& a, const BonePose& b, float t);
};

/// One BonePose per bone slot of an animator controller (AnimatorController::AddBone gives the slots).
using Pose = std::vector<BonePose>;

// A call a clip makes at a point of its time line, such as a foot touching the ground: when the playing
// state's time passes `normalizedTime` (0..1 of the clip, once per loop), the animator hands the event to
// the AnimationEventReceiver components on its object.
struct AnimationEvent
{
    float normalizedTime = 0;
    std::string function;
    int intParameter = 0;
};

// A procedural clip: a function of time that writes the poses of the bones it moves into a pose that
// starts at rest. A looping clip is sampled at the time modulo its length; a clip that does not loop holds
// its last pose once its length has passed.
class AnimationClip
{
public:
    /// Writes the pose at `time` seconds into the clip, 0 <= time <= length.
    using Sampler = std::function<void(float time, Pose& pose)>;

    /// A length below a millisecond is raised to one, so normalised time stays defined.
    AnimationClip(std::string name, float length, bool loop, Sampler sampler);

    const std::string& Name() const { return name; }
    float Length() const { return length; }
    bool IsLooping() const { return loop; }

    /// Adds an event (the list stays sorted by time; the time is kept within 0..1).
    AnimationClip& AddEvent(float normalizedTime, std::string function, int intParameter = 0);
    const std::vector<AnimationEvent>& Events() const { return events; }

    /// The pose `time` seconds after the clip started (wrapped or held by the loop flag), written over
    /// `pose`, which the caller has set to rest.
    void Sample(float time, Pose& pose) const;
    /// The clip-local time the sampler sees for a time since the start.
    float LocalTime(float time) const;

private:
    std::string name;
    float length;
    bool loop;
    Sampler sampler;
    std::vector<AnimationEvent> events;
};

} // namespace swirl
