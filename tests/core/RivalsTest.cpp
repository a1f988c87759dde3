// Rivals in a bare session: how the bots set up, chase, die and are paid for, their health bars and
// name tags, and the colour pool they draw from.
#include "content/templates/RivalTemplates.h"
#include "core/HPBarController.h"
#include "core/NameController.h"
#include "core/ProgressController.h"
#include "core/SessionFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "support/LiveObject.h"
#include "world/CharActor.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"
#include "world/Enemy.h"
#include "world/Wall.h"

#include <cmath>
#include <set>

namespace swirl
{
namespace
{

// Adds access to the session's bots and health bars on top of the shared fixture. Features start
// switched off, so each test sets what it needs before Build(), which copies the settings; later
// changes to them have no effect.
class RivalsTest : public SessionFixture
{
protected:
    // The index is a position in the living list, and at() throws when it is out of range. A dead
    // bot leaves that list and later ones move up, so tests keep the reference instead of asking
    // again.
    Enemy& Bot(std::size_t i) { return *session->Enemies().at(i).Get(); }
    static std::vector<HPBarController*> Bars(Scene& scene)
    {
        // Destroyed objects stay in the scene until the frame ends, so bars already marked for
        // removal are left out of the count.
        std::vector<HPBarController*> bars;
        for (GameObject* go : scene.FindGameObjectsWithTag("Untagged"))
            if (auto* bar = go->GetComponent<HPBarController>(); bar && !go->IsPendingDestroy())
                bars.push_back(bar);
        return bars;
    }
};

TEST_F(RivalsTest, TheSessionsThreeBotsSetUpFromTheirKindsAndPopInToTheirSize)
{
    settings.UsingEnemies = true;
    settings.UsingHPBars = true;
    settings.UsingEnemyNames = true;
    Build();
    ASSERT_EQ(session->Enemies().size(), 3u);
    // Long enough for the pop-in to finish, as the scale is compared exactly below.
    Seconds(0.7f);
    const char* kinds[] = {"DefaultEnemy", "FasterEnemy", "DefaultEnemy"};
    const Vector3 spawns[] = {{2, 0, 8}, {-2, 0, 8}, {0, 0, 10}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(kinds[i]);
        Enemy& bot = Bot(i);
        ASSERT_TRUE(bot.IsSetUp());
        EXPECT_EQ(bot.KindName(), kinds[i]);
        const EnemySO& kind = *session->Resources().enemySettings.at(kinds[i]);
        EXPECT_EQ(bot.GetTransform().GetLocalScale(), kind.scale);
        EXPECT_EQ(LiveObject(bot.movement).moveSpeed, kind.defaultMoveSpeed);
        EXPECT_NEAR(bot.GetTransform().GetPosition().z, spawns[i].z, 0.05f);
        // Named, with its tag over the head and its red bar above the tag.
        NameController* tag = LiveObject(bot.actor).nameController.Get();
        ASSERT_NE(tag, nullptr);
        // A tag may show a name, a flag or both; only one with neither is wrong.
        EXPECT_FALSE(tag->charName.empty() && tag->flagIndex < 0);
        EXPECT_GT(tag->GetTransform().GetPosition().y, 1.5f);
        HPBarController* bar = LiveObject(bot.actor).hpBarController.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->currentHp, kind.maxHp);
        // With names switched on, the bar is lifted 0.35 above its kind's own offset to clear the
        // tag.
        EXPECT_FLOAT_EQ(bar->posOffset, kind.hpBarYoffset + 0.35f);
        EXPECT_EQ(LiveObject(bar->hpBarActual).color, (Color{1, 0, 0, 1}));
    }
    // The giant, placed only by level files, is bigger and slower than the others.
    const EnemySO& giant = *session->Resources().enemySettings.at("GiantEnemy");
    const EnemySO& faster = *session->Resources().enemySettings.at("FasterEnemy");
    EXPECT_GT(giant.scale.y, 1.2f);
    EXPECT_LT(giant.defaultMoveSpeed, faster.defaultMoveSpeed);
}

TEST_F(RivalsTest, ABotRunsAtItsSpeedBeyondTheStopDistanceAndStandsStillWithinIt)
{
    settings.UsingEnemies = true;
    Build();
    Steps(3);
    session->OverrideGameState(GameState::InGame);
    Enemy& bot = Bot(0);
    Transform& player = LiveObject(session->CurrentPlayer().transform);
    struct Case
    {
        Vector3 offset; // from the player
        bool runs;
    };
    // The stop distance lies at 1.5, so 1.49 stands and 1.51 runs. The last offset is 5 units away
    // on a diagonal, which tests the heading off the axes.
    const Case cases[] = {
        {{1.0f, 0, 0}, false}, {{0, 0, 1.49f}, false}, {{0, 0, 1.51f}, true}, {{-3, 0, -4}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset.x + c.offset.z);
        // An arbitrary heading that none of the cases would produce, so a turn by a standing bot
        // is noticed.
        LiveObject(bot.movement).rotation = 33;
        bot.GetTransform().SetPosition(player.GetPosition() + c.offset);
        // Calling the update directly keeps physics from moving either character between placing
        // the bot and reading its velocity.
        bot.FixedUpdate();
        float speed = LiveObject(bot.movement).targetVelocity.Magnitude();
        if (c.runs)
        {
            EXPECT_NEAR(speed, bot.enemySettings->defaultMoveSpeed, 1e-4f);
            // Straight at the player: the heading of the way back.
            float expected = Enemy::HeadingTo(player.GetPosition() + c.offset, player.GetPosition());
            EXPECT_NEAR(LiveObject(bot.movement).rotation, expected, 1e-3f);
        }
        else
        {
            EXPECT_EQ(speed, 0.0f);
            EXPECT_EQ(LiveObject(bot.movement).rotation, 33.0f) << "a standing bot turns no further";
        }
    }
    // Out of the running game a bot does not move at all.
    session->OverrideGameState(GameState::MainMenu);
    // Clears the velocity left by the last running case; otherwise the check could not tell an old
    // value from a new one.
    LiveObject(bot.movement).targetVelocity = {};
    bot.GetTransform().SetPosition(player.GetPosition() + Vector3{0, 0, 9});
    bot.FixedUpdate();
    EXPECT_EQ(LiveObject(bot.movement).targetVelocity.Magnitude(), 0.0f);
}

TEST_F(RivalsTest, HeadingsRunClockwiseFromPlusZ)
{
    EXPECT_NEAR(Enemy::HeadingTo({0, 0, 0}, {0, 0, 5}), 0.0f, 1e-4f);
    EXPECT_NEAR(Enemy::HeadingTo({0, 0, 0}, {5, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Enemy::HeadingTo({0, 0, 0}, {0, 0, -5}), 180.0f, 1e-4f);
    // Headings lie between 0 and 360, so a turn to the left reads 270 and not -90.
    EXPECT_NEAR(Enemy::HeadingTo({0, 0, 0}, {-5, 0, 0}), 270.0f, 1e-4f);
}

TEST_F(RivalsTest, WithRivalsSwitchedOffAPlacedBotSetsUpAndIsGoneAtTheEndOfItsFirstFrame)
{
    settings.UsingEnemies = false;
    settings.UsingLeaderboard = true;
    settings.availableBotColors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    Build();
    // The reference is weak and reads empty once the object is removed, which is what the steps
    // below watch for.
    Ref<GameObject> bot = &scene.Instantiate(ENEMY_TEMPLATE, {0, 0, 5});
    Steps(1);
    ASSERT_TRUE(bot.Get()) << "the bot waits a frame before it sets up";
    // The pool is filled at the first draw and not at start-up, so it is still empty here. One
    // draw from three colours then leaves two.
    EXPECT_TRUE(session->BotColors().empty());
    Steps(1);
    EXPECT_FALSE(bot.Get()) << "removed at the end of the frame it set up in";
    // Its set-up ran all the same: it took a colour from the (refilled) pool.
    EXPECT_EQ(session->BotColors().size(), 2u);
}

TEST_F(RivalsTest, DyingTwiceGreysFreezesAndPaysOnceThenTheBotIsRemoved)
{
    settings.UsingEnemies = true;
    Build();
    Seconds(0.5f);
    session->StartGame();
    Enemy& bot = Bot(1);
    // Taken before the death so that removal can be observed without touching the bot itself.
    Ref<GameObject> go = &bot.GetGameObject();
    bot.Die();
    // The second call must not shrink the list to one, pay a second coin or start another removal.
    bot.Die();
    EXPECT_EQ(bot.state, EnemyState::Dead);
    EXPECT_TRUE(LiveObject(bot.actor).isDead());
    EXPECT_EQ(session->Enemies().size(), 2u);
    EXPECT_EQ(session->CollectedCoins(), 1);
    // The body no longer collides and is frozen on all axes, so a dead bot neither blocks others
    // nor falls through the course while it waits.
    EXPECT_FALSE(LiveObject(bot.rigidbody).DetectCollisions());
    EXPECT_EQ(LiveObject(bot.rigidbody).GetConstraints(), RigidBodyConstraints::FreezeAll);
    Seconds(0.4f);
    // The fallback is white, so a material without the colour would fail the check instead of
    // passing as grey.
    Color skin = LiveObject(bot.renderer).GetMaterial().GetColor("_BaseColor", Color::White());
    EXPECT_NEAR(skin.r, 0.5f, 1e-3f);
    EXPECT_NEAR(skin.g, 0.5f, 1e-3f);
    // 0.4 + 2.0 = 2.4 s after death is just short of the removal at 2.5 s, and the 0.2 s that
    // follow take it past.
    Seconds(2.0f);
    EXPECT_TRUE(go.Get()) << "a dead bot stays 2.5 s";
    Seconds(0.2f);
    EXPECT_FALSE(go.Get());
    EXPECT_EQ(session->CollectedCoins(), 1);
}

TEST_F(RivalsTest, ABotBelowTheCourseDiesOnce)
{
    settings.UsingEnemies = true;
    Build();
    Seconds(0.5f);
    session->StartGame();
    Enemy& bot = Bot(0);
    // Without gravity the bot stays at -6, so the fall check meets it again on later steps and a
    // repeated payment would show.
    LiveObject(bot.rigidbody).SetUseGravity(false);
    bot.GetTransform().SetPosition({0, -6, 8});
    Steps(3);
    EXPECT_EQ(bot.state, EnemyState::Dead);
    EXPECT_EQ(session->CollectedCoins(), 1);
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame) << "a bot's fall is no loss for the player";
}

TEST_F(RivalsTest, HitsEmptyTheBarAndKillTheBotAndAPlayerWithoutABarLosesAtOnce)
{
    settings.UsingEnemies = true;
    settings.UsingHPBars = true;
    Build();
    Seconds(0.5f);
    session->StartGame();
    Enemy& bot = Bot(0);
    CharActor& actor = LiveObject(bot.actor);
    // A weak copy, because the bar is destroyed along with its last points and has to be asked
    // about afterwards.
    Ref<HPBarController> bar = actor.hpBarController;
    // The kind starts with 100 points: 100 - 30 leaves 70 and the bot lives on, then a hit of 80
    // is more than what is left and kills it.
    actor.GetHit(30);
    EXPECT_EQ(LiveObject(bar).currentHp, 70);
    EXPECT_EQ(bot.state, EnemyState::Idle);
    actor.GetHit(80);
    EXPECT_EQ(bot.state, EnemyState::Dead);
    Steps(1);
    EXPECT_FALSE(bar.Get()) << "an emptied bar is destroyed";

    // The player's bar is taken away: the next hit kills.
    CharActor& player = LiveObject(session->CurrentPlayer().actor);
    scene.Destroy(&LiveObject(player.hpBarController).GetGameObject());
    // The bar is really gone only after a step, and only then does the actor's reference to it
    // read empty.
    Steps(1);
    player.GetHit(1);
    EXPECT_EQ(session->CurrentGameState(), GameState::DeadStage);
}

// A bot whose object is being removed (a torn-down level, in the frame it goes) is still a bot: a hit on it
// in that frame neither ends the player's run nor counts as the player's, and it reads as dead.
TEST_F(RivalsTest, ABotOnItsWayOutIsStillABotAndItsLastHitDoesNotEndThePlayersRun)
{
    settings.UsingEnemies = true;
    Build();
    Seconds(0.5f);
    session->StartGame();
    Enemy& bot = Bot(0);
    CharActor& actor = LiveObject(bot.actor);
    CharMovement& movement = LiveObject(bot.movement);
    // Destroying only marks the object until the frame ends. No step runs in this test, so the
    // actor and movement references stay valid.
    scene.Destroy(&bot.GetGameObject());
    EXPECT_FALSE(actor.isPlayer());
    EXPECT_FALSE(movement.IsPlayer());
    EXPECT_TRUE(actor.isDead());
    // Far more than any bar holds: if the actor were taken for the player, this hit would end the
    // run.
    actor.GetHit(1000);
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame);
    EXPECT_FALSE(LiveObject(session->CurrentPlayer().actor).isDead());
}

TEST_F(RivalsTest, NoBarOutlivesItsCharacterAndTheReplacedPlayerGetsItsOwn)
{
    settings.UsingEnemies = true;
    settings.UsingHPBars = true;
    settings.UsingPlayerNames = true;
    settings.UsingRadialProgress = true;
    Build();
    Seconds(0.5f);
    // Three bots and the player have one bar each.
    ASSERT_EQ(Bars(scene).size(), 4u);
    // The hole's explosion replaces the player.
    session->FinishLevel();
    // Gives the old player's bar time to go and the new player time to make its own; the count
    // stays at four only if both happen.
    Steps(2);
    std::vector<HPBarController*> bars = Bars(scene);
    EXPECT_EQ(bars.size(), 4u);
    // A count of four could still hide a leftover bar beside a missing one, so each bar must also
    // have something to follow.
    for (HPBarController* bar : bars)
        EXPECT_NE(bar->snapToTransform.Get(), nullptr) << "a bar over nothing stayed on the course";
    EXPECT_NE(LiveObject(session->CurrentPlayer().actor).nameController.Get(), nullptr);
    // A bot removed from the world takes its bar along.
    scene.Destroy(&Bot(2).GetGameObject());
    Steps(2);
    EXPECT_EQ(Bars(scene).size(), 3u);
}

TEST_F(RivalsTest, TheTagAndTheRingSitAtTheirTemplateHeightsAboveThePlayer)
{
    settings.UsingPlayerNames = true;
    settings.UsingRadialProgress = true;
    Build();
    Steps(2);
    CharActor& player = LiveObject(session->CurrentPlayer().actor);
    NameController* tag = player.nameController.Get();
    ASSERT_NE(tag, nullptr);
    // Heights are local to the player, so they hold wherever the player stands.
    EXPECT_FLOAT_EQ(tag->GetTransform().GetLocalPosition().y, 2.0f);
    EXPECT_EQ(tag->charName, PlayerPreferences::Instance().GetPlayerName());
    EXPECT_GE(tag->flagIndex, 0) << "the painted flags are loaded";
    EXPECT_FALSE(session->Resources().flagIcons.empty());
    ProgressController* ring = LiveObject(session->CurrentPlayer().interactor).progressCircle.Get();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->GetTransform().GetLocalPosition().y, 2.6f);
    // The interactor drives the ring: shown while a progress runs, back to full at its end.
    LiveObject(session->CurrentPlayer().interactor).ShowProgress(1.0f);
    // Halfway through a one second progress an evenly closing ring would stand at 180 degrees; the
    // limit of 250 leaves room for easing and frame timing.
    Seconds(0.5f);
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf());
    EXPECT_LT(ring->Arc(), 250.0f);
    LiveObject(session->CurrentPlayer().interactor).EndProgress();
    // The arc jumps back to full within the call, but the ring hides a little later, so its active
    // state is checked after a wait.
    EXPECT_EQ(ring->Arc(), 360.0f);
    Seconds(0.4f);
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
}

TEST_F(RivalsTest, TheColourPoolHandsOutDistinctColoursAndRefillsWhenEmpty)
{
    const std::vector<Color> pool = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    settings.availableBotColors = pool;
    Build();
    // Colours are packed into integers because a set needs an ordering, and equal colours then
    // fall together.
    std::set<std::uint32_t> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.insert(session->GetUniqueBotColor().ToRGBA8());
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(session->BotColors().empty());
    // A fourth bot gets a colour already in use, from the refilled pool.
    std::uint32_t fourth = session->GetUniqueBotColor().ToRGBA8();
    EXPECT_TRUE(drawn.count(fourth));
    // The refill happens at the fourth draw: back to three colours, less the one handed out,
    // leaves two.
    EXPECT_EQ(session->BotColors().size(), 2u);
}

TEST_F(RivalsTest, ABotScoresOncePerPartItsHoleGathersAndThePlayerPerPartItSwallows)
{
    settings.UsingEnemies = true;
    Build();
    Seconds(0.5f);
    Enemy& bot = Bot(0);
    CharInteractor& hole = *bot.GetGameObject().GetComponent<CharInteractor>();
    // Scores are compared with their earlier value, so whatever was scored during set-up does not
    // matter.
    int before = LiveObject(bot.actor).charScore;
    GameObject& part = scene.CreateGameObject("Part");
    part.SetTag("Wall");
    part.AddComponent<Wall>().BecomeWallPart();
    SphereCollider& collider = part.AddComponent<SphereCollider>(0.2f);
    hole.OnTriggerEnter(collider);
    hole.OnTriggerExit(collider);
    // The part leaves and comes back, and must not score again for the same bot.
    hole.OnTriggerEnter(collider);
    EXPECT_EQ(LiveObject(bot.actor).charScore, before + 1);

    CharInteractor& playerHole = LiveObject(session->CurrentPlayer().interactor);
    playerHole.canSuck = true;
    playerHole.explosionMax = 2;
    int playerBefore = LiveObject(session->CurrentPlayer().actor).charScore;
    // The player scores when a part's swirl ends and not when it enters the hole, so that end is
    // called directly instead of playing the animation.
    playerHole.SwirlEndedForAWallPart(*part.GetComponent<Wall>());
    EXPECT_EQ(LiveObject(session->CurrentPlayer().actor).charScore, playerBefore + 1);
}

} // namespace
} // namespace swirl
