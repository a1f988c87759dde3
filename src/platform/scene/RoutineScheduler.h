#pragma once

#include "platform/core/Object.h"
#include "platform/core/SmallFunction.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Routine.h"
#include "platform/scene/WakeQueue.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace swirl
{

/// The action of a timer: a callable taking nothing, kept in the timer's entry when its capture is small
/// (its pointers first: they share the entry's first cache line with the entry's own fields).
using TimerAction = SmallFunction<void(), 48, SmallFunctionLayout::PointersFirst>;

/// The clock a timer counts its delay on.
enum class TimerClock : std::uint8_t
{
    Game, // game time: follows the time scale and stands still at 0
    Real, // real time: runs on while the game is paused or slowed
};

// Runs the routines and timers of a scene. Each belongs to an owner object: it ends when it is stopped,
// when its owner is deactivated or marked for destruction (the scene reports both at once), or, for an
// owner the scene doesn't know, when it falls due and finds the owner gone. Whatever falls due in one frame
// runs in the order it was started, so every run of the game goes the same way.
//
// A timer is the light form of a routine that waits once and then acts: no coroutine frame, just the
// action kept in the entry. Waits on a clock sit in wake queues, so a frame touches only what falls due;
// waits for the next frame or a condition are looked at every frame.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs it at once up to its first wait, and keeps it if it is still running.
    RoutineHandle Start(ObjectId owner, Routine routine, const GameTime& time);
    /// Runs action (a callable taking nothing; may be empty) once, delaySeconds from now on the given
    /// clock; captures of up to TimerAction::CAPACITY bytes are kept without a heap allocation. With a
    /// delay of 0 or less it runs before this call returns (the handle is then already stale). Nothing
    /// runs, and the handle is none, when the owner is marked for destruction. An action that throws is
    /// logged as an error and counts as done.
    template <class F>
    RoutineHandle StartTimer(const Object& owner, double delaySeconds, TimerClock clock, F&& action,
                             const GameTime& time);
    /// Stops one routine or timer (nothing when it already ended). A stopped timer never acts.
    void Stop(RoutineHandle handle);
    /// Stops every routine and timer of an owner.
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    /// The routine or timer whose body or action is executing right now (the innermost one), or none
    /// outside them: a timer can tell whether it is still the one a caller remembers.
    RoutineHandle Current() const;
    /// Resumes the routines and runs the timers whose wait is over; called once per frame. Those started
    /// during the tick wait for the next one.
    void Tick(const GameTime& time);
    /// Ends every routine and timer.
    void Clear();
    /// Routines and timers not yet ended.
    std::size_t Count() const { return live; }

private:
    // Entries live in fixed chunks that never move: a timer's action runs in place, and may start more
    // timers meanwhile.
    static constexpr std::uint32_t CHUNK_BITS = 8;
    static constexpr std::uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;

    enum Flags : std::uint8_t
    {
        ACTIVE = 1,
        EXECUTING = 2,      // its body, predicate or action is running (maybe further up the stack)
        STOP_REQUESTED = 4, // stopped while executing; freed once that returns
        QUEUED = 8,         // a wait in a queue, or in the batch of the running tick, stands for it
        TIMER = 16,         // a timer (else a routine)
    };

    // The first cache line holds all that a timer with a small capture (up to 8 bytes) touches from its
    // start to its end: with thousands of deferred calls pending, each touches one line, not two.
    struct alignas(64) Entry
    {
        std::uint64_t sequence = 0; // start number: entries due together run by it; its low half is the
                                    // generation that handles carry (never 0, see Acquire)
        ObjectId owner;
        Entry* ownerPrev = nullptr; // the owner's entries, in start order
        Entry* ownerNext = nullptr; // (for a free entry: the next free one)
        std::uint32_t slot = 0;
        std::uint8_t flags = 0;
        RoutineWait wait = RoutineWait::None;
        TimerAction action; // a timer's action: its function pointers and the first 8 bytes of its capture
                            // end the first line
        // Second line: the rest of a larger capture, and what only routines use.
        Routine::Handle handle;
        std::uint32_t armFrame = 0; // frame (low bits) of the last suspension, for next-frame waits
    };
    static_assert(sizeof(Entry) == 128, "an entry should take two whole cache lines");
    struct OwnerList
    {
        Entry* head = nullptr;
        Entry* tail = nullptr;
    };

    Entry& At(std::uint32_t slot) { return chunks[slot >> CHUNK_BITS][slot & (CHUNK_SIZE - 1)]; }
    const Entry& At(std::uint32_t slot) const { return chunks[slot >> CHUNK_BITS][slot & (CHUNK_SIZE - 1)]; }
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(chunks.size()) * CHUNK_SIZE; }
    static bool Stands(const Entry& e, const WakeEntry& wake)
    {
        return (e.flags & ACTIVE) && e.sequence == wake.sequence;
    }
    static RoutineHandle HandleOf(const Entry& e) { return {e.slot, static_cast<std::uint32_t>(e.sequence)}; }

    /// A fresh entry for owner with the given flags, linked into the owner's list.
    Entry& Acquire(ObjectId owner, std::uint8_t flags);
    /// A chunk of free entries.
    void Grow();
    void GrowOwners(std::uint32_t index);
    /// Frees an entry that is not executing (its wait, if queued, goes stale); nothing if it is free.
    void Release(Entry& e);
    /// Release for an entry known to be active.
    void Free(Entry& e);
    /// Calls a timer's non-empty action, catching (and logging) what it throws.
    static void Invoke(Entry& e);
    /// Runs the coroutine until it suspends; false when it ended or was stopped (its entry is then free).
    bool RunSlice(Entry& e);
    /// Runs a timer's action and frees the timer.
    void RunTimer(Entry& e);
    /// A routine fell due: resumes it if its condition (if any) holds.
    void Resume(Entry& e, const GameTime& time);
    /// Queues the wait a routine just suspended on.
    void Arm(Entry& e, const GameTime& time);
    void Queue(Entry& e, RoutineWait wait, double wakeTime);
    /// Drops stale waits once they make up most of the queues.
    void CompactIfStale();

    std::vector<std::unique_ptr<Entry[]>> chunks;
    Entry* freeHead = nullptr;     // free entries are chained through ownerNext
    std::vector<OwnerList> owners; // by owner id index
    WakeQueue gameWaits;
    WakeQueue realWaits;
    std::vector<WakeEntry> frameWaits; // next-frame, condition and plain suspensions
    WakeBatch dueBuffer;               // kept between ticks for its storage
    std::uint64_t nextSequence = 1;
    std::size_t live = 0;
    std::size_t staleWaits = 0;
    Entry* running = nullptr; // entry whose body or action is executing right now
};

// Deferred calls start timers by the thousand, so the way in is all here, where it can be inlined.
inline RoutineScheduler::Entry& RoutineScheduler::Acquire(ObjectId owner, std::uint8_t flags)
{
    if (!freeHead)
        Grow();
    Entry& e = *freeHead;
    freeHead = e.ownerNext;
    e.owner = owner;
    // Handles carry the sequence's low half, so a sequence whose low half is 0 (a "none" handle) is skipped.
    e.sequence = nextSequence++;
    if (static_cast<std::uint32_t>(e.sequence) == 0)
        e.sequence = nextSequence++;
    e.flags = flags;
    if (owner.index >= owners.size())
        GrowOwners(owner.index);
    OwnerList& list = owners[owner.index];
    e.ownerPrev = list.tail;
    e.ownerNext = nullptr;
    if (list.tail)
        list.tail->ownerNext = &e;
    else
        list.head = &e;
    list.tail = &e;
    ++live;
    return e;
}

inline void RoutineScheduler::Queue(Entry& e, RoutineWait wait, double wakeTime)
{
    e.wait = wait;
    e.flags |= QUEUED;
    if (wait == RoutineWait::GameSeconds)
        gameWaits.Push(wakeTime, e.sequence, e.slot);
    else if (wait == RoutineWait::RealSeconds)
        realWaits.Push(wakeTime, e.sequence, e.slot);
    else
        frameWaits.push_back({wakeTime, e.sequence, e.slot});
}

template <class F>
RoutineHandle RoutineScheduler::StartTimer(const Object& owner, double delaySeconds, TimerClock clock,
                                           F&& action, const GameTime& time)
{
    if (!owner.IsUsable())
        return {};
    Entry& e = Acquire(owner.Id(), ACTIVE | TIMER);
    // The action is made right in its entry (free entries hold an empty one), sparing a move of the callable.
    try
    {
        e.action.Emplace(std::forward<F>(action));
    }
    catch (...)
    {
        Release(e);
        throw;
    }
    RoutineHandle handle = HandleOf(e);
    if (!(delaySeconds > 0))
        RunTimer(e);
    else
    {
        e.flags = ACTIVE | TIMER | QUEUED;
        if (clock == TimerClock::Game)
            gameWaits.Push(time.Time() + delaySeconds, e.sequence, e.slot);
        else
            realWaits.Push(time.UnscaledTime() + delaySeconds, e.sequence, e.slot);
    }
    return handle;
}

} // namespace swirl
