#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace swirl
{

// Coin and price arithmetic that can meet saved or designed values near the int limits: results stop at
// the limit instead of wrapping, and a float that is not a number counts as 0.

/// A 64-bit result as an int, stopped at INT_MIN / INT_MAX.
constexpr int SaturateToInt(std::int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

/// A real amount truncated towards 0 into an int, stopped at the limits; NaN gives 0.
inline int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::trunc(value));
}

/// a + b, stopped at the limits.
constexpr int SaturatingAdd(int a, int b)
{
    return SaturateToInt(std::int64_t{a} + b);
}

} // namespace swirl
