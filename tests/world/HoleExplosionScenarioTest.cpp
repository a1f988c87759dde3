#include "HoleFixture.h"

#include <cmath>

namespace swirl
{
namespace
{

using HoleExplosionScenarioTest = HoleFixture;

// A Size 1 hole standing at a wall of 140 parts swallows them at full pull rate: the 115th part takes
// its growth past the limit of 1.5725 and the hole explodes, shrinks away, and the parts still flying
// are cleared 2 s later.
TEST_F(HoleExplosionScenarioTest, TheHundredAndFifteenthPartExplodesTheHole)
{
    session->Upgrades().SetLevels({1, 1, 50});
    CharInteractor& hole = MakePlayer({0, 1, 0}, false);
    std::vector<Ref<GameObject>> parts = Break(MakeWall(1, 140, {0, 1, 1.4f}, {3.2f, 2.4f, 0.3f}));
    ASSERT_EQ(parts.size(), 140u);
    Frames(15);
    StartRun();
    EXPECT_NEAR(hole.explosionMax, 1.5725f, 1e-5f);

    int frames = FramesUntil([&] { return !hole.canSuck; }, 1000);
    ASSERT_GT(frames, 0) << "the hole never exploded";
    int arrived = static_cast<int>(std::lround((hole.subscale - 1) / CharInteractor::GROWTH_PER_PART));
    EXPECT_EQ(arrived, 115);
    EXPECT_EQ(session->CollectedCoins() >= 115 * 60 && session->CollectedCoins() <= 115 * 82, true);
    EXPECT_LT(hole.GetCurEnergyLevel(), 0.0f);
    EXPECT_TRUE(player->GetComponent<RigidBody>()->IsKinematic());

    std::vector<Ref<Wall>> stillFlying = hole.activeSwirlingParts;
    Frames(110);
    EXPECT_NEAR(player->GetTransform().GetLocalScale().x, 0.1f, 1e-3f) << "the hole has shrunk away";
    for (const Ref<Wall>& part : stillFlying)
        EXPECT_FALSE(part.Get());
    EXPECT_TRUE(hole.activeSwirlingParts.empty());
    // Nothing more is swallowed after the explosion.
    EXPECT_NEAR(hole.subscale, 1 + 115 * CharInteractor::GROWTH_PER_PART, 1e-4f);
}

} // namespace
} // namespace swirl
