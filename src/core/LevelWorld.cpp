/*
 * Builds one level in the scene and takes it down again. CreateWorld comes first, because the
 * player, the bots and the health bars are parented to the level it stores in world. CreatePlayer
 * then fills the player record, from which the name tag, progress ring and camera steps take the
 * character, so those steps follow it and run again for each new character. Bots are kept in
 * enemies until ForgetEnemy or TearDown removes them. Which extras appear is decided by the
 * session's gameSettings.
 */
#include "core/LevelWorld.h"

#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/HPBarController.h"
#include "core/NameController.h"
#include "core/PlayerPreferences.h"
#include "core/ProgressController.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/CharEquipment.h"
#include "platform/core/Log.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CameraManager.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"
#include "world/Enemy.h"
#include "world/Wall.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace swirl
{

LevelWorld::LevelWorld(GameplayManager& session) : session(session) {}

// Number 3 instantiates "Prefabs/Levels/Level3" at the origin. The world handle is simply
// overwritten, so a previous level has to go through TearDown first.
void LevelWorld::CreateWorld(int levelPrefabNumber)
{
    Scene& scene = session.GetScene();
    GameObject& level = scene.Instantiate(Str("Prefabs/Levels/Level", levelPrefabNumber), Vector3{0, 0, 0},
                                          Quaternion::Identity());
    world = &level;
    // Cutting a wall into its parts is most of what breaking it costs: cut every wall of the level
    // while it loads, a moment the player does not feel, rather than in the frame the hole reaches it.
    std::vector<DemolitionComponent*> walls;
    level.GetComponentsInChildren(walls, true);
    for (DemolitionComponent* wall : walls)
        if (wall->Prepare())
            Wall::PrepareWallParts(wall->PooledFragments());
}

// Overwrites the player record without destroying the character it named, so DestroyPlayer or
// TearDown comes before a second call. Without a level the character is created with no parent.
void LevelWorld::CreatePlayer()
{
    GameObject* level = world.Get();
    GameObject& go = session.GetScene().Instantiate(
        session.Prefab("Player"), "Player", session.gameSettings->playerSpawnPoint, Quaternion::Identity(),
        level ? &level->GetTransform() : nullptr);
    // Emptied first, so that no handle of the previous character can stay in the record.
    player = Player{};
    player.gameObject = go;
    player.transform = go.GetTransform();
    player.rigidBody = go.GetComponent<RigidBody>();
    player.animator = go.GetComponent<CharAnimator>();
    player.actor = go.GetComponent<CharActor>();
    player.movement = go.GetComponent<CharMovement>();
    player.interactor = go.GetComponent<CharInteractor>();
    player.equipment = go.GetComponent<CharEquipment>();
    // The bar's offset is 0.35 larger when name tags are on, the same amount SpawnEnemy adds for
    // named bots.
    if (session.gameSettings->UsingHPBars)
        AddHpBar(100, Color{0, 1, 0, 1}, go, session.gameSettings->UsingPlayerNames ? 2.35f : 2.0f);
    session.InterfaceSetPlayer(&go.GetTransform());
}

// Creates the bar under its character, sets it up, then moves it under the level, so that it is
// destroyed with the world. A character without a CharActor still gets a bar, but nothing on the
// character refers to it.
void LevelWorld::AddHpBar(int maxHp, Color barColor, GameObject& actor, float offsetY)
{
    GameObject& bar =
        session.GetScene().Instantiate(session.Prefab("HpBar"), "HpBar", actor.GetTransform().GetPosition(),
                                       std::nullopt, &actor.GetTransform());
    HPBarController* controller = bar.GetComponent<HPBarController>();
    if (!controller)
        throw std::runtime_error(
            "template \"HpBar\" has no HPBarController - please check the configuration");
    // The bar is handed the character's transform here because the hierarchy stops linking the two
    // a few lines below.
    controller->SetUpHpBar(maxHp, barColor, offsetY, &actor.GetTransform());
    if (CharActor* charActor = actor.GetComponent<CharActor>())
        charActor->hpBarController = controller;
    GameObject* level = world.Get();
    bar.GetTransform().SetParent(level ? &level->GetTransform() : nullptr, true);
    // Keeping its world placement would keep the character's scale too: a bot is spawned at size zero
    // and grows in afterwards, so the bar takes its own size back.
    bar.GetTransform().SetLocalScale(Vector3::One());
}

void LevelWorld::HandlePlayerNames()
{
    Transform* body = player.transform.Get();
    if (!session.gameSettings->UsingPlayerNames || !body)
        return;
    // The tag becomes a child of the character and is destroyed with it, which is why every fresh
    // character needs this step again.
    GameObject& tag = AttachTemplate(session.Prefab("NameController"), "NameController", *body);
    NameController* plate = tag.GetComponent<NameController>();
    if (CharActor* actor = player.actor.Get())
        actor->nameController = plate;
    // A player who never typed a name is called so in the language shown.
    std::string name = PlayerPreferences::Instance().GetPlayerName(
        GameTexts::For(session.GetScene()).Get(TextKeys::UNNAMED_PLAYER));
    session.InterfaceSetPlayerName(name);
    // The tag shows the saved name from the start; the name field keeps it up to date as it is edited.
    if (plate)
        plate->SetName(name, true);
}

// Hangs the ring under the character and gives its controller to the interactor; without an
// interactor the ring is still created.
void LevelWorld::HandleRadialProgress()
{
    Transform* body = player.transform.Get();
    if (!session.gameSettings->UsingRadialProgress || !body)
        return;
    GameObject& ring = AttachTemplate(session.Prefab("RadialProgress"), "RadialProgress", *body);
    if (CharInteractor* interactor = player.interactor.Get())
        interactor->progressCircle = ring.GetComponent<ProgressController>();
}

// Spawns three bots at fixed world positions in every level, then one for each usable marker the
// level contains.
void LevelWorld::HandleEnemies()
{
    if (!session.gameSettings->UsingEnemies)
        return;
    SpawnEnemy(EnemyType::DefaultEnemy, {2, 0, 8});
    SpawnEnemy(EnemyType::FasterEnemy, {-2, 0, 8});
    SpawnEnemy(EnemyType::DefaultEnemy, {0, 0, 10});
    // The level may place more rivals: markers tagged "EnemySpawn" named after their kind.
    GameObject* level = world.Get();
    if (!level)
        return;
    // The markers are gathered before any of their bots is spawned, so the scene gains no objects
    // while the search result is being walked.
    std::vector<std::pair<EnemyType, Vector3>> placed;
    // A marker outside the current level is passed over, and so is one whose name ParseEnemyType
    // does not recognise.
    for (GameObject* marker : session.GetScene().FindGameObjectsWithTag(GameplayManager::ENEMY_SPAWN_TAG))
        if (marker->GetTransform().IsChildOf(level->GetTransform()))
            if (std::optional<EnemyType> kind = ParseEnemyType(marker->Name()))
                placed.emplace_back(*kind, marker->GetTransform().GetPosition());
    for (const auto& [kind, position] : placed)
        SpawnEnemy(kind, position);
}

GameObject& LevelWorld::AttachTemplate(const TemplateBuilder& builder, const std::string& name,
                                       Transform& parent)
{
    // Instantiating places the root at a world position; the template's own place under its parent is
    // taken while it builds and put back afterwards.
    Vector3 local{};
    // Captures local by reference, so the builder has to run before Instantiate returns. It reads
    // the position the template gave its root, before the placement at the parent's position
    // replaces it.
    auto placed = [&builder, &local](GameObject& root)
    {
        if (builder)
            builder(root);
        local = root.GetTransform().GetLocalPosition();
    };
    GameObject& go = parent.GetGameObject().GetScene().Instantiate(placed, name, parent.GetPosition(),
                                                                   std::nullopt, &parent);
    // For a template placed at local (0, 2, 0) under an unrotated, unscaled parent at (5, 0, 3),
    // the root is first put at (5, 0, 3), and this moves it to (5, 2, 3).
    go.GetTransform().SetLocalPosition(local);
    return go;
}

// Settings are looked up by the kind's name, and a kind without an entry throws std::out_of_range.
// Only a bot with an Enemy component receives the settings and joins the list.
void LevelWorld::SpawnEnemy(EnemyType desiredType, Vector3 targetPosition)
{
    if (!session.gameSettings->UsingEnemies)
        return;
    GameObject* level = world.Get();
    GameObject& bot = session.GetScene().Instantiate(session.Prefab("Enemy"), "Enemy", targetPosition,
                                                     std::nullopt, level ? &level->GetTransform() : nullptr);
    auto found = session.Resources().enemySettings.find(std::string(EnemyTypeName(desiredType)));
    if (found == session.Resources().enemySettings.end())
        throw std::out_of_range(Str("no settings for bot kind ", EnemyTypeName(desiredType)));
    std::shared_ptr<const EnemySO> settings = found->second;
    if (Enemy* enemy = bot.GetComponent<Enemy>())
    {
        enemy->enemySettings = settings;
        enemies.emplace_back(enemy);
    }
    if (session.gameSettings->UsingHPBars)
        AddHpBar(settings->maxHp, Color{1, 0, 0, 1}, bot,
                 settings->hpBarYoffset + (session.gameSettings->UsingEnemyNames ? 0.35f : 0.0f));
}

// Needs a living character, so it follows CreatePlayer; a replacement character has a new
// transform and the cameras must be bound again.
void LevelWorld::BindCamerasToPlayer()
{
    CameraManager* cameras = RootManager::cameraManager.Get();
    if (cameras && player.transform)
        cameras->BindAllCameras(player.transform.Get(), CameraState::Default);
}

// Leaves the record itself in place: CreatePlayer or TearDown resets it afterwards.
void LevelWorld::DestroyPlayer()
{
    if (GameObject* go = player.gameObject.Get())
        session.GetScene().Destroy(go);
}

void LevelWorld::TearDown()
{
    if (GameObject* go = world.Get())
        session.GetScene().Destroy(go);
    world.Reset();
    enemies.clear();
    // The player is destroyed separately because an adopted character need not be a child of the
    // world. The record is emptied last, since DestroyPlayer reads the handle from it.
    DestroyPlayer();
    player = Player{};
}

// Keeps the order of the remaining bots, and changes nothing for one not in the list. Erasing
// invalidates iterators, so it must not be called from inside a loop over Enemies().
void LevelWorld::ForgetEnemy(const Enemy* enemy)
{
    enemies.erase(
        std::remove_if(enemies.begin(), enemies.end(), [enemy](const Ref<Enemy>& e) { return e == enemy; }),
        enemies.end());
}

} // namespace swirl
