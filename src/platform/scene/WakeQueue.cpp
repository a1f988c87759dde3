/*
 * Holds timed waits in several lanes, each in time order, with a binary heap for waits that fit no
 * lane. PushElsewhere chooses the place and leaves the chosen lane open for further writes. PopDue
 * moves what has fallen due into a batch, lane by lane and then from the heap, so the batch as a
 * whole need not be in time order.
 */
#include "platform/scene/WakeQueue.h"

#include "platform/core/StdCompat.h"

#include <algorithm>
#include <cstring>

namespace swirl
{
namespace
{
bool Later(const WakeEntry& a, const WakeEntry& b)
{
    // The standard heap functions keep the greatest element in front; comparing by later time puts
    // the earliest wait there.
    return a.time > b.time;
}
} // namespace

void WakeBatch::Reserve(std::size_t count)
{
    if (count <= capacity)
        return;
    // From a capacity of 64, a count of 65 grows to 128 and a count of 200 to exactly 200.
    std::size_t grown = std::max<std::size_t>({64, capacity * 2, count});
    auto bigger = compat::MakeUniqueForOverwrite<WakeEntry[]>(grown);
    if (size > 0)
        std::memcpy(bigger.get(), data.get(), size * sizeof(WakeEntry));
    data = std::move(bigger);
    capacity = grown;
}

void WakeQueue::Lane::Append(const WakeEntry& wake)
{
    if (tail == capacity)
    {
        if (head > 0)
        {
            // Room at the front: the live waits move down rather than the lane growing.
            std::memmove(data.get(), data.get() + head, (tail - head) * sizeof(WakeEntry));
            tail -= head;
            head = 0;
        }
        else
        {
            std::size_t grown = std::max<std::size_t>(64, capacity * 2);
            auto bigger = compat::MakeUniqueForOverwrite<WakeEntry[]>(grown);
            if (tail > 0)
                std::memcpy(bigger.get(), data.get(), tail * sizeof(WakeEntry));
            data = std::move(bigger);
            capacity = grown;
        }
    }
    data[tail++] = wake;
}

void WakeQueue::Settle()
{
    if (!openLane)
        return;
    // While a lane is open, its end is marked by the open pointer, so tail must be brought up to
    // date before the lanes are read.
    openLane->tail = static_cast<std::size_t>(open - openLane->data.get());
    openLane = nullptr;
    open = openEnd = nullptr;
}

void WakeQueue::PushElsewhere(const WakeEntry& wake)
{
    Settle();
    // The lane whose last wait is the latest one not after this wait: a burst with one delay keeps
    // going into the same lane, and the other lanes stay free for other delays.
    Lane* best = nullptr;
    Lane* empty = nullptr;
    for (Lane& lane : lanes)
    {
        if (lane.Empty())
        {
            if (!empty)
                empty = &lane;
            continue;
        }
        double last = lane.Back().time;
        // With lanes ending at 2, 5 and 7, a wait for 6 joins the one ending at 5. This keeps each
        // lane sorted, which lets PopDue stop at the first wait not yet due.
        if (last <= wake.time && (!best || last > best->Back().time))
            best = &lane;
    }
    if (!best)
        best = empty;
    if (best)
    {
        best->Append(wake);
        openLane = best;
        openTime = wake.time;
        // Taken after Append, which may have moved the waits or replaced the storage.
        open = best->data.get() + best->tail;
        openEnd = best->data.get() + best->capacity;
    }
    else
    {
        heap.push_back(wake);
        std::push_heap(heap.begin(), heap.end(), Later);
    }
    ++size;
}

void WakeQueue::PopDue(double now, WakeBatch& out)
{
    Settle();
    for (Lane& lane : lanes)
    {
        std::size_t from = lane.head;
        while (lane.head < lane.tail && Due(lane.data[lane.head], now))
            ++lane.head;
        std::size_t count = lane.head - from;
        if (count == 0)
            continue;
        size -= count;
        // A batch is read from index 0, so the swap needs a run that starts there and a batch with
        // nothing in it to lose.
        if (lane.Empty() && from == 0 && out.size == 0)
        {
            // A whole burst fell due: the lane's storage becomes the batch, and the lane takes the batch's.
            std::swap(lane.data, out.data);
            std::swap(lane.capacity, out.capacity);
            out.size = count;
        }
        else
        {
            out.Reserve(out.size + count);
            std::memcpy(out.data.get() + out.size, lane.data.get() + from, count * sizeof(WakeEntry));
            out.size += count;
        }
        if (lane.Empty())
            lane.head = lane.tail = 0;
    }
    while (!heap.empty() && Due(heap.front(), now))
    {
        // Moves the earliest wait to the back, where it can be copied out and dropped.
        std::pop_heap(heap.begin(), heap.end(), Later);
        out.Push(heap.back());
        heap.pop_back();
        --size;
    }
}

void WakeQueue::Clear()
{
    Settle();
    for (Lane& lane : lanes)
        lane.head = lane.tail = 0;
    heap.clear();
    size = 0;
}

void WakeQueue::Rebuild(std::vector<WakeEntry>& heap)
{
    std::make_heap(heap.begin(), heap.end(), Later);
}

} // namespace swirl
