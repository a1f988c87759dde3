/*
 * Plays game sessions through GameplayManager and checks what gets loaded, how the game states
 * follow each other, and how coins, upgrades, bot colours and spawned effects behave. A test that
 * needs its own settings changes them before Build, which sets up the session with its world and
 * player. It then calls the session directly and, where something takes time, lets frames pass
 * with Steps or Seconds. References to spawned objects are held as Ref, which reads as empty once
 * the object is gone, so removal can be tested without touching a dead pointer.
 */
#include "core/GameplayManager.h"

#include "SessionFixture.h"
#include "core/DangerZoneController.h"
#include "core/HPBarController.h"
#include "core/NameController.h"
#include "core/ProgressController.h"
#include "economy/Upgradable.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Transform.h"
#include "support/LiveObject.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"

#include <set>
#include <stdexcept>
#include <string>

namespace swirl
{
namespace
{

using GameplaySession = SessionFixture;

// Drops the builders, so a table can be compared by name with an exact expected set. An unexpected
// extra entry then fails as surely as a missing one.
std::set<std::string> Keys(const std::map<std::string, TemplateBuilder>& table)
{
    std::set<std::string> keys;
    for (const auto& [key, builder] : table)
        keys.insert(key);
    return keys;
}

TEST_F(GameplaySession, WithEveryFeatureOffOnlyTheEffectsTextZoneAndPlayerAreLoaded)
{
    Build();
    EXPECT_EQ(Keys(session->Resources().prefabs),
              (std::set<std::string>{"DamageZone", "FloatingText", "Player", "TrailVfx", "fPrefab"}));
    EXPECT_EQ(Keys(session->Resources().vfxs),
              (std::set<std::string>{"DustPoof", "HoleExplode", "SuckedVfx", "UpgradeVFX"}));
    EXPECT_TRUE(session->Resources().enemySettings.empty());
    EXPECT_TRUE(session->Upgrades().Levels().empty());

    // The first level is built: the world, a player inside it, no bars, tags, rings or bots.
    ASSERT_TRUE(session->World());
    ASSERT_TRUE(session->CurrentPlayer().gameObject);
    EXPECT_TRUE(LiveObject(session->CurrentPlayer().transform)
                    .IsChildOf(LiveObject(session->World()).GetTransform()));
    EXPECT_TRUE(session->CurrentPlayer().rigidBody);
    EXPECT_TRUE(session->CurrentPlayer().actor);
    EXPECT_TRUE(session->CurrentPlayer().animator);
    EXPECT_EQ(scene.FindObjectOfType<HPBarController>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<NameController>(true), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<ProgressController>(true), nullptr);
    EXPECT_TRUE(session->Enemies().empty());
}

TEST_F(GameplaySession, SwitchedOnIndicatorsAreAttachedToThePlayer)
{
    // The switches must be set before Build, since the indicators are attached while the level is
    // built.
    settings.UsingHPBars = true;
    settings.UsingPlayerNames = true;
    settings.UsingRadialProgress = true;
    Build();
    auto* bar = scene.FindObjectOfType<HPBarController>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maxHp, 100);
    EXPECT_FLOAT_EQ(bar->posOffset, 2.35f); // higher above a name tag
    // The bar follows the player but belongs to the world.
    EXPECT_EQ(bar->GetTransform().GetParent(), &LiveObject(session->World()).GetTransform());
    // The actor must hold the very bar found in the scene, not a second one.
    EXPECT_EQ(LiveObject(session->CurrentPlayer().actor).hpBarController.Get(), bar);
    auto* tag = scene.FindObjectOfType<NameController>(true);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(LiveObject(session->CurrentPlayer().actor).nameController.Get(), tag);
    auto* ring = scene.FindObjectOfType<ProgressController>(true);
    ASSERT_NE(ring, nullptr);
    // Unlike the bar, the ring sits below the player in the hierarchy and so moves with it.
    EXPECT_TRUE(ring->GetTransform().IsChildOf(LiveObject(session->CurrentPlayer().transform)));
}

// The name tag rides on the character and grows with it; the bar follows from the world, and must
// rise as the character grows (a hole at a high Size, a giant) so it stays over the tag and the head.
TEST_F(GameplaySession, ThePlayersBarStaysOverItsTagAtEverySize)
{
    settings.UsingHPBars = true;
    settings.UsingPlayerNames = true;
    Build();
    auto* bar = scene.FindObjectOfType<HPBarController>(true);
    auto* tag = scene.FindObjectOfType<NameController>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(tag, nullptr);
    Transform& body = LiveObject(session->CurrentPlayer().transform);
    // The hole's own growth to its Size ends first, so it doesn't tween the sizes set here away.
    Steps(30);
    for (float size : {1.0f, 1.6f, 3.0f, 5.0f})
    {
        SCOPED_TRACE(size);
        body.SetLocalScale(Vector3::One() * size);
        // One frame lets the bar, which isn't a child of the body, catch up with the new size.
        Steps(1);
        // Guards the measurements below: if a tween were still running or a parent were scaled,
        // the heights would be compared against the wrong size.
        ASSERT_FLOAT_EQ(body.GetLossyScale().y, size);
        float feet = body.GetPosition().y;
        float tagHeight = tag->GetTransform().GetPosition().y - feet;
        float barHeight = bar->GetTransform().GetPosition().y - feet;
        // The offset scales with the body: at size 3 the bar belongs 7.05 above the feet.
        EXPECT_NEAR(barHeight, 2.35f * size, 1e-3f);
        // The margin scales as well. At size 5 the bar is at 11.75, so the tag has to stay below
        // 10.25.
        EXPECT_GT(barHeight, tagHeight + 0.3f * size) << "the bar sinks onto the tag or into the head";
    }
}

TEST_F(GameplaySession, WinAndLoseActOnlyInGame)
{
    Build();
    // The session is still in the main menu, so neither call may change the state.
    session->Win();
    session->Lose();
    EXPECT_EQ(session->CurrentGameState(), GameState::MainMenu);

    session->StartGame();
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame);
    session->Win();
    EXPECT_EQ(session->CurrentGameState(), GameState::WinStage);
    // The first result stands: after a win, neither a second win nor a loss is accepted.
    session->Win();
    session->Lose();
    EXPECT_EQ(session->CurrentGameState(), GameState::WinStage);
    // A run can't start again from the win.
    session->StartGame();
    EXPECT_EQ(session->CurrentGameState(), GameState::WinStage);
}

TEST_F(GameplaySession, ALossStopsThePlayerInPlace)
{
    Build();
    session->StartGame();
    // Gives the player some speed first, so that the zero velocity below can only come from the
    // loss.
    LiveObject(session->CurrentPlayer().rigidBody).SetVelocity({0, 0, 3});
    session->Lose();
    EXPECT_EQ(session->CurrentGameState(), GameState::DeadStage);
    EXPECT_EQ(LiveObject(session->CurrentPlayer().rigidBody).GetConstraints(),
              RigidBodyConstraints::FreezeAll);
    EXPECT_EQ(LiveObject(session->CurrentPlayer().rigidBody).GetVelocity(), (Vector3{0, 0, 0}));
}

TEST_F(GameplaySession, CoinsOfALostLevelStayAndTheWinBonusPaysOnTop)
{
    settings.winBonusCoinMultiplier = 2.0f;
    Build();
    // Totals are compared with this starting value, so the test doesn't depend on what the
    // preferences already hold.
    int before = PlayerPreferences::Instance().coins;
    session->StartGame();
    session->GainCoin(30);
    EXPECT_EQ(session->CollectedCoins(), 30);
    EXPECT_EQ(PlayerPreferences::Instance().coins, before + 30) << "saved at once";
    session->Lose();
    EXPECT_EQ(PlayerPreferences::Instance().coins, before + 30);
    session->EndSession();
    // The 30 coins were saved when gained, so the end of the session pays only what the multiplier
    // adds: 30 * (2 - 1) = 30, which makes 60 in all.
    EXPECT_EQ(PlayerPreferences::Instance().coins, before + 60);
    EXPECT_EQ(session->CollectedCoins(), 0);
    EXPECT_EQ(session->CurrentGameState(), GameState::MainMenu);
    EXPECT_FALSE(session->CurrentPlayer().gameObject);
    // The player's reference is already empty right after EndSession; the world is looked at only
    // after a frame has passed.
    Steps(1);
    EXPECT_FALSE(session->World());
}

TEST_F(GameplaySession, AMultiplierOfOneAddsNothing)
{
    Build();
    int before = PlayerPreferences::Instance().coins;
    session->GainCoin(7);
    // No multiplier is set here, so the default has to leave the 7 coins as they are. They are
    // also gained without StartGame, which shows that saving doesn't wait for a run.
    session->EndSession();
    EXPECT_EQ(PlayerPreferences::Instance().coins, before + 7);
}

TEST_F(GameplaySession, FinishingARunGivesANewPlayerInTheSameWorld)
{
    Build();
    session->StartGame();
    // Both references are taken before the level is finished, so the old player can be told from
    // the new one and the world recognised as the same object.
    Ref<GameObject> world = session->World();
    Ref<GameObject> oldPlayer = session->CurrentPlayer().gameObject;
    session->FinishLevel();
    Steps(1);
    EXPECT_EQ(session->CurrentGameState(), GameState::MainMenu);
    EXPECT_FALSE(oldPlayer);
    ASSERT_TRUE(session->CurrentPlayer().gameObject);
    EXPECT_TRUE(world);
    EXPECT_EQ(session->World(), world);
    EXPECT_LT(Vector3::Distance(LiveObject(session->CurrentPlayer().transform).GetPosition(),
                                settings.playerSpawnPoint),
              1e-4f);
    // Finishing leads back to the main menu, from where a new run may start; from the win stage it
    // may not.
    session->StartGame();
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame);
}

// Breaking a wall in play only builds its parts: the cut itself is made while the level loads.
TEST_F(GameplaySession, EveryWallOfTheLevelIsCutIntoItsPartsWhileTheLevelLoads)
{
    // A level of two walls, one of them behind an inactive group, in place of level 1 for this test.
    ResourceStore& store = scene.Engine().GetResources();
    const std::string path = "Prefabs/Levels/Level1";
    // Kept so that the usual level can be put back after Build.
    TemplateBuilder previous = store.GetTemplate(path);
    store.RegisterTemplate(path,
                           [](GameObject& root)
                           {
                               Scene& s = root.GetScene();
                               GameObject& near = s.CreateGameObject("Wall0", &root.GetTransform());
                               near.AddComponent<BoxCollider>(Vector3{3, 2, 0.5f});
                               near.AddComponent<DemolitionComponent>(12, 5);
                               GameObject& later = s.CreateGameObject("Later", &root.GetTransform());
                               // The second wall hangs below an inactive group, so a preparation
                               // step that looked only at active objects would miss it.
                               later.SetActive(false);
                               GameObject& far = s.CreateGameObject("Wall1", &later.GetTransform());
                               far.AddComponent<BoxCollider>(Vector3{3, 2, 0.5f});
                               far.AddComponent<DemolitionComponent>(8, 6);
                           });
    Build();
    // Restored before the first ASSERT, because a failed ASSERT leaves the function and would skip
    // this line.
    store.RegisterTemplate(path, previous);
    ASSERT_TRUE(session->World());
    std::vector<DemolitionComponent*> walls;
    // The `true` includes inactive objects; without it the wall below "Later" wouldn't be counted.
    LiveObject(session->World()).GetComponentsInChildren(walls, true);
    ASSERT_EQ(walls.size(), 2u);
    for (DemolitionComponent* wall : walls)
        EXPECT_TRUE(wall->IsPrepared()) << wall->GetGameObject().Name();
}

TEST_F(GameplaySession, BeatenPercentages)
{
    struct Case
    {
        int level, percent;
    };
    // The first element names its type so that the type of the whole list can be deduced from it.
    // Level 35 shows 90 but level 36 only 76, so the value isn't expected to rise steadily; from
    // level 60 on, the listed cases stay at 99.
    for (Case c : {Case{1, 4},
                   {10, 48},
                   {15, 67},
                   {30, 80},
                   {35, 90},
                   {36, 76},
                   {40, 84},
                   {60, 99},
                   {61, 99},
                   {500, 99}})
    {
        // The figure shown is the better of a level and the one before it. For 36 the result of 76
        // means that level 35 itself gives at most 76, so the 90 shown at level 35 comes from
        // level 34. Case 1 also asks for level 0, which must be accepted.
        int shown = std::max(GameplayManager::BeatenPercentageOf(c.level),
                             GameplayManager::BeatenPercentageOf(c.level - 1));
        EXPECT_EQ(shown, c.percent) << "level " << c.level;
    }
    Build();
    // The session's own getter has to agree with the table's entry for level 10.
    levels->InitWithLevel(10);
    EXPECT_EQ(session->GetBeatenPlayerPercentage(), 48);
}

TEST_F(GameplaySession, BotColoursComeFromThePoolUntilItIsSpent)
{
    const Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
    settings.availableBotColors = {a, b, c};
    Build();
    // Colours are packed into integers because a set needs an ordering.
    std::set<std::uint32_t> first;
    for (int i = 0; i < 3; ++i)
        first.insert(session->GetUniqueBotColor().ToRGBA8());
    EXPECT_EQ(first.size(), 3u) << "no colour twice while the pool lasts";
    // The pool isn't refilled when its last colour is taken, only when the next one is asked for.
    EXPECT_TRUE(session->BotColors().empty());
    // The spent pool is refilled, so a fourth bot shares a colour already in use.
    std::uint32_t fourth = session->GetUniqueBotColor().ToRGBA8();
    EXPECT_EQ(first.count(fourth), 1u);
    // Three colours came back and the fourth bot took one of them.
    EXPECT_EQ(session->BotColors().size(), 2u);
}

TEST_F(GameplaySession, AUniformBotColourLeavesThePoolAlone)
{
    settings.isUniformEnemyColor = true;
    settings.uniformEnemyColor = Color{0.5f, 0.5f, 0.5f, 1};
    settings.availableBotColors = {Color{1, 0, 0, 1}};
    Build();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(session->GetUniqueBotColor(), settings.uniformEnemyColor);
    // The pool stays empty although a colour is available, so the uniform colour is handed out
    // without drawing from it.
    EXPECT_TRUE(session->BotColors().empty());
}

TEST_F(GameplaySession, UpgradesStopAtTheirMaximumAndAreSaved)
{
    settings.UsingUpgrades = true;
    // An empty builder is enough for the upgrade panel here, since the test reads only levels and
    // saved values.
    scene.Engine().GetResources().RegisterTemplate("Prefabs/UI/Upgrades/Upgrades", [](GameObject&) {});
    Build();
    ASSERT_EQ(session->Upgrades().Levels(), (std::vector<int>{1, 1, 1}));
    Upgradable speed;
    speed.type = UpgradeType::Speed;
    speed.max = 3;
    // Starting from 1, two increases reach the maximum of 3 and the other three must change
    // nothing.
    for (int i = 0; i < 5; ++i)
        session->IncreaseUpgradeLevelOf(speed);
    EXPECT_EQ(session->GetUpgradeLevel(UpgradeType::Speed), 3);
    EXPECT_EQ(session->GetValue(UpgradeType::Speed), 3.0f);
    // There are only three upgrades, so a type outside them has to give 0 instead of reading past
    // the levels.
    EXPECT_EQ(session->GetValue(static_cast<UpgradeType>(7)), 0.0f);
    // Speed is the last entry of the saved list; the other two stay at their starting level.
    EXPECT_EQ(PlayerPreferences::Instance().GetSavedUpgradeStatus(), (std::vector<int>{1, 1, 3}));
}

TEST_F(GameplaySession, TheExplosionLimitGrowsWithTheHole)
{
    // The function is static and needs no session. The expected limit is 1.48 times the first
    // argument; with a second argument of zero, a first of 1 comes back unchanged.
    EXPECT_FLOAT_EQ(GameplayManager::ExplosionMaxFor(1.0625f, 0.3f), 1.5725f);
    EXPECT_FLOAT_EQ(GameplayManager::ExplosionMaxFor(1.0f, 0.0f), 1.0f);
}

TEST_F(GameplaySession, AnEffectIsSpawnedAndRemovedAfterItsDuration)
{
    Build();
    // An unknown effect name is an error and not a silent no-op.
    EXPECT_THROW(session->SpawnVfx("NotAnEffect", {}, 1.0f), std::out_of_range);
    session->SpawnVfx("DustPoof", {1, 2, 3}, 0.5f,
                      &LiveObject(session->CurrentPlayer().transform).GetTransform());
    // The child is tested for null before use, so a missing effect fails at the ASSERT below
    // instead of crashing here.
    GameObject* poof = LiveObject(session->CurrentPlayer().transform).Find("DustPoof")
                           ? &LiveObject(session->CurrentPlayer().transform).Find("DustPoof")->GetGameObject()
                           : nullptr;
    ASSERT_NE(poof, nullptr);
    Ref<GameObject> poofRef = poof;
    // The position is in world space even though the effect hangs below the player.
    EXPECT_EQ(poof->GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    Seconds(0.6f);
    EXPECT_FALSE(poofRef);
}

TEST_F(GameplaySession, AFloatingTextWithoutATargetFollowsThePlayerAndFadesAway)
{
    Build();
    session->FloatingText("能量耗尽", std::nullopt, 3, 1.5f, 0.0f, 2.0f);
    Transform* text = LiveObject(session->CurrentPlayer().transform).Find("FloatingText");
    ASSERT_NE(text, nullptr);
    auto* label = text->GetGameObject().GetComponent<TextRenderer>();
    ASSERT_NE(label, nullptr);
    Ref<TextRenderer> labelRef = label;
    EXPECT_EQ(label->GetText(), "能量耗尽");
    EXPECT_EQ(label->fontSize, 3.0f);
    // The last argument is the height above the followed player, and the fourth-last is checked
    // above as the font size.
    EXPECT_FLOAT_EQ(text->GetPosition().y,
                    LiveObject(session->CurrentPlayer().transform).GetPosition().y + 2.0f);
    EXPECT_EQ(label->color.a, 1.0f);
    // 0.5 s settle, 1.5 s rise, 0.5 s fade: then the label is gone.
    Seconds(2.0f);
    EXPECT_TRUE(labelRef);
    EXPECT_GT(text->GetPosition().y, LiveObject(session->CurrentPlayer().transform).GetPosition().y + 2.0f);
    // The steps end at 0.5 + 1.5 + 0.5 = 2.5 s, so the label still exists at 2.0 s and must be
    // gone at 2.7 s.
    Seconds(0.7f);
    EXPECT_FALSE(labelRef);
}

TEST_F(GameplaySession, ADangerZoneGrowsAndRemovesItselfWhenAsked)
{
    Build();
    DangerZoneController* zone = session->SpawnDangerZone({0, 0, 5}, 1.0f, true);
    ASSERT_NE(zone, nullptr);
    Ref<GameObject> zoneObject = zone->GetGameObject();
    EXPECT_TRUE(zone->GetTransform().IsChildOf(LiveObject(session->World()).GetTransform()));
    Seconds(0.5f);
    EXPECT_TRUE(zoneObject);
    // Brings the total to 1.1 s, just past the 1 s the zone was given.
    Seconds(0.6f);
    EXPECT_FALSE(zoneObject);

    DangerZoneController* kept = session->SpawnDangerZone({0, 0, 5}, 0.5f, false);
    Ref<GameObject> keptObject = kept->GetGameObject();
    // Twice the zone's time: it must still be there and must have stopped growing at its full
    // size.
    Seconds(1.0f);
    ASSERT_TRUE(keptObject);
    EXPECT_NEAR(LiveObject(kept->groundCircle).GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(LiveObject(kept->groundCyl).GetLocalScale().z, 0.5f, 1e-4f);
}

} // namespace
} // namespace swirl
