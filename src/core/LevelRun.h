#pragma once

#include "core/GameEnums.h"

namespace swirl
{

class GameplayManager;

// One run of the level and its end: the game state and its moves. A run starts from the main menu, ends in
// a win at the finish line, a loss at a trap or a fall, or the hole's explosion (a fresh player, same
// world); after the result screen the level ends and its world is torn down. The session owns this and
// hands its run operations to it.
class LevelRun
{
public:
    /// The run of `session`'s levels.
    explicit LevelRun(GameplayManager& session);

    /// The current game state, MainMenu at first.
    GameState State() const { return gameState; }
    /// Cleared at the end of a level; nothing sets it.
    bool IsBonusStageActive() const { return isBonusStageActive; }
    /// Puts the run in a state with no other effect.
    void OverrideGameState(GameState state) { gameState = state; }

    /// Starts a run; only from MainMenu while the interface shows the main menu without a transition.
    void StartGame();
    /// The finish line was crossed (only from InGame).
    void Win();
    /// A trap, a fall, a death or the reset button (only from InGame).
    void Lose();
    /// The end of one run after the hole's explosion: a fresh player at the spawn point, same world.
    void FinishLevel();
    /// After the end-of-level screen: pays the win bonus, tears the level down.
    void EndSession();

private:
    void InitLeaderboard();
    void InitPointerArrows();
    /// After 2 s of game time the interface shows the result of the run.
    void ShowResultLater(bool won);
    /// Takes every character's health bar off the screen (the winning dance is shown without them).
    void HideHealthBars();

    GameplayManager& session;
    GameState gameState = GameState::MainMenu;
    bool isBonusStageActive = false;
};

} // namespace swirl
