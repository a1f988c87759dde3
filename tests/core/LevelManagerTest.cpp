/*
 * Checks which level template a level number plays and how ending a level leads to the next one.
 * The mapping is tested as plain arithmetic on a bare LevelManager. The flow tests put a
 * LevelManager beside a GameplayManager in one scene and follow the saved level, the current level
 * and the number of set-ups as frames go by. Saving happens at once, while the new level is built
 * in the next frame.
 */
#include "core/LevelManager.h"

#include "app/GameScene.h"
#include "content/looks/CharacterModel.h"
#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "support/GameSandbox.h"

#include <climits>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

TEST(LevelManager, MapsLevelNumbersOntoTemplates)
{
    struct Case
    {
        int numLevels, numSkipLevels, level, prefab;
    };
    // With N templates of which S are skipped, a level past N gives S + 1 + (level - N - 1) % (N -
    // S). For N = 20 and S = 5, level 35 gives 6 + 14 = 20 and level 36 starts over at 6. An S of
    // N or more counts as 0: N = 4, S = 7, level 9 gives 1 + 4 % 4 = 1. Levels below 1 wrap
    // backwards, so -3 gives 17. The sums for INT_MIN and INT_MAX use long long because INT_MIN -
    // 1 does not fit an int.
    const Case cases[] = {
        // The first N levels play 1..N; then templates S+1..N cycle.
        {20, 5, 1, 1},
        {20, 5, 20, 20},
        {20, 5, 21, 6},
        {20, 5, 35, 20},
        {20, 5, 36, 6},
        {20, 5, 50, 20},
        // Defaults: one template for everything.
        {1, 1, 1, 1},
        {1, 1, 2, 1},
        {1, 1, 1000, 1},
        // S = N - 1: the last template for ever after.
        {10, 9, 10, 10},
        {10, 9, 11, 10},
        {10, 9, 12, 10},
        {10, 9, 999, 10},
        // S = 0 or S >= N: every cycle covers every template.
        {4, 0, 5, 1},
        {4, 0, 8, 4},
        {4, 4, 6, 2},
        {4, 7, 9, 1},
        // Saved data that makes no sense still lands on a real template.
        {20, 5, 0, 20},
        {20, 5, -3, 17},
        {20, 5, INT_MAX, 6 + static_cast<int>((static_cast<long long>(INT_MAX) - 21) % 15)},
        {20, 5, INT_MIN, 1 + static_cast<int>(((static_cast<long long>(INT_MIN) - 1) % 20 + 20) % 20)},
    };
    for (const Case& c : cases)
    {
        LevelManager m;
        m.numLevels = c.numLevels;
        m.numSkipLevels = c.numSkipLevels;
        EXPECT_EQ(m.GetPrefabLevelToPlay(c.level), c.prefab)
            << "N=" << c.numLevels << " S=" << c.numSkipLevels << " level " << c.level;
    }
}

// Gives each test a session and a level manager that have already built their first level, with 20
// templates of which 5 are skipped later on.
class LevelFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved data in memory (no profile opened), read afresh as on a new launch.
        PlayerPreferences::ResetInstance();
        RegisterCharacterTemplates(scene.Engine().GetResources());
        RegisterSessionTemplates(scene.Engine().GetResources(), 20);
        session = &scene.CreateGameObject("GameplayManager").AddComponent<GameplayManager>();
        levels = scene
                     .Instantiate(
                         [](GameObject& go)
                         {
                             // The counts are set while the object is being made, before its first
                             // step, since the manager works out its first template from them when
                             // it starts.
                             auto& m = go.AddComponent<LevelManager>();
                             m.numLevels = 20;
                             m.numSkipLevels = 5;
                         },
                         "LevelManager")
                     .GetComponent<LevelManager>();
        scene.Step(FRAME); // start steps
        scene.Step(FRAME); // the session's first set-up
        // Set-ups are compared with this baseline, so the first one, made during SetUp, does not
        // count toward what a test causes.
        setupsBefore = session->SetupCount();
    }
    // The preferences are shared by the whole process; without this the level a test advanced to
    // would carry over.
    void TearDown() override { PlayerPreferences::ResetInstance(); }
    static constexpr float FRAME = 1.0f / 60.0f;
    swirl::testing::GameSandbox sandbox;
    // Members are initialised in the order they are declared, so the sandbox has to stay above
    // this reference into it.
    Scene& scene = sandbox.GetScene();
    GameplayManager* session = nullptr;
    LevelManager* levels = nullptr;
    int setupsBefore = 0;
};

TEST_F(LevelFlowTest, CreationStepRegistersAndStartsFromTheSavedLevel)
{
    EXPECT_EQ(RootManager::levelManager.Get(), levels);
    int saved = PlayerPreferences::Instance().GetLevel();
    EXPECT_EQ(levels->currentLevel, saved);
    EXPECT_EQ(levels->prefabLevel, levels->GetPrefabLevelToPlay(saved));
    // The session's starting routine builds the current template one frame after it starts.
    EXPECT_EQ(session->SetupPrefabLevel(), levels->prefabLevel);
}

TEST_F(LevelFlowTest, SuccessAdvancesTheSavedLevelAndPreparesItOneFrameLater)
{
    int saved = PlayerPreferences::Instance().GetLevel();
    levels->OnLevelSuccess(true);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), saved + 1);
    EXPECT_EQ(levels->currentLevel, saved + 1);
    EXPECT_EQ(levels->prefabLevel, levels->GetPrefabLevelToPlay(saved + 1));
    EXPECT_EQ(session->SetupCount(), setupsBefore) << "set-up must wait for the old world to go";
    scene.Step(FRAME);
    EXPECT_EQ(session->SetupCount(), setupsBefore + 1);
    EXPECT_EQ(session->SetupPrefabLevel(), levels->prefabLevel);
    // A further frame shows that the request was used up: the level is built once, not in every
    // frame after.
    scene.Step(FRAME);
    EXPECT_EQ(session->SetupCount(), setupsBefore + 1);
}

TEST_F(LevelFlowTest, FailureKeepsTheLevelAndItsTemplate)
{
    int saved = PlayerPreferences::Instance().GetLevel();
    int level = levels->currentLevel, prefab = levels->prefabLevel;
    levels->OnLevelFail();
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), saved);
    EXPECT_EQ(levels->currentLevel, level);
    EXPECT_EQ(levels->prefabLevel, prefab);
    scene.Step(FRAME);
    // Failing still builds a level anew; it is the same template as before.
    EXPECT_EQ(session->SetupCount(), setupsBefore + 1);
    EXPECT_EQ(session->SetupPrefabLevel(), prefab);
}

TEST_F(LevelFlowTest, EndingTwiceInOneFrameBuildsOneLevel)
{
    // Both calls fall in the same frame, so they share one set-up and the later level wins: 22 is
    // the second level past the first 20, which gives template 6 + 1 = 7.
    levels->OnLevelEnd(21);
    levels->OnLevelEnd(22);
    scene.Step(FRAME);
    scene.Step(FRAME);
    EXPECT_EQ(session->SetupCount(), setupsBefore + 1);
    EXPECT_EQ(session->SetupPrefabLevel(), 7);
}

TEST_F(LevelFlowTest, ClaimingAnItemStillAdvancesTheLevel)
{
    int saved = PlayerPreferences::Instance().GetLevel();
    levels->OnLevelSuccess(false);
    EXPECT_EQ(PlayerPreferences::Instance().GetLevel(), saved + 1);
    // Starting the level must not advance it again; the step up belongs to the success call.
    levels->OnLevelStart();
    EXPECT_EQ(levels->currentLevel, saved + 1);
}

} // namespace
} // namespace swirl
