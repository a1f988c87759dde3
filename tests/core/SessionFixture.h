#pragma once

#include "app/GameScene.h"
#include "content/data/DesignData.h"
#include "content/looks/CharacterModel.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "support/GameSandbox.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace swirl
{

// A bare scene with the session, level progression and deferred calls, the session's templates in the
// store and saved data in memory. The settings start with every feature off; a test switches on what it
// needs before Build().
class SessionFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        PlayerPreferences::ResetInstance();
        ResourceStore& store = scene.Engine().GetResources();
        DesignData::LoadAll(store);
        RegisterCharacterTemplates(store);
        RegisterSessionTemplates(store, 1);
    }
    void TearDown() override
    {
        scene.Clear();
        PlayerPreferences::ResetInstance();
    }

    /// Composes the managers and runs the two frames after which the first level is set up.
    void Build()
    {
        auto shared = std::make_shared<GameSettings>(settings);
        scene.Instantiate([](GameObject& go) { go.AddComponent<LevelManager>(); }, "LevelManager");
        scene.Instantiate([](GameObject& go) { go.AddComponent<AnimationManager>(); }, "AnimationManager");
        scene.Instantiate([&](GameObject& go) { go.AddComponent<GameplayManager>().gameSettings = shared; },
                          "GameplayManager");
        session = scene.FindObjectOfType<GameplayManager>();
        levels = scene.FindObjectOfType<LevelManager>();
        Steps(2);
    }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            scene.Step(FRAME);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / FRAME + 0.5f)); }

    GameSettings settings;
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    GameplayManager* session = nullptr;
    LevelManager* levels = nullptr;
};

} // namespace swirl
