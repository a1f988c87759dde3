#include "platform/scene/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"

#include <algorithm>
#include <array>
#include <new>

namespace swirl
{
namespace
{
// Pool of coroutine frames by 64-byte size class: routines are started at a high rate, so frames are
// recycled instead of going back to the heap.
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

void LogFailure(const char* what, std::exception_ptr error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& ex)
    {
        Log::Error(Str(what, " failed: ", ex.what()));
    }
    catch (...)
    {
        Log::Error(Str(what, " failed"));
    }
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

void RoutineScheduler::Grow()
{
    // The new chunk's lowest slot is handed out first.
    std::uint32_t first = SlotCount();
    chunks.push_back(std::make_unique<Entry[]>(CHUNK_SIZE));
    for (std::uint32_t i = CHUNK_SIZE; i-- > 0;)
    {
        Entry& e = At(first + i);
        e.slot = first + i;
        e.ownerNext = freeHead;
        freeHead = &e;
    }
}

void RoutineScheduler::GrowOwners(std::uint32_t index)
{
    owners.resize(static_cast<std::size_t>(index) + 1);
}

inline void RoutineScheduler::Free(Entry& e)
{
    std::uint8_t flags = e.flags;
    if (flags & QUEUED)
        ++staleWaits;
    e.flags = 0;
    OwnerList& list = owners[e.owner.index];
    (e.ownerPrev ? e.ownerPrev->ownerNext : list.head) = e.ownerNext;
    (e.ownerNext ? e.ownerNext->ownerPrev : list.tail) = e.ownerPrev;
    --live;
    // What the coroutine or the action holds is released last: its destructors may be game code that
    // starts or stops others. The entry is already out of every list, and joins the free ones only after.
    if (flags & TIMER)
        e.action.Reset();
    else
        std::exchange(e.handle, {}).destroy();
    e.ownerNext = freeHead;
    freeHead = &e;
}

void RoutineScheduler::Release(Entry& e)
{
    if (e.flags & ACTIVE)
        Free(e);
}

bool RoutineScheduler::RunSlice(Entry& e)
{
    Routine::Handle h = e.handle;
    Entry* outer = std::exchange(running, &e);
    e.flags |= EXECUTING;
    h.resume();
    e.flags &= ~EXECUTING;
    running = outer;
    if (e.flags & STOP_REQUESTED)
    {
        Release(e);
        return false;
    }
    if (h.done())
    {
        if (h.promise().error)
            LogFailure("routine", h.promise().error);
        Release(e);
        return false;
    }
    return true;
}

[[gnu::always_inline]] inline void RoutineScheduler::Invoke(Entry& e)
{
    try
    {
        e.action();
    }
    catch (const std::exception& ex)
    {
        Log::Error(Str("timer failed: ", ex.what()));
    }
    catch (...)
    {
        Log::Error("timer failed");
    }
}

void RoutineScheduler::RunTimer(Entry& e)
{
    Entry* outer = std::exchange(running, &e);
    e.flags |= EXECUTING;
    if (e.action)
        Invoke(e);
    running = outer;
    Free(e);
}

void RoutineScheduler::Arm(Entry& e, const GameTime& time)
{
    const auto& promise = e.handle.promise();
    e.armFrame = static_cast<std::uint32_t>(time.FrameCount());
    switch (promise.wait)
    {
    case RoutineWait::GameSeconds:
        Queue(e, promise.wait, time.Time() + promise.waitSeconds);
        break;
    case RoutineWait::RealSeconds:
        Queue(e, promise.wait, time.UnscaledTime() + promise.waitSeconds);
        break;
    default:
        Queue(e, promise.wait, 0);
        break;
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine, const GameTime& time)
{
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    Entry& e = Acquire(owner, ACTIVE);
    e.handle = h;
    RoutineHandle handle = HandleOf(e);
    // Run at once up to the first wait: a routine with nothing to wait for finishes before Start returns.
    if (RunSlice(e))
        Arm(e, time);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
        return;
    Entry& e = At(handle.index);
    if (e.flags & EXECUTING)
    {
        // Its frame or action is running (it stopped itself, or something it called did): it is freed
        // when that returns.
        e.flags |= STOP_REQUESTED;
        return;
    }
    Release(e);
}

void RoutineScheduler::StopAll(ObjectId owner)
{
    if (owner.index >= owners.size() || !owners[owner.index].head)
        return;
    // Gathered first: stopping one can run destructors that start or stop others of the same owner.
    std::vector<RoutineHandle> handles;
    for (Entry* e = owners[owner.index].head; e; e = e->ownerNext)
        if (e->owner == owner)
            handles.push_back(HandleOf(*e));
    for (RoutineHandle h : handles)
        Stop(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    if (handle.IsNone() || handle.index >= SlotCount())
        return false;
    const Entry& e = At(handle.index);
    return (e.flags & (ACTIVE | STOP_REQUESTED)) == ACTIVE &&
           static_cast<std::uint32_t>(e.sequence) == handle.generation;
}

RoutineHandle RoutineScheduler::Current() const
{
    if (!running)
        return {};
    return HandleOf(*running);
}

void RoutineScheduler::Tick(const GameTime& time)
{
    // Gather everything due first: what starts or re-arms while the batch runs waits for the next tick.
    // Until its turn, an entry's wait counts as queued (stopping it makes the wait stale, as in a queue).
    WakeBatch due = std::move(dueBuffer);
    dueBuffer = {};
    due.size = 0;
    gameWaits.PopDue(time.Time(), due);
    realWaits.PopDue(time.UnscaledTime(), due);
    // Next-frame waits from an earlier frame are due; conditions are candidates, asked in their turn.
    auto frame = static_cast<std::uint32_t>(time.FrameCount());
    std::size_t keep = 0;
    for (const WakeEntry& wake : frameWaits)
    {
        const Entry& e = At(wake.slot);
        if (Stands(e, wake) && e.wait == RoutineWait::NextFrame && e.armFrame == frame)
            frameWaits[keep++] = wake;
        else
            due.Push(wake);
    }
    frameWaits.resize(keep);
    auto byStart = [](const WakeEntry& a, const WakeEntry& b) { return a.sequence < b.sequence; };
    if (!std::is_sorted(due.begin(), due.end(), byStart))
        std::sort(due.begin(), due.end(), byStart);

    // Whether the last owner looked up is still usable. Entries of one owner usually come in runs, and the
    // answer holds as long as no object has been destroyed or marked since.
    // (It starts as "no owner, not usable", which is right for an entry without owner.)
    std::uint64_t knownOwner = 0;
    std::uint64_t knownAsOf = Object::Endings();
    bool knownUsable = false;
    Entry* outer = running; // a tick can run inside a routine body (a frame stepped from game code)
    for (const WakeEntry& wake : due)
    {
        Entry& e = At(wake.slot);
        // Stopped before it fell due, or earlier in this tick (a Clear meanwhile has let go of the count).
        if (!Stands(e, wake))
        {
            if (staleWaits > 0)
                --staleWaits;
            continue;
        }
        e.flags &= ~QUEUED;
        if (compat::BitCast<std::uint64_t>(e.owner) != knownOwner || knownAsOf != Object::Endings())
        {
            knownOwner = compat::BitCast<std::uint64_t>(e.owner);
            knownAsOf = Object::Endings();
            knownUsable = Object::FindUsable(e.owner) != nullptr;
        }
        if (!knownUsable)
            Free(e);
        else if (e.flags & TIMER)
        {
            // A timer acts once and is done (stopping itself meanwhile changes nothing).
            running = &e;
            e.flags |= EXECUTING;
            if (e.action)
                Invoke(e);
            running = outer;
            Free(e);
        }
        else
            Resume(e, time);
    }
    due.size = 0;
    if (dueBuffer.capacity < due.capacity)
        dueBuffer = std::move(due);
    CompactIfStale();
}

void RoutineScheduler::Resume(Entry& e, const GameTime& time)
{
    auto& promise = e.handle.promise();
    if (e.wait == RoutineWait::Condition && promise.condition)
    {
        bool holds = false;
        e.flags |= EXECUTING; // the predicate may stop its own routine
        try
        {
            holds = promise.condition();
        }
        catch (...)
        {
            e.flags |= STOP_REQUESTED;
            LogFailure("routine condition", std::current_exception());
        }
        e.flags &= ~EXECUTING;
        if (e.flags & STOP_REQUESTED)
        {
            Release(e);
            return;
        }
        if (!holds)
        {
            Queue(e, RoutineWait::Condition, 0);
            return;
        }
    }
    promise.wait = RoutineWait::None;
    promise.condition = nullptr;
    if (RunSlice(e))
        Arm(e, time);
}

void RoutineScheduler::CompactIfStale()
{
    std::size_t queued = gameWaits.Size() + realWaits.Size() + frameWaits.size();
    if (staleWaits < 256 || staleWaits * 2 < queued)
        return;
    auto stale = [this](const WakeEntry& wake) { return !Stands(At(wake.slot), wake); };
    gameWaits.EraseIf(stale);
    realWaits.EraseIf(stale);
    std::erase_if(frameWaits, stale);
    staleWaits = 0;
}

void RoutineScheduler::Clear()
{
    gameWaits.Clear();
    realWaits.Clear();
    frameWaits.clear();
    // Releasing runs destructors, which may start more; a few passes catch those too.
    for (int pass = 0; pass < 4 && live > 0; ++pass)
    {
        for (std::uint32_t slot = 0; slot < SlotCount(); ++slot)
        {
            Entry& e = At(slot);
            if (!(e.flags & ACTIVE))
                continue;
            if (e.flags & EXECUTING)
                e.flags |= STOP_REQUESTED;
            else
            {
                e.flags &= ~QUEUED;
                Release(e);
            }
        }
    }
    gameWaits.Clear();
    realWaits.Clear();
    frameWaits.clear();
    staleWaits = 0;
}

} // namespace swirl
