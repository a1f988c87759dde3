/*
 * Uses the reference count of a shared_ptr captured by the callables to show that each stored copy
 * is released exactly once, and checks that sources with nothing to call give an empty wrapper.
 */
#include "platform/tween/InlineFunction.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{
TEST(InlineFunction, KeepsSmallCapturesInsideAndLargeOnesOnTheHeapAndReleasesBoth)
{
    auto counter = std::make_shared<int>(0);
    auto small = [counter] { ++*counter; };
    // The 100 bytes push the capture past the inline buffer. They are all zero, so a call to large
    // adds exactly 10.
    std::array<char, 100> ballast{};
    auto large = [counter, ballast] { *counter += 10 + ballast[0]; };
    static_assert(InlineFunction<void()>::FITS_INLINE<decltype(small)>);
    static_assert(!InlineFunction<void()>::FITS_INLINE<decltype(large)>);
    {
        InlineFunction<void()> a(small), b(large);
        a();
        b();
        EXPECT_EQ(*counter, 11);
        EXPECT_EQ(counter.use_count(), 5); // counter, small, large, and the copies inside a and b

        InlineFunction<void()> moved(std::move(b));
        EXPECT_FALSE(b);
        moved();
        EXPECT_EQ(*counter, 21);
        // The count drops from 5 to 4 because a gives up its copy of small, while the copy of
        // large only changes owner.
        a = std::move(moved); // a's old callable is released
        EXPECT_EQ(counter.use_count(), 4);
    }
    EXPECT_EQ(counter.use_count(), 3); // only counter, small and large are left
}

TEST(InlineFunction, EmptySourcesMakeEmptyCallables)
{
    std::function<void()> none;
    void (*nullPointer)() = nullptr;
    // An empty std::function and a null pointer are valid objects that can't be called, so the
    // wrapper has to check for them instead of storing them.
    EXPECT_FALSE(InlineFunction<void()>(none));
    EXPECT_FALSE(InlineFunction<void()>(nullPointer));
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
    InlineFunction<int(int)> twice([](int x) { return 2 * x; });
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);
    twice = nullptr;
    EXPECT_FALSE(twice);
}
} // namespace
} // namespace swirl
