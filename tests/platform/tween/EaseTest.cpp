/*
 * Samples every easing curve through EaseValue to check what holds for all of them, such as exact
 * end points, no jumps and a bounded range, and compares single values with ones worked out by
 * hand. The loops turn 0 to EASE_COUNT - 1 into Ease values, so the enum has to stay contiguous
 * from zero for a new curve to be covered.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly)
{
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        auto e = static_cast<Ease>(i);
        // Compared exactly, not within a tolerance, so a formula that only rounds close to 0 or 1
        // fails here.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        // Out-of-range times are clamped rather than extrapolated.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
        // NaN fails every ordinary comparison, so a clamp can let it through; it has to give the
        // start value.
        EXPECT_EQ(EaseValue(e, NAN), 0.0f) << EaseName(e);
    }
}

TEST(Ease, EveryCurveIsContinuousAcrossItsPieces)
{
    // Piecewise curves (the in-out forms, bounce) must not jump where their pieces meet.
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        auto e = static_cast<Ease>(i);
        float previous = EaseValue(e, 0.0f);
        for (int k = 1; k <= 4000; ++k)
        {
            float v = EaseValue(e, static_cast<float>(k) / 4000.0f);
            // A step in time is 1 / 4000 = 0.00025, so a limit of 0.03 allows slopes up to 120.
            // That is enough for the steep curves, while a gap between two pieces shows up as a
            // larger change.
            EXPECT_LT(std::fabs(v - previous), 0.03f) << EaseName(e) << " at " << k / 4000.0f;
            previous = v;
        }
    }
}

struct Known
{
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownMidValues)
{
    // Examples of how the values arise: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. In forms mirror the out forms, so InBounce at
    // 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that.
    const Known table[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)}, // dips below zero
        {Ease::OutBack, 0.5f, 1.0876975f},                          // overshoots one
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.075f, 1.0f}, // a quarter period in, the ringing crosses the end value
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.25f, 0.5f * 0.234375f},
    };
    for (const Known& k : table)
        EXPECT_NEAR(EaseValue(k.ease, k.t), k.expected, 1e-5f) << EaseName(k.ease) << "(" << k.t << ")";
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange)
{
    for (int i = 0; i < EASE_COUNT; ++i)
    {
        auto e = static_cast<Ease>(i);
        bool overshoots = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack ||
                          e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
        // The range starts as the unit range, so only samples outside it move lo or hi.
        float lo = 0, hi = 1;
        for (int k = 0; k <= 1000; ++k)
        {
            float v = EaseValue(e, static_cast<float>(k) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // One side is enough, because InBack only dips below 0 and OutBack only rises above 1. The
        // other curves get a margin of 1e-6 for rounding.
        if (overshoots)
            EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << EaseName(e);
        else
        {
            EXPECT_GE(lo, -1e-6f) << EaseName(e);
            EXPECT_LE(hi, 1.0f + 1e-6f) << EaseName(e);
        }
    }
}
} // namespace
} // namespace swirl
