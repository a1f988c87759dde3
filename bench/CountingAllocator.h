#pragma once

// Replaces operator new and delete for the benchmark program that includes this (in its one source
// file) with ones over malloc and free that count the heap allocations made while counting is on.

// GCC sees the replaced pair through inlining and would warn on every delete of the program.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace swirl::bench
{

/// Allocations and bytes counted so far (from any thread).
inline std::atomic<std::size_t> allocationCount{0};
inline std::atomic<std::size_t> allocatedBytes{0};
/// Counting is on while this is set.
inline std::atomic<bool> countAllocations{false};
/// Called for each counted allocation with its size, when set (to find where they come from).
inline void (*onAllocation)(std::size_t) = nullptr;

inline void* Allocate(std::size_t n)
{
    if (countAllocations.load(std::memory_order_relaxed))
    {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
        allocatedBytes.fetch_add(n, std::memory_order_relaxed);
        if (onAllocation)
            onAllocation(n);
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace swirl::bench

void* operator new(std::size_t n)
{
    return swirl::bench::Allocate(n);
}
void* operator new[](std::size_t n)
{
    return swirl::bench::Allocate(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
