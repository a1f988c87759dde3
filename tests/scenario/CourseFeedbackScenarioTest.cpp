#include "ScenarioGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::DataCopy;
using swirl::testing::HoldAndDrag;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;

constexpr int SEED = 11;
constexpr const char* PROGRESS_SLIDER = "Canvas/SafeArea/CurrentLevelProgress/Progress";
constexpr const char* POP_TEXT = "Canvas/PopUpText";
constexpr const char* WALL = "Level1/Walls/Wall0";

json Query(ScenarioGame& game, const std::string& path)
{
    return game.Do({{"op", "query"}, {"path", path}});
}

double Progress(ScenarioGame& game)
{
    return Query(game, PROGRESS_SLIDER)["normalized"].get<double>();
}

json Position(ScenarioGame& game)
{
    return game.State()["playerPosition"];
}

void StartRun(ScenarioGame& game)
{
    game.Step(60);
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
}

// A thumb dragged straight sideways, not a pixel up or down, turns the runner that way; a thumb brought
// back onto the stick's anchor stops it where it is.
TEST(CourseFeedbackScenario, ALevelDragSteersSidewaysAndTheAnchorStops)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartRun(game);
                  if (::testing::Test::HasFatalFailure())
                      return;
                  json start = Position(game);
                  HoldAndDrag(game, 120, 0);
                  game.Wait(0.6);
                  json sideways = Position(game);
                  double dx = sideways[0].get<double>() - start[0].get<double>();
                  double dz = sideways[2].get<double>() - start[2].get<double>();
                  EXPECT_GT(std::abs(dx), 0.8) << "a level drag did not steer";
                  EXPECT_LT(std::abs(dz), 0.25 * std::abs(dx)) << "a level drag ran along the course";

                  // Within half the stick's radius the anchor stays put, so the finger can come back on it.
                  game.Pointer("up", THUMB_X + 120, THUMB_Y);
                  game.Wait(0.5);
                  HoldAndDrag(game, -50, 0);
                  game.Wait(0.3);
                  game.Pointer("move", THUMB_X, THUMB_Y);
                  game.Wait(0.3);
                  json settled = Position(game);
                  game.Wait(0.5);
                  json still = Position(game);
                  EXPECT_NEAR(still[0].get<double>(), settled[0].get<double>(), 0.05)
                      << "a thumb on the anchor kept the runner going";
                  EXPECT_NEAR(still[2].get<double>(), settled[2].get<double>(), 0.05)
                      << "a thumb on the anchor kept the runner going";
                  EXPECT_EQ(game.State()["gameState"], "InGame");
                  game.Pointer("up", THUMB_X, THUMB_Y);
              });
}

// Holding forward through level 1, the bar at the top fills from the spawn to the finish line: it never
// drops back and it reads full once the line is crossed.
TEST(CourseFeedbackScenario, TheProgressBarFillsToTheFinish)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartRun(game);
                  if (::testing::Test::HasFatalFailure())
                      return;
                  EXPECT_DOUBLE_EQ(Progress(game), 0.0);
                  HoldAndDrag(game, 0, 200);
                  std::vector<double> values;
                  auto won = game.WaitUntil([](const json& s) { return s["gameState"] == "WinStage"; }, 45,
                                            0.5, [&](const json&) { values.push_back(Progress(game)); });
                  ASSERT_TRUE(won) << "level 1 was not won by holding forward";
                  // The hole, well ahead of the runner, touches the line first: the bar eases the last
                  // stretch up.
                  game.Wait(1.0);
                  values.push_back(Progress(game));
                  game.Pointer("up", THUMB_X, THUMB_Y + 200);
                  ASSERT_GE(values.size(), 4u);
                  for (std::size_t i = 1; i < values.size(); ++i)
                      EXPECT_GE(values[i], values[i - 1]) << "the bar fell back at poll " << i;
                  EXPECT_GT(values[values.size() / 2], 0.2) << "the bar stood still half-way through";
                  EXPECT_LT(values[values.size() / 2], 0.95);
                  EXPECT_DOUBLE_EQ(values.back(), 1.0) << "the bar is not full at the finish";
              });
}

// A course with one wall too strong for a new hole, narrower than the floor: running into it tells the
// player the Size it takes, and walking round it still reaches the finish.
class StrongWallCourse : public DataCopy
{
public:
    StrongWallCourse() : DataCopy("swirl-strong-wall")
    {
        WriteLevel(1, R"({
  "name": "Strong Wall",
  "floors": [{"z": -4, "length": 60, "width": 8}],
  "walls": [
    {"position": [0, 0, 8], "size": [3.0, 2.0, 0.5], "strength": 3, "fragments": 12}
  ],
  "finish": {"z": 30, "width": 8}
})");
    }
};

TEST(CourseFeedbackScenario, AStrongWallNamesTheSizeItNeedsAndTheRunStillEnds)
{
    StrongWallCourse course;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            if (::testing::Test::HasFatalFailure())
                return;
            json label = Query(game, POP_TEXT);
            EXPECT_NE(label["text"], "SIZE 3 NEEDED") << "the hint showed before any wall was met";
            json figures = Query(game, std::string(WALL) + "/StrengthLabel");
            EXPECT_EQ(figures["text"], "3") << "the wall does not show its strength";

            HoldAndDrag(game, 0, 200);
            auto hinted = game.WaitUntil(
                [&](const json&) { return Query(game, POP_TEXT)["text"] == "SIZE 3 NEEDED"; }, 10, 0.25);
            ASSERT_TRUE(hinted) << "running into a strength-3 wall at Size 1 gave no hint";
            json stuck = game.State();
            EXPECT_EQ(stuck["gameState"], "InGame");
            EXPECT_EQ(stuck["intactWalls"], 1) << "a Size-1 hole broke a strength-3 wall";
            json wall = Query(game, WALL);
            EXPECT_EQ(wall["hintShown"], true);
            EXPECT_GE(wall["bumps"].get<int>(), 1) << "the wall neither shook nor bumped";

            // Round the wall, taking the thumb off between legs as a player does: sideways clear of it,
            // then on to the line.
            game.Pointer("up", THUMB_X, THUMB_Y + 200);
            HoldAndDrag(game, 150, 0);
            game.Wait(0.9);
            game.Pointer("up", THUMB_X + 150, THUMB_Y);
            HoldAndDrag(game, 0, 200);
            auto won = game.WaitUntil([](const json& s) { return s["gameState"] == "WinStage"; }, 20, 0.5);
            game.Pointer("up", THUMB_X, THUMB_Y + 200);
            ASSERT_TRUE(won) << "the run round a strong wall never reached the finish: "
                             << game.State().dump();
        },
        course.Env());
}

} // namespace
} // namespace swirl
