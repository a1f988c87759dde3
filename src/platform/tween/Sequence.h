#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/TweenControls.h"

namespace swirl
{

// A handle to a sequence: a timeline of tweens and callbacks played as one tween. Tweens put into a
// sequence belong to it: they no longer advance on their own, they die with it, and their own delay
// becomes a wait inside the timeline. Build the timeline before the first update; once the sequence
// has started it can no longer be changed.
//
//     Sequence::Create(GetScene().Tweens())
//         .Append(moveTween)              // 0 .. 0.25
//         .Join(fadeTween)                // starts with moveTween
//         .AppendInterval(0.5f)           // a hold
//         .AppendCallback([] { ... })     // at the end of the hold
//         .SetId("popTextSeq");
//
// A sequence takes every setting and control a tween takes (loops, delay, ids, callbacks, Kill...).
class Sequence : public TweenControls<Sequence>
{
public:
    Sequence() = default;
    /// An empty sequence on a manager; it starts playing at the next update.
    static Sequence Create(TweenManager& tweens);

    /// Adds a tween at the end of the timeline.
    Sequence Append(Tween tween) const;
    /// Adds a tween starting where the last added tween starts (played alongside it).
    Sequence Join(Tween tween) const;
    /// Adds a tween starting at `time` seconds into the timeline.
    Sequence Insert(float time, Tween tween) const;
    /// Adds a wait at the end of the timeline.
    Sequence AppendInterval(float seconds) const;
    /// Adds a callback at the end of the timeline.
    Sequence AppendCallback(TweenCallback callback) const;
    /// Adds a callback at `time` seconds into the timeline.
    Sequence InsertCallback(float time, TweenCallback callback) const;

    /// The sequence as a plain tween handle (to store it, or to put it into another sequence).
    operator Tween() const { return Tween(manager, slot, generation); }

private:
    friend class TweenControls<Sequence>;
    enum class Place : std::uint8_t
    {
        Append,
        Join,
        Insert,
    };
    Sequence(TweenManager* m, std::uint32_t s, std::uint32_t g) : TweenControls<Sequence>(m, s, g) {}
    Sequence Add(Place place, float time, Tween tween, const char* operation) const;
};

extern template class TweenControls<Sequence>;

} // namespace swirl
