/*
 * Builds a timeline of child tweens, waits and callbacks inside a sequence's manager record. Every
 * edit finds that record again from the handle's slot and generation and returns the same handle,
 * so calls chain. Tweens go through Add, which works out the start time and has the manager nest
 * the child; callbacks are put straight into the sorted item list. Edits must come before the
 * sequence starts or is nested.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>

namespace swirl
{

using namespace tween_detail;

namespace
{
// The sequence's record when it can still take new items, else null (with a warning saying why).
TweenHot* Editable(TweenHot* s, const char* operation)
{
    // A dead handle gives null without a warning; only a living record that is locked or nested is
    // reported.
    if (s && (s->flags & (Flag::LOCKED | Flag::NESTED)))
    {
        Log::Warning(Str("Tween error: Sequence::", operation,
                         " after the sequence started or was put into another one; ignored"));
        return nullptr;
    }
    return s;
}
} // namespace

Sequence Sequence::Create(TweenManager& tweens)
{
    TweenManager& m = tweens;
    std::uint32_t slot = m.Allocate(TweenKind::Sequence);
    return Sequence(&m, slot, m.Hot(slot).generation);
}

Sequence Sequence::Add(Place place, float time, Tween tween, const char* operation) const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    TweenHot* s = Editable(m.Find(slot, generation), operation);
    if (!s)
        return *this;
    TweenHot* child = tween.manager == manager ? m.Find(tween.Slot(), tween.Generation()) : nullptr;
    if (!child || tween.Slot() == slot || (child->flags & Flag::NESTED))
    {
        Log::Warning(Str("Tween error: Sequence::", operation,
                         " with a tween that is dead, of another manager, already in a sequence, or the "
                         "sequence itself; ignored"));
        return *this;
    }
    // With a duration of 2 and a lastInsert of 1.5, Append starts the child at 2 and Join at 1.5.
    // AppendInterval leaves lastInsert alone, so a Join after a wait still uses the older start.
    float at = place == Place::Append ? s->duration : (place == Place::Join ? m.Cold(slot).lastInsert : time);
    m.Nest(slot, at, tween.Slot());
    return *this;
}

Sequence Sequence::Append(Tween tween) const
{
    return Add(Place::Append, 0, tween, "Append");
}

Sequence Sequence::Join(Tween tween) const
{
    return Add(Place::Join, 0, tween, "Join");
}

Sequence Sequence::Insert(float time, Tween tween) const
{
    // The comparison is false for NaN, so NaN and negative times both become 0.
    return Add(Place::Insert, time > 0 ? std::min(time, 1e9f) : 0.0f, tween, "Insert");
}

Sequence Sequence::AppendInterval(float seconds) const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    if (TweenHot* s = Editable(m.Find(slot, generation), "AppendInterval"))
        s->duration += seconds > 0 ? std::min(seconds, 1e9f) : 0.0f;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    TweenHot* s = m.Find(slot, generation);
    // A dead or locked sequence is turned away inside InsertCallback, so the 0 passed for a dead
    // one is not used.
    return InsertCallback(s ? s->duration : 0.0f, std::move(callback));
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    TweenHot* s = Editable(m.Find(slot, generation), "InsertCallback");
    if (!s || !callback)
        return *this;
    time = time > 0 ? std::min(time, 1e9f) : 0.0f;
    TweenCold& c = m.Cold(slot);
    c.callbacks.push_back({time, std::move(callback)});
    // Start and end are equal because a callback takes no time. NO_SLOT means no child tween, and
    // the index refers into callbacks, so entries there must keep their positions.
    SequenceItem item{time, time, NO_SLOT, static_cast<std::int32_t>(c.callbacks.size() - 1)};
    // upper_bound goes past equal starts, which keeps callbacks at the same time in the order they
    // were added. With starts 0, 1, 1, 2, a new item at 1 goes in at index 3.
    auto pos = std::upper_bound(c.items.begin(), c.items.end(), time,
                                [](float t, const SequenceItem& i) { return t < i.start; });
    c.items.insert(pos, item);
    s->duration = std::max(s->duration, time);
    return *this;
}

} // namespace swirl
