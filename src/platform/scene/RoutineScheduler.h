#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Routine.h"

#include <cstdint>
#include <vector>

namespace swirl
{

class GameTime;

// Runs the timed routines of a scene. Each routine belongs to an owner object and stops when the owner
// is marked for destruction or stopped; due routines resume once per frame in the order they were started.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs it at once up to its first wait, and keeps it if it is still running.
    RoutineHandle Start(ObjectId owner, Routine routine, const GameTime& time);
    /// Stops one routine (nothing when it already ended).
    void Stop(RoutineHandle handle);
    /// Stops every routine of an owner.
    void StopAll(ObjectId owner);
    bool IsRunning(RoutineHandle handle) const;
    /// The routine whose body is executing right now, or none outside routine bodies (a routine can
    /// tell whether it is still the one a caller remembers).
    RoutineHandle Current() const;
    /// Resumes the routines whose wait is over; called once per frame.
    void Tick(const GameTime& time);
    /// Destroys every routine.
    void Clear();
    std::size_t Count() const { return live; }

private:
    struct Entry
    {
        Routine::Handle handle;
        ObjectId owner;
        double wakeTime = 0;
        std::uint64_t startFrame = 0;
        // What the routine waits for, copied from its frame when it suspends, so that checking the many
        // routines that aren't due touches only this table.
        RoutineWait wait = RoutineWait::None;
        std::uint32_t generation = 0;
        bool active = false;
        bool stopRequested = false; // stopped from inside its own body; freed when it suspends
    };
    /// Runs the coroutine until it suspends; false when it ended or was stopped (its slot is then free).
    bool RunSlice(std::size_t index);
    void Arm(Entry& e, const GameTime& time);
    void Release(std::size_t index);

    std::vector<Entry> entries;       // slot per routine; order = start order within a tick
    std::vector<RoutineHandle> order; // started routines in start order (stale ones are skipped)
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::int64_t running = -1; // slot whose coroutine is executing right now
};

} // namespace swirl
