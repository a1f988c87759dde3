/*
 * Advances pooled tweens and sequences once per frame and carries out the controls on them. Update
 * walks two lists, one for game time and one for real time; a tween's time becomes a loop count
 * and a position, which ApplyState turns into a setter call or a move of a sequence's children,
 * then callbacks. Setters, getters and callbacks are user code that may kill or make tweens, so
 * after such a call the code checks the slot's generation before going on. Killing only marks a
 * record; Compact releases it and reuses its slot later, when no walk over the lists is in
 * progress.
 */
#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace swirl
{

using namespace tween_detail;

namespace
{
// A frame that jumps across more loop ends than this (a huge delta on a tiny loop) settles for this
// many; nothing can see the difference, and an endless tween can't stall the frame.
constexpr double MAX_LOOPS_PER_STEP = 1000.0;

// A string id wins over an int id when a tween has both; the text is used in log messages only.
std::string Describe(const TweenCold& c)
{
    if (c.hasStringId)
        return Str("tween \"", c.stringId, '"');
    if (c.hasIntId)
        return Str("tween ", c.intId);
    return "a tween";
}
} // namespace

// Only the address is kept, so the random source has to outlive its use by this manager.
TweenManager::TweenManager(Random& source) : random(&source) {}

void TweenManager::Animate(Scene& scene)
{
    // Both deltas are passed on because each list runs on its own clock: real-time tweens keep
    // moving while the game delta is zero.
    Update(scene.Time().DeltaTime(), scene.Time().UnscaledDeltaTime());
}

void TweenManager::Shutdown(Scene& /*scene*/)
{
    // Tweens stop where they are: no setter runs to finish them, but their OnKill callbacks do
    // run.
    KillAll();
}

TweenManager::~TweenManager()
{
    // Callables are released with the blocks; none of them may call back into a manager being destroyed.
    busy = 1;
}

// ---- Pool -----------------------------------------------------------------------------------------

void TweenManager::Grow()
{
    // Index of the new block's first slot, taken before the block is added; the second block
    // therefore starts at BLOCK_SIZE.
    auto base = static_cast<std::uint32_t>(blocks.size() * BLOCK_SIZE);
    // Blocks are held by pointer, so growing the vector moves no record. References from Hot() and
    // Cold() stay valid even when a callback makes tweens and the pool grows.
    blocks.push_back(std::make_unique<TweenBlock>());
    std::size_t capacity = blocks.size() * BLOCK_SIZE;
    // Room for all slots is set aside now, so that freeing or killing a slot later needs no
    // allocation in these two lists.
    freeSlots.reserve(capacity);
    pendingFree.reserve(capacity);
    for (auto& list : lists)
        list.reserve(capacity);
    for (std::uint32_t i = BLOCK_SIZE; i-- > 0;)
        freeSlots.push_back(base + i); // lowest index handed out first
}

void TweenManager::Reserve(std::size_t count)
{
    // Capacity grows in whole blocks, so a count of BLOCK_SIZE + 1 gives two blocks. A count
    // already covered does nothing.
    while (blocks.size() * BLOCK_SIZE < count)
        Grow();
}

std::size_t TweenManager::PoolCapacity() const
{
    return blocks.size() * BLOCK_SIZE;
}

std::uint32_t TweenManager::Allocate(TweenKind kind)
{
    // Slots of killed tweens are recycled before the pool grows. While busy that must wait, since
    // a caller further up may still be using a killed record or walking the lists; the pool grows
    // instead.
    if (freeSlots.empty() && !pendingFree.empty() && busy == 0)
        Compact();
    if (freeSlots.empty())
        Grow();
    std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    TweenHot& h = Hot(slot);
    // The generation is deliberately not reset with the other fields: KillRecord moved it on, and
    // that is what makes handles to the slot's former tween stale.
    h.position = 0;
    h.duration = 0;
    h.delay = 0;
    h.elapsedDelay = 0;
    h.loops = 1;
    h.completedLoops = 0;
    h.target = {};
    h.flags = Flag::ALIVE | Flag::PLAYING | Flag::AUTO_KILL;
    // A sequence has no value to read, so it counts as started from the outset. LOOP_START makes
    // callbacks placed at time 0 due on the first move.
    if (kind == TweenKind::Sequence)
        h.flags |= Flag::LOOP_START | Flag::STARTED;
    h.kind = kind;
    h.ease = kind == TweenKind::Sequence ? Ease::Linear : defaultEase;
    h.loopType = LoopType::Restart;
    h.start = {};
    h.change = {};
    PutInList(slot, false);
    ++activeCount;
    return slot;
}

// A list entry counts only while its ticket equals the record's. Handing out a new ticket thus
// cancels an older entry of the same slot at once, without searching the list for it.
void TweenManager::PutInList(std::uint32_t slot, bool unscaled)
{
    // Ticket 0 means "in no list" (see Nest and ReleaseSlot), so it is skipped when the counter
    // wraps.
    if (++nextTicket == 0)
        nextTicket = 1;
    Hot(slot).ticket = nextTicket;
    lists[unscaled ? 1 : 0].push_back({slot, nextTicket});
}

// Empties a dead record for reuse. Resetting the callables destroys user captures, whose
// destructors may call back into the manager, so the slot must be in neither pendingFree nor
// freeSlots meanwhile.
void TweenManager::ReleaseSlot(std::uint32_t slot)
{
    TweenHot& h = Hot(slot);
    h.setter.Reset();
    h.ticket = 0;
    h.flags = 0;
    TweenCold& c = Cold(slot);
    c.getter.Reset();
    c.onUpdate.Reset();
    c.onStepComplete.Reset();
    c.onComplete.Reset();
    c.onKill.Reset();
    c.stringId.clear();
    c.hasIntId = false;
    c.hasStringId = false;
    c.parent = NO_SLOT;
    c.lastInsert = 0;
    // The containers are cleared rather than replaced, which lets a vector keep its storage for
    // the slot's next tween.
    c.waypoints.clear();
    c.path.Clear();
    c.shake.Clear();
    c.items.clear();
    c.callbacks.clear();
}

// Must not run during a walk over the lists, because erasing shifts the entries that the walk
// finds by index. The scope marks the manager busy, so a destructor that kills or makes tweens
// can't start a second Compact inside this one.
void TweenManager::Compact()
{
    BusyScope scope(*this);
    if (staleEntries > 0)
    {
        for (auto& list : lists)
            std::erase_if(list,
                          [this](const Entry& e)
                          {
                              // An entry is dropped when its tween is dead, was nested in a
                              // sequence, or has since been given another ticket. The entries left
                              // keep their order, and so does the update order.
                              const TweenHot& h = Hot(e.slot);
                              return h.ticket != e.ticket || !(h.flags & Flag::ALIVE);
                          });
        staleEntries = 0;
    }
    // Releasing runs the destructors of user captures, which may kill more tweens: loop until none is left.
    while (!pendingFree.empty())
    {
        // The slot is taken off the list first and offered for reuse last, so a tween made by one
        // of its destructors can't be given a half-cleared record.
        std::uint32_t slot = pendingFree.back();
        pendingFree.pop_back();
        ReleaseSlot(slot);
        freeSlots.push_back(slot);
    }
}

// ---- Update ---------------------------------------------------------------------------------------

void TweenManager::Update(float scaledDelta, float unscaledDelta)
{
    // This tests updating, not busy: a call from a callback run by ForEach still goes ahead, while
    // one from inside an update would advance tweens twice in a frame.
    if (updating)
    {
        Log::Warning("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    // NaN, infinite and negative deltas become 0. A step of 0 still starts waiting tweens whose
    // delay is over and still calls setters.
    auto sane = [](float d) { return std::isfinite(d) && d > 0 ? d : 0.0f; };
    updating = true;
    {
        BusyScope scope(*this);
        // Both lists are measured first: tweens made during this update wait for the next one.
        std::size_t gameCount = lists[0].size(), realCount = lists[1].size();
        StepList(0, gameCount, sane(scaledDelta));
        StepList(1, realCount, sane(unscaledDelta));
    }
    updating = false;
    // The manager can still be busy here if this Update was called during a ForEach; cleaning up
    // is then left for later.
    if (busy == 0 && (staleEntries > 0 || !pendingFree.empty()))
        Compact();
}

// Advances the first count entries of one list. Paused, completed, dead and stale entries are
// passed over but stay in place, so indices hold for the whole walk.
void TweenManager::StepList(int list, std::size_t count, float delta)
{
    constexpr std::uint32_t RUNNING = Flag::ALIVE | Flag::PLAYING | Flag::COMPLETE;
    // The plain case, most tweens on most frames: a started float tween with no target and no callbacks
    // other than completion, not reaching its end this frame. Everything else takes StepSlot.
    constexpr std::uint32_t SIMPLE_MASK = RUNNING | Flag::STARTED | Flag::DELAY_DONE | Flag::HAS_TARGET |
                                          Flag::ON_UPDATE | Flag::ON_STEP | Flag::SNAPPING;
    // The bits in SIMPLE must be set and the other bits of SIMPLE_MASK clear. A new feature that
    // needs more than a plain setter call must add its flag to the mask, or this shortcut will
    // skip it.
    constexpr std::uint32_t SIMPLE = Flag::ALIVE | Flag::PLAYING | Flag::STARTED | Flag::DELAY_DONE;
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry e = lists[list][i]; // by value: callbacks may grow the list
        TweenHot& h = Hot(e.slot);
        if (h.ticket != e.ticket || (h.flags & RUNNING) != (Flag::ALIVE | Flag::PLAYING))
            continue;
        if ((h.flags & SIMPLE_MASK) == SIMPLE && h.kind == TweenKind::Float && h.duration > 0)
        {
            float position = h.position + delta;
            int loops = h.completedLoops;
            if (position >= h.duration)
            {
                // With a duration of 0.5 and a position of 1.2, two loop ends are crossed and 0.2
                // is left as the new position.
                float crossings = std::floor(position / h.duration);
                if (h.loops >= 0 && static_cast<float>(loops) + crossings >= static_cast<float>(h.loops))
                {
                    // Nothing has been written to the record yet, so StepSlot repeats the step
                    // from the same state with the full delta.
                    Guarded(e.slot, [&] { StepSlot(e.slot, delta); }); // it ends: completion and kill
                    continue;
                }
                // The cap is applied before the cast, since converting a float beyond int's range
                // is undefined.
                loops += static_cast<int>(std::min(crossings, static_cast<float>(MAX_LOOPS_PER_STEP)));
                position = std::fmod(position, h.duration);
                // Written as negated tests so that NaN, which fmod gives for an infinite position,
                // also ends up as 0.
                if (!(position < h.duration) || !(position >= 0))
                    position = 0;
            }
            h.position = position;
            h.completedLoops = loops;
            // Odd loops of a yoyo run backwards: with a duration of 2, position 0.5 in loop 1
            // reads the curve at 1.5.
            bool inverse = h.loopType == LoopType::Yoyo && (loops & 1) != 0;
            float local = inverse ? h.duration - position : position;
            // An incremental tween adds one whole change per finished loop: start 10, change 5,
            // two loops done and an eased 0.4 give 10 + 5 * 2.4 = 22.
            float carried = h.loopType == LoopType::Incremental ? static_cast<float>(loops) : 0.0f;
            float v = h.start.f[0] + h.change.f[0] * (EaseValue(h.ease, local / h.duration) + carried);
            // Position and loops are stored before the setter runs, and the record is not touched
            // after it, so a setter that kills its own tween needs no check here.
            Guarded(e.slot, [&] { h.setter(&v); });
            continue;
        }
        Guarded(e.slot, [&] { StepSlot(e.slot, delta); });
    }
}

// Stops a tween after an exception. A child's failure stops the outermost sequence around it, and
// with it all the children, because a timeline can't go on with one of them half applied. OnKill
// is not run.
void TweenManager::FailSafe(std::uint32_t slot, const char* what)
{
    while (Cold(slot).parent != NO_SLOT)
        slot = Cold(slot).parent;
    Log::Error(Str("Tween error: ", Describe(Cold(slot)),
                   " was stopped because its setter or a callback threw: ", what));
    KillRecord(slot, false);
}

// The general step for a top-level tween: target check, delay, first start, then the new loop
// count and position. Nested tweens don't come through here; GotoChild moves them.
void TweenManager::StepSlot(std::uint32_t slot, float delta)
{
    TweenHot& h = Hot(slot);
    // Copied now because KillRecord changes the one in the record; a difference later means user
    // code has killed the tween.
    const std::uint32_t generation = h.generation;
    // Checked before the delay is counted, so a tween that is still waiting also dies with its
    // target.
    if ((h.flags & Flag::HAS_TARGET) && !Object::FindUsable(h.target))
    {
        KillRecord(slot, false);
        return;
    }
    if (!(h.flags & Flag::DELAY_DONE))
    {
        h.elapsedDelay += delta;
        if (h.elapsedDelay < h.delay)
            return;
        // Time beyond the delay goes to the tween: delay 0.5, 0.4 already waited and a delta of
        // 0.25 leave 0.15 to play in this same step.
        delta = h.elapsedDelay - h.delay;
        h.elapsedDelay = h.delay;
        h.flags |= Flag::DELAY_DONE;
    }
    if (!(h.flags & Flag::STARTED))
    {
        Startup(slot);
        if (!Usable(slot, generation))
            return;
    }

    int loops = h.completedLoops;
    float position = h.position + delta;
    if (h.duration <= 0)
    {
        // An instant tween ends at once; an endless one ends a loop on every update.
        loops = h.loops < 0 ? loops + 1 : h.loops;
        position = 0;
    }
    else if (position >= h.duration)
    {
        // Example with 3 loops, 1 done, duration 0.5 and position 1.2: two ends are crossed and
        // two loops remain, so the tween is finished.
        double crossings = std::floor(static_cast<double>(position) / h.duration);
        double remaining =
            h.loops < 0 ? MAX_LOOPS_PER_STEP : static_cast<double>(h.loops) - static_cast<double>(loops);
        if (h.loops >= 0 && crossings >= remaining)
        {
            loops = h.loops;
            // A finished tween rests at position == duration, not at 0 of a further loop. Evaluate
            // and SequenceTime use that equality to tell a loop's end from its inside.
            position = h.duration;
        }
        else
        {
            crossings = std::min(crossings, MAX_LOOPS_PER_STEP);
            loops += static_cast<int>(crossings);
            position = std::fmod(position, h.duration);
            if (!(position >= 0))
                position = 0;
            // For the same reason a running loop has to stay strictly below the duration; the
            // nearest smaller float is used.
            if (position >= h.duration)
                position = std::nextafter(h.duration, 0.0f);
        }
    }
    ApplyState(slot, loops, position, Mode::Update);
}

// Tells whether work on the tween may go on. Call it after anything that can run user code, with
// the generation read beforehand; on false the caller must return without touching the record. It
// isn't a pure query: it kills or silences a tween whose target is gone, without OnKill.
bool TweenManager::Usable(std::uint32_t slot, std::uint32_t generation)
{
    TweenHot& h = Hot(slot);
    if (h.generation != generation || !(h.flags & Flag::ALIVE) || (h.flags & Flag::QUIET))
        return false;
    if ((h.flags & Flag::HAS_TARGET) && !Object::FindUsable(h.target))
    {
        // The target went away: a top-level tween dies; one inside a sequence falls silent and the
        // sequence plays on.
        if (h.flags & Flag::NESTED)
            h.flags |= Flag::QUIET;
        else
            KillRecord(slot, false);
        return false;
    }
    return true;
}

// ---- Values ---------------------------------------------------------------------------------------

namespace
{
// Turns the given end into start and change for n components, read one after another from base.
// With 2 now and a relative 5, the end is 7: a plain tween gets start 2, change 5; From() swaps
// the ends to start 7, change -5; From(1) gives start 1, change 6.
void ResolveLinear(TweenHot& h, const TweenCold& c, const float* base, int n)
{
    bool relative = h.flags & Flag::RELATIVE;
    for (int k = 0; k < n; ++k)
    {
        float given = c.endValue.f[k];
        float end = relative ? base[k] + given : given;
        float start = base[k];
        if (h.flags & Flag::FROM_VALUE)
            start = c.fromValue.f[k];
        else if (h.flags & Flag::FROM)
        {
            start = end;
            end = base[k];
        }
        h.start.f[k] = start;
        h.change.f[k] = end - start;
    }
}

// Takes a long long so that sums and differences of two ints can be formed without overflow and
// clamped afterwards.
std::int32_t SaturateInt(long long v)
{
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The order x, y, z, w must match StoreQuaternion and also the member order of Quaternion, because
// Tween::Pack copies a quaternion's bytes straight into a TweenValue.
Quaternion ToQuaternion(const TweenValue& v)
{
    return {v.f[0], v.f[1], v.f[2], v.f[3]};
}

void StoreQuaternion(TweenValue& v, Quaternion q)
{
    v.f[0] = q.x;
    v.f[1] = q.y;
    v.f[2] = q.z;
    v.f[3] = q.w;
}

float Snap(float v)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return std::nearbyint(v);
}
} // namespace

// Reads the current value through the getter and fixes start and change from it. It runs once per
// tween, when the delay ends or when a jump, a rewind or a sequence first needs the value; callers
// then check Usable, as the getter is user code.
void TweenManager::Startup(std::uint32_t slot)
{
    TweenHot& h = Hot(slot);
    TweenCold& c = Cold(slot);
    // Raised before the getter is called, so a control used inside the getter doesn't start the
    // tween a second time.
    h.flags |= Flag::STARTED;
    switch (h.kind)
    {
    case TweenKind::Float:
    {
        float base = 0;
        c.getter(&base);
        ResolveLinear(h, c, &base, 1);
        break;
    }
    case TweenKind::Int:
    {
        int base = 0;
        c.getter(&base);
        bool relative = h.flags & Flag::RELATIVE;
        long long given = c.endValue.i[0];
        // given is a long long, so the addition is done in that type and can't overflow int.
        long long end = relative ? base + given : given;
        long long start = base;
        if (h.flags & Flag::FROM_VALUE)
            start = c.fromValue.i[0];
        else if (h.flags & Flag::FROM)
        {
            start = end;
            end = base;
        }
        h.start.i[0] = SaturateInt(start);
        // Measured from the start as stored, after clamping, so that start plus change still gives
        // the end.
        h.change.i[0] = SaturateInt(end - h.start.i[0]);
        break;
    }
    case TweenKind::Vector2:
    {
        Vector2 base;
        c.getter(&base);
        ResolveLinear(h, c, &base.x, 2);
        break;
    }
    case TweenKind::Vector3:
    {
        Vector3 base;
        c.getter(&base);
        ResolveLinear(h, c, &base.x, 3);
        break;
    }
    case TweenKind::Color:
    {
        Color base;
        c.getter(&base);
        ResolveLinear(h, c, &base.r, 4);
        break;
    }
    case TweenKind::Quaternion:
    {
        Quaternion base;
        c.getter(&base);
        Quaternion given = ToQuaternion(c.endValue);
        Quaternion end = (h.flags & Flag::RELATIVE) ? base * given : given;
        Quaternion start = base;
        if (h.flags & Flag::FROM_VALUE)
            start = ToQuaternion(c.fromValue);
        else if (h.flags & Flag::FROM)
        {
            start = end;
            end = base;
        }
        StoreQuaternion(h.start, start);
        // For this kind change holds the end rotation itself, not a difference, because the slerp
        // in Evaluate takes both ends.
        StoreQuaternion(h.change, end);
        break;
    }
    case TweenKind::Euler:
    {
        Quaternion q;
        c.getter(&q);
        Vector3 base = q.EulerAngles();
        ResolveLinear(h, c, &base.x, 3);
        // Each angle takes the shorter way: from 10 to 350 the change is 340, which becomes -20.
        // Beyond 360 the change is kept whole, so full turns survive.
        if (!(h.flags & Flag::BEYOND_360))
            for (int k = 0; k < 3; ++k)
                h.change.f[k] = Mathf::DeltaAngle(0.0f, h.change.f[k]);
        break;
    }
    case TweenKind::Path:
    {
        Vector3 base;
        c.getter(&base);
        // The waypoints are shifted in place, which is right only because Startup runs once per
        // tween.
        if (h.flags & Flag::RELATIVE)
            for (Vector3& p : c.waypoints)
                p += base;
        c.waypoints.insert(c.waypoints.begin(), base); // room was reserved when the tween was made
        c.path.Build(c.waypoints, c.pathOptions.closed, c.pathOptions.resolution);
        // A closed path ends where it began, so its change is zero. Evaluate uses change only to
        // carry incremental loops forward, and on a closed path these therefore stay in place.
        Vector3 end = c.pathOptions.closed ? base : c.waypoints.back();
        h.start = {{base.x, base.y, base.z, 0}};
        h.change = {{end.x - base.x, end.y - base.y, end.z - base.z, 0}};
        break;
    }
    case TweenKind::Shake:
    {
        Vector3 base;
        c.getter(&base);
        h.start = {{base.x, base.y, base.z, 0}};
        // Only the centre is read here. The offsets come from the shake data, and the shake has no
        // end value, so change stays zero.
        break;
    }
    case TweenKind::Sequence:
        break;
    }
}

// Computes the value for the position and loop count stored in the record and hands it to the
// setter, so the caller must store both first. The setter may kill the tween, which is why each
// case returns straight after it.
void TweenManager::Evaluate(std::uint32_t slot, TweenHot& h, bool complete)
{
    const float d = h.duration;
    const int loops = h.completedLoops;
    // Backwards halves of a yoyo replay the forward curve in reverse.
    bool inverse = h.loopType == LoopType::Yoyo && (h.position < d ? (loops & 1) != 0 : (loops & 1) == 0);
    // At position == d the loop that just ended is already counted, so an even count means that a
    // backward half has ended. A yoyo of 2 loops finishes with loops 2, local 0, back at its start
    // value.
    float local = inverse ? d - h.position : h.position;
    // An instant tween has no curve to walk: it shows its end, or its start when a yoyo ended on a
    // backward half.
    float t = d > 0 ? local / d : (inverse ? 0.0f : 1.0f);
    // On completion the last loop is already in the count and also shows as t = 1, so it is taken
    // off. Three loops of change 5 end at 5 * (1 + 2) = 15, not 20.
    float carried =
        h.loopType == LoopType::Incremental ? static_cast<float>(complete ? loops - 1 : loops) : 0;
    const bool snap = h.flags & Flag::SNAPPING;

    switch (h.kind)
    {
    case TweenKind::Float:
    {
        float v = h.start.f[0] + h.change.f[0] * (EaseValue(h.ease, t) + carried);
        if (snap)
            v = Snap(v);
        h.setter(&v);
        return;
    }
    case TweenKind::Int:
    {
        // Doubles hold each int exactly, which a float would not for large counters.
        double e = static_cast<double>(EaseValue(h.ease, t)) + carried;
        double v = std::nearbyint(static_cast<double>(h.start.i[0]) + static_cast<double>(h.change.i[0]) * e);
        // Converting an out-of-range double to an integer is undefined, so v is limited first. 3e9
        // lies outside int's range, so SaturateInt still ends at the int limits.
        int out = SaturateInt(static_cast<long long>(std::clamp(v, -3e9, 3e9)));
        h.setter(&out);
        return;
    }
    case TweenKind::Vector2:
    case TweenKind::Vector3:
    case TweenKind::Color:
    {
        // The number of floats the value has; the setter then reads that many from v as its own
        // type.
        int n = h.kind == TweenKind::Vector2 ? 2 : (h.kind == TweenKind::Vector3 ? 3 : 4);
        float e = EaseValue(h.ease, t) + carried;
        TweenValue v{};
        for (int k = 0; k < n; ++k)
        {
            v.f[k] = h.start.f[k] + h.change.f[k] * e;
            if (snap)
                v.f[k] = Snap(v.f[k]);
        }
        h.setter(v.f);
        return;
    }
    case TweenKind::Quaternion:
    {
        // Unclamped, so an ease value outside 0..1 carries the rotation past its ends. Incremental
        // loops add nothing for this kind and repeat the same arc.
        Quaternion q =
            Quaternion::SlerpUnclamped(ToQuaternion(h.start), ToQuaternion(h.change), EaseValue(h.ease, t));
        h.setter(&q);
        return;
    }
    case TweenKind::Euler:
    {
        // The angles are blended before the quaternion is built; a quaternion alone couldn't
        // express a change of -360 as a full turn.
        float e = EaseValue(h.ease, t) + carried;
        Vector3 euler{h.start.f[0] + h.change.f[0] * e, h.start.f[1] + h.change.f[1] * e,
                      h.start.f[2] + h.change.f[2] * e};
        if (snap)
            euler = {Snap(euler.x), Snap(euler.y), Snap(euler.z)};
        Quaternion q = Quaternion::Euler(euler);
        h.setter(&q);
        return;
    }
    case TweenKind::Path:
    {
        // The eased value is used as the fraction of the path travelled, and each finished
        // incremental loop moves the result on by the offset from first point to last.
        Vector3 p = Cold(slot).path.PointAtFraction(EaseValue(h.ease, t));
        if (carried != 0)
            p += Vector3{h.change.f[0], h.change.f[1], h.change.f[2]} * carried;
        if (snap)
            p = {Snap(p.x), Snap(p.y), Snap(p.z)};
        h.setter(&p);
        return;
    }
    case TweenKind::Shake:
    {
        // The shake is looked up by seconds within the loop, not by a 0..1 fraction, and applies
        // the ease itself.
        Vector3 p =
            Vector3{h.start.f[0], h.start.f[1], h.start.f[2]} + Cold(slot).shake.OffsetAt(local, h.ease);
        if (snap)
            p = {Snap(p.x), Snap(p.y), Snap(p.z)};
        h.setter(&p);
        return;
    }
    case TweenKind::Sequence:
        return;
    }
}

// Puts a tween at a loop count and position, then runs callbacks in the order OnUpdate,
// OnStepComplete, OnComplete, OnKill. False means that the tween became unusable on the way. True
// doesn't promise that it is alive, since a finished tween may just have been auto-killed.
bool TweenManager::ApplyState(std::uint32_t slot, int loops, float position, Mode mode)
{
    TweenHot& h = Hot(slot);
    const std::uint32_t generation = h.generation;
    const int previousLoops = h.completedLoops;
    const bool wasComplete = h.flags & Flag::COMPLETE;
    const bool complete = h.loops >= 0 && loops >= h.loops;

    if (h.kind == TweenKind::Sequence)
        SequenceMove(slot, loops, position, mode);
    else
    {
        // Evaluate reads the new state from the record, so it is stored first. SequenceMove needs
        // the old state there to know which stretch to play, so it gets the new one as arguments.
        h.completedLoops = loops;
        h.position = position;
        Evaluate(slot, h, complete);
    }
    if (!Usable(slot, generation))
        return false;
    h.completedLoops = loops;
    h.position = position;
    // Settled before the callbacks run, so Complete() called from one of them finds the tween
    // complete and does nothing.
    if (complete)
        h.flags |= Flag::COMPLETE;
    else
        h.flags &= ~Flag::COMPLETE;

    TweenCold& c = Cold(slot);
    // The mode decides which callbacks run: Update allows all of them, Goto (used by Complete)
    // leaves out OnStepComplete, and Silent (used by rewinds) runs none.
    if (mode != Mode::Silent && (h.flags & Flag::ON_UPDATE))
    {
        Invoke(c.onUpdate);
        if (!Usable(slot, generation))
            return false;
    }
    // One call per loop end crossed: going from 1 to 3 finished loops makes two calls. Moving back
    // makes none.
    if (mode == Mode::Update && (h.flags & Flag::ON_STEP))
        for (int k = previousLoops; k < loops; ++k)
        {
            Invoke(c.onStepComplete);
            if (!Usable(slot, generation))
                return false;
        }
    // Testing the old state makes OnComplete run once on reaching the end, and again only after a
    // rewind has cleared the flag.
    if (complete && !wasComplete)
    {
        if (mode != Mode::Silent && (h.flags & Flag::ON_COMPLETE))
        {
            Invoke(c.onComplete);
            if (!Usable(slot, generation))
                return false;
        }
        // A nested tween stays alive after its end, because the sequence may loop, rewind or run
        // backwards over it again.
        if (!(h.flags & Flag::NESTED))
        {
            if (h.flags & Flag::AUTO_KILL)
                KillRecord(slot, true);
            else
                h.flags &= ~Flag::PLAYING;
        }
    }
    return true;
}

// ---- Sequences ------------------------------------------------------------------------------------

float TweenManager::SequenceTime(const TweenHot& h, int loops, float position) const
{
    // Converts a loop count and position into a time on the sequence's timeline. In a yoyo of
    // duration 4, position 1 of loop 1 is timeline time 3. The ease bends the whole timeline, so
    // time may run unevenly or even backwards within a loop.
    const float d = h.duration;
    bool inverse = h.loopType == LoopType::Yoyo && (position < d ? (loops & 1) != 0 : (loops & 1) == 0);
    float x = inverse ? d - position : position;
    if (h.ease != Ease::Linear && d > 0)
        x = d * EaseValue(h.ease, x / d);
    return x;
}

// Moves the timeline from the state in the record to the given one, split at loop ends so that
// each stretch is played by itself. ApplyState stores the final position afterwards.
void TweenManager::SequenceMove(std::uint32_t slot, int loops, float position, Mode mode)
{
    TweenHot& h = Hot(slot);
    const std::uint32_t generation = h.generation;
    // Set before any child or callback runs, so the item list stays fixed while SequencePlay walks
    // it by index.
    h.flags |= Flag::LOCKED;
    const int oldLoops = h.completedLoops;
    const float oldPosition = h.position;
    const float d = h.duration;

    if (loops < oldLoops || (d <= 0 && loops == 0))
    {
        // Back across loop ends (a rewind): to the very start, then forward again if need be.
        RewindChildren(slot);
        if (!Usable(slot, generation))
            return;
        // With the count back at 0, the call below takes a forward branch and can't come back
        // here. It is silent because the stretch was already played once.
        h.completedLoops = 0;
        h.position = 0;
        h.flags |= Flag::LOOP_START;
        if (loops > 0 || position > 0)
            SequenceMove(slot, loops, position, Mode::Silent);
        return;
    }
    if (d <= 0)
    {
        // An instant timeline plays all of itself once per loop.
        h.flags |= Flag::LOOP_START;
        SequencePlay(slot, 0, 0, mode);
        return;
    }
    if (loops == oldLoops)
    {
        // The two times may be in either order, for example 3 to 2 in the backward half of a yoyo;
        // SequencePlay picks its direction from them.
        SequencePlay(slot, SequenceTime(h, oldLoops, oldPosition), SequenceTime(h, loops, position), mode);
        return;
    }
    // Forward across loop ends: finish this loop, then play each following one from its start.
    SequencePlay(slot, SequenceTime(h, oldLoops, oldPosition), SequenceTime(h, oldLoops + 1, d), mode);
    // With duration 2, going from 1.5 in loop 0 to 0.5 in loop 2 plays 1.5 to 2, 0 to 2, then 0 to
    // 0.5. A yoyo plays 1.5 to 2, 2 to 0, then 0 to 0.5. The end of loop k is asked for as k + 1
    // loops at position d.
    for (int k = oldLoops + 1; k <= loops; ++k)
    {
        if (!Usable(slot, generation))
            return;
        h.completedLoops = k;
        h.position = d;
        if (h.loops >= 0 && k >= h.loops)
            return; // the last loop ended: the timeline stays at its end
        // A yoyo turns round where it stands. Other loop types jump back to time 0, so the
        // children are put back first and callbacks at time 0 become due again.
        if (h.loopType != LoopType::Yoyo)
        {
            RewindChildren(slot);
            if (!Usable(slot, generation))
                return;
            h.flags |= Flag::LOOP_START;
        }
        bool last = k == loops;
        SequencePlay(slot, SequenceTime(h, k, 0),
                     last ? SequenceTime(h, k, position) : SequenceTime(h, k + 1, d), mode);
    }
}

// Plays one stretch of the timeline without crossing a loop end. Items are sorted by start time,
// and it stops as soon as a setter or callback makes the sequence unusable.
void TweenManager::SequencePlay(std::uint32_t slot, float from, float to, Mode mode)
{
    TweenHot& h = Hot(slot);
    const std::uint32_t generation = h.generation;
    TweenCold& c = Cold(slot); // items can't change any more: the sequence is locked
    if (to >= from)
    {
        // A stretch leaves out its own beginning, so a callback at 0.5 runs in the step 0 to 0.5
        // and not again in 0.5 to 1. The first stretch of a loop includes it, or a callback at
        // time 0 would never run.
        const bool fromStart = h.flags & Flag::LOOP_START;
        h.flags &= ~Flag::LOOP_START;
        for (std::size_t i = 0; i < c.items.size(); ++i)
        {
            const SequenceItem item = c.items[i];
            if (item.start > to)
                break;
            // Timeline callbacks run only in normal play, not on Complete() or a rewind. A child
            // gets its local time capped at its length, so a playhead that jumps over it still
            // leaves it at its end.
            if (item.callback >= 0)
            {
                bool due = item.start > from || (fromStart && item.start >= from);
                if (!due || mode != Mode::Update)
                    continue;
                Invoke(c.callbacks[static_cast<std::size_t>(item.callback)].callback);
            }
            else
                GotoChild(item.child, std::min(to, item.end) - item.start, mode, false);
            if (!Usable(slot, generation))
                return;
        }
        return;
    }
    // Backwards (a yoyo's return or a rewind): later items first, so earlier ones have the last word.
    for (std::size_t i = c.items.size(); i-- > 0;)
    {
        const SequenceItem item = c.items[i];
        // A child that hasn't started is passed over on the way back; starting it here would read
        // its start value before the playhead had properly reached it.
        if (item.callback >= 0)
        {
            if (mode != Mode::Update || !(item.start < from && item.start > to))
                continue;
            Invoke(c.callbacks[static_cast<std::size_t>(item.callback)].callback);
        }
        else if (Hot(item.child).flags & Flag::STARTED)
            GotoChild(item.child, std::clamp(to - item.start, 0.0f, item.end - item.start), mode, true);
        else
            continue;
        if (!Usable(slot, generation))
            return;
    }
}

// Returns the started children to their beginnings without callbacks. Going last to first matters
// when several animate the same value: the earliest one writes last, so its start value stands.
void TweenManager::RewindChildren(std::uint32_t slot)
{
    TweenCold& c = Cold(slot);
    const std::uint32_t generation = Hot(slot).generation;
    for (std::size_t i = c.items.size(); i-- > 0;)
    {
        const SequenceItem item = c.items[i];
        if (item.child == NO_SLOT || !(Hot(item.child).flags & Flag::STARTED))
            continue;
        GotoChild(item.child, 0, Mode::Silent, true);
        if (!Usable(slot, generation))
            return;
    }
}

// Places a child at a time measured from its own start on the timeline, over all its loops
// together. A child silenced by the loss of its target is left alone.
void TweenManager::GotoChild(std::uint32_t child, float localTime, Mode mode, bool backward)
{
    TweenHot& ch = Hot(child);
    const std::uint32_t generation = ch.generation;
    if (!Usable(child, generation))
        return;
    bool fresh = false;
    // The start value is read when the playhead first arrives, so a child continues from whatever
    // earlier children have written.
    if (!(ch.flags & Flag::STARTED))
    {
        Startup(child);
        // A fresh child must be applied even if its state equals the initial 0 and 0, or its first
        // value would not be written.
        fresh = true;
        if (!Usable(child, generation))
            return;
    }
    localTime = std::max(0.0f, localTime);
    int loops;
    float position;
    if (ch.duration <= 0)
    {
        // An instant tween inside a timeline has happened once the playhead reaches it.
        loops = backward && localTime <= 0 ? 0 : ch.loops;
        position = 0;
    }
    else if (localTime >= ch.duration * static_cast<float>(ch.loops))
    {
        loops = ch.loops;
        position = ch.duration;
    }
    else
    {
        // With duration 0.5 and 3 loops, local time 1.2 gives loop 2 at 0.2. The limit keeps a
        // rounded division from naming a loop past the last one.
        loops = std::min(static_cast<int>(localTime / ch.duration), ch.loops - 1);
        position = std::max(0.0f, localTime - static_cast<float>(loops) * ch.duration);
    }
    // A child whose state hasn't changed isn't written again, so one that has finished leaves its
    // value free for a later child.
    if (!fresh && loops == ch.completedLoops && position == ch.position)
        return;
    ApplyState(child, loops, position, mode);
}

// Hands a top-level tween over to a sequence, which alone moves it from then on. Loop count and
// delay are turned into fixed start and end times here.
bool TweenManager::Nest(std::uint32_t sequence, float at, std::uint32_t child)
{
    TweenHot& s = Hot(sequence);
    TweenHot& ch = Hot(child);
    // An endless child would have no end time, and the length below would come out negative.
    if (ch.loops < 0)
    {
        Log::Warning(Str("Tween error: ", Describe(Cold(child)),
                         " loops forever and can't be part of a sequence; it plays once there"));
        ch.loops = 1;
    }
    at = std::max(0.0f, at);
    // The tween's own delay becomes a wait in the timeline.
    float start = at + ch.delay;
    // At 1 with a delay of 0.5, duration 2 and 2 loops, the child runs from 1.5 to 5.5.
    float end = start + ch.duration * static_cast<float>(ch.loops);
    // The wait is now part of the start time, so the delay is cleared to keep it from counting
    // twice.
    ch.delay = 0;
    ch.elapsedDelay = 0;
    ch.flags |= Flag::NESTED | Flag::DELAY_DONE;
    ch.flags &= ~Flag::UNSCALED;
    // Without a ticket the child's list entry is stale, so StepList no longer advances it and
    // ForEach and Count no longer see it. activeCount covers top-level tweens only.
    ch.ticket = 0;
    ++staleEntries;
    --activeCount;
    Cold(child).parent = sequence;

    TweenCold& c = Cold(sequence);
    SequenceItem item{start, end, child, -1};
    // upper_bound puts the child after items with the same start, so ties play in the order they
    // were added.
    auto pos = std::upper_bound(c.items.begin(), c.items.end(), start,
                                [](float t, const SequenceItem& i) { return t < i.start; });
    c.items.insert(pos, item);
    // The position asked for is kept, without the child's delay.
    c.lastInsert = at;
    s.duration = std::max(s.duration, end);
    return true;
}

// ---- Controls -------------------------------------------------------------------------------------

void TweenManager::KillRecord(std::uint32_t slot, bool runOnKill)
{
    // Marks a tween dead and queues its slot for Compact. Nothing is released here, because
    // callers may hold references to the record and one of its callbacks may be running. A second
    // call does nothing.
    TweenHot& h = Hot(slot);
    if (!(h.flags & Flag::ALIVE))
        return;
    h.flags &= ~(Flag::ALIVE | Flag::PLAYING);
    // Generation 0 belongs to default-made handles, so a wrapped counter skips it.
    if (++h.generation == 0)
        h.generation = 1;
    // A nested tween was taken out of both counts when it joined its sequence.
    if (!(h.flags & Flag::NESTED))
    {
        --activeCount;
        ++staleEntries;
    }
    pendingFree.push_back(slot);
    TweenCold& c = Cold(slot);
    // Children die with their sequence, down through nested sequences, and their own OnKill
    // callbacks do not run.
    for (const SequenceItem& item : c.items)
        if (item.child != NO_SLOT)
            KillRecord(item.child, false);
    // Comes last, when the record is already dead, so a Kill() from inside the callback has no
    // effect.
    if (runOnKill && (h.flags & Flag::ON_KILL))
        Invoke(c.onKill);
}

void TweenManager::KillSlot(std::uint32_t slot, bool complete)
{
    if (complete)
        CompleteSlot(slot);
    // If completing already auto-killed the tween, this returns at once and OnKill isn't run
    // twice.
    KillRecord(slot, true);
}

// Jumps to the end, skipping what is left of the delay. Endless, completed and dead tweens are
// left as they are.
void TweenManager::CompleteSlot(std::uint32_t slot)
{
    TweenHot& h = Hot(slot);
    const std::uint32_t generation = h.generation;
    if (!(h.flags & Flag::ALIVE) || h.loops < 0 || (h.flags & Flag::COMPLETE))
        return;
    if (!Usable(slot, generation))
        return;
    h.flags |= Flag::DELAY_DONE;
    h.elapsedDelay = h.delay;
    // The start value must be read even for a jump to the end, since a relative or From() tween
    // takes its end from it.
    if (!(h.flags & Flag::STARTED))
    {
        Startup(slot);
        if (!Usable(slot, generation))
            return;
    }
    ApplyState(slot, h.loops, h.duration, Mode::Goto);
}

// Puts the tween back at its start value without callbacks, then leaves it playing or paused. The
// start value read the first time is reused, not read again.
void TweenManager::RewindSlot(std::uint32_t slot, bool includeDelay, bool play)
{
    TweenHot& h = Hot(slot);
    const std::uint32_t generation = h.generation;
    if (!Usable(slot, generation))
        return;
    if (includeDelay)
    {
        h.elapsedDelay = 0;
        h.flags &= ~Flag::DELAY_DONE;
    }
    else
    {
        h.elapsedDelay = h.delay;
        h.flags |= Flag::DELAY_DONE;
    }
    // A tween that never started reads its value now, even if a delay follows, so that there is a
    // start to go back to.
    if (!(h.flags & Flag::STARTED))
    {
        Startup(slot);
        if (!Usable(slot, generation))
            return;
    }
    if (!ApplyState(slot, 0, 0, Mode::Silent))
        return;
    // Callbacks at time 0 have to be due again on the next run.
    if (h.kind == TweenKind::Sequence)
        h.flags |= Flag::LOOP_START;
    // Set explicitly, because a tween that completed without auto-kill has lost its PLAYING flag.
    if (play)
        h.flags |= Flag::PLAYING;
    else
        h.flags &= ~Flag::PLAYING;
}

// Stores one of the four callbacks: 0 is OnUpdate, 1 OnStepComplete, 2 OnComplete, anything else
// OnKill.
void TweenManager::SetCallback(std::uint32_t slot, int which, TweenCallback callback)
{
    TweenHot& h = Hot(slot);
    TweenCold& c = Cold(slot);
    TweenCallback* field = nullptr;
    std::uint32_t flag = 0;
    switch (which)
    {
    case 0:
        field = &c.onUpdate;
        flag = Flag::ON_UPDATE;
        break;
    case 1:
        field = &c.onStepComplete;
        flag = Flag::ON_STEP;
        break;
    case 2:
        field = &c.onComplete;
        flag = Flag::ON_COMPLETE;
        break;
    default:
        field = &c.onKill;
        flag = Flag::ON_KILL;
        break;
    }
    // A callback that is running now (it may be replacing itself) must stay where it is until it returns.
    const bool present = static_cast<bool>(callback);
    if (std::find(running.begin(), running.end(), field) != running.end())
    {
        // If a running callback is replaced several times, only the last replacement is kept.
        auto pending = std::find_if(replacements.begin(), replacements.end(),
                                    [field](const Replacement& r) { return r.field == field; });
        if (pending != replacements.end())
            pending->callback = std::move(callback);
        else
            replacements.push_back({field, std::move(callback)});
    }
    else
        *field = std::move(callback);
    // The flag follows the new callback at once, even while the swap is waiting, so an empty
    // callback switches the event off immediately.
    if (present)
        h.flags |= flag;
    else
        h.flags &= ~flag;
}

// Runs a callback while its field is listed in running, which tells SetCallback not to overwrite
// it. Calls can nest, so running works as a stack.
void TweenManager::Invoke(TweenCallback& callback)
{
    struct Frame
    {
        TweenManager& m;
        TweenCallback* field;
        ~Frame() { m.FinishInvoke(field); }
    };
    running.push_back(&callback);
    Frame frame{*this, &callback}; // pops even when the callback throws
    callback();
}

void TweenManager::FinishInvoke(TweenCallback* field)
{
    running.pop_back();
    // If the same callback is still running further out, the swap waits until the outermost call
    // returns.
    if (replacements.empty() || std::find(running.begin(), running.end(), field) != running.end())
        return;
    for (std::size_t i = 0; i < replacements.size(); ++i)
        if (replacements[i].field == field)
        {
            // Taken out of the list before it is assigned: releasing the old callback destroys its
            // captures, and their destructors may change replacements.
            TweenCallback next = std::move(replacements[i].callback);
            replacements.erase(replacements.begin() + static_cast<std::ptrdiff_t>(i));
            *field = std::move(next); // the old callback has returned: it is released here
            return;
        }
}

// ---- Global operations ----------------------------------------------------------------------------

bool TweenManager::Matches(std::uint32_t slot, const Filter& filter) const
{
    switch (filter.by)
    {
    case Filter::By::All:
        return true;
    case Filter::By::IntId:
        // The flag must be tested too, because a reused slot keeps the old number in intId.
        return Cold(slot).hasIntId && Cold(slot).intId == filter.intId;
    case Filter::By::StringId:
        return Cold(slot).hasStringId && Cold(slot).stringId == filter.stringId;
    case Filter::By::Target:
    {
        const TweenHot& h = Hot(slot);
        return (h.flags & Flag::HAS_TARGET) && h.target == filter.target;
    }
    }
    return false;
}

void TweenManager::Apply(std::uint32_t slot, Op op)
{
    TweenHot& h = Hot(slot);
    switch (op)
    {
    case Op::Kill:
        KillSlot(slot, false);
        break;
    case Op::KillComplete:
        KillSlot(slot, true);
        break;
    case Op::Complete:
        CompleteSlot(slot);
        break;
    case Op::Restart:
        RewindSlot(slot, true, true);
        break;
    case Op::RestartNoDelay:
        RewindSlot(slot, false, true);
        break;
    case Op::Rewind:
        RewindSlot(slot, true, false);
        break;
    case Op::RewindNoDelay:
        RewindSlot(slot, false, false);
        break;
    case Op::Pause:
        h.flags &= ~Flag::PLAYING;
        break;
    case Op::Play:
        // A completed tween has nothing left to play; it needs a restart or rewind first.
        if (!(h.flags & Flag::COMPLETE))
            h.flags |= Flag::PLAYING;
        break;
    }
}

// Applies an operation to the matching top-level tweens and returns how many matched, including
// those on which it had no effect, such as Complete on an endless tween. Tweens inside sequences
// are reached only through their sequence.
int TweenManager::ForEach(const Filter& filter, Op op)
{
    BusyScope scope(*this);
    int count = 0;
    for (int list = 0; list < 2; ++list)
    {
        // Tweens made by callbacks during the operation are not part of it.
        std::size_t n = lists[list].size();
        for (std::size_t i = 0; i < n; ++i)
        {
            // Copied, because a callback that makes tweens may grow the list and move its entries.
            Entry e = lists[list][i];
            const TweenHot& h = Hot(e.slot);
            // Tested afresh for each entry, as a callback of an earlier one may have killed this
            // tween.
            if (h.ticket != e.ticket || !(h.flags & Flag::ALIVE) || !Matches(e.slot, filter))
                continue;
            ++count;
            Guarded(e.slot, [&] { Apply(e.slot, op); });
        }
    }
    return count;
}

// Uses the same test for live entries as ForEach but runs no user code, so it needs no busy scope
// and no copies.
int TweenManager::Count(const Filter& filter) const
{
    int count = 0;
    for (const auto& list : lists)
        for (const Entry& e : list)
        {
            const TweenHot& h = Hot(e.slot);
            if (h.ticket == e.ticket && (h.flags & Flag::ALIVE) && Matches(e.slot, filter))
                ++count;
        }
    return count;
}

namespace
{
// These helpers build a filter with only the field that its by value selects; F is the manager's
// Filter, named by the calling member functions.
template <class F> F ById(int id)
{
    F f;
    f.by = F::By::IntId;
    f.intId = id;
    return f;
}
template <class F> F ById(std::string_view id)
{
    F f;
    f.by = F::By::StringId;
    f.stringId = id;
    return f;
}
template <class F> F ByTarget(ObjectId target)
{
    F f;
    f.by = F::By::Target;
    f.target = target;
    return f;
}
ObjectId IdOf(const Object* o)
{
    return o ? o->Id() : ObjectId{};
}
} // namespace

int TweenManager::KillById(int id, bool complete)
{
    return ForEach(ById<Filter>(id), complete ? Op::KillComplete : Op::Kill);
}
int TweenManager::KillById(std::string_view id, bool complete)
{
    return ForEach(ById<Filter>(id), complete ? Op::KillComplete : Op::Kill);
}
int TweenManager::KillByTarget(const Object* target, bool complete)
{
    return target ? KillByTarget(target->Id(), complete) : 0;
}
int TweenManager::KillByTarget(ObjectId target, bool complete)
{
    // An empty id stands for no object, so it matches nothing and returns 0.
    return target.IsNone() ? 0 : ForEach(ByTarget<Filter>(target), complete ? Op::KillComplete : Op::Kill);
}
int TweenManager::KillAll(bool complete)
{
    int n = ForEach(Filter{}, complete ? Op::KillComplete : Op::Kill);
    // Releases captures before returning, unless the call came from inside a callback; Compact
    // then runs later.
    if (busy == 0)
        Compact();
    return n;
}
int TweenManager::CompleteById(int id)
{
    return ForEach(ById<Filter>(id), Op::Complete);
}
int TweenManager::CompleteById(std::string_view id)
{
    return ForEach(ById<Filter>(id), Op::Complete);
}
int TweenManager::CompleteByTarget(const Object* target)
{
    return target ? ForEach(ByTarget<Filter>(target->Id()), Op::Complete) : 0;
}
// With includeDelay the tween waits out its delay again before moving; otherwise it plays from the
// start at once.
int TweenManager::RestartById(int id, bool includeDelay)
{
    return ForEach(ById<Filter>(id), includeDelay ? Op::Restart : Op::RestartNoDelay);
}
int TweenManager::RestartById(std::string_view id, bool includeDelay)
{
    return ForEach(ById<Filter>(id), includeDelay ? Op::Restart : Op::RestartNoDelay);
}
int TweenManager::RestartByTarget(const Object* target, bool includeDelay)
{
    return target ? ForEach(ByTarget<Filter>(target->Id()), includeDelay ? Op::Restart : Op::RestartNoDelay)
                  : 0;
}
int TweenManager::RewindById(int id, bool includeDelay)
{
    return ForEach(ById<Filter>(id), includeDelay ? Op::Rewind : Op::RewindNoDelay);
}
int TweenManager::RewindById(std::string_view id, bool includeDelay)
{
    return ForEach(ById<Filter>(id), includeDelay ? Op::Rewind : Op::RewindNoDelay);
}
int TweenManager::RewindByTarget(const Object* target, bool includeDelay)
{
    return target ? ForEach(ByTarget<Filter>(target->Id()), includeDelay ? Op::Rewind : Op::RewindNoDelay)
                  : 0;
}
// Pausing only clears a flag: the position and any delay already waited are kept for Play.
int TweenManager::PauseById(int id)
{
    return ForEach(ById<Filter>(id), Op::Pause);
}
int TweenManager::PauseById(std::string_view id)
{
    return ForEach(ById<Filter>(id), Op::Pause);
}
int TweenManager::PauseByTarget(const Object* target)
{
    return target ? ForEach(ByTarget<Filter>(target->Id()), Op::Pause) : 0;
}
int TweenManager::PlayById(int id)
{
    return ForEach(ById<Filter>(id), Op::Play);
}
int TweenManager::PlayById(std::string_view id)
{
    return ForEach(ById<Filter>(id), Op::Play);
}
int TweenManager::PlayByTarget(const Object* target)
{
    return target ? ForEach(ByTarget<Filter>(target->Id()), Op::Play) : 0;
}
int TweenManager::CountById(int id) const
{
    return Count(ById<Filter>(id));
}
int TweenManager::CountById(std::string_view id) const
{
    return Count(ById<Filter>(id));
}
int TweenManager::CountByTarget(const Object* target) const
{
    return target ? Count(ByTarget<Filter>(IdOf(target))) : 0;
}

} // namespace swirl
