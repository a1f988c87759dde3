/*
 * Checks the hole that swallows wall parts, from its upgrade numbers to what one arriving part
 * pays. A hanging part that enters the trigger becomes a candidate in wallsColliding, is launched
 * with its batch into activeSwirlingParts during a run, and ends in SwirlEndedForAWallPart, which
 * pays coins and grows subscale; growth past explosionMax clears canSuck. The smaller tests call
 * the handlers directly, while the later ones step frames and let the scene drive them. Those
 * create the hole, step frames so that it starts and gathers candidates, and only then call
 * StartRun.
 */
#include "world/CharInteractor.h"

#include "HoleFixture.h"
#include "content/art/UiSprites.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/GameCanvasBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberPopup.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"
#include "support/LiveObject.h"
#include "ui/GUIManager.h"
#include "ui/HudScreen.h"
#include "ui/UISafeArea.h"

#include <algorithm>
#include <cmath>

namespace swirl
{
namespace
{

using CharInteractorTest = HoleFixture;

TEST_F(CharInteractorTest, UpgradeLevelsGiveStrengthSizeIncomeAndPullRate)
{
    CharInteractor& hole = MakePlayer();
    struct Case
    {
        int size, income, speed;
        int str;
        float scale, income_;
        int swirlSpeed, batch;
        float coolDown;
    };
    // The rows fit these rules, with levels below 1 read as 1: str is the size level, scale is 1 +
    // size / 16, income is 1 + 0.2 per level, and swirlSpeed is twice the speed level, at most
    // 100. A batch is swirlSpeed / 20 in whole numbers but at least 1, and the cool-down is 0.2 -
    // 0.002 * swirlSpeed. Speed 19 gives 38, so one part and 0.124 s; speed 20 gives 40, so two
    // parts and 0.12 s.
    const Case cases[] = {
        {1, 1, 1, 1, 1.0625f, 1.2f, 2, 1, 0.196f},   {2, 3, 19, 2, 1.125f, 1.6f, 38, 1, 0.124f},
        {1, 1, 20, 1, 1.0625f, 1.2f, 40, 2, 0.12f},  {1, 1, 30, 1, 1.0625f, 1.2f, 60, 3, 0.08f},
        {1, 1, 40, 1, 1.0625f, 1.2f, 80, 4, 0.04f},  {1, 1, 50, 1, 1.0625f, 1.2f, 100, 5, 0.0f},
        {5, 10, 90, 5, 1.3125f, 3.0f, 100, 5, 0.0f}, {0, -2, 0, 1, 1.0625f, 1.2f, 2, 1, 0.196f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Str("levels ", c.size, "/", c.income, "/", c.speed));
        hole.ApplyUpgradeLevels(c.size, c.income, c.speed);
        EXPECT_EQ(hole.str, c.str);
        EXPECT_FLOAT_EQ(hole.scale, c.scale);
        EXPECT_FLOAT_EQ(hole.income, c.income_);
        EXPECT_EQ(hole.swirlSpeed, c.swirlSpeed);
        EXPECT_EQ(hole.BatchSize(), c.batch);
        EXPECT_NEAR(hole.CoolDown(), c.coolDown, 1e-6f);
    }
}

TEST_F(CharInteractorTest, TheSessionsLevelsAreReadWhenTheHoleStartsAndItsScaleFollows)
{
    // The levels go in before the hole exists, because it reads them on starting. Size 3 gives a
    // scale of 1 + 3 / 16 = 1.1875, which the transform has reached after fifteen frames.
    session->Upgrades().SetLevels({3, 2, 10});
    CharInteractor& hole = MakePlayer();
    Frames(15);
    EXPECT_EQ(hole.str, 3);
    EXPECT_FLOAT_EQ(hole.income, 1.4f);
    EXPECT_EQ(hole.swirlSpeed, 20);
    EXPECT_NEAR(player->GetTransform().GetLocalScale().x, 1.1875f, 1e-5f);
    // Before a run the limit is unset and the energy reads full.
    EXPECT_FLOAT_EQ(hole.GetCurEnergyLevel(), 1.0f);
}

TEST_F(CharInteractorTest, EnergyAndFillFollowTheGrowth)
{
    CharInteractor& hole = MakePlayer();
    // The range of growth is 1.5 - 1 = 0.5. At 1.25 half of it is used, so energy and fill are
    // both 0.5; at 1.6 the energy is 1 - 0.6 / 0.5 = -0.2, not clamped at zero, while the fill
    // stops at 1.
    hole.explosionMax = 1.5f;
    hole.subscale = 1.25f;
    EXPECT_FLOAT_EQ(hole.GetCurEnergyLevel(), 0.5f);
    EXPECT_FLOAT_EQ(hole.GetFill(), 0.5f);
    hole.subscale = 1.6f;
    EXPECT_LT(hole.GetCurEnergyLevel(), 0.0f);
    EXPECT_FLOAT_EQ(hole.GetFill(), 1.0f);
}

TEST_F(CharInteractorTest, APartPaysIncomeTimesFiftyToSixtyNine)
{
    CharInteractor& hole = MakePlayer();
    Frames(15);
    StartRun();
    GameObject& go = scene.CreateGameObject("Part");
    Wall& part = go.AddComponent<Wall>();
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Growth is undone each time; otherwise it would add up past explosionMax and the payments
        // would stop.
        hole.subscale = 1;
        int before = session->CollectedCoins();
        hole.SwirlEndedForAWallPart(part);
        int paid = session->CollectedCoins() - before;
        lowest = std::min(lowest, paid);
        highest = std::max(highest, paid);
    }
    // An income of 1.2 gives 1.2 * 50 = 60 at the low end, and 1.2 * 69 = 82.8, cut to 82, at the
    // high end.
    EXPECT_EQ(lowest, 60);
    EXPECT_EQ(highest, 82);
}

TEST_F(CharInteractorTest, TheMoneyPopupAppearsAtTheDisplaysAnchorWithANumberFromOneTo99)
{
    UISafeArea::ResetSharedState();
    scene.Engine().GetScreen().Reset();
    UiSprites::Install(scene.Engine().GetResources());
    GUIManager& ui = BuildGameCanvas(scene);
    session->moneyText = scene.Engine().GetResources().GetTemplate(MONEY_TEXT_TEMPLATE);
    CharInteractor& hole = MakePlayer();
    Frames(15);
    StartRun();
    GameObject& go = scene.CreateGameObject("Part");
    Wall& part = go.AddComponent<Wall>();
    RectTransform& anchor = *ui.Hud().textAnchor.Get();

    int lowest = 100, highest = 0;
    for (int i = 0; i < 300; ++i)
    {
        hole.subscale = 1;
        hole.SwirlEndedForAWallPart(part);
        // The newest popup is the last child. No frame is stepped inside the loop, so none of them
        // drifts or fades and all 300 are still there for the count below.
        Transform* popup = anchor.GetChild(anchor.ChildCount() - 1);
        NumberPopup* numbers = popup->GetGameObject().GetComponent<NumberPopup>();
        ASSERT_NE(numbers, nullptr);
        lowest = std::min(lowest, numbers->Number());
        highest = std::max(highest, numbers->Number());
        if (i > 0)
            continue;
        // Where it is drawn: the label's centre on the screen is the anchor's.
        Label& label = *numbers->label.Get();
        Vector2 at = label.GetRectTransform()->GetScreenRect().Center();
        Vector2 expected = anchor.GetScreenRect().Center();
        EXPECT_NEAR(at.x, expected.x, 0.01f);
        EXPECT_NEAR(at.y, expected.y, 0.01f);
        EXPECT_EQ(label.GetText(), "+" + std::to_string(numbers->Number()));
    }
    EXPECT_EQ(anchor.ChildCount(), 300);
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 99);
    // Each number drifts up, fades and goes.
    Frames(60);
    EXPECT_EQ(anchor.ChildCount(), 0);
}

TEST_F(CharInteractorTest, AnArrivalAfterTheExplosionPaysNothing)
{
    CharInteractor& hole = MakePlayer();
    GameObject& go = scene.CreateGameObject("Part");
    Wall& part = go.AddComponent<Wall>();
    hole.activeSwirlingParts.emplace_back(&part);
    // Set by hand, this is the state an explosion leaves. The handler then changes nothing: no
    // coins, no growth, and even the part stays in the list.
    hole.canSuck = false;
    hole.SwirlEndedForAWallPart(part);
    EXPECT_EQ(session->CollectedCoins(), 0);
    EXPECT_FLOAT_EQ(hole.subscale, 1.0f);
    EXPECT_EQ(hole.activeSwirlingParts.size(), 1u);
}

TEST_F(CharInteractorTest, ThePartThatPassesTheLimitStillPaysAndGrowsTheHoleBeforeTheExplosion)
{
    CharInteractor& hole = MakePlayer();
    Frames(15);
    StartRun();
    // One part's growth is more than the 0.001 left, so this single arrival crosses the limit. It
    // still pays (1.2 * 50 = 60 at least) and grows the hole; the explosion then stops the
    // sucking, makes the body kinematic and empties the list.
    hole.subscale = hole.explosionMax - 0.001f;
    GameObject& go = scene.CreateGameObject("Part");
    Wall& part = go.AddComponent<Wall>();
    hole.activeSwirlingParts.emplace_back(&part);
    hole.SwirlEndedForAWallPart(part);
    EXPECT_GE(session->CollectedCoins(), 60);
    EXPECT_GT(hole.subscale, hole.explosionMax);
    EXPECT_FALSE(hole.canSuck);
    EXPECT_TRUE(player->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_TRUE(hole.activeSwirlingParts.empty());
}

TEST_F(CharInteractorTest, ACoinPaysOnceAndOnlyForThePlayer)
{
    CharInteractor& hole = MakePlayer({0, 1, 30});
    auto coin = [&](const char* name)
    {
        GameObject& c = scene.CreateGameObject(name);
        c.SetTag("Coin");
        return &c.AddComponent<SphereCollider>(0.3f);
    };
    Collider* first = coin("Coin");
    hole.OnTriggerEnter(*first);
    // Leaving and touching again must not pay twice, although the coin object still exists at this
    // point; the first touch has already renamed it.
    hole.OnTriggerExit(*first);
    hole.OnTriggerEnter(*first);
    EXPECT_EQ(session->CollectedCoins(), 1);
    EXPECT_EQ(first->GetGameObject().Name(), "CollectedCoin");
    Ref<GameObject> collected(&first->GetGameObject());
    Frames(20);
    EXPECT_FALSE(collected.Get()) << "a collected coin shrinks away";

    GameObject& botObject = scene.CreateGameObject("Bot");
    hole.enemy = &botObject.AddComponent<Behaviour>();
    Collider* second = coin("Coin");
    hole.OnTriggerEnter(*second);
    EXPECT_EQ(session->CollectedCoins(), 1);
    EXPECT_EQ(second->GetGameObject().Name(), "Coin");
}

TEST_F(CharInteractorTest, OnlyHangingPartsThatAreNotFlyingBecomeCandidatesAndIntactWallsAreWornDown)
{
    CharInteractor& hole = MakePlayer({0, 1, 30});
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 3, {0, 1, 40}));
    Collider* hanging = LiveObject(parts[0]).GetComponent<Collider>();
    hole.OnTriggerEnter(*hanging);
    hole.OnTriggerEnter(*hanging);
    EXPECT_EQ(hole.wallsColliding.size(), 1u);

    Wall* flying = LiveObject(parts[1]).GetComponent<Wall>();
    flying->isSwirlingToHole = true;
    hole.OnTriggerEnter(*LiveObject(parts[1]).GetComponent<Collider>());
    EXPECT_EQ(hole.wallsColliding.size(), 1u);

    GameObject& intact = MakeWall(3, 4, {0, 1, 50});
    Collider* intactCollider = intact.GetComponent<Collider>();
    hole.str = 3;
    hole.OnTriggerEnter(*intactCollider);
    EXPECT_EQ(hole.wallsColliding.size(), 1u);
    hole.OnTriggerStay(*intactCollider);
    EXPECT_EQ(intact.GetComponent<Wall>()->hp, 2);

    // Leaving drops the part from the candidates but keeps activeTriggerObject, which names the
    // intact wall: an exit clears it only for the object it holds.
    hole.OnTriggerExit(*hanging);
    EXPECT_TRUE(hole.wallsColliding.empty());
    EXPECT_EQ(hole.activeTriggerObject.Get(), &intact);
    hole.OnTriggerExit(*intactCollider);
    EXPECT_FALSE(hole.activeTriggerObject.Get());
}

TEST_F(CharInteractorTest, CollisionsAreRememberedAndOnlyThePlayersTrapCounts)
{
    CharInteractor& hole = MakePlayer({0, 1, 30});
    GameObject& trap = scene.CreateGameObject("Spikes");
    trap.SetTag("Trap");
    Collision hit;
    hit.gameObject = &trap;

    GameObject& botObject = scene.CreateGameObject("Bot");
    hole.enemy = &botObject.AddComponent<Behaviour>();
    session->OverrideGameState(GameState::InGame);
    hole.OnCollisionEnter(hit);
    EXPECT_EQ(hole.activeCollisionObject.Get(), &trap);
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame) << "a bot's trap does nothing";
    hole.OnCollisionExit(hit);
    EXPECT_FALSE(hole.activeCollisionObject.Get());

    hole.enemy.Reset();
    hole.activeCollisionObject = &trap; // its earlier contact has not ended
    hole.OnCollisionEnter(hit);
    EXPECT_EQ(session->CurrentGameState(), GameState::InGame) << "a remembered contact is ignored";

    hole.activeCollisionObject.Reset();
    hole.OnCollisionEnter(hit);
    EXPECT_EQ(session->CurrentGameState(), GameState::DeadStage);
}

// A hole that bites into a wall takes the wall along its path: the first part it picks releases every
// part of that wall within a band to each side of the hole, and those wait for this hole even after it
// has run on out of reach, until they are swallowed. The rest of the wall keeps standing.
TEST_F(CharInteractorTest, ABiteReleasesTheWallAlongTheHolesPathAndTheReleasedPartsWaitForIt)
{
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 40, {0, 1, 2.0f}, {12, 2, 0.3f}));
    Frames(15);
    StartRun();
    const float band = Wall::RELEASE_BAND * std::max(player->GetTransform().GetLocalScale().x, 1.0f);
    scene.Step(FRAME);
    ASSERT_FALSE(hole.activeSwirlingParts.empty());

    std::vector<float> across;
    int inBand = 0, outside = 0;
    for (const Ref<GameObject>& p : parts)
    {
        Wall* part = LiveObject(p).GetComponent<Wall>();
        float x = std::abs(LiveObject(p).GetTransform().GetPosition().x);
        across.push_back(x);
        SCOPED_TRACE(x);
        if (x <= band)
        {
            ++inBand;
            // Only one batch is launched per frame, so other parts in the band are still hanging;
            // they are reserved for this hole through releasedTo and must remain candidates.
            EXPECT_TRUE(part->isSwirlingToHole ||
                        (part->releasedTo.Get() == &hole && hole.IsCandidate(*p.Get())));
        }
        else
        {
            ++outside;
            EXPECT_EQ(part->releasedTo.Get(), nullptr);
        }
    }
    // Both groups need members, or the checks in the loop would pass without having tested
    // anything.
    ASSERT_GT(inBand, 10);
    ASSERT_GT(outside, 5) << "the wall is wider than the band";

    // The hole runs on, far out of reach: what was released still comes in. The band widens as the
    // hole grows with every part, so later bites take a little more; beyond that the wall stands.
    player->GetTransform().SetPosition({0, 1, -30});
    int frames =
        FramesUntil([&] { return hole.wallsColliding.empty() && hole.activeSwirlingParts.empty(); }, 1500);
    ASSERT_GT(frames, 0) << "released parts were dropped or never arrived";
    // Both lists are empty by now; the extra frames leave time for swallowed parts to be
    // destroyed, which is how they are counted below.
    Frames(120);
    const float widest = Wall::RELEASE_BAND * (hole.scale + hole.subscale - 1);
    int swallowed = 0;
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        SCOPED_TRACE(across[i]);
        bool gone = !parts[i].Get();
        swallowed += gone ? 1 : 0;
        if (across[i] <= band)
        {
            EXPECT_TRUE(gone) << "a released part stayed";
        }
        // Parts between band and widest may go either way, since that depends on how far the hole
        // had grown at each bite; neither check applies to them.
        if (across[i] > widest)
        {
            EXPECT_FALSE(gone) << "a part beyond the band came in";
        }
    }
    // Each swallowed part adds GROWTH_PER_PART to subscale, so the growth divided by it must give
    // the number of parts gone. Rounding absorbs the error of the float sums.
    EXPECT_EQ(std::lround((hole.subscale - 1) / CharInteractor::GROWTH_PER_PART), swallowed);
}

// Expected values for one speed level. Level 25 gives swirlSpeed 50, hence 50 / 20 = 2 parts per
// batch and a cool-down of 0.2 - 0.1 = 0.1 s, which is five frames.
struct BatchCase
{
    int speedLevel;
    int perBatch;
    int minFramesBetweenBatches;
};

class BatchTest : public HoleFixture, public ::testing::WithParamInterface<BatchCase>
{
};

TEST_P(BatchTest, PartsAreLaunchedNearestFirstInBatchesWithACoolDown)
{
    const BatchCase c = GetParam();
    session->Upgrades().SetLevels({1, 1, c.speedLevel});
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 24, {0, 1, 1.4f}, {3, 2, 0.3f}));
    Frames(15);
    ASSERT_EQ(hole.wallsColliding.size(), parts.size()) << "every part waits inside the trigger";
    StartRun();

    std::vector<float> distances;
    for (const Ref<GameObject>& p : parts)
        distances.push_back(Vector3::Distance(LiveObject(p).GetTransform().GetPosition(),
                                              player->GetTransform().GetPosition()));
    std::sort(distances.begin(), distances.end());

    scene.Step(FRAME);
    ASSERT_EQ(static_cast<int>(hole.activeSwirlingParts.size()), c.perBatch);
    float farthestPicked = 0;
    for (const Ref<Wall>& w : hole.activeSwirlingParts)
        farthestPicked =
            std::max(farthestPicked, Vector3::Distance(LiveObject(w).GetTransform().GetPosition(),
                                                       player->GetTransform().GetPosition()));
    // With the distances sorted, the entry at perBatch - 1 is the farthest that a nearest-first
    // pick may reach. The 0.05 allows for what the parts moved during the step.
    EXPECT_LE(farthestPicked, distances[static_cast<std::size_t>(c.perBatch - 1)] + 0.05f);

    int launched = c.perBatch;
    int frames = 0;
    // Any change in the number of flying parts ends the loop, so no part may arrive during the
    // wait; 50 frames bound it if no second batch comes.
    while (static_cast<int>(hole.activeSwirlingParts.size()) == launched && frames < 50)
    {
        scene.Step(FRAME);
        ++frames;
    }
    // The cool-down is reset by a deferred call, which runs after the frame's per-frame steps: the next
    // batch starts on the first frame after the cool-down has run out, and never sooner than one frame.
    float gap = static_cast<float>(frames) * FRAME;
    // At speed 1 the cool-down of 0.196 s allows ten or eleven frames: 0.2 s is the first multiple
    // of 0.02 above it, and the upper bound is 0.236 s.
    EXPECT_GE(gap + 1e-4f, std::max(FRAME, hole.CoolDown()));
    EXPECT_LE(gap, std::max(FRAME, hole.CoolDown() + 2 * FRAME) + 1e-4f);
    EXPECT_GE(frames, c.minFramesBetweenBatches);
    EXPECT_EQ(static_cast<int>(hole.activeSwirlingParts.size()), 2 * c.perBatch);
}

// Speed 1: 0.196 s between batches (ten frames of 0.02 s at least). Speed 25: 0.1 s. Speed 50: no
// cool-down, but still one batch per frame.
INSTANTIATE_TEST_SUITE_P(SpeedLevels, BatchTest,
                         ::testing::Values(BatchCase{1, 1, 10}, BatchCase{25, 2, 5}, BatchCase{50, 5, 1}));

TEST_F(CharInteractorTest, TheSameSeedPicksTheSamePartsInTheSameOrder)
{
    auto run = [&]
    {
        scene.Engine().GetRandom().Seed(3);
        session->Upgrades().SetLevels({1, 1, 50});
        MakePlayer({0, 1, 0}, false);
        Break(MakeWall(1, 16, {0, 1, 1.4f}, {3, 2, 0.3f}));
        Frames(15);
        StartRun();
        Frames(2);
        std::vector<Vector3> picked;
        // The second world holds other objects, so the parts are compared by position, in the
        // order of the list. At speed 50 five parts start per frame, so two frames give ten.
        for (const Ref<Wall>& w : interactor->activeSwirlingParts)
            picked.push_back(LiveObject(w).GetTransform().GetPosition());
        return picked;
    };
    std::vector<Vector3> first = run();
    // The fixture is rebuilt by hand so that the second run starts from a new world; the
    // framework's own TearDown still follows at the end.
    TearDown();
    SetUp();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace swirl
