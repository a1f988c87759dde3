#include "core/GameplayManager.h"

#include "core/AnimationManager.h"
#include "core/DangerZoneController.h"
#include "core/HPBarController.h"
#include "core/Leaderboard.h"
#include "core/LevelManager.h"
#include "core/NameController.h"
#include "core/PlayerPreferences.h"
#include "core/PointerPanel.h"
#include "core/ProgressController.h"
#include "core/ResourceLoader.h"
#include "core/RootManager.h"
#include "economy/CharEquipment.h"
#include "economy/Upgradable.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturate.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "world/AudioManager.h"
#include "world/CameraManager.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"
#include "world/Enemy.h"
#include "world/Wall.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace swirl
{

namespace
{
const char* StateName(GameState state)
{
    switch (state)
    {
    case GameState::MainMenu:
        return "MainMenu";
    case GameState::InGame:
        return "InGame";
    case GameState::DeadStage:
        return "DeadStage";
    case GameState::WinStage:
        return "WinStage";
    case GameState::LevelMenu:
        return "LevelMenu";
    }
    return "?";
}

// Runs a step in game time through the deferred-call service (at once when it is missing, as in a bare
// test scene).
void After(float seconds, std::function<void()> step)
{
    if (AnimationManager* calls = RootManager::animManager.Get())
        calls->CallAfter(std::move(step), seconds);
    else
        step();
}
} // namespace

void GameplayManager::Awake()
{
    RootManager::gameplayManager = this;
    if (!gameSettings)
        gameSettings = std::make_shared<GameSettings>();
    LoadResources();
    if (gameSettings->UsingUpgrades)
        InitUpgradedLevels();
}

void GameplayManager::OnDestroy()
{
    demolitionSubscription.Reset();
}

void GameplayManager::Start()
{
    StartRoutine(StartingRoutine());
}

Routine GameplayManager::StartingRoutine()
{
    // One frame later, so that the interface's start step has made the panels a level set-up resets.
    co_await NextFrame{};
    if (LevelManager* levels = RootManager::levelManager.Get())
        SetupGame(levels->prefabLevel);
    demolitionSubscription = DemolitionComponent::Subscribe(
        [this](Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)
        { DemolishPerformed(demolished, fragments); },
        Ref<Object>(this));
}

std::vector<GameplayManager::ResourceEntry> GameplayManager::ResourceTable(const GameSettings& s)
{
    std::vector<ResourceEntry> table;
    auto prefab = [&](const char* key, const char* path) {
        table.push_back({ResourceEntry::Prefab, key, path});
    };
    if (s.UsingRadialProgress)
        prefab("RadialProgress", "Mats-Shader/RadialProgress/RadialProgress");
    if (s.UsingPlayerNames || s.UsingEnemyNames)
        prefab("NameController", "Prefabs/Player/PlayerAssets/NameController");
    if (s.UsingEnemies)
    {
        prefab("Enemy", "Prefabs/Enemy/Enemy");
        for (const char* kind : {"DefaultEnemy", "FasterEnemy", "GiantEnemy"})
            table.push_back(
                {ResourceEntry::EnemySetting, kind, Str("Prefabs/Enemy/EnemyAssets/Settings/", kind)});
    }
    if (s.UsingUpgrades)
        prefab("UpgradesController", "Prefabs/UI/Upgrades/Upgrades");
    if (s.UsingLeaderboard)
        prefab("Leaderboard", "Prefabs/UI/Leaderboard/Leaderboard");
    if (s.UsingPointerArrow)
        prefab("PointerArrowPanel", "Prefabs/UI/PointerArrow/PointerArrowsPanel");
    if (s.UsingHPBars)
        prefab("HpBar", "Prefabs/NewHpBar/HealthBar");
    for (const char* key : {"UpgradeVFX", "DustPoof", "SuckedVfx", "HoleExplode"})
        table.push_back({ResourceEntry::Vfx, key, Str("vfx/", key)});
    prefab("TrailVfx", "vfx/TrailVfx");
    prefab("DamageZone", "Prefabs/Entities/DangerZone/DangerZone");
    prefab("FloatingText", "Prefabs/UtilPrefabs/FloatingText");
    prefab("Player", "Prefabs/Player/Player");
    prefab("fPrefab", "Prefabs/Player/PlayerAssets/fPrefab");
    return table;
}

void GameplayManager::CheckResources(const GameSettings& settings)
{
    for (const ResourceEntry& entry : ResourceTable(settings))
    {
        if (entry.kind == ResourceEntry::EnemySetting)
            ResourceLoader::LoadEnemySetting(entry.path);
        else
            ResourceLoader::LoadPrefab(entry.path);
    }
}

void GameplayManager::LoadResources()
{
    const GameSettings& s = *gameSettings;
    for (const ResourceEntry& entry : ResourceTable(s))
    {
        switch (entry.kind)
        {
        case ResourceEntry::Prefab:
            prefabs[entry.key] = ResourceLoader::LoadPrefab(entry.path);
            // The flag icons come with the name tags.
            if (entry.key == "NameController")
                flagIcons = ResourceLoader::LoadFlagIcons();
            break;
        case ResourceEntry::Vfx:
            vfxs[entry.key] = ResourceLoader::LoadPrefab(entry.path);
            break;
        case ResourceEntry::EnemySetting:
            enemySettings[entry.key] = ResourceLoader::LoadEnemySetting(entry.path);
            break;
        }
    }
}

void GameplayManager::InitUpgradedLevels()
{
    upgradedLevels = PlayerPreferences::Instance().GetSavedUpgradeStatus();
    // A saved level past an upgrade's highest (an edited or foreign profile) would pay and reach beyond
    // the design; a missing one is level 1.
    if (upgradedLevels.size() < upgradeMaxLevels.size())
        upgradedLevels.resize(upgradeMaxLevels.size(), 1);
    for (std::size_t i = 0; i < upgradedLevels.size() && i < upgradeMaxLevels.size(); ++i)
        upgradedLevels[i] = std::clamp(upgradedLevels[i], 1, std::max(1, upgradeMaxLevels[i]));
}

const TemplateBuilder& GameplayManager::Prefab(const std::string& key) const
{
    auto it = prefabs.find(key);
    if (it == prefabs.end())
        throw std::out_of_range(Str("session template \"", key, "\" was not loaded"));
    return it->second;
}

void GameplayManager::SetupGame(int repeatingLevelPrefabNumber)
{
    setupPrefabLevel = repeatingLevelPrefabNumber;
    ++setupCount;
    if (gameSettings->UsingLeaderboard)
        if (Leaderboard* board = Leaderboard::control.Get())
            board->ResetLeaderboard();
    if (gameSettings->UsingPointerArrow)
        if (PointerPanel* panel = PointerPanel::control.Get())
            panel->ResetPointerArrows();
    CreateWorld(repeatingLevelPrefabNumber);
    CreatePlayer();
    HandlePlayerNames();
    HandleRadialProgress();
    HandleEnemies();
    BindCamerasToPlayer();
}

void GameplayManager::CreateWorld(int levelPrefabNumber)
{
    Scene& scene = GetScene();
    GameObject& level = scene.Instantiate(Str("Prefabs/Levels/Level", levelPrefabNumber), Vector3{0, 0, 0},
                                          Quaternion::Identity());
    world = &level;
    // Cutting a wall into its parts is most of what breaking it costs: cut every wall of the level
    // while it loads, a moment the player does not feel, rather than in the frame the hole reaches it.
    std::vector<DemolitionComponent*> walls;
    level.GetComponentsInChildren(walls, true);
    for (DemolitionComponent* wall : walls)
        wall->Prepare();
}

void GameplayManager::CreatePlayer()
{
    GameObject* level = world.Get();
    GameObject& go = GetScene().Instantiate(Prefab("Player"), "Player", gameSettings->playerSpawnPoint,
                                            Quaternion::Identity(), level ? &level->GetTransform() : nullptr);
    player = Player{};
    player.gameObject = go;
    player.transform = go.GetTransform();
    player.rigidBody = go.GetComponent<RigidBody>();
    player.animator = go.GetComponent<CharAnimator>();
    player.actor = go.GetComponent<CharActor>();
    player.movement = go.GetComponent<CharMovement>();
    player.interactor = go.GetComponent<CharInteractor>();
    player.equipment = go.GetComponent<CharEquipment>();
    if (gameSettings->UsingHPBars)
        AddHpBar(100, Color{0, 1, 0, 1}, go, gameSettings->UsingPlayerNames ? 2.35f : 2.0f);
    InterfaceSetPlayer(&go.GetTransform());
}

void GameplayManager::AddHpBar(int maxHp, Color barColor, GameObject& actor, float offsetY)
{
    GameObject& bar = GetScene().Instantiate(Prefab("HpBar"), "HpBar", actor.GetTransform().GetPosition(),
                                             std::nullopt, &actor.GetTransform());
    HPBarController* controller = bar.GetComponent<HPBarController>();
    if (!controller)
        throw std::runtime_error(
            "template \"HpBar\" has no HPBarController - please check the configuration");
    controller->SetUpHpBar(maxHp, barColor, offsetY, &actor.GetTransform());
    if (CharActor* charActor = actor.GetComponent<CharActor>())
        charActor->hpBarController = controller;
    GameObject* level = world.Get();
    bar.GetTransform().SetParent(level ? &level->GetTransform() : nullptr, true);
    // Keeping its world placement would keep the character's scale too: a bot is spawned at size zero
    // and grows in afterwards, so the bar takes its own size back.
    bar.GetTransform().SetLocalScale(Vector3::One());
}

void GameplayManager::HandlePlayerNames()
{
    Transform* body = player.transform.Get();
    if (!gameSettings->UsingPlayerNames || !body)
        return;
    GameObject& tag = AttachTemplate(Prefab("NameController"), "NameController", *body);
    NameController* plate = tag.GetComponent<NameController>();
    if (CharActor* actor = player.actor.Get())
        actor->nameController = plate;
    std::string name = PlayerPreferences::Instance().GetPlayerName();
    InterfaceSetPlayerName(name);
    // The tag shows the saved name from the start; the name field keeps it up to date as it is edited.
    if (plate)
        plate->SetName(name, true);
}

void GameplayManager::HandleRadialProgress()
{
    Transform* body = player.transform.Get();
    if (!gameSettings->UsingRadialProgress || !body)
        return;
    GameObject& ring = AttachTemplate(Prefab("RadialProgress"), "RadialProgress", *body);
    if (CharInteractor* interactor = player.interactor.Get())
        interactor->progressCircle = ring.GetComponent<ProgressController>();
}

void GameplayManager::HandleEnemies()
{
    if (!gameSettings->UsingEnemies)
        return;
    SpawnEnemy(EnemyType::DefaultEnemy, {2, 0, 8});
    SpawnEnemy(EnemyType::FasterEnemy, {-2, 0, 8});
    SpawnEnemy(EnemyType::DefaultEnemy, {0, 0, 10});
    // The level may place more rivals: markers tagged "EnemySpawn" named after their kind.
    GameObject* level = world.Get();
    if (!level)
        return;
    std::vector<std::pair<EnemyType, Vector3>> placed;
    for (GameObject* marker : GetScene().FindGameObjectsWithTag(ENEMY_SPAWN_TAG))
        if (marker->GetTransform().IsChildOf(level->GetTransform()))
            if (std::optional<EnemyType> kind = ParseEnemyType(marker->Name()))
                placed.emplace_back(*kind, marker->GetTransform().GetPosition());
    for (const auto& [kind, position] : placed)
        SpawnEnemy(kind, position);
}

GameObject& GameplayManager::AttachTemplate(const TemplateBuilder& builder, const std::string& name,
                                            Transform& parent)
{
    // Instantiating places the root at a world position; the template's own place under its parent is
    // taken while it builds and put back afterwards.
    Vector3 local{};
    auto placed = [&builder, &local](GameObject& root)
    {
        if (builder)
            builder(root);
        local = root.GetTransform().GetLocalPosition();
    };
    GameObject& go = parent.GetGameObject().GetScene().Instantiate(placed, name, parent.GetPosition(),
                                                                   std::nullopt, &parent);
    go.GetTransform().SetLocalPosition(local);
    return go;
}

void GameplayManager::SpawnEnemy(EnemyType desiredType, Vector3 targetPosition)
{
    if (!gameSettings->UsingEnemies)
        return;
    GameObject* level = world.Get();
    GameObject& bot = GetScene().Instantiate(Prefab("Enemy"), "Enemy", targetPosition, std::nullopt,
                                             level ? &level->GetTransform() : nullptr);
    auto found = enemySettings.find(std::string(EnemyTypeName(desiredType)));
    if (found == enemySettings.end())
        throw std::out_of_range(Str("no settings for bot kind ", EnemyTypeName(desiredType)));
    std::shared_ptr<const EnemySO> settings = found->second;
    if (Enemy* enemy = bot.GetComponent<Enemy>())
    {
        enemy->enemySettings = settings;
        enemies.emplace_back(enemy);
    }
    if (gameSettings->UsingHPBars)
        AddHpBar(settings->maxHp, Color{1, 0, 0, 1}, bot,
                 settings->hpBarYoffset + (gameSettings->UsingEnemyNames ? 0.35f : 0.0f));
}

void GameplayManager::BindCamerasToPlayer()
{
    CameraManager* cameras = RootManager::cameraManager.Get();
    if (cameras && player.transform)
        cameras->BindAllCameras(player.transform.Get(), CameraState::Default);
}

float GameplayManager::ExplosionMaxFor(float s, float explosionScaleOffset)
{
    return s + explosionScaleOffset * (s * 1.6f);
}

void GameplayManager::StartGame()
{
    if (gameState != GameState::MainMenu || !InterfaceAllowsStart())
        return;
    gameState = GameState::InGame;
    if (gameSettings->UsingLeaderboard)
    {
        ResetBotColorList();
        InitLeaderboard();
    }
    if (gameSettings->UsingPointerArrow)
        InitPointerArrows();
    if (LevelManager* levels = RootManager::levelManager.Get())
        levels->OnLevelStart();
    InterfaceSetInGame();
    if (CharInteractor* interactor = player.interactor.Get())
    {
        interactor->canSuck = true;
        interactor->explosionMax =
            ExplosionMaxFor(interactor->GetTransform().GetLocalScale().x, interactor->explosionScaleOffset);
    }
    InterfaceSetEnergyBar(1.0f);
}

void GameplayManager::InitLeaderboard()
{
    Leaderboard* board = Leaderboard::control.Get();
    if (!board)
        return;
    // A run after an explosion registers its fresh player and the surviving bots again: the board is
    // emptied first, so no character gets a second plate and no plate of a replaced character stays.
    board->ResetLeaderboard();
    if (CharActor* actor = player.actor.Get())
        board->RegisterPlayer(*actor, 0);
    for (const Ref<Enemy>& enemy : enemies)
        if (Enemy* bot = enemy.Get())
            if (CharActor* actor = bot->actor.Get())
                board->RegisterPlayer(*actor, 0);
}

void GameplayManager::InitPointerArrows()
{
    PointerPanel* panel = PointerPanel::control.Get();
    if (!panel)
        return;
    panel->ResetPointerArrows();
    for (const Ref<Enemy>& enemy : enemies)
        if (Enemy* bot = enemy.Get())
            if (CharActor* actor = bot->actor.Get())
                panel->RegisterArrowFor(*actor);
}

void GameplayManager::Win()
{
    if (gameState != GameState::InGame)
        return;
    gameState = GameState::WinStage;
    if (ParticleSystem* confetti = winCameraConfettiVfx.Get())
        confetti->Play();
    if (RigidBody* body = player.rigidBody.Get())
    {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    if (Transform* t = player.transform.Get())
    {
        if (GameObject* cam = GetScene().FindWithTag("MainCamera"))
        {
            t->LookAt(cam->GetTransform());
            Vector3 e = t->GetLocalEulerAngles();
            t->SetLocalEulerAngles({0, e.y, 0});
        }
    }
    if (CharAnimator* animator = player.animator.Get())
        animator->SetAnimation(AnimationType::Dance);
    if (CameraManager* cameras = RootManager::cameraManager.Get())
        cameras->SwitchCameraTo(CameraState::Win);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("LevelSuccess", 1, false, 0.5f);
    // The level's coins must survive a power loss; the syncs run on the store's own thread so that the
    // winning frame does not wait for the disk (the same at every end of a run below).
    PreferenceStore::Current().FlushSoon();
    Ref<GameplayManager> self = this;
    After(2.0f,
          [self]
          {
              if (GameplayManager* session = self.Get())
                  session->InterfaceShowResult(true);
          });
}

void GameplayManager::Lose()
{
    if (gameState != GameState::InGame)
        return;
    gameState = GameState::DeadStage;
    if (RigidBody* body = player.rigidBody.Get())
    {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetConstraints(RigidBodyConstraints::FreezeAll);
    }
    if (CharAnimator* animator = player.animator.Get())
        animator->SetAnimation(AnimationType::Death);
    if (AudioManager* audio = RootManager::audioManager.Get())
        audio->PlaySfx("Death", 1, false, 0.5f);
    if (CameraManager* cameras = RootManager::cameraManager.Get())
    {
        cameras->Camera(CameraState::Default).SetFollow(nullptr);
        cameras->SwitchCameraTo(CameraState::Lose);
    }
    PreferenceStore::Current().FlushSoon();
    Ref<GameplayManager> self = this;
    After(2.0f,
          [self]
          {
              if (GameplayManager* session = self.Get())
                  session->InterfaceShowResult(false);
          });
}

void GameplayManager::FinishLevel()
{
    if (GameObject* go = player.gameObject.Get())
        GetScene().Destroy(go);
    InterfaceSetMainMenu();
    gameState = GameState::MainMenu;
    PreferenceStore::Current().FlushSoon();
    CreatePlayer();
    // The new character wears the player's name tag and ring as the first one did.
    HandlePlayerNames();
    HandleRadialProgress();
    BindCamerasToPlayer();
}

void GameplayManager::EndSession()
{
    gameState = GameState::MainMenu;
    isBonusStageActive = false;
    float bonus =
        std::max(0.0f, gameSettings->winBonusCoinMultiplier - 1.0f) * static_cast<float>(collectedCoins);
    int bonusCoins = TruncateToInt(bonus);
    if (bonusCoins != 0)
        PlayerPreferences::Instance().AddCoin(bonusCoins);
    collectedCoins = 0;
    if (GameObject* go = world.Get())
        GetScene().Destroy(go);
    world.Reset();
    enemies.clear();
    if (GameObject* go = player.gameObject.Get())
        GetScene().Destroy(go);
    player = Player{};
    if (ParticleSystem* confetti = winCameraConfettiVfx.Get())
        confetti->Stop();
    PreferenceStore::Current().FlushSoon();
}

void GameplayManager::GainCoin(int count)
{
    collectedCoins = SaturatingAdd(collectedCoins, count);
    InterfaceAddCoins(count);
    // The coins are saved before the upgrade cards are refreshed, so a card that this gain makes
    // affordable turns active now rather than one gain later.
    PlayerPreferences::Instance().AddCoin(count);
    InterfaceRefreshUpgradeButtons();
}

void GameplayManager::HandleEnemyDeath(Enemy* enemy)
{
    enemies.erase(
        std::remove_if(enemies.begin(), enemies.end(), [enemy](const Ref<Enemy>& e) { return e == enemy; }),
        enemies.end());
    GainCoin(1);
}

int GameplayManager::BeatenPercentageOf(int level)
{
    float n = static_cast<float>(level);
    float d = level < 15 ? 0.26f : level < 25 ? 0.4f : level < 35 ? 0.6f : 0.9f;
    float value = n / d + n;
    return std::clamp(static_cast<int>(std::trunc(value)), 1, 99);
}

int GameplayManager::GetBeatenPlayerPercentage() const
{
    LevelManager* levels = RootManager::levelManager.Get();
    int level = levels ? levels->currentLevel : 1;
    return std::max(BeatenPercentageOf(level), BeatenPercentageOf(level - 1));
}

int GameplayManager::GetUpgradeLevel(UpgradeType upgradeType) const
{
    return upgradedLevels.at(static_cast<std::size_t>(upgradeType));
}

float GameplayManager::GetValue(UpgradeType upgradeType) const
{
    switch (upgradeType)
    {
    case UpgradeType::Size:
    case UpgradeType::Income:
    case UpgradeType::Speed:
        return static_cast<float>(GetUpgradeLevel(upgradeType));
    }
    return 0.0f;
}

void GameplayManager::IncreaseUpgradeLevelOf(const Upgradable& upgradable)
{
    auto index = static_cast<std::size_t>(upgradable.type);
    if (upgradedLevels.size() <= index)
        upgradedLevels.resize(index + 1, 1);
    upgradedLevels[index] = std::min(upgradable.max, upgradedLevels[index] + 1);
    PlayerPreferences::Instance().SaveUpgradeStatus(upgradedLevels);
    if (CharInteractor* interactor = player.interactor.Get())
        interactor->UpdateRegardingUpgrades();
}

void GameplayManager::ResetBotColorList()
{
    botColors = gameSettings->availableBotColors;
}

Color GameplayManager::GetUniqueBotColor()
{
    if (gameSettings->isUniformEnemyColor)
        return gameSettings->uniformEnemyColor;
    if (botColors.empty())
        ResetBotColorList();
    if (botColors.empty())
        return gameSettings->uniformEnemyColor;
    int index = Random::Shared().Range(0, static_cast<int>(botColors.size()));
    Color picked = botColors[static_cast<std::size_t>(index)];
    botColors.erase(std::find(botColors.begin(), botColors.end(), picked));
    return picked;
}

void GameplayManager::DemolishPerformed(Ref<GameObject> rigid, const std::vector<Ref<GameObject>>* fragments)
{
    if (!fragments)
    {
        if (GameObject* go = rigid.Get())
            GetScene().Destroy(go);
        return;
    }
    for (const Ref<GameObject>& fragment : *fragments)
    {
        if (GameObject* go = fragment.Get())
        {
            go->AddComponent<Wall>().BecomeWallPart();
        }
    }
}

void GameplayManager::SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent)
{
    auto it = vfxs.find(vfxKey);
    if (it == vfxs.end())
        throw std::out_of_range(Str("effect \"", vfxKey, "\" was not loaded"));
    GameObject& vfx = GetScene().Instantiate(it->second, vfxKey, pos, std::nullopt, parent);
    GetScene().Destroy(&vfx, duration);
}

void GameplayManager::FloatingText(const std::string& text, std::optional<Color> color, int fontsize,
                                   float duration, float delay, float positionOffset, Transform* target)
{
    if (!target)
        target = player.transform.Get();
    if (!target)
        return;
    Vector3 point = target->GetPosition() + Vector3{0, positionOffset, 0};
    GameObject& go =
        GetScene().Instantiate(Prefab("FloatingText"), "FloatingText", point, Quaternion::Identity(), target);
    TextRenderer* label = go.GetComponentInChildren<TextRenderer>(true);
    if (!label)
    {
        // A text template without a label shows nothing.
        GetScene().Destroy(&go);
        return;
    }
    label->fontSize = static_cast<float>(fontsize);
    label->SetText(text);
    Ref<TextRenderer> labelRef = label;
    Ref<Transform> mover = go.GetTransform();
    float targetHeight = point.y;
    Color shown = color.value_or(Color{1, 1, 1, 1});
    auto alphaTween = [labelRef](float to, float seconds)
    {
        return Tween::To(
                   [labelRef]
                   {
                       auto* o = labelRef.Get();
                       return o ? o->color.a : 0.0f;
                   },
                   [labelRef](float a)
                   {
                       if (auto* o = labelRef.Get())
                           o->color.a = a;
                   },
                   to, seconds)
            .SetTarget(labelRef.Get());
    };
    auto begin = [labelRef, mover, shown, targetHeight, positionOffset, duration, alphaTween]
    {
        TextRenderer* l = labelRef.Get();
        Transform* t = mover.Get();
        if (!l || !t)
            return;
        l->color = shown;
        float alphaNow = l->color.a;
        l->color.a = 1.0f;
        alphaTween(alphaNow, 0.5f);
        TransformTweens::MoveY(*t, targetHeight, 0.5f)
            .OnComplete(
                [labelRef, mover, targetHeight, positionOffset, duration, alphaTween]
                {
                    Transform* t2 = mover.Get();
                    if (!t2)
                        return;
                    TransformTweens::MoveY(*t2, targetHeight + positionOffset / 6.0f, duration)
                        .SetEase(Ease::Linear)
                        .OnComplete(
                            [labelRef, mover, targetHeight, positionOffset, alphaTween]
                            {
                                Transform* t3 = mover.Get();
                                if (!t3 || !labelRef)
                                    return;
                                alphaTween(0.0f, 0.5f)
                                    .OnComplete(
                                        [labelRef]
                                        {
                                            if (TextRenderer* gone = labelRef.Get())
                                                gone->GetScene().Destroy(gone);
                                        });
                                TransformTweens::MoveY(*t3, targetHeight + positionOffset / 3.0f, 0.5f);
                            });
                });
    };
    After(delay, begin);
}

DangerZoneController* GameplayManager::SpawnDangerZone(Vector3 spawnPos, float duration, bool destroyOnFinish)
{
    GameObject* level = world.Get();
    GameObject& zone =
        GetScene().Instantiate(Prefab("DamageZone"), "DangerZone", spawnPos, Quaternion::Identity(),
                               level ? &level->GetTransform() : nullptr);
    DangerZoneController* controller = zone.GetComponent<DangerZoneController>();
    if (!controller)
        throw std::runtime_error(
            "template \"DamageZone\" has no DangerZoneController - please check the configuration");
    controller->destroyWhenComplete = destroyOnFinish;
    controller->duration = duration;
    return controller;
}

void GameplayManager::Inspect(nlohmann::json& out) const
{
    out["gameState"] = StateName(gameState);
    out["setupPrefabLevel"] = setupPrefabLevel;
    out["collectedCoins"] = collectedCoins;
}

const char* GameplayManager::GameStateName(GameState state)
{
    return StateName(state);
}

} // namespace swirl
