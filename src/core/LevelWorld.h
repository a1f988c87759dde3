#pragma once

#include "core/Player.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"
#include "world/WorldEnums.h"

#include <string>
#include <vector>

namespace swirl
{

class Enemy;
class GameObject;
class GameplayManager;
class Transform;

// The level's world as the gameplay session builds it: the level template, the player's character (with its
// health bar, name tag and progress ring) and the rivals, and its tear-down. The world is the one owner of
// everything a level puts into the scene: destroying it takes the walls, the parts, the bots and the player
// with it. The session owns this and runs its steps.
class LevelWorld
{
public:
    /// The world of `session`'s levels, built from its templates and settings.
    explicit LevelWorld(GameplayManager& session);

    /// The current level's world, or empty.
    const Ref<GameObject>& World() const { return world; }
    /// The player's character; empty (every handle reads null) when there is none.
    const Player& CurrentPlayer() const { return player; }
    /// The living bots of the current level.
    const std::vector<Ref<Enemy>>& Enemies() const { return enemies; }

    void CreateWorld(int levelPrefabNumber);
    void CreatePlayer();
    void HandlePlayerNames();
    void HandleRadialProgress();
    void HandleEnemies();
    void SpawnEnemy(EnemyType desiredType, Vector3 targetPosition);
    void AddHpBar(int maxHp, Color barColor, GameObject& actor, float offsetY);
    void BindCamerasToPlayer();
    /// Destroys the player's character (at the end of a run; a new one is made after).
    void DestroyPlayer();
    /// Destroys the world (and with it the bots) and the player, and forgets them.
    void TearDown();
    /// A bot that died leaves the list of the living.
    void ForgetEnemy(const Enemy* enemy);
    /// Takes a character the scene built by hand as the player, in place of one from the template.
    void AdoptPlayer(const Player& record) { player = record; }

    /// Builds a template as a child of `parent` where the template places itself under it (a name tag
    /// above the head, a ring above the hole), rather than at the parent's feet.
    static GameObject& AttachTemplate(const TemplateBuilder& builder, const std::string& name,
                                      Transform& parent);

private:
    GameplayManager& session;
    Ref<GameObject> world;
    Player player;
    std::vector<Ref<Enemy>> enemies;
};

} // namespace swirl
