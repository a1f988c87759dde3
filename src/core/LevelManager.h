#pragma once

#include "platform/scene/Behaviour.h"

namespace swirl
{

// Maps the player's level number, which only grows, onto the fixed set of level templates, and prepares
// the next level once one ends. The first numLevels levels play templates 1 to numLevels in order; after
// that the game cycles through the templates after the first numSkipLevels (the opening ones teach the
// controls and are not worth replaying). Registers itself as RootManager::levelManager and derives the
// current level from the saved one in its creation step.
class LevelManager : public Behaviour
{
public:
    const char* TypeName() const override { return "LevelManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    /// Level templates "Prefabs/Levels/Level1" .. "Level<numLevels>"; set at design time, at least 1.
    int numLevels = 1;
    /// Leading templates left out once every template was played; set at design time.
    int numSkipLevels = 1;

    /// The level being played (from 1). Set by InitWithLevel; read-only to everybody else.
    int currentLevel = 1;
    /// The template that currentLevel plays. Set by InitWithLevel; read-only to everybody else.
    int prefabLevel = 1;

    /// The template number (1 .. numLevels) for a level number.
    int GetPrefabLevelToPlay(int level) const;
    void InitWithLevel(int level);

    /// A won level: the saved level moves on and the next level is prepared. The rewarded claim of an
    /// item passes false, as the item it grants replaces the unlock progress.
    void OnLevelSuccess(bool shouldIncreaseUnlockProgress);
    /// A lost level: the same level is prepared again.
    void OnLevelFail();
    /// Takes `level` as the current one and, one frame later (after the old world is torn down), has the
    /// session build its template.
    void OnLevelEnd(int level);
    /// Called by the session when a run starts; the level needs nothing then (its world was prepared when
    /// the previous one ended).
    void OnLevelStart();

private:
    Routine PrepareNewLevel();
    /// A won level advances the reward flow's unlock progress of the item being unlocked (nothing without
    /// the reward flow).
    void AdvanceUnlockProgress();

    RoutineHandle pendingPreparation;
};

} // namespace swirl
