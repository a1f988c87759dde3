#include "platform/core/SmallFunction.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace swirl
{
namespace
{

// True when the object at `p` lies inside `owner`'s own bytes, i.e. it was not put on the heap.
template <class Owner> bool Inside(const Owner& owner, std::uintptr_t p)
{
    auto begin = reinterpret_cast<std::uintptr_t>(&owner);
    return p >= begin && p < begin + sizeof(Owner);
}

TEST(SmallFunction, KeepsSmallCapturesInsideAndLargeOnesOnTheHeapAndReleasesBoth)
{
    auto counter = std::make_shared<int>(0);
    auto small = [counter] { ++*counter; };
    std::array<char, 100> ballast{};
    auto large = [counter, ballast] { *counter += 10 + ballast[0]; };
    static_assert(SmallFunction<void()>::FITS_INLINE<decltype(small)>);
    static_assert(!SmallFunction<void()>::FITS_INLINE<decltype(large)>);
    {
        SmallFunction<void()> a(small), b(large);
        a();
        b();
        EXPECT_EQ(*counter, 11);
        EXPECT_EQ(counter.use_count(), 5); // counter, small, large, and the copies inside a and b

        SmallFunction<void()> moved(std::move(b));
        EXPECT_FALSE(b);
        moved();
        EXPECT_EQ(*counter, 21);
        a = std::move(moved); // a's old callable is released
        EXPECT_EQ(counter.use_count(), 4);
        a.Reset();
        EXPECT_FALSE(a);
        EXPECT_EQ(counter.use_count(), 3);
    }
    EXPECT_EQ(counter.use_count(), 3); // only counter, small and large are left
}

TEST(SmallFunction, EmptySourcesMakeEmptyCallables)
{
    std::function<void()> none;
    void (*nullPointer)() = nullptr;
    EXPECT_FALSE(SmallFunction<void()>(none));
    EXPECT_FALSE(SmallFunction<void()>(nullPointer));
    EXPECT_FALSE(SmallFunction<void()>(nullptr));
    SmallFunction<int(int)> twice([](int x) { return 2 * x; });
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);
    twice = nullptr;
    EXPECT_FALSE(twice);

    SmallFunction<void()> emptied;
    SmallFunction<void()> moved(std::move(emptied));
    EXPECT_FALSE(moved);
}

template <SmallFunctionLayout Layout> void ExpectAlignedCaptureInside()
{
    using Action = SmallFunction<void(), 48, Layout>;
    // The deferred-call service keeps a std::function in its timers, whose alignment is more than a
    // pointer's on some targets (wasm32); a capture of the most aligned kind fits inside too.
    static_assert(Action::template FITS_INLINE<std::function<void()>>);
    struct alignas(std::max_align_t) Wide
    {
        double value[2];
    };
    Wide wide{{1.5, 2.5}};
    std::uintptr_t address = 0;
    double sum = 0;
    auto read = [wide, &address, &sum]
    {
        address = reinterpret_cast<std::uintptr_t>(&wide);
        sum = wide.value[0] + wide.value[1];
    };
    static_assert(Action::template FITS_INLINE<decltype(read)>);

    Action action(read);
    Action moved(std::move(action));
    moved();
    EXPECT_EQ(address % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(Inside(moved, address));
    EXPECT_EQ(sum, 4.0);
}

TEST(SmallFunction, CallablesAsAlignedAsAnyTypeAreKeptInsideAndStayAligned)
{
    ExpectAlignedCaptureInside<SmallFunctionLayout::CaptureFirst>();
    ExpectAlignedCaptureInside<SmallFunctionLayout::PointersFirst>();
}

// A capture that knows where it lives: moving it as raw bytes would leave it pointing at its old place.
struct SelfAware
{
    const SelfAware* self = this;
    std::uintptr_t* seen;
    explicit SelfAware(std::uintptr_t* out) : seen(out) {}
    SelfAware(SelfAware&& other) noexcept : seen(other.seen) {}
    SelfAware(const SelfAware& other) : seen(other.seen) {}
    void operator()() const { *seen = self == this ? reinterpret_cast<std::uintptr_t>(this) : 0; }
};

TEST(SmallFunction, MovesEachKindOfCaptureTheWayItMustBeMoved)
{
    // Plain bytes (the pointers and ids the game's timers capture) stay inside across a move.
    int hits = 0;
    std::uintptr_t where = 0;
    auto plain = [&hits, &where, id = 7]
    {
        hits += id;
        where = reinterpret_cast<std::uintptr_t>(&id);
    };
    static_assert(std::is_trivially_copyable_v<decltype(plain)>);
    SmallFunction<void()> first(plain);
    SmallFunction<void()> second;
    second = std::move(first);
    EXPECT_FALSE(first);
    second();
    EXPECT_EQ(hits, 7);
    EXPECT_TRUE(Inside(second, where));

    // A capture with a move of its own is moved by it, inside as well.
    std::uintptr_t seen = 0;
    SmallFunction<void()> aware{SelfAware(&seen)};
    SmallFunction<void()> movedAware(std::move(aware));
    movedAware();
    EXPECT_NE(seen, 0u);
    EXPECT_TRUE(Inside(movedAware, seen));

    // A move-only capture is fine: the callable itself is move-only.
    auto owned = std::make_unique<std::string>("kept");
    std::string got;
    SmallFunction<void(std::string&)> take([p = std::move(owned)](std::string& out) { out = *p; });
    SmallFunction<void(std::string&)> movedTake(std::move(take));
    movedTake(got);
    EXPECT_EQ(got, "kept");

    // Moving onto itself keeps the callable.
    auto& alias = movedTake;
    movedTake = std::move(alias);
    ASSERT_TRUE(movedTake);
    got.clear();
    movedTake(got);
    EXPECT_EQ(got, "kept");
}

} // namespace
} // namespace swirl
