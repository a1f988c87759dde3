#pragma once

namespace swirl
{

// The game-wide enumerations of the core and the interface. Their numeric values are fixed (from 0 in
// declaration order): saved data and design-time data refer to some of them by number.

/// Where the session is in the road of one level.
enum class GameState
{
    MainMenu,
    InGame,
    DeadStage,
    WinStage,
    LevelMenu,
};

/// What the interface shows.
enum class UIState
{
    Preload,
    MainMenu,
    InGame,
    FailLevel,
    SuccessLevel,
    LevelMenu,
};

/// Which end-of-level screen is open.
enum class EndScreen
{
    Success,
    Fail,
};

/// Why a rewarded offer was asked for.
enum class RewardedContext
{
    None,
    ShopUnlock,
    ClaimItem,
    MultiplyCoin,
    Revive,
};

enum class GameType
{
    Normal,
    Race,
    None,
};

enum class ButtonType
{
    Rewarded,
    Normal,
};

enum class SettingsButton
{
    Music,
    Sfx,
    Haptic,
};

/// How touches drive the player's character.
enum class ControllerType
{
    DragSideWays,
    DragFourWays,
    TapToStart,
    HoldToPlay,
};

enum class CharInputType
{
    Joystick,
    Slide,
};

} // namespace swirl
