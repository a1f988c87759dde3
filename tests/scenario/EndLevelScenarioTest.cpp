#include "ScenarioGame.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::HoldAndDrag;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;

constexpr int SEED = 7;
constexpr const char* FOOTER = "Canvas/EndLevelUI/UIContainer/Footer/";
// The failure screen takes its rewarded retry by itself after this long (after the 0.5 s dim).
constexpr double BUTTON_DECAY_SECONDS = 10;

double WinBonus()
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/settings/GameSettings.json");
    return json::parse(in).value("winBonusCoinMultiplier", 1.0);
}

// The zone the arrow is in at a slider position; at a shared bound the later zone wins.
double ZoneAt(double value)
{
    if (value >= 0.45 && value <= 0.55)
        return 5;
    if ((value >= 0.25 && value <= 0.45) || (value >= 0.55 && value <= 0.75))
        return 3;
    return 2;
}

void StartRunHoldingUp(ScenarioGame& game, float dx)
{
    game.Step(60);
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
    HoldAndDrag(game, dx, 200);
}

json WaitForEndScreen(ScenarioGame& game, const char* screen)
{
    auto shown = game.WaitUntil([&](const json& s) { return s["activeScreen"] == screen; }, 45);
    EXPECT_TRUE(shown) << "no " << screen << " screen";
    return shown.value_or(json::object());
}

// Plays level 1 holding up (shifted `dx` pixels sideways) until the given result screen opens, then lifts
// the thumb; the screen's state, or an empty object when it never opened.
json RunToEndScreen(ScenarioGame& game, const char* screen, float dx)
{
    StartRunHoldingUp(game, dx);
    json shown = WaitForEndScreen(game, screen);
    if (!shown.empty())
        game.Pointer("up", THUMB_X + dx, THUMB_Y + 200);
    return shown;
}

// Winning level 1 and taking the multiplied collect pays collected x win bonus x the arrow's zone in
// total, saves level 2, builds it and brings the main menu back.
TEST(EndLevelScenario, TheMultipliedCollectPaysTheArrowsZoneAndTheNextLevelFollows)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  json success = RunToEndScreen(game, "Success", 0);
                  ASSERT_FALSE(success.empty());
                  EXPECT_EQ(success["uiState"], "SuccessLevel");
                  int collected = success["collectedCoins"].get<int>();
                  ASSERT_GT(collected, 0);
                  EXPECT_EQ(game.Prefs().value("coin", 0), collected) << "play paid every coin at once";
                  EXPECT_TRUE(success["sliderValue"].is_number());
                  EXPECT_EQ(success["fillItemUnlocked"], false);

                  // The content builds after the dim; then the arrow swings until the choice.
                  game.Wait(1.5);
                  json swinging = game.State();
                  game.Wait(0.2);
                  EXPECT_NE(game.State()["sliderValue"], swinging["sliderValue"]) << "the arrow stands still";
                  game.Tap(std::string(FOOTER) + "RewardedButton");
                  json chosen = game.State();
                  double zone = chosen["extraMultiplierAmount"].get<double>();
                  EXPECT_EQ(zone, ZoneAt(chosen["sliderValue"].get<double>())) << chosen.dump();
                  game.Wait(0.5);
                  EXPECT_EQ(game.State()["sliderValue"], chosen["sliderValue"])
                      << "the arrow stops on a choice";

                  auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 5);
                  ASSERT_TRUE(menu) << "the main menu did not come back";
                  EXPECT_EQ((*menu)["activeScreen"], nullptr);
                  double total = std::trunc(collected * WinBonus() * zone);
                  EXPECT_EQ(game.Prefs().value("coin", 0), static_cast<int>(total))
                      << "collected " << collected << " in zone " << zone;
                  EXPECT_EQ((*menu)["coins"], static_cast<int>(total));
                  EXPECT_EQ(game.Prefs().value("level", 0), 2);
                  game.Step(5);
                  json next = game.State();
                  EXPECT_EQ(next["currentLevel"], 2);
                  EXPECT_EQ(next["gameState"], "MainMenu");
                  EXPECT_GT(next["intactWalls"].get<int>(), 0) << "level 2 was not built";
                  EXPECT_EQ(next["collectedCoins"], 0);
              });
}

// The plain choices: continuing after a win pays collected x win bonus and moves on; the plain retry
// after a loss rebuilds the same level at once, without waiting for the decay.
TEST(EndLevelScenario, ThePlainChoicesContinueAfterAWinAndRetryAfterALoss)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  json success = RunToEndScreen(game, "Success", 0);
                  ASSERT_FALSE(success.empty());
                  int collected = success["collectedCoins"].get<int>();
                  game.Wait(1.5);
                  game.Tap(std::string(FOOTER) + "ContinueSlot/ContinueButton");
                  auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 3);
                  ASSERT_TRUE(menu);
                  EXPECT_EQ(game.Prefs().value("coin", 0),
                            static_cast<int>(std::trunc(collected * WinBonus())));
                  EXPECT_EQ(game.Prefs().value("level", 0), 2);
                  EXPECT_EQ((*menu)["unlockProgress"], 20) << "a counted win";

                  json fail = RunToEndScreen(game, "Fail", 9);
                  ASSERT_FALSE(fail.empty());
                  game.Wait(1.5);
                  game.Tap(std::string(FOOTER) + "RetryButton");
                  auto again = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 1);
                  ASSERT_TRUE(again) << "the retry waited";
                  EXPECT_EQ(game.Prefs().value("level", 0), 2);
                  game.Step(5);
                  EXPECT_EQ(game.State()["currentLevel"], 2);
              });
}

// The win camera looks at the dancer from close and low: no health bar is left on screen, while during
// the run every character carries one.
TEST(EndLevelScenario, TheWinningDanceShowsNoHealthBars)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  auto bars = [&]
                  {
                      int shown = 0, all = 0;
                      json level = game.Do({{"op", "tree"}, {"path", "Level1"}, {"depth", 2}})["objects"];
                      for (const json& child : level)
                          if (child["name"] == "HpBar")
                          {
                              ++all;
                              shown += child["active"].get<bool>();
                          }
                      return std::pair{shown, all};
                  };
                  StartRunHoldingUp(game, 0);
                  game.Step(30);
                  auto running = bars();
                  EXPECT_GE(running.second, 4) << "the player and three rivals";
                  EXPECT_EQ(running.first, running.second);
                  auto won = game.WaitUntil([](const json& s) { return s["gameState"] == "WinStage"; }, 45);
                  ASSERT_TRUE(won);
                  game.Step(2);
                  auto dancing = bars();
                  EXPECT_GE(dancing.second, 1) << "the player's bar is hidden, not gone";
                  EXPECT_EQ(dancing.first, 0) << "health bars over the winning dance";
              });
}

// Between the result screen and the next menu the player never sees an empty course: in every frame
// after the choice either the result screen still covers the view or the next level stands.
TEST(EndLevelScenario, TheResultScreenStaysUntilTheNextLevelStands)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  json success = RunToEndScreen(game, "Success", 0);
                  ASSERT_FALSE(success.empty());
                  game.Wait(1.5);
                  game.Tap(std::string(FOOTER) + "ContinueSlot/ContinueButton");
                  auto exists = [&](const char* path) {
                      return game.Do({{"op", "query"}, {"path", path}})["exists"].get<bool>();
                  };
                  int covered = 0, bare = 0;
                  for (int frame = 0; frame < 60; ++frame)
                  {
                      game.Step(1);
                      bool screen = exists("Canvas/EndLevelUI");
                      bool level = exists("Level1") || exists("Level2");
                      covered += screen;
                      if (!screen && !level)
                          ++bare;
                  }
                  EXPECT_EQ(bare, 0) << "frames with neither the result screen nor a level";
                  EXPECT_GT(covered, 0);
                  EXPECT_TRUE(exists("Level2"));
                  EXPECT_FALSE(exists("Canvas/EndLevelUI"));
              });
}

// The fifth counted win fills the unlock item's picture: claiming it owns and wears the item, aims at the
// next shop item with its progress back at 0, and the claim's own win adds nothing to it.
TEST(EndLevelScenario, ClaimingTheFullPictureOwnsTheItemAndAimsAtTheNext)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  game.Step(10);
                  json first = game.State();
                  ASSERT_TRUE(first["unlockItem"].is_object()) << "a fresh profile has a target";
                  json target = first["unlockItem"];
                  game.SetPref("unlock_item_progress", 80);
                  game.Restart();
                  game.Step(10);
                  ASSERT_EQ(game.State()["unlockProgress"], 80);

                  json success = RunToEndScreen(game, "Success", 0);
                  ASSERT_FALSE(success.empty());
                  game.Wait(3.5); // the dim, then the fill from 0.8 to the full picture
                  EXPECT_EQ(game.State()["fillItemUnlocked"], true);
                  game.Tap(std::string(FOOTER) + "RewardedButton");
                  auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 3);
                  ASSERT_TRUE(menu);
                  std::string owned =
                      std::to_string(target["uid"].get<int>()) + (target["type"] == "Hat" ? "-0" : "-1");
                  json items = (*menu)["ownedItems"];
                  EXPECT_NE(std::find(items.begin(), items.end(), owned), items.end()) << items.dump();
                  EXPECT_TRUE((*menu)["unlockItem"].is_object());
                  EXPECT_NE((*menu)["unlockItem"], target) << "the target did not move on";
                  EXPECT_EQ((*menu)["unlockProgress"], 0);
                  EXPECT_EQ(game.Prefs().value("unlock_item_progress", -1), 0);
                  EXPECT_EQ(game.Prefs().value("level", 0), 2);
              });
}

// Left alone, the failure screen takes the rewarded retry by itself after the decay: the same level is
// built again and nothing is won.
TEST(EndLevelScenario, AnUnattendedFailureScreenRetriesTheSameLevelByItself)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  json fail = RunToEndScreen(game, "Fail", 9);
                  ASSERT_FALSE(fail.empty());
                  EXPECT_EQ(fail["uiState"], "FailLevel");
                  game.Wait(BUTTON_DECAY_SECONDS - 0.5);
                  EXPECT_EQ(game.State()["activeScreen"], "Fail")
                      << "the retry came before the decay ran out";
                  auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 3);
                  ASSERT_TRUE(menu) << "the decay did not take the retry";
                  EXPECT_EQ(game.Prefs().value("level", 1), 1) << "a failure keeps the level";
                  game.Step(5);
                  json again = game.State();
                  EXPECT_EQ(again["currentLevel"], 1);
                  EXPECT_EQ(again["gameState"], "MainMenu");
                  EXPECT_GT(again["intactWalls"].get<int>(), 0) << "level 1 was not built again";
              });
}

} // namespace
} // namespace swirl
