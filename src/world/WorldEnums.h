#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace swirl
{

// The enumerations of characters, bots and the camera rig. Numeric values are fixed (from 0 in
// declaration order).

/// The kinds of bot. The session finds a kind's settings by the kind's name ("DefaultEnemy", ...).
enum class EnemyType
{
    DefaultEnemy,
    FasterEnemy,
    GiantEnemy,
    MiniBossEnemy,
    BigBossEnemy,
};

enum class EnemyState
{
    Idle,
    Win,
    Dead,
};

enum class AnimationType
{
    Idle,
    Run,
    Death,
    Dance,
    GetHit,
    Jump,
};

/// Whether an animation is fired once (a trigger) or held (a state).
enum class AnimationStyle
{
    Trigger,
    State,
};

/// The camera rig's views.
enum class CameraState
{
    Default,
    Win,
    Lose,
    Extra,
};

inline constexpr std::array<std::string_view, 5> ENEMY_TYPE_NAMES = {
    "DefaultEnemy", "FasterEnemy", "GiantEnemy", "MiniBossEnemy", "BigBossEnemy"};

/// The kind's name, as used in resource paths and data files.
constexpr std::string_view EnemyTypeName(EnemyType type)
{
    auto index = static_cast<std::size_t>(type);
    return index < ENEMY_TYPE_NAMES.size() ? ENEMY_TYPE_NAMES[index] : std::string_view{};
}

/// The kind with this exact name, or none.
constexpr std::optional<EnemyType> ParseEnemyType(std::string_view name)
{
    for (std::size_t i = 0; i < ENEMY_TYPE_NAMES.size(); ++i)
        if (ENEMY_TYPE_NAMES[i] == name)
            return static_cast<EnemyType>(i);
    return std::nullopt;
}

inline constexpr std::array<std::string_view, 3> ENEMY_STATE_NAMES = {"Idle", "Win", "Dead"};

/// The bot state's name, as the automation reports it.
constexpr std::string_view EnemyStateName(EnemyState state)
{
    auto index = static_cast<std::size_t>(state);
    return index < ENEMY_STATE_NAMES.size() ? ENEMY_STATE_NAMES[index] : std::string_view{};
}

inline constexpr std::array<std::string_view, 4> CAMERA_STATE_NAMES = {"Default", "Win", "Lose", "Extra"};

/// The view's name, which is also the name of its virtual camera's object.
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
