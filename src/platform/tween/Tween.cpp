/*
 * Implements the handle side of the tween library: settings, controls and queries shared by tweens
 * and sequences, then the creation and start values of plain tweens. A handle owns nothing but a
 * manager pointer, a slot and a generation, and looks its record up again on each call, so a dead
 * handle does nothing or reports zero. Settings mostly write flags and fields in the record; Kill,
 * Complete, Restart, Rewind and From run manager code at once, inside a BusyScope and Guarded.
 * Several settings depend on order, since delay, relative mode and From are refused once the tween
 * is past a certain stage.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swirl
{

using namespace tween_detail;

namespace
{
// The negated test is what catches NaN, since every comparison with it is false; writing seconds
// <= 0 would let it through. So -2 and NaN give 0, 0.3 stays as it is, and infinity gives 1e9.
float SaneSeconds(float seconds)
{
    // Bad durations and delays (negative, not a number) count as none; endless ones as very long.
    if (!(seconds > 0))
        return 0.0f;
    return std::min(seconds, 1e9f);
}

void WarnNested(const char* what)
{
    Log::Warning(
        Str("Tween error: ", what, " on a tween inside a sequence has no effect; control the sequence"));
}
} // namespace

// ---- Settings -------------------------------------------------------------------------------------

template <class Self> Self TweenControls<Self>::SetEase(Ease ease) const
{
    // Accepted at any stage and also inside a sequence, unlike SetDelay and SetLoops.
    if (TweenHot* h = Live())
        h->ease = ease;
    return Me();
}

template <class Self> Self TweenControls<Self>::SetDelay(float seconds) const
{
    if (TweenHot* h = Live())
    {
        // A nested tween's delay is already part of the timeline, so changing it here would not
        // move anything. For other tweens, a delay set after DELAY_DONE is dropped without a
        // warning.
        if (h->flags & Flag::NESTED)
            WarnNested("SetDelay");
        else if (!(h->flags & Flag::DELAY_DONE))
            h->delay = SaneSeconds(seconds);
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetLoops(int count, LoopType type) const
{
    if (TweenHot* h = Live())
    {
        if (h->flags & Flag::NESTED)
            WarnNested("SetLoops");
        else
        {
            // -1 means endless and is the one count below 1 that is kept; 0 and -5 both become 1.
            h->loops = count == -1 ? -1 : std::max(1, count);
            h->loopType = type;
        }
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetRelative(bool relative) const
{
    if (TweenHot* h = Live())
    {
        // From() starts the tween at once, so in a chain SetRelative has to come before it.
        if (h->flags & Flag::STARTED)
            Log::Warning("Tween error: SetRelative after the tween started (or after From) has no effect");
        else if (relative)
            h->flags |= Flag::RELATIVE;
        else
            h->flags &= ~Flag::RELATIVE;
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetId(int id) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (m.Find(slot, generation))
    {
        // The number and the text id are kept apart, so a tween can carry both. The separate flag
        // is needed because 0 is a usable id.
        m.Cold(slot).intId = id;
        m.Cold(slot).hasIntId = true;
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetId(std::string_view id) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (m.Find(slot, generation))
    {
        // Copies the characters, so the caller's text need not outlive the call.
        m.Cold(slot).stringId.assign(id);
        m.Cold(slot).hasStringId = true;
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetTarget(const Object* target) const
{
    if (TweenHot* h = Live())
    {
        // Stores the object's id instead of its pointer, so the record holds no address that could
        // go stale. HAS_TARGET tells a tween without a target from one whose target is set, and
        // null clears both.
        h->target = target ? target->Id() : ObjectId{};
        if (target)
            h->flags |= Flag::HAS_TARGET;
        else
            h->flags &= ~Flag::HAS_TARGET;
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetUpdate(bool unscaledTime) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (TweenHot* h = m.Find(slot, generation))
    {
        // Only a real change touches the update lists. The old entry stays where it is and is
        // counted as stale, so repeating the same setting must not add another entry.
        if (h->flags & Flag::NESTED)
            WarnNested("SetUpdate");
        else if (bool(h->flags & Flag::UNSCALED) != unscaledTime)
        {
            if (unscaledTime)
                h->flags |= Flag::UNSCALED;
            else
                h->flags &= ~Flag::UNSCALED;
            ++m.staleEntries; // the old entry no longer matches the ticket
            m.PutInList(slot, unscaledTime);
        }
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::SetAutoKill(bool autoKill) const
{
    if (TweenHot* h = Live())
    {
        if (autoKill)
            h->flags |= Flag::AUTO_KILL;
        else
            h->flags &= ~Flag::AUTO_KILL;
    }
    return Me();
}

template <class Self> Self TweenControls<Self>::OnUpdate(TweenCallback callback) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    // The number picks the callback's place in the record: 0 for update, 1 for step complete, 2
    // for complete and 3 for kill. The four setters here must keep to it.
    if (m.Find(slot, generation))
        m.SetCallback(slot, 0, std::move(callback));
    return Me();
}

template <class Self> Self TweenControls<Self>::OnStepComplete(TweenCallback callback) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (m.Find(slot, generation))
        m.SetCallback(slot, 1, std::move(callback));
    return Me();
}

template <class Self> Self TweenControls<Self>::OnComplete(TweenCallback callback) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (m.Find(slot, generation))
        m.SetCallback(slot, 2, std::move(callback));
    return Me();
}

template <class Self> Self TweenControls<Self>::OnKill(TweenCallback callback) const
{
    if (!manager)
        return Me();
    TweenManager& m = *manager;
    if (m.Find(slot, generation))
        m.SetCallback(slot, 3, std::move(callback));
    return Me();
}

// ---- Controls -------------------------------------------------------------------------------------

template <class Self> void TweenControls<Self>::Kill(bool complete) const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return;
    // The sequence drives its children, so taking one out or moving it alone would upset the
    // timeline; Complete, Restart and Rewind refuse for the same reason.
    if (h->flags & Flag::NESTED)
        return WarnNested("Kill");
    TweenManager::BusyScope scope(m);
    // The lambda uses a local copy of the slot, so it does not read this handle while the
    // manager's code runs. The other controls follow the same pattern.
    std::uint32_t s = slot;
    m.Guarded(s, [&] { m.KillSlot(s, complete); });
}

template <class Self> void TweenControls<Self>::Complete() const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return;
    if (h->flags & Flag::NESTED)
        return WarnNested("Complete");
    TweenManager::BusyScope scope(m);
    std::uint32_t s = slot;
    m.Guarded(s, [&] { m.CompleteSlot(s); });
}

template <class Self> void TweenControls<Self>::Restart(bool includeDelay) const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return;
    if (h->flags & Flag::NESTED)
        return WarnNested("Restart");
    TweenManager::BusyScope scope(m);
    std::uint32_t s = slot;
    // Restart and Rewind make the same call and differ in the last argument alone, true here and
    // false in Rewind.
    m.Guarded(s, [&] { m.RewindSlot(s, includeDelay, true); });
}

template <class Self> void TweenControls<Self>::Rewind(bool includeDelay) const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return;
    if (h->flags & Flag::NESTED)
        return WarnNested("Rewind");
    TweenManager::BusyScope scope(m);
    std::uint32_t s = slot;
    m.Guarded(s, [&] { m.RewindSlot(s, includeDelay, false); });
}

template <class Self> void TweenControls<Self>::Pause() const
{
    // Clears the flag and leaves position and delay alone, so Play goes on from the same place.
    if (TweenHot* h = Live())
        h->flags &= ~Flag::PLAYING;
}

template <class Self> void TweenControls<Self>::Play() const
{
    // A complete tween is left as it is, so Play does not run it again from the start.
    if (TweenHot* h = Live())
        if (!(h->flags & Flag::COMPLETE))
            h->flags |= Flag::PLAYING;
}

// ---- Queries --------------------------------------------------------------------------------------

template <class Self> bool TweenControls<Self>::IsActive() const
{
    return Live() != nullptr;
}

template <class Self> bool TweenControls<Self>::IsPlaying() const
{
    const TweenHot* h = Live();
    // Both flags are tested, so a complete tween does not count as playing even if PLAYING is
    // still set.
    return h && (h->flags & Flag::PLAYING) && !(h->flags & Flag::COMPLETE);
}

template <class Self> bool TweenControls<Self>::IsComplete() const
{
    const TweenHot* h = Live();
    return h && (h->flags & Flag::COMPLETE);
}

template <class Self> float TweenControls<Self>::Elapsed(bool includeLoops) const
{
    const TweenHot* h = Live();
    if (!h)
        return 0.0f;
    if (!includeLoops)
        return h->position;
    // At the end of a loop the position reads the full duration while the loop already counts as done.
    int loops = h->completedLoops;
    // With a duration of 2, the end of the second loop has completedLoops 2 and position 2. Taking
    // one loop off gives 1 * 2 + 2 = 4; without it the result would be 6.
    if (h->duration > 0 && h->position >= h->duration && loops > 0)
        --loops;
    return static_cast<float>(loops) * h->duration + h->position;
}

template <class Self> float TweenControls<Self>::Duration(bool includeLoops) const
{
    const TweenHot* h = Live();
    if (!h)
        return 0.0f;
    if (!includeLoops)
        return h->duration;
    // The delay is not part of either figure. An endless tween gives infinity, which callers must
    // not divide by; ElapsedPercentage switches to the current loop first.
    return h->loops < 0 ? std::numeric_limits<float>::infinity() : h->duration * static_cast<float>(h->loops);
}

template <class Self> float TweenControls<Self>::ElapsedPercentage(bool includeLoops) const
{
    const TweenHot* h = Live();
    if (!h)
        return 0.0f;
    if (includeLoops && h->loops < 0)
        includeLoops = false; // an endless tween reports its current loop
    float total = Duration(includeLoops);
    // A tween without length has no fraction to report and would divide by zero, so it reads 0
    // until complete and 1 after.
    if (total <= 0)
        return (h->flags & Flag::COMPLETE) ? 1.0f : 0.0f;
    return std::clamp(Elapsed(includeLoops) / total, 0.0f, 1.0f);
}

template <class Self> int TweenControls<Self>::CompletedLoops() const
{
    const TweenHot* h = Live();
    return h ? h->completedLoops : 0;
}

template <class Self> int TweenControls<Self>::Loops() const
{
    const TweenHot* h = Live();
    // Gives -1 for an endless tween and 0 for a dead handle; SetLoops itself does not store 0.
    return h ? h->loops : 0;
}

template <class Self> float TweenControls<Self>::Delay() const
{
    const TweenHot* h = Live();
    return h ? h->delay : 0.0f;
}

template <class Self> float TweenControls<Self>::ElapsedDelay() const
{
    const TweenHot* h = Live();
    return h ? h->elapsedDelay : 0.0f;
}

// Checks the generation as well as the slot, so a handle to an earlier tween is not taken for a
// later one in the same slot. An empty handle has no manager and gives null.
template <class Self> TweenHot* TweenControls<Self>::Live() const
{
    return manager ? manager->Find(slot, generation) : nullptr;
}

// The member templates are defined in this file alone, so both handle types are instantiated here.
// Another Self type would need its own line, or its calls would not link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---- Tween ----------------------------------------------------------------------------------------

Tween Tween::Create(TweenManager& tweens, TweenKind kind, ErasedGetter&& getter, ErasedSetter&& setter,
                    TweenValue end, float duration)
{
    TweenManager& m = tweens;
    std::uint32_t slot = m.Allocate(kind);
    TweenHot& h = m.Hot(slot);
    TweenCold& c = m.Cold(slot);
    h.duration = SaneSeconds(duration);
    h.setter = std::move(setter);
    // The getter is stored but not called, so creating a tween does not read its start value.
    // Settings such as From or SetRelative can therefore still be chained on.
    c.getter = std::move(getter);
    c.endValue = end;
    return Tween(&m, slot, h.generation);
}

Tween Tween::From() const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return *this;
    if (h->flags & Flag::STARTED)
    {
        Log::Warning("Tween error: From() on a tween that already started has no effect");
        return *this;
    }
    if (h->kind == TweenKind::Path || h->kind == TweenKind::Shake)
    {
        Log::Warning("Tween error: path and shake tweens have no From()");
        return *this;
    }
    // Set before Startup runs below, so the flag is already in place when the tween is started.
    h->flags |= Flag::FROM;
    // The value jumps to the start at once, even while a delay runs.
    TweenManager::BusyScope scope(m);
    std::uint32_t s = slot, g = generation;
    m.Guarded(s,
              [&]
              {
                  // The slot and generation are checked before Startup and again after it. If the
                  // tween is no longer usable by then, applying a state would touch a record that
                  // this handle does not own.
                  if (!m.Usable(s, g))
                      return;
                  m.Startup(s);
                  if (m.Usable(s, g))
                      m.ApplyState(s, 0, 0, TweenManager::Mode::Silent);
              });
    return *this;
}

Tween Tween::FromValue(TweenKind kind, TweenValue value) const
{
    if (!manager)
        return *this;
    TweenManager& m = *manager;
    TweenHot* h = m.Find(slot, generation);
    if (!h)
        return *this;
    // From(3) on a float tween stores 3.0. From(2.6f) on an int tween stores 3, and 2.5 gives 2 in
    // the default rounding mode, which takes halves to the even number. The clamp keeps large
    // values inside the 32-bit range: 3e9 becomes 2.1e9.
    TweenKind own = h->kind;
    // A whole number and a real number stand in for each other; other kinds must match.
    if (own == TweenKind::Float && kind == TweenKind::Int)
        value.f[0] = static_cast<float>(value.i[0]);
    else if (own == TweenKind::Int && kind == TweenKind::Float)
        value.i[0] = static_cast<std::int32_t>(std::clamp(std::nearbyint(value.f[0]), -2.1e9f, 2.1e9f));
    else if (!(own == kind || (own == TweenKind::Euler && kind == TweenKind::Vector3)))
    {
        Log::Warning("Tween error: From(value) with a value of another kind than the tween's; ignored");
        return *this;
    }
    // A started tween keeps its stored value; the call to From below then gives the warning.
    if (!(h->flags & Flag::STARTED))
    {
        m.Cold(slot).fromValue = value;
        h->flags |= Flag::FROM_VALUE;
    }
    return From();
}

Tween Tween::From(float value) const
{
    // The overloads differ in the kind tag and the packing; matching against the tween's own kind
    // is left to FromValue.
    return FromValue(TweenKind::Float, Pack(value));
}
Tween Tween::From(int value) const
{
    return FromValue(TweenKind::Int, Pack(value));
}
Tween Tween::From(Vector2 value) const
{
    return FromValue(TweenKind::Vector2, Pack(value));
}
Tween Tween::From(Vector3 value) const
{
    return FromValue(TweenKind::Vector3, Pack(value));
}
Tween Tween::From(Color value) const
{
    return FromValue(TweenKind::Color, Pack(value));
}
Tween Tween::From(Quaternion value) const
{
    return FromValue(TweenKind::Quaternion, Pack(value));
}

Tween Tween::SetSnapping(bool snapping) const
{
    if (TweenHot* h = Live())
    {
        if (snapping)
            h->flags |= Flag::SNAPPING;
        else
            h->flags &= ~Flag::SNAPPING;
    }
    return *this;
}

void Tween::SetRotateMode(RotateMode mode) const
{
    if (TweenHot* h = Live())
    {
        if (mode == RotateMode::FastBeyond360)
            h->flags |= Flag::BEYOND_360;
        else
            h->flags &= ~Flag::BEYOND_360;
    }
}

void Tween::SetPathPoints(std::span<const Vector3> waypoints, PathOptions options) const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    if (!m.Find(slot, generation))
        return;
    TweenCold& c = m.Cold(slot);
    c.waypoints.reserve(waypoints.size() + 1); // the start point joins them when the tween starts
    // assign keeps the reserved capacity, so one more point fits without moving the array.
    c.waypoints.assign(waypoints.begin(), waypoints.end());
    options.resolution = std::max(1, options.resolution);
    c.pathOptions = options;
}

void Tween::SetShakeOptions(float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) const
{
    if (!manager)
        return;
    TweenManager& m = *manager;
    if (!m.Find(slot, generation))
        return;
    // The random offsets are drawn now, not when the tween starts. The duration is cleaned the
    // same way as in Create, so equal inputs give waypoints that span exactly the tween's length.
    m.Cold(slot).shake.Generate(SaneSeconds(duration), strength, vibrato, randomness, fadeOut,
                                m.RandomSource());
}

std::string Tween::FormatCounter(long long value, bool groupSeparators)
{
    // Negating in unsigned arithmetic also works for the lowest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // The longest text has 19 digits, 6 commas and a sign, 26 characters, so 32 are enough.
    char reversed[32];
    int n = 0, digits = 0;
    // The body runs before the test, so 0 still gives one digit.
    do
    {
        // Digits come out lowest first, and a comma goes in before the fourth, the seventh and so
        // on. 1234567 is stored as 765,432,1 and reversed to 1,234,567; 123 gets no comma because
        // the loop ends first.
        if (groupSeparators && digits > 0 && digits % 3 == 0)
            reversed[n++] = ',';
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    // Added last so that the reversal puts the sign in front.
    if (value < 0)
        reversed[n++] = '-';
    std::string text(reversed, static_cast<std::size_t>(n));
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace swirl
