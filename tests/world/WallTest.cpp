/*
 * These tests take a wall through its whole life: worn down by contact, broken into fragments,
 * then hanging, flying to a hole and landing in it. Contact and pickup are mostly driven by
 * calling the wall's own methods, while flight and landing advance with the scene's frames. The
 * fixture holds the shared scene, session, player and movement, and a test makes its player before
 * it uses them. Parts may be destroyed along the way, so they are held by Ref and looked up again
 * at each use.
 */
#include "world/Wall.h"

#include "HoleFixture.h"
#include "core/GameTexts.h"
#include "core/TextKeys.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/LiveObject.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

using WallTest = HoleFixture;

TEST_F(WallTest, StrengthTwoWallWearsDownAndBreaksOnTheFourthStepOnlyForAStrongEnoughHole)
{
    CharInteractor& hole = MakePlayer();
    GameObject& go = MakeWall(2, 8, {0, 1, 30});
    Wall& wall = *go.GetComponent<Wall>();
    Ref<DemolitionComponent> demolition(go.GetComponent<DemolitionComponent>());
    ASSERT_EQ(wall.hp, 2);

    // One below the wall's strength: twenty contacts leave hp at 2, so a hole that is too weak
    // causes no wear, however long it pushes.
    hole.str = 1;
    for (int i = 0; i < 20; ++i)
        wall.HoleInteracted(hole);
    EXPECT_EQ(wall.hp, 2);
    EXPECT_FALSE(go.GetComponent<DemolitionComponent>()->IsDemolished());

    // Equal strength is enough. Each contact now takes one off, so hp reads 2, 1, 0.
    hole.str = 2;
    std::vector<int> seen{wall.hp};
    for (int i = 0; i < 2; ++i)
    {
        wall.HoleInteracted(hole);
        seen.push_back(wall.hp);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    // Zero hp is still a standing wall; it takes one more contact to break it.
    EXPECT_FALSE(LiveObject(demolition).IsDemolished());
    // After 2, 1, 0 comes the break: strength + 1 steps of contact.
    wall.HoleInteracted(hole);
    EXPECT_TRUE(go.IsPendingDestroy());
    EXPECT_FALSE(demolition) << "the broken wall is on its way out";
    // A Ref reads as empty as soon as its object is marked for destruction, so the demolished
    // state has to be read through the lookup that still finds marked objects.
    ASSERT_TRUE(FindIncludingMarked(demolition));
    EXPECT_TRUE(FindIncludingMarked(demolition)->IsDemolished());
}

// A hole pressed against a wall too strong for it knocks on it now and then and is told once what Size
// the wall takes; a hole that can break the wall, or a rival's, gets neither.
TEST_F(WallTest, AWallTooStrongForThePlayersHoleBumpsNowAndThenAndHintsOnce)
{
    struct Case
    {
        const char* what;
        int wallStrength;
        int holeStrength;
        bool playersHole;
        int steps;
        int bumps;
    };
    // Length of one knock cycle: the step that bumps plus the silent steps after it. Bumps
    // therefore fall on steps 1, every + 1 and 2 * every + 1, and the cases below sit on both
    // sides of those edges.
    const int every = Wall::BUMP_EVERY_STEPS + 1;
    const Case cases[] = {
        {"first touch", 3, 1, true, 1, 1},
        {"held on through one pause", 3, 1, true, every, 1},
        {"held on past one pause", 3, 1, true, every + 1, 2},
        {"held on past two pauses", 2, 1, true, 2 * every + 1, 3},
        {"strong enough", 2, 2, true, 2, 0},
        {"a rival's hole", 3, 1, false, 10, 0},
    };
    CharInteractor& hole = MakePlayer();
    // The hint is the session's to raise; whoever shows it listens (no interface in this scene).
    std::vector<std::string> hints;
    session->onPlayerHint.AddListener([&](const std::string& text, const std::string&)
                                      { hints.push_back(text); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One listener serves all the cases, so the list is emptied to keep an earlier case's hint
        // out of this one.
        hints.clear();
        // With no interactor in the record, the level does not know this hole as the player's,
        // which makes the same object stand in for a rival.
        Player record;
        if (c.playersHole)
            record.interactor = &hole;
        session->Level().AdoptPlayer(record);
        // A new wall for each case, because the bump count and the hint flag are kept on the wall
        // and would carry over.
        Wall& wall = *MakeWall(c.wallStrength, 8, {0, 1, 30}).GetComponent<Wall>();
        hole.str = c.holeStrength;
        for (int i = 0; i < c.steps; ++i)
            wall.HoleInteracted(hole);
        EXPECT_EQ(wall.bumps, c.bumps);
        EXPECT_EQ(wall.hintShown, c.bumps > 0);
        // Three bumps still give a single entry: the hint goes out once per wall, not once per
        // bump.
        EXPECT_EQ(hints,
                  c.bumps > 0 ? std::vector<std::string>{wall.SizeNeededText()} : std::vector<std::string>{});
    }
    EXPECT_EQ(MakeWall(3, 8).GetComponent<Wall>()->SizeNeededText(), "SIZE 3 NEEDED");
    GameTexts::For(scene).SetLanguage(scene, Language::Chinese);
    EXPECT_EQ(MakeWall(4, 8).GetComponent<Wall>()->SizeNeededText(),
              GameTexts::For(scene).Format(TextKeys::SIZE_NEEDED, {"4"}));
    // Without this, the check above would also pass if the language switch had no effect and both
    // sides were still English.
    EXPECT_NE(GameTexts::For(scene).Format(TextKeys::SIZE_NEEDED, {"4"}), "SIZE 4 NEEDED");
}

TEST_F(WallTest, FragmentsBecomeFrozenPartsThatHangInTheWay)
{
    MakePlayer();
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 6, {0, 1, 30}));
    ASSERT_EQ(parts.size(), 6u);
    for (const Ref<GameObject>& ref : parts)
    {
        Wall* part = LiveObject(ref).GetComponent<Wall>();
        ASSERT_TRUE(part);
        // An intact wall goes no lower than 0 before it breaks, so -1 cannot be mistaken for a
        // worn wall.
        EXPECT_EQ(part->hp, -1);
        EXPECT_TRUE(part->IsPart());
        EXPECT_EQ(part->rigidbody.Get(), LiveObject(ref).GetComponent<RigidBody>());
        EXPECT_EQ(LiveObject(ref).GetComponent<RigidBody>()->GetConstraints(),
                  RigidBodyConstraints::FreezeAll);
        EXPECT_EQ(LiveObject(ref).Layer(), PhysicsLayers::WALL);
    }
    Vector3 before = LiveObject(parts[0]).GetTransform().GetPosition();
    Frames(25);
    // Exact equality is intended: a body with every axis frozen must not drift at all, not even by
    // a rounding error.
    EXPECT_EQ(LiveObject(parts[0]).GetTransform().GetPosition(), before) << "a part hangs where it broke";
}

// The level makes every wall's parts, Walls and trails included, while it loads; a break then only puts
// them in the world. What the break leaves is the same either way, down to the random draws it takes.
TEST_F(WallTest, PartsMadeAheadBreakIntoTheSamePartsAsPartsMadeAtTheBreak)
{
    MakePlayer();
    struct Outcome
    {
        std::vector<std::string> names;
        std::vector<Vector3> positions;
        std::uint32_t nextDraw = 0;
    };
    auto breakWall = [&](bool ahead)
    {
        GameObject& wall = MakeWall(1, 6, {0, 1, 30});
        auto* demolition = wall.GetComponent<DemolitionComponent>();
        if (ahead)
        {
            // Prepare has to come first, since it makes the pooled fragments that the next call
            // turns into wall parts.
            EXPECT_TRUE(demolition->Prepare());
            Wall::PrepareWallParts(demolition->PooledFragments());
        }
        // Seeded after the preparation and just before the break, so that both runs start the
        // break from the same random state and draws made while preparing do not count.
        scene.Engine().GetRandom().Seed(5);
        std::vector<Ref<GameObject>> parts = Break(wall);
        Outcome out;
        // Reads where the generator stands after the break. One draw more or less in either run
        // would give a different number here.
        out.nextDraw = scene.Engine().GetRandom().NextU32();
        EXPECT_EQ(parts.size(), 6u);
        for (const Ref<GameObject>& ref : parts)
        {
            GameObject& go = LiveObject(ref);
            std::vector<Wall*> walls;
            go.GetComponents(walls);
            // Exactly one: a part that got its Wall ahead of time must not be given a second one
            // at the break.
            EXPECT_EQ(walls.size(), 1u);
            // ASSERT macros cannot be used in a lambda that returns a value, so a bad part is
            // reported by EXPECT and then skipped before it is dereferenced.
            if (walls.empty())
                continue;
            EXPECT_TRUE(walls[0]->IsPart());
            EXPECT_EQ(walls[0]->rigidbody.Get(), go.GetComponent<RigidBody>());
            // The list counts the part itself, so six fragments give six entries and not five.
            EXPECT_EQ(walls[0]->siblings ? walls[0]->siblings->size() : 0u, 6u);
            EXPECT_EQ(go.GetComponent<RigidBody>()->GetConstraints(), RigidBodyConstraints::FreezeAll);
            EXPECT_EQ(go.Layer(), PhysicsLayers::WALL);
            EXPECT_FALSE(go.IsPooled());
            EXPECT_EQ(go.GetTransform().ChildCount(), 1);
            if (go.GetTransform().ChildCount() != 1)
                continue;
            Transform& trail = *go.GetTransform().GetChild(0);
            EXPECT_EQ(trail.Name(), "TrailVfx");
            EXPECT_TRUE(trail.GetGameObject().ActiveInHierarchy());
            EXPECT_LT(Vector3::Distance(trail.GetPosition(), go.GetTransform().GetPosition()), 1e-5f);
            Quaternion r = trail.GetRotation();
            // No rotation means w is 1 or -1, as a quaternion and its negative are the same turn;
            // hence the absolute value.
            EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-5f) << "square to the world";
            out.names.push_back(go.Name());
            out.positions.push_back(go.GetTransform().GetPosition());
        }
        return out;
    };
    Outcome atTheBreak = breakWall(false);
    Outcome ahead = breakWall(true);
    EXPECT_EQ(ahead.names, atTheBreak.names);
    // Stops the test on a mismatch, which keeps the index in the loop below within both lists.
    ASSERT_EQ(ahead.positions.size(), atTheBreak.positions.size());
    for (std::size_t i = 0; i < ahead.positions.size(); ++i)
        EXPECT_EQ(ahead.positions[i], atTheBreak.positions[i]);
    EXPECT_EQ(ahead.nextDraw, atTheBreak.nextDraw) << "the break takes as many random draws either way";
}

TEST_F(WallTest, HangingPartsAndIntactWallsStopACharacterRunningIntoThem)
{
    for (bool broken : {false, true})
    {
        SCOPED_TRACE(broken ? "hanging parts" : "intact wall");
        CharInteractor& hole = MakePlayer({0, BODY_RADIUS, 0});
        // Far below the wall's strength of 5, so pushing against it cannot wear it down and open
        // the way.
        hole.str = 1;
        GameObject& wall = MakeWall(5, 12, {0, 1, 4}, {4, 2, 0.4f});
        if (broken)
            Break(wall);
        for (int i = 0; i < 150; ++i)
        {
            movement->MoveTowards(true, 0);
            scene.Step(FRAME);
        }
        // With z = 4 as the wall's middle and a depth of 0.4, the near face is at 3.8. The
        // player's centre should stop about a radius before that, and the limit leaves 0.35 of
        // slack.
        EXPECT_LT(player->GetTransform().GetPosition().z, 4.0f - BODY_RADIUS + 0.15f);
        scene.Destroy(player);
        Frames(1);
    }
}

TEST_F(WallTest, APartPickedUnderThePlayerLandsOnlyAfterItsSafeWindow)
{
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    Frames(15);
    StartRun();
    hole.canSuck = false; // picked by hand here
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 4, {0, 1, 0.05f}, {0.4f, 0.4f, 0.1f}));
    Wall* part = LiveObject(parts[0]).GetComponent<Wall>();
    hole.canSuck = true;
    // The test does the hole's share of a pickup by hand: the part is entered in the active list
    // before its flight starts.
    hole.activeSwirlingParts.emplace_back(part);
    part->SwirlToHole(hole);
    EXPECT_TRUE(part->isSwirlingToHole);
    EXPECT_FALSE(part->canShake);
    EXPECT_EQ(LiveObject(parts[0]).Layer(), PhysicsLayers::FLYING_WALL);
    EXPECT_FALSE(LiveObject(part->rigidbody).UseGravity());
    // From its first step of flight on it touches nothing, and Bullet never holds it.
    PhysicsWorld& physics = PhysicsWorld::For(scene);
    // Counted inside the predicate below, so that every frame of the flight is sampled and not
    // just the last one.
    int framesInBullet = 0;

    float start = scene.Time().Time();
    int frames = FramesUntil(
        [&]
        {
            framesInBullet += physics.InBullet(LiveObject(part->rigidbody)) ? 1 : 0;
            // The body turning kinematic marks the start of the landing.
            return LiveObject(part->rigidbody).IsKinematic();
        },
        200);
    ASSERT_GT(frames, 0);
    float landedAfter = scene.Time().Time() - start;
    // The part starts almost under the player, so distance does not delay it and only the safe
    // window does. It must land no earlier than the window's end and at most two frames later.
    EXPECT_GE(landedAfter, Wall::SAFE_WINDOW - 1e-4f);
    EXPECT_LE(landedAfter, Wall::SAFE_WINDOW + 2 * FRAME + 1e-4f);
    EXPECT_EQ(framesInBullet, 0);
    Frames(1);
    EXPECT_FALSE(physics.InBullet(LiveObject(part->rigidbody)));
}

TEST_F(WallTest, APartThatNeverComesCloseLandsEightyStepsAfterItsSafeWindow)
{
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    Frames(15);
    StartRun();
    // Far away and heavy: the pull cannot bring it within landing distance in time.
    GameObject& wallObject = MakeWall(1, 3, {0, 1, 40});
    wallObject.AddComponent<RigidBody>(1e6f);
    std::vector<Ref<GameObject>> parts = Break(wallObject);
    Wall* part = LiveObject(parts[0]).GetComponent<Wall>();
    hole.activeSwirlingParts.emplace_back(part);
    part->SwirlToHole(hole);

    // Runs out the safe window first, so that the count below covers only the steps of growing
    // pull.
    ASSERT_GT(FramesUntil([&] { return !part->isSafeFromSwallow; }, 100), 0);
    int coinsBefore = session->CollectedCoins();
    int steps = FramesUntil([&] { return LiveObject(part->rigidbody).IsKinematic(); }, 200);
    // The pull grows by 0.1 a step from 2: it has reached 10 after 80 steps and lands on the next one.
    EXPECT_GE(steps, 80);
    EXPECT_LE(steps, 82);
    // Shows that the part landed because of the grown pull and not because it came close enough.
    EXPECT_GT(Vector3::Distance(LiveObject(parts[0]).GetTransform().GetPosition(),
                                player->GetTransform().GetPosition()),
              Wall::LANDING_DISTANCE);
    // Paid at the start of the landing, while the part still sinks into the hole.
    EXPECT_GT(session->CollectedCoins(), coinsBefore);
    EXPECT_TRUE(parts[0].Get());
    // The landing part becomes a child of the player, so it sinks in along with a hole that keeps
    // moving.
    EXPECT_EQ(LiveObject(parts[0]).GetTransform().GetParent(), &player->GetTransform());
    EXPECT_EQ(hole.activeSwirlingParts.size(), 0u);
    Frames(60);
    EXPECT_TRUE(parts[0].Get()) << "the landing animation lasts 1.75 s";
    Frames(40);
    EXPECT_FALSE(parts[0].Get()) << "gone once it has sunk in";
}

TEST_F(WallTest, LandingRemovesThePartFromTheWaitingListAndItsTrail)
{
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    Frames(15);
    StartRun();
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 3, {0, 1, 1}, {0.6f, 0.6f, 0.2f}));
    ASSERT_GT(LiveObject(parts[0]).GetTransform().ChildCount(), 0);
    GameObject& trail = LiveObject(parts[0]).GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(trail.Name(), "TrailVfx");
    Wall* part = LiveObject(parts[0]).GetComponent<Wall>();
    // Put on the waiting list by hand, so that the candidate check after the landing can show it
    // was taken off.
    hole.wallsColliding = {parts[0]};
    hole.activeSwirlingParts.emplace_back(part);
    part->SwirlToHole(hole);
    Frames(26); // past the safe window
    part->CompleteSwirling();
    EXPECT_TRUE(trail.IsPendingDestroy());
    EXPECT_FALSE(hole.IsCandidate(LiveObject(parts[0])));
    EXPECT_EQ(std::abs(hole.subscale - 1.005f) < 1e-5f, true);
    // A second landing is ignored.
    int coins = session->CollectedCoins();
    part->CompleteSwirling();
    // Coins are paid when a landing starts, so a repeated call that was not ignored would show up
    // as a second payment.
    EXPECT_EQ(session->CollectedCoins(), coins);
}

TEST_F(WallTest, APartWhoseHoleIsGoneIsCleared)
{
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 3, {0, 1, 3}));
    // The hole is destroyed while the part is on its way to it. The part must then remove itself,
    // as no landing will ever come to do it.
    LiveObject(parts[0]).GetComponent<Wall>()->SwirlToHole(hole);
    scene.Destroy(player);
    Frames(3);
    EXPECT_FALSE(parts[0].Get());
}

} // namespace
} // namespace swirl
