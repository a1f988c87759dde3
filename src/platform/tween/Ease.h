#pragma once

#include <cstdint>

namespace swirl
{

// The easing curves of the tween library. Each maps the normalised time of one loop (0..1) to the
// normalised progress of the value (0 at the start, 1 at the end; Back and Elastic overshoot in between).
enum class Ease : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of eases above, for tables that cover them all.
constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

/// How far the Back eases overshoot.
constexpr float EASE_BACK_OVERSHOOT = 1.70158f;

/// Eased progress at normalised time t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease ease, float t);

/// The ease's name as written above ("OutQuad"), for logs and test output.
const char* EaseName(Ease ease);

} // namespace swirl
