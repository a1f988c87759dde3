#include "platform/scene/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/scene/GameTime.h"

#include <algorithm>
#include <array>
#include <new>

namespace swirl
{
namespace
{
// Pool of coroutine frames by 64-byte size class: deferred calls start routines at a high rate,
// so frames are recycled instead of going back to the heap.
struct FramePool
{
    static constexpr std::size_t CLASS_BYTES = 64;
    static constexpr std::size_t CLASSES = 16;
    std::array<std::vector<void*>, CLASSES> freeLists;
    ~FramePool()
    {
        for (auto& list : freeLists)
            for (void* p : list)
                ::operator delete(p);
    }
};
FramePool& Pool()
{
    static FramePool pool;
    return pool;
}
std::size_t SizeClass(std::size_t size)
{
    return (size + FramePool::CLASS_BYTES - 1) / FramePool::CLASS_BYTES;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    std::size_t c = SizeClass(size);
    if (c < FramePool::CLASSES)
    {
        auto& list = Pool().freeLists[c];
        if (!list.empty())
        {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(c* FramePool::CLASS_BYTES);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept
{
    std::size_t c = SizeClass(size);
    if (c < FramePool::CLASSES)
    {
        auto& list = Pool().freeLists[c];
        if (list.size() < 16384)
        {
            list.push_back(p);
            return;
        }
    }
    ::operator delete(p);
}

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

void RoutineScheduler::Arm(Entry& e, const GameTime& time)
{
    auto& promise = e.handle.promise();
    e.wait = promise.wait;
    switch (promise.wait)
    {
    case RoutineWait::GameSeconds:
        e.wakeTime = time.Time() + promise.waitSeconds;
        break;
    case RoutineWait::RealSeconds:
        e.wakeTime = time.UnscaledTime() + promise.waitSeconds;
        break;
    default:
        break;
    }
    e.startFrame = time.FrameCount();
}

bool RoutineScheduler::RunSlice(std::size_t index)
{
    Routine::Handle h = entries[index].handle;
    std::int64_t outer = running;
    running = static_cast<std::int64_t>(index);
    h.resume();
    running = outer;
    Entry& e = entries[index];
    if (e.stopRequested)
    {
        Release(index);
        return false;
    }
    if (h.done())
    {
        if (h.promise().error)
        {
            try
            {
                std::rethrow_exception(h.promise().error);
            }
            catch (const std::exception& ex)
            {
                Log::Error(Str("routine failed: ", ex.what()));
            }
            catch (...)
            {
                Log::Error("routine failed");
            }
        }
        Release(index);
        return false;
    }
    return true;
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, const GameTime& time)
{
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    std::uint32_t index;
    if (!freeSlots.empty())
    {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(entries.size());
        entries.push_back({});
    }
    Entry& e = entries[index];
    e.handle = h;
    e.owner = owner;
    e.active = true;
    e.stopRequested = false;
    if (++e.generation == 0)
        e.generation = 1;
    ++live;
    RoutineHandle handle{index, e.generation};
    // Run at once up to the first wait: a routine with nothing to wait for finishes before Start returns.
    if (!RunSlice(index))
        return handle;
    Arm(entries[index], time);
    order.push_back(handle);
    return handle;
}

void RoutineScheduler::Release(std::size_t index)
{
    Entry& e = entries[index];
    if (!e.active)
        return;
    e.active = false;
    e.stopRequested = false;
    if (e.handle)
        e.handle.destroy();
    e.handle = {};
    e.owner = {};
    freeSlots.push_back(static_cast<std::uint32_t>(index));
    --live;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
        return;
    if (static_cast<std::int64_t>(handle.index) == running)
    {
        // A routine stopping itself: its frame is executing, so it is freed when it next suspends.
        entries[handle.index].stopRequested = true;
        return;
    }
    Release(handle.index);
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    for (RoutineHandle h : order)
        if (IsRunning(h) && entries[h.index].owner == owner)
            Stop(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return !handle.IsNone() && handle.index < entries.size() && entries[handle.index].active &&
           !entries[handle.index].stopRequested && entries[handle.index].generation == handle.generation;
}

RoutineHandle RoutineScheduler::Current() const
{
    if (running < 0)
        return {};
    const Entry& e = entries[static_cast<std::size_t>(running)];
    return {static_cast<std::uint32_t>(running), e.generation};
}

void RoutineScheduler::Tick(const GameTime& time)
{
    std::size_t count = order.size(); // routines started during this tick wait for the next one
    std::size_t write = 0;
    // Whether the last owner looked up is still usable. Routines of one owner usually come in runs, and an
    // owner can only go while game code runs, that is inside a routine body: the answer holds until the
    // next resume.
    ObjectId knownOwner;
    bool knownUsable = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        RoutineHandle h = order[i];
        if (!IsRunning(h))
            continue;
        Entry& e = entries[h.index];
        if (knownOwner.IsNone() || !(e.owner == knownOwner))
        {
            knownOwner = e.owner;
            knownUsable = Object::FindUsable(e.owner) != nullptr;
        }
        if (!knownUsable)
        {
            Release(h.index);
            continue;
        }
        bool due = false;
        switch (e.wait)
        {
        case RoutineWait::None:
            due = true;
            break;
        case RoutineWait::GameSeconds:
            due = time.Time() >= e.wakeTime - 1e-9;
            break;
        case RoutineWait::RealSeconds:
            due = time.UnscaledTime() >= e.wakeTime - 1e-9;
            break;
        case RoutineWait::NextFrame:
            due = time.FrameCount() > e.startFrame;
            break;
        case RoutineWait::Condition:
        {
            auto& condition = e.handle.promise().condition;
            due = !condition || condition();
            knownOwner = {}; // the predicate is game code too
            break;
        }
        }
        if (due)
        {
            auto& promise = entries[h.index].handle.promise();
            promise.wait = RoutineWait::None;
            promise.condition = nullptr;
            knownOwner = {};
            if (!RunSlice(h.index))
                continue;
            Arm(entries[h.index], time);
        }
        order[write++] = h;
    }
    // Routines started during the tick follow the survivors, still in start order.
    std::size_t added = order.size() - count;
    for (std::size_t i = 0; i < added; ++i)
        order[write + i] = order[count + i];
    order.resize(write + added);
}

void RoutineScheduler::Clear()
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        Release(i);
    order.clear();
}

} // namespace swirl
