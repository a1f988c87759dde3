/*
 * Ties a play session together: it sets levels up, forwards run, upgrade and colour operations to
 * the helper objects it owns, and spawns effects. Awake publishes the manager and loads the
 * templates that later steps instantiate; Start then has the first level built a frame later
 * through SetupGame. Coins go through GainCoin, which updates the level's count, the interface and
 * the save in a set order. The delayed steps of a floating text hold handles, as its objects may
 * vanish before a tween ends.
 */
#include "core/GameplayManager.h"

#include "core/AnimationManager.h"
#include "core/DangerZoneController.h"
#include "core/GameTexts.h"
#include "core/Leaderboard.h"
#include "core/LevelManager.h"
#include "core/NameController.h"
#include "core/NameGenerator.h"
#include "core/PlayerPreferences.h"
#include "core/PointerPanel.h"
#include "core/RootManager.h"
#include "core/TextKeys.h"
#include "economy/Upgradable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturate.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "world/CharInteractor.h"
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

} // namespace

// A delay of 0 or less also runs the step before this returns. The service logs an error the step
// throws; without the service the error reaches the caller.
void GameplayManager::After(float seconds, std::function<void()> step)
{
    // At once when the deferred-call service is missing, as in a bare test scene.
    if (AnimationManager* calls = RootManager::animManager.Get())
        calls->CallAfter(std::move(step), seconds);
    else
        step();
}

void GameplayManager::Awake()
{
    RootManager::gameplayManager = this;
    // Default settings have every feature flag off. This has to precede LoadResources, which
    // dereferences the pointer.
    if (!gameSettings)
        gameSettings = std::make_shared<GameSettings>();
    LoadResources();
    if (gameSettings->UsingUpgrades)
        InitUpgradedLevels();
}

void GameplayManager::OnDestroy()
{
    // The subscribed callback captures this, so it must not outlive the object.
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
    demolitionSubscription = GetScene().Engine().GetDemolitions().Subscribe(
        [this](Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)
        { DemolishPerformed(demolished, fragments); },
        Ref<Object>(this));
}

void GameplayManager::LoadResources()
{
    resources.LoadResources(GetScene().Engine().GetResources(), *gameSettings);
}

void GameplayManager::InitUpgradedLevels()
{
    upgrades.InitUpgradedLevels();
}

void GameplayManager::SetupGame(int repeatingLevelPrefabNumber)
{
    // Both are updated before anything is built, so a set-up that throws part-way still counts.
    setupPrefabLevel = repeatingLevelPrefabNumber;
    ++setupCount;
    if (gameSettings->UsingLeaderboard)
        if (Leaderboard* board = Leaderboard::control.Get())
            board->ResetLeaderboard();
    if (gameSettings->UsingPointerArrow)
        if (PointerPanel* panel = PointerPanel::control.Get())
            panel->ResetPointerArrows();
    // The player comes after the world and before the name tag, progress ring and cameras, which
    // all depend on it.
    levelWorld.CreateWorld(repeatingLevelPrefabNumber);
    levelWorld.CreatePlayer();
    levelWorld.HandlePlayerNames();
    levelWorld.HandleRadialProgress();
    levelWorld.HandleEnemies();
    levelWorld.BindCamerasToPlayer();
}

float GameplayManager::ExplosionMaxFor(float s, float explosionScaleOffset)
{
    // Equals s * (1 + 1.6 * offset): with s = 2 and an offset of 0.5 it is 2 + 0.5 * 3.2 = 3.6,
    // and an offset of 0 gives s itself.
    return s + explosionScaleOffset * (s * 1.6f);
}

void GameplayManager::StartGame()
{
    run.StartGame();
}

void GameplayManager::Win()
{
    run.Win();
}

void GameplayManager::Lose()
{
    run.Lose();
}

void GameplayManager::FinishLevel()
{
    run.FinishLevel();
}

void GameplayManager::EndSession()
{
    run.EndSession();
}

void GameplayManager::GainCoin(int count)
{
    coins.Count(count);
    InterfaceAddCoins(count);
    // The coins are saved before the upgrade cards are refreshed, so a card that this gain makes
    // affordable turns active now rather than one gain later.
    coins.Save(count);
    InterfaceRefreshUpgradeButtons();
}

void GameplayManager::HandleEnemyDeath(Enemy* enemy)
{
    levelWorld.ForgetEnemy(enemy);
    GainCoin(1);
}

int GameplayManager::BeatenPercentageOf(int level)
{
    float n = static_cast<float>(level);
    // The divisor grows in steps, so the result drops where a band begins: level 14 gives 14 /
    // 0.26 + 14 = 67.8, cut to 67, while level 15 gives 15 / 0.4 + 15 = 52.5, cut to 52. The clamp
    // turns level 0 into 1 and holds high levels at 99.
    float d = level < 15 ? 0.26f : level < 25 ? 0.4f : level < 35 ? 0.6f : 0.9f;
    float value = n / d + n;
    return std::clamp(static_cast<int>(std::trunc(value)), 1, 99);
}

int GameplayManager::GetBeatenPlayerPercentage() const
{
    LevelManager* levels = RootManager::levelManager.Get();
    int level = levels ? levels->currentLevel : 1;
    // Taking the level before as well softens the drop at a band's start: level 15 shows 67, not
    // 52. On level 1 the second call gets 0 and answers 1, so the 4 of level 1 wins.
    return std::max(BeatenPercentageOf(level), BeatenPercentageOf(level - 1));
}

int GameplayManager::GetUpgradeLevel(UpgradeType upgradeType) const
{
    return upgrades.GetUpgradeLevel(upgradeType);
}

float GameplayManager::GetValue(UpgradeType upgradeType) const
{
    return upgrades.GetValue(upgradeType);
}

void GameplayManager::IncreaseUpgradeLevelOf(const Upgradable& upgradable)
{
    upgrades.IncreaseUpgradeLevelOf(upgradable);
    // Runs after the increase, so the character is refreshed with the new level in place; without
    // a player there is nothing to refresh.
    if (CharInteractor* interactor = CurrentPlayer().interactor.Get())
        interactor->UpdateRegardingUpgrades();
}

void GameplayManager::ResetBotColorList()
{
    botColorPool.ResetBotColorList(*gameSettings);
}

Color GameplayManager::GetUniqueBotColor()
{
    return botColorPool.GetUniqueBotColor(*gameSettings, GetScene().Engine().GetRandom());
}

std::string GameplayManager::GetUniqueBotName()
{
    // Two rivals called the same, or one called like the player, make the leaderboard unreadable.
    std::vector<std::string> taken{PlayerPreferences::Instance().GetPlayerName(
        GameTexts::For(GetScene()).Get(TextKeys::UNNAMED_PLAYER))};
    if (GameObject* level = World().Get())
    {
        std::vector<NameController*> tags;
        // Passing true takes in switched-off characters, whose names stay taken too.
        level->GetComponentsInChildren(tags, true);
        for (const NameController* tag : tags)
            if (!tag->charName.empty())
                taken.push_back(tag->charName);
    }
    return NameGenerator::Instance(GetScene().Engine().GetResources())
        .GetRandomEnemyName(GetScene().Engine().GetRandom(), taken);
}

void GameplayManager::DemolishPerformed(Ref<GameObject> rigid, const std::vector<Ref<GameObject>>* fragments)
{
    // Only a null list removes the object. An empty list is passed on to BecomeWallParts, and the
    // object is left alone here.
    if (!fragments)
    {
        if (GameObject* go = rigid.Get())
            GetScene().Destroy(go);
        return;
    }
    Wall::BecomeWallParts(*fragments);
}

void GameplayManager::SpawnVfx(const std::string& vfxKey, Vector3 pos, float duration, Transform* parent)
{
    // Looked up with find, since operator[] would add an empty template under an unknown key.
    auto it = resources.vfxs.find(vfxKey);
    if (it == resources.vfxs.end())
        throw std::out_of_range(Str("effect \"", vfxKey, "\" was not loaded"));
    GameObject& vfx = GetScene().Instantiate(it->second, vfxKey, pos, std::nullopt, parent);
    GetScene().Destroy(&vfx, duration);
}

void GameplayManager::FloatingText(const std::string& text, std::optional<Color> color, int fontsize,
                                   float duration, float delay, float positionOffset, Transform* target)
{
    // The fallback may be null too: with neither a target nor a player no text appears.
    if (!target)
        target = CurrentPlayer().transform.Get();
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
    // Every later move counts from this spawn height, even if the target has moved since. With the
    // target at y 1 and positionOffset 3 the text is aimed at 4 for half a second, at 4.5 over
    // duration, then at 5 while it fades.
    float targetHeight = point.y;
    Color shown = color.value_or(Color{1, 1, 1, 1});
    auto alphaTween = [labelRef](float to, float seconds)
    {
        // The fade lives in the label's own scene; a label gone already has nothing to fade.
        TextRenderer* label = labelRef.Get();
        if (!label)
            return Tween();
        // Both accessors look the label up on each step, as it may be destroyed in mid-fade.
        return Tween::To(
                   label->GetScene().Tweens(),
                   [labelRef]
                   {
                       TextRenderer* l = labelRef.Get();
                       return l ? l->color.a : 0.0f;
                   },
                   [labelRef](float a)
                   {
                       if (TextRenderer* l = labelRef.Get())
                           l->color.a = a;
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
        // The text starts opaque and settles to the alpha of its colour: an alpha of 0.6 goes from
        // 1 to 0.6 in half a second, and the default white stays at 1.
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
                                // Both handles are tested again, since duration seconds have
                                // passed and the next steps use the label as well as its
                                // transform.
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
    // The label is filled in already; with a delay of 0 the tweens start before this function
    // returns.
    After(delay, begin);
}

DangerZoneController* GameplayManager::SpawnDangerZone(Vector3 spawnPos, float duration, bool destroyOnFinish)
{
    GameObject* level = World().Get();
    GameObject& zone =
        GetScene().Instantiate(Prefab("DamageZone"), "DangerZone", spawnPos, Quaternion::Identity(),
                               level ? &level->GetTransform() : nullptr);
    DangerZoneController* controller = zone.GetComponent<DangerZoneController>();
    if (!controller)
        throw std::runtime_error(
            "template \"DamageZone\" has no DangerZoneController - please check the configuration");
    // Both fields must be set before the controller's Start, which reads them to set up its
    // tweens.
    controller->destroyWhenComplete = destroyOnFinish;
    controller->duration = duration;
    return controller;
}

void GameplayManager::Inspect(nlohmann::json& out) const
{
    // Written by name, so the output doesn't depend on the enum's numbers.
    out["gameState"] = StateName(run.State());
    out["setupPrefabLevel"] = setupPrefabLevel;
    out["collectedCoins"] = coins.CollectedCoins();
}

const char* GameplayManager::GameStateName(GameState state)
{
    return StateName(state);
}

} // namespace swirl
