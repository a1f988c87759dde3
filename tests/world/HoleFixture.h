#pragma once

#include "app/GameScene.h"
#include "content/looks/CharacterModel.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "support/GameSandbox.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"
#include "world/Wall.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace swirl
{

// A small headless world for the hole: a floor, a deferred-call service, a session that counts coins and
// ends runs (its steps are switched off, so it builds no level of its own), a player with a rigid body, a
// solid body collider, the hole's trigger, an interactor and a movement, and walls whose demolitions the
// session turns into parts.
class HoleFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 0.02f;
    static constexpr float BODY_RADIUS = 0.4f;
    static constexpr float TRIGGER_RADIUS = 2.5f;

    void SetUp() override
    {
        scene.Engine().GetRandom().Seed(11);

        // The session loads its templates when it is created.
        RegisterCharacterTemplates(scene.Engine().GetResources());
        RegisterSessionTemplates(scene.Engine().GetResources(), 1);
        GameObject& managers = scene.CreateGameObject("Managers");
        managers.AddComponent<AnimationManager>();
        session = &managers.AddComponent<GameplayManager>();
        session->gameSettings = std::make_shared<GameSettings>();
        session->SetEnabled(false);
        // Effects and templates as bare objects: the hole's rules, not their looks, are tested here.
        for (const char* key : {"UpgradeVFX", "DustPoof", "SuckedVfx", "HoleExplode"})
            session->Resources().vfxs[key] = [](GameObject&) {};
        for (const char* key : {"TrailVfx", "FloatingText"})
            session->Resources().prefabs[key] = [](GameObject&) {};

        GameObject& floor = scene.CreateGameObject("Floor");
        floor.SetLayer(PhysicsLayers::GROUND);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{60, 1, 60});

        // Parts made by a demolition become hanging wall parts, as the session makes them.
        subscription = scene.Engine().GetDemolitions().Subscribe(
            [](Ref<GameObject>, const std::vector<Ref<GameObject>>* fragments)
            {
                if (fragments)
                    Wall::BecomeWallParts(*fragments);
            });
    }

    void TearDown() override
    {
        subscription.Reset();
        scene.Clear();
    }

    /// The player at pos with its hole; the hole's scale settles during the first frames.
    CharInteractor& MakePlayer(Vector3 pos = {0, BODY_RADIUS, 0}, bool gravity = true)
    {
        GameObject& go = scene.CreateGameObject("Player");
        go.SetLayer(PhysicsLayers::PLAYER);
        go.GetTransform().SetPosition(pos);
        RigidBody& body = go.AddComponent<RigidBody>(1.0f);
        body.SetConstraints(RigidBodyConstraints::FreezeRotation);
        body.SetUseGravity(gravity);
        go.AddComponent<SphereCollider>(BODY_RADIUS);
        go.AddComponent<SphereCollider>(TRIGGER_RADIUS).SetTrigger(true);
        interactor = &go.AddComponent<CharInteractor>();
        movement = &go.AddComponent<CharMovement>();
        player = &go;
        return *interactor;
    }

    /// An intact wall of strength `strength` in front of the player.
    GameObject& MakeWall(int strength, int fragments, Vector3 pos = {0, 1, 1.2f}, Vector3 size = {2, 2, 0.3f})
    {
        GameObject& go = scene.CreateGameObject("Wall");
        go.SetTag("Wall");
        go.SetLayer(PhysicsLayers::WALL);
        go.GetTransform().SetPosition(pos);
        go.AddComponent<BoxCollider>(size);
        go.AddComponent<DemolitionComponent>(fragments, 5);
        Wall& wall = go.AddComponent<Wall>();
        wall.str = strength;
        wall.hp = strength; // as its creation step does when the level builder has set the strength first
        return go;
    }

    /// Breaks a wall at once into hanging parts.
    std::vector<Ref<GameObject>> Break(GameObject& wall)
    {
        return wall.GetComponent<DemolitionComponent>()->Demolish();
    }

    /// Starts a run on the player's hole the way the session does.
    void StartRun()
    {
        session->OverrideGameState(GameState::InGame);
        float s = player->GetTransform().GetLocalScale().x;
        interactor->canSuck = true;
        interactor->explosionMax = GameplayManager::ExplosionMaxFor(s, interactor->explosionScaleOffset);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            scene.Step(FRAME);
    }

    /// Steps frames until the predicate holds (or the limit passes); returns the frames stepped.
    int FramesUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            scene.Step(FRAME);
            if (done())
                return i;
        }
        return -1;
    }

    /// Whether the session in this build ends a run on Lose (the full session comes in its own change).
    bool SessionLoses()
    {
        GameState before = session->CurrentGameState();
        session->OverrideGameState(GameState::InGame);
        session->Lose();
        bool loses = session->CurrentGameState() != GameState::InGame;
        session->OverrideGameState(before);
        return loses;
    }

    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    GameplayManager* session = nullptr;
    GameObject* player = nullptr;
    CharInteractor* interactor = nullptr;
    CharMovement* movement = nullptr;
    DemolitionComponent::Subscription subscription;
};

} // namespace swirl
