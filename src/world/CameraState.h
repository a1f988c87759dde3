#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace swirl
{

/// The camera rig's views; each has one virtual camera in the scene, named after it.
enum class CameraState
{
    Default,
    Win,
    Lose,
    Extra,
};

inline constexpr std::array<std::string_view, 4> CAMERA_STATE_NAMES = {"Default", "Win", "Lose", "Extra"};

/// The view's name, which is also the name of its camera object.
constexpr std::string_view CameraStateName(CameraState state)
{
    auto index = static_cast<std::size_t>(state);
    return index < CAMERA_STATE_NAMES.size() ? CAMERA_STATE_NAMES[index] : std::string_view{};
}

/// The view with exactly this name (case matters), or none.
constexpr std::optional<CameraState> ParseCameraState(std::string_view name)
{
    for (std::size_t i = 0; i < CAMERA_STATE_NAMES.size(); ++i)
        if (CAMERA_STATE_NAMES[i] == name)
            return static_cast<CameraState>(i);
    return std::nullopt;
}

} // namespace swirl
