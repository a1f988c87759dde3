#pragma once

#include "core/BotColorPool.h"
#include "core/EnemySO.h"
#include "core/GameEnums.h"
#include "core/GameSettings.h"
#include "core/LevelCoins.h"
#include "core/LevelRun.h"
#include "core/LevelWorld.h"
#include "core/Player.h"
#include "core/SessionResources.h"
#include "core/UpgradeLevels.h"
#include "economy/UpgradeType.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class Enemy;
class ResourceStore;
class DangerZoneController;
class ParticleSystem;
class Transform;
struct Sprite; // a sprite of the interface's atlas
struct Upgradable;

// The gameplay session: runs one level of play. It loads every template and effect of the game once (in
// its creation step), builds the level's world from its template, creates the player's character (and
// the bots), starts a run, ends it in a win, a loss or an explosion, counts the coins collected in the
// level and tears the level down. Registers itself as RootManager::gameplayManager in its creation step.
//
// Its duties have classes of their own that it owns and hands its operations to: the resources
// (SessionResources), the level's world (LevelWorld), the run and its game state (LevelRun), the level's
// coins (LevelCoins), the upgrade levels (UpgradeLevels) and the rivals' colours (BotColorPool). What
// stays here is the registry entry, the creation and start steps, and the effects it spawns.
class GameplayManager : public Behaviour
{
public:
    /// The tag of a level's marker that places one more rival, named after its kind ("GiantEnemy").
    static constexpr const char* ENEMY_SPAWN_TAG = "EnemySpawn";

    const char* TypeName() const override { return "GameplayManager"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Set at design time by the scene's composition (or a test's scene), read by the session's steps.
    /// The settings object (never null once the manager is composed).
    std::shared_ptr<const GameSettings> gameSettings;
    /// Confetti in front of the camera on a win, set at design time.
    Ref<ParticleSystem> winCameraConfettiVfx;
    /// The floating-number popup the hole shows when a part pays, set at design time.
    TemplateBuilder moneyText;

    /// Builds level template number n: resets the leaderboard and arrows, creates the world, the player
    /// (with health bar, name tag, progress ring), the bots and binds the cameras to the player.
    void SetupGame(int repeatingLevelPrefabNumber);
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
    /// Counts coins of the level and saves them at once.
    void GainCoin(int count);
    void HandleEnemyDeath(Enemy* enemy);
    /// The share of players "beaten", shown on the success screen: 1 to 99.
    int GetBeatenPlayerPercentage() const;
    void IncreaseUpgradeLevelOf(const Upgradable& upgradable);
    int GetUpgradeLevel(UpgradeType upgradeType) const;
    float GetValue(UpgradeType upgradeType) const;
    Color GetUniqueBotColor();
    /// A name for a new rival that no character of the level carries yet, the player included.
    std::string GetUniqueBotName();
    /// Tells the player something about play (a wall the hole is too small for): raises onPlayerHint.
    void RaisePlayerHint(const std::string& text, const std::string& htmlColour)
    {
        onPlayerHint.Invoke(text, htmlColour);
    }
    /// Raised with a hint's text and HTML colour. Public so the interface can subscribe: it shows the hint,
    /// and the rule that raises one needs to know no screen.
    UiEvent<const std::string&, const std::string&> onPlayerHint;
    /// Puts the session in a state with no other effect: the interface's way in and out of the level menu.
    void OverrideGameState(GameState state) { run.OverrideGameState(state); }

    /// Puts effect vfxs[vfxKey] at pos (under parent when given) and destroys it duration seconds later.
    /// A key that was not loaded throws std::out_of_range naming the key.
    void SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent = nullptr);
    /// A world-space text that rises above target (the player when none) and fades away.
    void FloatingText(const std::string& text, std::optional<Color> color, int fontsize, float duration,
                      float delay, float positionOffset, Transform* target = nullptr);
    /// A danger-zone marker in the world at spawnPos.
    DangerZoneController* SpawnDangerZone(Vector3 spawnPos, float duration, bool destroyOnFinish);

    /// The beaten percentage of one level number (the larger of level and level - 1 is shown).
    static int BeatenPercentageOf(int level);

    /// The subscale at which a hole of local scale s explodes.
    static float ExplosionMaxFor(float s, float explosionScaleOffset);
    /// What a demolition leaves in the level: every fragment becomes a hanging wall part; a demolition
    /// that made no fragments takes the demolished object away.
    void DemolishPerformed(Ref<GameObject> rigid, const std::vector<Ref<GameObject>>* fragments);
    /// The enumerator's name ("WinStage").
    static const char* GameStateName(GameState state);

    /// Cleared at the end of a level; nothing sets it.
    bool IsBonusStageActive() const { return run.IsBonusStageActive(); }
    /// The current level's world, or empty.
    const Ref<GameObject>& World() const { return levelWorld.World(); }
    /// The player's character; empty (every handle reads null) when there is none.
    const Player& CurrentPlayer() const { return levelWorld.CurrentPlayer(); }
    /// The living bots of the current level.
    const std::vector<Ref<Enemy>>& Enemies() const { return levelWorld.Enemies(); }
    /// Coins collected in the current level.
    int CollectedCoins() const { return coins.CollectedCoins(); }
    /// Colours not yet handed to a bot.
    const std::vector<Color>& BotColors() const { return botColorPool.BotColors(); }
    /// The level's world as the session builds it (a scene composed by hand may adopt a player in it).
    LevelWorld& Level() { return levelWorld; }
    /// The upgrade levels: per UpgradeType (0 Size, 1 Income, 2 Speed), each at least 1.
    const UpgradeLevels& Upgrades() const { return upgrades; }
    /// The same, for the composition that gives the highest levels and a run that paces its own levels.
    UpgradeLevels& Upgrades() { return upgrades; }
    /// The current game state; the session's operations move it, other rules read it to act only in play.
    GameState CurrentGameState() const { return run.State(); }
    /// Every template, effect and bot setting the session loaded.
    const SessionResources& Resources() const { return resources; }
    /// The same, for a scene that supplies templates of its own after loading (a bare test scene).
    SessionResources& Resources() { return resources; }
    /// The template loaded under key; one that was not loaded throws std::out_of_range naming the key.
    const TemplateBuilder& Prefab(const std::string& key) const { return resources.Prefab(key); }

    /// The template number of the last SetupGame, 0 before the first.
    int SetupPrefabLevel() const { return setupPrefabLevel; }
    /// How many times SetupGame ran.
    int SetupCount() const { return setupCount; }

private:
    Routine StartingRoutine();
    void LoadResources();
    void InitUpgradedLevels();
    void ResetBotColorList();

    /// Runs a step after `seconds` of game time through the deferred-call service.
    static void After(float seconds, std::function<void()> step);

    // The run and the level's world tell the interface about their steps through these.
    friend class LevelRun;
    friend class LevelWorld;

    // Where the session talks to the interface (GUIManager). Each skips when the interface is absent;
    // they live in GameplayManager_Interface.cpp so the interface can be wired in one place.
    bool InterfaceAllowsStart() const;
    void InterfaceSetPlayer(Transform* playerTransform);
    void InterfaceSetPlayerName(const std::string& name);
    void InterfaceSetInGame();
    void InterfaceSetMainMenu();
    void InterfaceShowResult(bool won);
    void InterfaceSetEnergyBar(float level);
    void InterfaceAddCoins(int count);
    void InterfaceRefreshUpgradeButtons();

    SessionResources resources;
    LevelRun run{*this};
    LevelWorld levelWorld{*this};
    LevelCoins coins;
    UpgradeLevels upgrades;
    BotColorPool botColorPool;
    DemolitionComponent::Subscription demolitionSubscription;
    int setupPrefabLevel = 0;
    int setupCount = 0;
};

} // namespace swirl
