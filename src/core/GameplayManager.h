#pragma once

#include "core/EnemySO.h"
#include "core/GameEnums.h"
#include "core/GameSettings.h"
#include "core/Player.h"
#include "economy/UpgradeType.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class Enemy;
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
// The world is the one owner of everything a level puts into the scene: destroying it takes the walls,
// the parts, the bots and the player with it.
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

    /// The settings object, set at design time (never null once the manager is composed).
    std::shared_ptr<const GameSettings> gameSettings;
    /// Effect templates by key ("UpgradeVFX", "DustPoof", "SuckedVfx", "HoleExplode").
    std::map<std::string, TemplateBuilder> vfxs;
    /// Every flag icon, from the interface's "Canvas/Flags" sprites.
    std::vector<std::shared_ptr<Sprite>> flagIcons;
    /// Object templates by key ("Player", "FloatingText", "DamageZone", ...).
    std::map<std::string, TemplateBuilder> prefabs;
    /// Bot settings by bot kind name.
    std::map<std::string, std::shared_ptr<const EnemySO>> enemySettings;
    /// Confetti in front of the camera on a win, set at design time.
    Ref<ParticleSystem> winCameraConfettiVfx;
    GameState gameState = GameState::MainMenu;
    /// Cleared at the end of a level; nothing sets it.
    bool isBonusStageActive = false;
    /// The current level's world, or empty.
    Ref<GameObject> world;
    /// The player's character; empty (every handle reads null) when there is none.
    Player player;
    /// Coins collected in the current level.
    int collectedCoins = 0;
    /// The living bots of the current level.
    std::vector<Ref<Enemy>> enemies;
    /// Colours not yet handed to a bot.
    std::vector<Color> botColors;
    /// Upgrade level per UpgradeType (0 Size, 1 Income, 2 Speed), each at least 1.
    std::vector<int> upgradedLevels;
    /// The highest level per UpgradeType, from the upgrade settings; saved levels are kept within it.
    std::vector<int> upgradeMaxLevels;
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

    /// Puts effect vfxs[vfxKey] at pos (under parent when given) and destroys it duration seconds later.
    /// A key that was not loaded throws std::out_of_range naming the key.
    void SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent = nullptr);
    /// A world-space text that rises above target (the player when none) and fades away.
    void FloatingText(const std::string& text, std::optional<Color> color, int fontsize, float duration,
                      float delay, float positionOffset, Transform* target = nullptr);
    /// A danger-zone marker in the world at spawnPos.
    DangerZoneController* SpawnDangerZone(Vector3 spawnPos, float duration, bool destroyOnFinish);

    /// Builds a template as a child of `parent` where the template places itself under it (a name tag
    /// above the head, a ring above the hole), rather than at the parent's feet.
    static GameObject& AttachTemplate(const TemplateBuilder& builder, const std::string& name,
                                      Transform& parent);

    /// The beaten percentage of one level number (the larger of level and level - 1 is shown).
    static int BeatenPercentageOf(int level);

    /// The subscale at which a hole of local scale s explodes.
    static float ExplosionMaxFor(float s, float explosionScaleOffset);
    /// What a demolition leaves in the level: every fragment becomes a hanging wall part; a demolition
    /// that made no fragments takes the demolished object away.
    void DemolishPerformed(Ref<GameObject> rigid, const std::vector<Ref<GameObject>>* fragments);
    /// The enumerator's name ("WinStage").
    static const char* GameStateName(GameState state);

    /// One resource the session loads: into prefabs, vfxs or enemySettings, under key, from path.
    struct ResourceEntry
    {
        enum Kind
        {
            Prefab,
            Vfx,
            EnemySetting,
        } kind;
        std::string key;
        std::string path;
    };
    /// What the session loads with these settings, in loading order.
    static std::vector<ResourceEntry> ResourceTable(const GameSettings& settings);
    /// Throws ResourceNotFound for the first resource of the table that is missing, so that the
    /// composition root can stop start-up before the scene is built.
    static void CheckResources(const GameSettings& settings);

    /// The template number of the last SetupGame, 0 before the first.
    int SetupPrefabLevel() const { return setupPrefabLevel; }
    /// How many times SetupGame ran.
    int SetupCount() const { return setupCount; }

private:
    Routine StartingRoutine();
    void LoadResources();
    void InitUpgradedLevels();
    void CreateWorld(int levelPrefabNumber);
    void CreatePlayer();
    void HandlePlayerNames();
    void HandleRadialProgress();
    void HandleEnemies();
    void SpawnEnemy(EnemyType desiredType, Vector3 targetPosition);
    void AddHpBar(int maxHp, Color barColor, GameObject& actor, float offsetY);
    void ResetBotColorList();
    void InitLeaderboard();
    void InitPointerArrows();
    void BindCamerasToPlayer();
    const TemplateBuilder& Prefab(const std::string& key) const;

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

    DemolitionComponent::Subscription demolitionSubscription;
    int setupPrefabLevel = 0;
    int setupCount = 0;
};

} // namespace swirl
