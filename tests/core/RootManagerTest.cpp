/*
 * Checks that composing a scene registers its managers in static weak references before any frame
 * runs. One test follows a single scene through its first level set-up; the other composes two
 * scenes at once and then lets both go.
 */
#include "core/RootManager.h"

#include "app/GameScene.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

TEST(RootManager, TheComposedSceneRegistersEveryManagerBeforeTheFirstFrame)
{
    Scene scene;
    BuildGameScene(scene);
    auto* levels = scene.FindObjectOfType<LevelManager>();
    auto* session = scene.FindObjectOfType<GameplayManager>();
    auto* calls = scene.FindObjectOfType<AnimationManager>();
    ASSERT_TRUE(levels && session && calls);
    EXPECT_EQ(RootManager::levelManager.Get(), levels);
    EXPECT_EQ(RootManager::gameplayManager.Get(), session);
    EXPECT_EQ(RootManager::animManager.Get(), calls);
    // Design-time values reach the managers before their creation steps.
    ASSERT_TRUE(session->gameSettings);
    EXPECT_EQ(session->gameSettings->winBonusCoinMultiplier, 1.0f);
    // The level prefab is already chosen before the first step, so the session finds it when it
    // sets up.
    EXPECT_EQ(levels->prefabLevel, levels->GetPrefabLevelToPlay(levels->currentLevel));

    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    // Two frames pass but set-up runs once, using the prefab picked during composition.
    EXPECT_EQ(session->SetupCount(), 1);
    EXPECT_EQ(session->SetupPrefabLevel(), levels->prefabLevel);
}

TEST(RootManager, ALaterRegistrationOverwritesAndATornDownSceneReadsEmpty)
{
    // Declared outside the inner scope so that it outlives both scenes and can show that its
    // manager is gone.
    Ref<LevelManager> first;
    {
        Scene scene;
        BuildGameScene(scene);
        first = RootManager::levelManager;
        ASSERT_TRUE(first);
        // Built while the first scene is still alive, so the entry changes by overwriting and not
        // because its old manager died.
        Scene second;
        BuildGameScene(second);
        EXPECT_NE(RootManager::levelManager, first);
        EXPECT_EQ(RootManager::levelManager.Get(), second.FindObjectOfType<LevelManager>());
    }
    // Entries are never cleared, but they are weak: the managers went with their scenes.
    EXPECT_FALSE(first);
    EXPECT_FALSE(RootManager::levelManager);
    EXPECT_EQ(RootManager::levelManager.Get(), nullptr);
}

} // namespace
} // namespace swirl
