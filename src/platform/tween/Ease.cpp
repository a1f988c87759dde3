/*
 * Maps a tween's progress from 0 to 1 onto an easing curve. EaseValue settles both ends first, so
 * the formulas only see t strictly between 0 and 1, and the bounce cases share OutBounce. The
 * in-out forms join two halves that meet at 0.5. Back and elastic curves leave the 0 to 1 range on
 * the way, so callers must accept values outside it.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace swirl
{
namespace
{
constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;

// Elastic eases ring with amplitude 1; the period is 0.3 of the loop (0.45 for the in-out form).
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;

// Four parabolas that meet at height 1. n is d squared, so the first reaches 1 exactly at t = 1 /
// d; the later ones dip to 0.75, 0.9375 and 0.984375 and climb back to 1.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

// The first test is a negation so that NaN gives 0 instead of spreading through the formulas.
float EaseValue(Ease ease, float t)
{
    // Both ends are exact for every curve, so a finished tween lands precisely on its end value.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        if (t < 0.5f)
            return 2.0f * t * t;
        // The second half maps t from 0.5..1 onto -1..0, as in the other power curves: 0.75
        // becomes -0.5 and the result is 1 - 0.5 * 0.25 = 0.875.
        t = 2.0f * t - 2.0f;
        return 1.0f - 0.5f * t * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        // Shifting t to -1..0 mirrors the In curve. An odd power stays negative there, so 1 is
        // added; the even powers are subtracted from 1 instead.
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        if (t < 0.5f)
            return 4.0f * t * t * t;
        t = 2.0f * t - 2.0f;
        return 0.5f * t * t * t + 1.0f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        return 1.0f - t * t * t * t;
    case Ease::InOutQuart:
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        t = 2.0f * t - 2.0f;
        return 1.0f - 0.5f * t * t * t * t;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        if (t < 0.5f)
            return 16.0f * t * t * t * t * t;
        t = 2.0f * t - 2.0f;
        return 0.5f * t * t * t * t * t + 1.0f;
    case Ease::InExpo:
        // Close to t = 0 this is about 2^-10, not 0, so the curve starts with a step of roughly
        // 0.001 from the fixed end. OutExpo has the same step at its end.
        return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f)
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    case Ease::InCirc:
        // The root stays real because t is already known to be below 1.
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        t = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InBack:
    {
        constexpr float s = EASE_BACK_OVERSHOOT;
        // Negative while t is below s / (s + 1), which is the pull backwards before the move.
        return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack:
    {
        constexpr float s = EASE_BACK_OVERSHOOT;
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::InOutBack:
    {
        constexpr float s = EASE_BACK_OVERSHOOT * 1.525f;
        // Doubled, t covers 0..1 in the first half; subtracting 2 then places the second half on
        // -1..0.
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * (t * t * ((s + 1.0f) * t - s));
        t -= 2.0f;
        return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InElastic:
    {
        // A quarter period of shift puts the sine at -1 when the shifted t reaches 0, so the
        // negated result arrives at 1 and meets the fixed end.
        constexpr float p = ELASTIC_PERIOD, s = p / 4.0f;
        t -= 1.0f;
        return -std::exp2(10.0f * t) * std::sin((t - s) * TWO_PI / p);
    }
    case Ease::OutElastic:
    {
        constexpr float p = ELASTIC_PERIOD, s = p / 4.0f;
        return std::exp2(-10.0f * t) * std::sin((t - s) * TWO_PI / p) + 1.0f;
    }
    case Ease::InOutElastic:
    {
        constexpr float p = ELASTIC_IN_OUT_PERIOD, s = p / 4.0f;
        t = 2.0f * t - 1.0f;
        if (t < 0.0f)
            return -0.5f * std::exp2(10.0f * t) * std::sin((t - s) * TWO_PI / p);
        return 0.5f * std::exp2(-10.0f * t) * std::sin((t - s) * TWO_PI / p) + 1.0f;
    }
    case Ease::InBounce:
        // The Out curve turned about its centre, with both time and value reversed.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns 0.5 * (1 -
        // 0.765625), about 0.117.
        if (t < 0.5f)
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the listed eases, which then behaves as linear.
    return t;
}

const char* EaseName(Ease ease)
{
    // Indexed by the enum's numeric value, so the order must match Ease. A list shorter than
    // EASE_COUNT would still compile and leave null pointers at its end.
    static constexpr const char* NAMES[EASE_COUNT] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    // The range check covers numbers cast to Ease, which yield "?". The returned strings are
    // literals that the caller must not free.
    auto i = static_cast<int>(ease);
    return i >= 0 && i < EASE_COUNT ? NAMES[i] : "?";
}

} // namespace swirl
