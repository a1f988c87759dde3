#include "ScenarioGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;

constexpr int SEED = 5;
constexpr const char* PLATFORMS = "Level7/HoverPlatforms";

int PlatformsLeft(ScenarioGame& game)
{
    return static_cast<int>(game.Do({{"op", "tree"}, {"path", PLATFORMS}, {"depth", 1}})["objects"].size());
}

// Level 7's first floor ends in a gap that four hover platforms bridge. A runner who steers from
// stone to stone crosses onto the narrow bridge beyond; every stone flies off once the last runner has
// stepped off it, so the way back is gone, and the run goes on.
TEST(HoverPlatformScenario, SteppingStonesCarryTheRunnerAcrossAndFlyOff)
{
    swirl::testing::PlayTwiceOnCourse(
        SEED, 7, "stepping-stones",
        [](ScenarioGame& game)
        {
            game.Step(30);
            ASSERT_EQ(PlatformsLeft(game), 4);
            game.Pointer("down", THUMB_X, THUMB_Y);
            game.Step(3);
            ASSERT_EQ(game.State()["gameState"], "InGame");

            const std::vector<std::pair<double, double>> stones = {
                {0, 11}, {1.0, 15.5}, {0.8, 17.6}, {-1.1, 18.3}, {-1.1, 21.0}, {-2.0, 23.0}, {-2.0, 26.0}};
            std::size_t next = 0;
            bool firstGoneMidway = false;
            for (int i = 0; i < 300 && next < stones.size(); ++i)
            {
                json state = game.State();
                ASSERT_EQ(state["gameState"], "InGame") << "fell at " << state["playerPosition"];
                double x = state["playerPosition"][0], z = state["playerPosition"][2];
                while (next < stones.size() &&
                       std::hypot(stones[next].first - x, stones[next].second - z) < 0.35)
                    ++next;
                if (next == stones.size())
                    break;
                if (z > 20.5 && !firstGoneMidway)
                {
                    json first =
                        game.Do({{"op", "query"}, {"path", std::string(PLATFORMS) + "/HoverPlatform0"}});
                    firstGoneMidway = !first["exists"].get<bool>() || first.value("gone", false);
                }
                double dx = stones[next].first - x, dz = stones[next].second - z;
                double d = std::hypot(dx, dz);
                game.Pointer("move", static_cast<float>(THUMB_X + 60 * dx / d),
                             static_cast<float>(THUMB_Y + 60 * dz / d));
                game.Step(3);
            }
            ASSERT_EQ(next, stones.size()) << "never reached the bridge";
            EXPECT_TRUE(firstGoneMidway) << "the first stone stayed after it was used";
            game.Pointer("up", THUMB_X, THUMB_Y);

            // Every stone shakes and rises out of the level within a few seconds, and is gone.
            game.Wait(4.0);
            EXPECT_EQ(PlatformsLeft(game), 0);
            json state = game.State();
            EXPECT_EQ(state["gameState"], "InGame");
            EXPECT_GT(state["playerPosition"][2].get<double>(), 24.5);
            EXPECT_GT(state["playerPosition"][1].get<double>(), -0.5) << "standing on the bridge";
        });
}

} // namespace
} // namespace swirl
