#include "ScenarioGame.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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

constexpr int SEED = 7;
// Lets the launch settle on the main menu, then starts the run with a press and release outside any
// button.
void StartFromMainMenu(ScenarioGame& game)
{
    game.Step(60);
    json menu = game.State();
    ASSERT_EQ(menu["gameState"], "MainMenu");
    ASSERT_EQ(menu["uiState"], "MainMenu");
    EXPECT_EQ(menu["canSuck"], false);
    game.Tap("Canvas");
    json started = game.State();
    ASSERT_EQ(started["gameState"], "InGame") << started.dump();
}

// After a win or a loss the interface keeps the game view for 2 s of game time, then opens the result.
// `ended` is the first poll that saw the end, at most `poll` seconds after it happened.
void ExpectResultScreenTwoSecondsLater(ScenarioGame& game, const char* endState, const char* resultState,
                                       double poll)
{
    game.Wait(1.7);
    json before = game.State();
    EXPECT_EQ(before["gameState"], endState);
    EXPECT_NE(before["uiState"], resultState) << "the result opened before 2 s had passed";
    game.Wait(poll + 0.35);
    json after = game.State();
    EXPECT_EQ(after["gameState"], endState);
    EXPECT_EQ(after["uiState"], resultState) << after.dump();
}

// A copy of the game's data whose level 1 is a feeding course: four narrow strength-1 walls one after
// another, so that the hole reaches every part and meets more than it can hold, and a last wall far
// beyond them.
class FeedingCourse : public swirl::testing::DataCopy
{
public:
    FeedingCourse() : DataCopy("swirl-feeding")
    {
        WriteLevel(1, R"({
  "name": "Feeding Course",
  "floors": [{"z": -4, "length": 170}],
  "walls": [
    {"position": [0, 0, 10], "size": [3.0, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 22], "size": [3.0, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 34], "size": [3.0, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 46], "size": [3.0, 2.0, 0.5], "strength": 1, "fragments": 60},
    {"position": [0, 0, 140], "size": [6.4, 2.0, 0.5], "strength": 1, "fragments": 20}
  ],
  "finish": {"z": 160}
})");
    }
};

TEST(PlayableLevelScenario, APressOutsideAnyButtonStartsTheRunAndArmsTheHole)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartFromMainMenu(game);
                  json started = game.State();
                  EXPECT_EQ(started["canSuck"], true);
                  // Size level 1: a hole of scale 1.0625 explodes past 1.0625 x 1.48.
                  EXPECT_NEAR(started["explosionMax"].get<double>(), 1.5725, 1e-4);
                  EXPECT_DOUBLE_EQ(started["energyLevel"].get<double>(), 1.0);
                  EXPECT_EQ(started["collectedCoins"], 0);
                  // The switch to the in-game display finishes within a second.
                  game.Wait(1);
                  json playing = game.State();
                  EXPECT_EQ(playing["uiState"], "InGame");
                  EXPECT_EQ(playing["isTransition"], false);
                  // Without a thumb on the screen the character stands at the spawn point.
                  EXPECT_LT(std::abs(playing["playerPosition"][2].get<double>()), 0.1);
              });
}

// Level 1 is the tutorial: hold and drag straight up, and the character eats through its walls to the
// finish in under 40 s of game time without touching a trap. On the way every swallowed part pays its
// coins into the saved total at once and grows the hole.
TEST(PlayableLevelScenario, TheTutorialRunWinsAndEveryPartPaysIntoTheSavedCoins)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartFromMainMenu(game);
                  double start = game.Time();
                  HoldAndDrag(game, 0, 200);
                  int lastParts = 0, lastCoins = 0;
                  bool paidForAPart = false;
                  auto won =
                      game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 40, 0.25,
                                     [&](const json& s)
                                     {
                                         int parts = SwallowedParts(s);
                                         int coins = s["collectedCoins"].get<int>();
                                         // Saved at once: the saved total and the store both hold what the
                                         // level paid.
                                         EXPECT_EQ(s["coins"], coins);
                                         EXPECT_EQ(game.Prefs().value("coin", 0), coins);
                                         EXPECT_GE(parts, lastParts);
                                         EXPECT_GE(coins, lastCoins);
                                         // A part pays 60 to 82 coins at Income level 1; loose coins pay 1
                                         // each (16).
                                         EXPECT_GE(coins, 60 * parts);
                                         EXPECT_LE(coins, 82 * parts + 16);
                                         if (parts > lastParts)
                                         {
                                             paidForAPart |= coins - lastCoins >= 60;
                                             EXPECT_LT(s["energyLevel"].get<double>(), 1.0);
                                         }
                                         lastParts = parts;
                                         lastCoins = coins;
                                     });
                  ASSERT_TRUE(won) << "no end within 40 s of game time";
                  EXPECT_EQ((*won)["gameState"], "WinStage") << won->dump();
                  EXPECT_LT(game.Time() - start, 40);
                  EXPECT_GT(lastParts, 0) << "the tutorial swallowed no part";
                  EXPECT_TRUE(paidForAPart);
                  EXPECT_EQ((*won)["intactWalls"], 0) << "the tutorial's walls stand in the way";
                  ExpectResultScreenTwoSecondsLater(game, "WinStage", "SuccessLevel", 0.25);
                  game.Pointer("up", THUMB_X, THUMB_Y + 200);
              });
}

// With Size level 1 the 115th swallowed part explodes the hole. The run ends, not the level: 2 s later a
// new player stands at the spawn point of the same world, the walls it did not eat still stand, and the
// main menu is back for the next run.
TEST(PlayableLevelScenario, TheHundredAndFifteenthPartExplodesTheHoleAndTheNextRunStartsInTheSameWorld)
{
    FeedingCourse course;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartFromMainMenu(game);
            HoldAndDrag(game, 0, 200);
            int partsBefore = 0;
            auto exploded = game.WaitUntil([](const json& s) { return s["canSuck"] == false; }, 90, 0.1,
                                           [&](const json& s)
                                           {
                                               if (s["canSuck"] == true)
                                                   partsBefore = SwallowedParts(s);
                                           });
            ASSERT_TRUE(exploded) << "the hole never exploded";
            EXPECT_EQ(SwallowedParts(*exploded), 115) << exploded->dump();
            EXPECT_LT(partsBefore, 115);
            EXPECT_GT(exploded->at("subscale").get<double>(), exploded->at("explosionMax").get<double>());
            EXPECT_LE(exploded->at("energyLevel").get<double>(), 0.0);
            EXPECT_EQ((*exploded)["gameState"], "InGame");
            int standing = (*exploded)["intactWalls"].get<int>();
            EXPECT_GE(standing, 1) << "the far wall must still stand";
            game.Pointer("up", THUMB_X, THUMB_Y + 200);

            game.Wait(1.7);
            json during = game.State();
            EXPECT_EQ(during["gameState"], "InGame") << "the run ended before the explosion's 2 s";
            EXPECT_EQ(during["canSuck"], false);
            game.Wait(0.45);
            json next = game.State();
            EXPECT_EQ(next["gameState"], "MainMenu") << next.dump();
            EXPECT_EQ(next["currentLevel"], 1);
            EXPECT_EQ(next["intactWalls"], standing);
            EXPECT_EQ(next["canSuck"], false);
            EXPECT_DOUBLE_EQ(next["subscale"].get<double>(), 1.0);
            ASSERT_TRUE(next["playerPosition"].is_array());
            EXPECT_LT(std::abs(next["playerPosition"][0].get<double>()), 0.05);
            EXPECT_LT(std::abs(next["playerPosition"][2].get<double>()), 0.05);
            // The interface follows back to the main menu, and a press there starts the next run.
            auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 2);
            ASSERT_TRUE(menu);
            EXPECT_EQ((*menu)["isTransition"], false);
            game.Tap("Canvas");
            json again = game.State();
            EXPECT_EQ(again["gameState"], "InGame");
            EXPECT_EQ(again["canSuck"], true);
            // The coins of the exploded run were paid into the saved total and stay there.
            EXPECT_GE(again["coins"].get<int>(), 60 * 115);
        },
        course.Env());
}

// Steered slightly to the right, the tutorial's runner meets the spikes at x 2.2, z 34 and dies on them.
TEST(PlayableLevelScenario, RunningIntoATrapLosesAndTheFailureScreenFollows)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartFromMainMenu(game);
                  // 9 of 135 pixels sideways for a full push up: x grows by 1/15 of z.
                  HoldAndDrag(game, 9, 200);
                  auto ended = game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 30);
                  ASSERT_TRUE(ended) << "the runner never reached the spikes";
                  EXPECT_EQ((*ended)["gameState"], "DeadStage") << ended->dump();
                  // Killed on the spikes, not by a fall: still on the floor next to them.
                  EXPECT_GT((*ended)["playerPosition"][1].get<double>(), -1.0) << ended->dump();
                  EXPECT_NEAR((*ended)["playerPosition"][2].get<double>(), 34, 2.5) << ended->dump();
                  // The dead character stays where it fell.
                  ExpectResultScreenTwoSecondsLater(game, "DeadStage", "FailLevel", 0.25);
                  json later = game.State();
                  EXPECT_EQ(later["playerPosition"], (*ended)["playerPosition"]);
                  game.Pointer("up", THUMB_X + 9, THUMB_Y + 200);
              });
}

// A later level whose traps are sliders that sweep across the whole floor; picked through the saved level
// and a fresh launch, its first slider (z 20) catches a runner who only holds straight up.
TEST(PlayableLevelScenario, AMovingTrapOnALaterLevelLoses)
{
    swirl::testing::PlayTwiceOnCourse(
        SEED, 5, "sliding-doors",
        [](ScenarioGame& game)
        {
            StartFromMainMenu(game);
            json started = game.State();
            ASSERT_EQ(started["currentLevel"], 5);
            ASSERT_EQ(started["prefabLevel"], 5);
            HoldAndDrag(game, 0, 200);
            auto ended = game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 30);
            ASSERT_TRUE(ended) << "no slider caught the runner";
            EXPECT_EQ((*ended)["gameState"], "DeadStage") << ended->dump();
            EXPECT_GT((*ended)["playerPosition"][1].get<double>(), -1.0) << ended->dump();
            EXPECT_NEAR((*ended)["playerPosition"][2].get<double>(), 20, 2) << ended->dump();
            ExpectResultScreenTwoSecondsLater(game, "DeadStage", "FailLevel", 0.25);
            // A lost level keeps the saved level.
            EXPECT_EQ(game.Prefs().value("level", 0), 5);
            game.Pointer("up", THUMB_X, THUMB_Y + 200);
        });
}

// Steered to the right (a drag exactly along the screen's x axis would keep the old heading, so the
// thumb goes a pixel up too), the runner leaves the 6-wide floor and falls: below y -5 the run is lost.
TEST(PlayableLevelScenario, FallingOffTheCourseLoses)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  StartFromMainMenu(game);
                  HoldAndDrag(game, 200, 1);
                  double lowest = 0;
                  auto ended =
                      game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 10, 0.1,
                                     [&](const json& s)
                                     {
                                         if (s["gameState"] == "InGame")
                                             lowest = std::min(lowest, s["playerPosition"][1].get<double>());
                                     });
                  ASSERT_TRUE(ended) << "the runner never fell";
                  EXPECT_EQ((*ended)["gameState"], "DeadStage") << ended->dump();
                  EXPECT_GT((*ended)["playerPosition"][0].get<double>(), 3.0) << "not off the floor's edge";
                  EXPECT_LT((*ended)["playerPosition"][1].get<double>(), -5.0);
                  EXPECT_GE(lowest, -5.0) << "still in the game below y -5";
                  ExpectResultScreenTwoSecondsLater(game, "DeadStage", "FailLevel", 0.1);
                  game.Pointer("up", THUMB_X + 200, THUMB_Y + 1);
              });
}

} // namespace
} // namespace swirl
