#include "ScenarioGame.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::HoldAndDrag;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;
using swirl::testing::SwallowedParts;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;

constexpr int SEED = 11;
json ShippedLevel(int n)
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/levels/level" + std::to_string(n) + ".json");
    return json::parse(in);
}

// Starts the saved level from the main menu of a fresh launch and holds the thumb straight up.
void RunStraightUpFrom(ScenarioGame& game, int level)
{
    game.SetPref("level", level);
    game.Restart();
    game.Step(60);
    ASSERT_EQ(game.State()["currentLevel"], level);
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
    HoldAndDrag(game, 0, 200);
}

// From the third course on, a newcomer's hole (Size 1) that runs straight up the course eats every wall
// in its way and holds more than it can take: the energy runs out and the hole explodes well before the
// finish line. The run ends there, not the level: a fresh player stands at the spawn of the same course.
class GreedyRun : public ::testing::TestWithParam<int>
{
};

TEST_P(GreedyRun, AtSizeOneExplodesBeforeTheFinish)
{
    const int level = GetParam();
    const double finish = ShippedLevel(level)["finish"]["z"].get<double>();
    PlayTwice(SEED + level,
              [&](ScenarioGame& game)
              {
                  RunStraightUpFrom(game, level);
                  auto end = game.WaitUntil([](const json& s)
                                            { return s["canSuck"] == false || s["gameState"] != "InGame"; },
                                            80, 0.5);
                  ASSERT_TRUE(end) << "the run never ended";
                  ASSERT_EQ((*end)["gameState"], "InGame")
                      << "ended otherwise than by exploding: " << end->dump();
                  EXPECT_LE((*end)["energyLevel"].get<double>(), 0.0);
                  EXPECT_GE(SwallowedParts(*end), 115);
                  EXPECT_LT((*end)["playerPosition"][2].get<double>(), finish - 10) << end->dump();
                  game.Pointer("up", THUMB_X, THUMB_Y + 200);

                  auto next = game.WaitUntil([](const json& s) { return s["gameState"] == "MainMenu"; }, 4);
                  ASSERT_TRUE(next) << "no new run after the explosion";
                  EXPECT_EQ((*next)["currentLevel"], level) << "an explosion does not pass the level";
                  EXPECT_DOUBLE_EQ((*next)["subscale"].get<double>(), 1.0);
                  EXPECT_LT(std::abs((*next)["playerPosition"][0].get<double>()), 0.05);
                  EXPECT_LT(std::abs((*next)["playerPosition"][2].get<double>()), 0.05);
              });
}

INSTANTIATE_TEST_SUITE_P(FromTheThirdLevel, GreedyRun, ::testing::Range(3, 21),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Level" + std::to_string(info.param); });

// A hole that runs through a wall takes the wall with it: the parts along its path and a band on each
// side come in, not just the tunnel the hole bores. Level 1's two walls are as wide as the course.
TEST(CoursesScenario, AHoleRunningThroughAWallSwallowsMostOfIt)
{
    json course = ShippedLevel(1);
    int fragments = 0;
    for (const json& wall : course["walls"])
        fragments += wall["fragments"].get<int>();
    PlayTwice(SEED,
              [&](ScenarioGame& game)
              {
                  RunStraightUpFrom(game, 1);
                  auto won =
                      game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 40, 0.5);
                  ASSERT_TRUE(won);
                  ASSERT_EQ((*won)["gameState"], "WinStage") << won->dump();
                  game.Pointer("up", THUMB_X, THUMB_Y + 200);
                  // The last parts are still flying in at the line; give them time to land.
                  game.Wait(1.5);
                  json after = game.State();
                  EXPECT_GE(SwallowedParts(after), fragments * 8 / 10) << after.dump();
                  EXPECT_LE(after["wallParts"].get<int>(), fragments / 5) << "parts left standing";
              });
}

} // namespace
} // namespace swirl
