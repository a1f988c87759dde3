#include "platform/scene/TimerAction.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace swirl
{
namespace
{

TEST(TimerAction, CallablesAsAlignedAsAnyTypeAreKeptInsideAndStayAligned)
{
    // The deferred-call service keeps a std::function in its timers, whose alignment is more than a
    // pointer's on some targets (wasm32); a capture of the most aligned kind fits inside too.
    static_assert(TimerAction::FITS_INLINE<std::function<void()>>);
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
    static_assert(TimerAction::FITS_INLINE<decltype(read)>);

    TimerAction action(read);
    TimerAction moved(std::move(action));
    moved();
    EXPECT_EQ(address % alignof(std::max_align_t), 0u);
    EXPECT_EQ(sum, 4.0);
}

} // namespace
} // namespace swirl
