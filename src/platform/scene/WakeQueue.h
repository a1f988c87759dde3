#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

// One pending wait on a clock: when it falls due, and which scheduler entry it wakes. The sequence is the
// entry's start number: it tells the entry's own wait from a stale one left by a stopped entry whose slot
// has been reused, and it orders the entries that fall due together. (Trivial, so batches copy as bytes.)
struct WakeEntry
{
    double time;
    std::uint64_t sequence;
    std::uint32_t slot;
};

// A run of waits being gathered or worked through (a growable array that can swap storage with a lane).
struct WakeBatch
{
    std::unique_ptr<WakeEntry[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;

    void Push(const WakeEntry& wake)
    {
        if (size == capacity)
            Reserve(size + 1);
        data[size++] = wake;
    }
    /// Room for at least `count` waits, keeping those held.
    void Reserve(std::size_t count);
    WakeEntry* begin() { return data.get(); }
    WakeEntry* end() { return data.get() + size; }
    WakeEntry& operator[](std::size_t i) { return data[i]; }
};

// The waits on one clock, ordered by wake time, so that a frame costs what falls due in it and not what is
// still pending. Deferred calls come in bursts with the same delay, so their wake times arrive in order:
// such runs are kept as plain queues ("lanes") that are appended to and popped from the front; a wait that
// fits no lane goes to a binary heap. Waits with the same time come out in no particular order; the caller
// orders what falls due together.
class WakeQueue
{
public:
    /// A wait is due once the clock is within this of its time (absorbs the rounding of summed frames).
    static constexpr double DUE_TOLERANCE = 1e-9;

    void Push(double time, std::uint64_t sequence, std::uint32_t slot)
    {
        // The common case, a burst with one delay: the wait goes right behind the last one pushed. (Written
        // field by field: a wait built whole on the stack and copied costs a store-forwarding stall.)
        if (time == openTime && open != openEnd)
        {
            open->time = time;
            open->sequence = sequence;
            open->slot = slot;
            ++open;
            ++size;
            return;
        }
        PushElsewhere({time, sequence, slot});
    }
    /// Moves every wait due at `now` to the end of `out`.
    void PopDue(double now, WakeBatch& out);
    /// Drops the waits for which stale(wake) holds, keeping the order of the rest.
    template <class Stale> void EraseIf(Stale stale);
    void Clear();
    std::size_t Size() const { return size; }

private:
    static constexpr std::size_t LANES = 4;
    // Waits in ascending time from head to tail.
    struct Lane
    {
        std::unique_ptr<WakeEntry[]> data;
        std::size_t head = 0;
        std::size_t tail = 0;
        std::size_t capacity = 0;
        bool Empty() const { return head == tail; }
        const WakeEntry& Back() const { return data[tail - 1]; }
        void Append(const WakeEntry& wake);
    };
    static bool Due(const WakeEntry& wake, double now) { return now >= wake.time - DUE_TOLERANCE; }
    void PushElsewhere(const WakeEntry& wake);
    /// Hands the open lane's waits back to it and closes it (before anything but Push looks at the lanes).
    void Settle();
    static void Rebuild(std::vector<WakeEntry>& heap);

    std::array<Lane, LANES> lanes;
    std::vector<WakeEntry> heap; // min-heap on time
    std::size_t size = 0;
    // The lane the last wait went to, held open for more waits with the same time: its end is `open`
    // rather than its tail until Settle.
    Lane* openLane = nullptr;
    double openTime = 0;
    WakeEntry* open = nullptr;
    WakeEntry* openEnd = nullptr;
};

template <class Stale> void WakeQueue::EraseIf(Stale stale)
{
    Settle();
    size = 0;
    for (Lane& lane : lanes)
    {
        std::size_t write = 0;
        for (std::size_t i = lane.head; i < lane.tail; ++i)
            if (!stale(lane.data[i]))
                lane.data[write++] = lane.data[i];
        lane.head = 0;
        lane.tail = write;
        size += write;
    }
    std::size_t write = 0;
    for (const WakeEntry& wake : heap)
        if (!stale(wake))
            heap[write++] = wake;
    heap.resize(write);
    Rebuild(heap);
    size += write;
}

} // namespace swirl
