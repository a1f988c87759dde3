#include "ScenarioGame.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::ScenarioGame;

// The real game on a fresh profile: the free items are owned and worn from the first launch, and items
// written into the saved data by an earlier session are what a relaunch owns and wears.
TEST(CosmeticsScenario, SavedItemsAreOwnedAndWornAcrossLaunches)
{
    ScenarioGame game(3);
    game.Step(5);
    json first = game.State();
    EXPECT_EQ(first["wornHat"], 0);
    EXPECT_EQ(first["wornSkin"], 0);
    EXPECT_EQ(first["ownedItems"], json::array({"0-0", "0-1"}));
    EXPECT_EQ(game.Prefs()["items"], "0-0,0-1");

    game.Do({{"op", "setpref"}, {"key", "items"}, {"string", "0-0,0-1,7-0,7-1"}});
    game.Do({{"op", "setpref"}, {"key", "active_items"}, {"string", "7-0,0-1"}});
    game.Restart();
    game.Step(5);
    json relaunched = game.State();
    EXPECT_EQ(relaunched["wornHat"], 7);
    EXPECT_EQ(relaunched["wornSkin"], 0);
    EXPECT_EQ(relaunched["ownedItems"], json::array({"0-0", "7-0", "0-1", "7-1"}));
}

} // namespace
} // namespace swirl
