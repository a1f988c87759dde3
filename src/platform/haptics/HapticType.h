#pragma once

namespace swirl
{

/// The vibration patterns the haptics layer knows, from a tick to a hard knock. The game uses MediumImpact.
enum class HapticType
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

/// One rumble: strength in [0, 1] and length in milliseconds.
struct RumblePattern
{
    float strength = 0;
    int milliseconds = 0;
};

/// The rumble that stands for a pattern on devices that only rumble.
constexpr RumblePattern RumbleFor(HapticType type)
{
    switch (type)
    {
    case HapticType::Selection:
        return {0.2f, 15};
    case HapticType::Success:
        return {0.5f, 60};
    case HapticType::Warning:
        return {0.7f, 80};
    case HapticType::Failure:
        return {0.9f, 100};
    case HapticType::LightImpact:
        return {0.3f, 20};
    case HapticType::MediumImpact:
        return {0.55f, 35};
    case HapticType::HeavyImpact:
        return {0.9f, 50};
    case HapticType::RigidImpact:
        return {1.0f, 25};
    case HapticType::SoftImpact:
        return {0.4f, 60};
    }
    return {};
}

} // namespace swirl
