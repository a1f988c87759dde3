#include "scenario/ScenarioGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;

namespace
{

constexpr const char* SIZE_CARD = "Canvas/Upgrades/Size/Card";
constexpr const char* INCOME_CARD = "Canvas/Upgrades/Income/Card";

// The shipped prices: Size 2 costs 1,000, Income 2 costs 1,000.
constexpr int SIZE_PRICE = 1000;

// On the main menu a player with enough saved coins taps the Size card: the coins drop by the price,
// the level and the hole's strength and reach grow, the tap doesn't start a run, and all of it is
// still there after a new launch. A second tap without the coins changes nothing.
TEST(UpgradesScenario, BuyingSizeOnTheMainMenuIsPaidSavedAndKept)
{
    PlayTwice(11,
              [](ScenarioGame& game)
              {
                  game.SetPref("coin", SIZE_PRICE + 200);
                  game.Restart();
                  game.Wait(1.0);
                  nlohmann::json before = game.State();
                  ASSERT_EQ(before["uiState"], "MainMenu");
                  EXPECT_EQ(before["upgradeLevels"]["Size"], 1);
                  EXPECT_EQ(before["str"], 1);
                  EXPECT_DOUBLE_EQ(before["scale"].get<double>(), 1.0625);

                  game.Tap(SIZE_CARD);
                  game.Wait(0.5);
                  nlohmann::json after = game.State();
                  EXPECT_EQ(after["gameState"], "MainMenu") << "a tap on a card doesn't start the run";
                  EXPECT_EQ(after["coins"], 200);
                  EXPECT_EQ(game.Prefs()["coin"], 200);
                  EXPECT_EQ(game.Prefs()["upgrade_status"], "2,1,1");
                  EXPECT_EQ(after["upgradeLevels"]["Size"], 2);
                  EXPECT_EQ(after["upgradeLevels"]["Income"], 1);
                  EXPECT_EQ(after["str"], 2);
                  EXPECT_DOUBLE_EQ(after["scale"].get<double>(), 1.125);
                  nlohmann::json price =
                      game.Do({{"op", "query"}, {"path", std::string(SIZE_CARD) + "/Price/Text"}});
                  EXPECT_EQ(price["texts"][0], "2,000") << "grouped as the coin counter is";

                  // Income 2 costs 1,000: with 200 left the tap is refused.
                  game.Tap(INCOME_CARD);
                  game.Wait(0.5);
                  EXPECT_EQ(game.State()["coins"], 200);
                  EXPECT_EQ(game.State()["upgradeLevels"]["Income"], 1);

                  game.Restart();
                  game.Wait(1.0);
                  nlohmann::json relaunched = game.State();
                  EXPECT_EQ(relaunched["upgradeLevels"]["Size"], 2);
                  EXPECT_EQ(relaunched["str"], 2);
                  EXPECT_EQ(relaunched["coins"], 200);
              });
}

// Coins written to the saved data while the game runs (no relaunch) are the balance at once: the counter
// shows them, a card can be bought with them, and the payment takes the price off them rather than off
// the balance the game started with.
TEST(UpgradesScenario, CoinsSavedWhileTheGameRunsAreTheBalanceAtOnce)
{
    PlayTwice(11,
              [](ScenarioGame& game)
              {
                  game.Wait(1.0);
                  ASSERT_EQ(game.State()["coins"], 0);
                  game.SetPref("coin", SIZE_PRICE + 345);
                  game.Step(1);
                  EXPECT_EQ(game.State()["coins"], SIZE_PRICE + 345);
                  nlohmann::json counter = game.Do(
                      {{"op", "query"}, {"path", "Canvas/SafeArea/CollectibleSection/CollectibleText"}});
                  EXPECT_EQ(counter["text"], "1,345");

                  game.Tap(SIZE_CARD);
                  game.Wait(0.5);
                  EXPECT_EQ(game.State()["upgradeLevels"]["Size"], 2)
                      << "the card did not take the new coins";
                  EXPECT_EQ(game.State()["coins"], 345);
                  EXPECT_EQ(game.Prefs()["coin"], 345);

                  // A negative balance written by hand reads as none, as it does at a launch.
                  game.SetPref("coin", -50);
                  EXPECT_EQ(game.State()["coins"], 0);
              });
}

} // namespace
