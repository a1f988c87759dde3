#pragma once

#include "core/GameEnums.h"
#include "core/GameSettings.h"
#include "platform/scene/Behaviour.h"

#include <memory>

namespace swirl
{

// The gameplay session: runs one level of play. For now it only takes part in start-up and in level
// progression (it is told which level template to build); building the world, the player and the bots
// comes with the session's own work. Registers itself as RootManager::gameplayManager in its creation
// step.
class GameplayManager : public Behaviour
{
public:
    const char* TypeName() const override { return "GameplayManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;

    /// The settings object, set at design time.
    std::shared_ptr<const GameSettings> gameSettings;
    GameState gameState = GameState::MainMenu;

    /// Builds the level from template "Prefabs/Levels/Level<repeatingLevelPrefabNumber>". For now it
    /// records the template number only.
    void SetupGame(int repeatingLevelPrefabNumber);

    /// The template number of the last SetupGame, 0 before the first.
    int SetupPrefabLevel() const { return setupPrefabLevel; }
    /// How many times SetupGame ran.
    int SetupCount() const { return setupCount; }

private:
    Routine StartingRoutine();

    int setupPrefabLevel = 0;
    int setupCount = 0;
};

} // namespace swirl
