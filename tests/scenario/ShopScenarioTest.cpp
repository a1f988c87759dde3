#include "ScenarioGame.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::ScenarioGame;

constexpr const char* GRID = "Canvas/ShopUI/SafeArea/Panel/Grid/";

bool Owns(const json& state, const std::string& entry)
{
    const json& owned = state["ownedItems"];
    return std::find(owned.begin(), owned.end(), entry) != owned.end();
}

std::string CellLabel(ScenarioGame& game, const std::string& cell)
{
    return game.Do({{"op", "query"}, {"path", GRID + cell}}).value("price", "");
}

// A player with 2,500 coins opens the shop from the main menu by its paths alone: buys the first
// common hat they can afford, is refused a rare one, changes back to the basic cap, looks at the skins
// and closes the shop; the menu still starts the run afterwards.
TEST(ShopScenario, BuyRefuseWearAndCloseThroughTheScreen)
{
    ScenarioGame game(5);
    game.Step(30);
    ASSERT_TRUE(
        game.Do({{"op", "query"}, {"path", "Canvas/ShopButton/SafeArea/Button"}}).value("exists", false))
        << "the main menu has no shop button\n"
        << game.Transcript();
    game.SetPref("coin", 2500);
    game.Restart();
    game.Step(60);

    game.Tap("Canvas/ShopButton");
    json open = game.State();
    ASSERT_EQ(open["shopOpen"], true) << game.Transcript();
    EXPECT_EQ(open["shopTab"], "Hat");
    EXPECT_EQ(CellLabel(game, "Cell0"), "Using");
    EXPECT_EQ(CellLabel(game, "Cell5"), "2,000");
    // The shop-opening button hides behind the screen.
    EXPECT_THROW(game.Tap("Canvas/ShopButton"), std::runtime_error);

    game.Tap(GRID + std::string("Cell5"));
    game.Wait(1.2);
    json bought = game.State();
    EXPECT_EQ(bought["coins"], 500);
    EXPECT_TRUE(Owns(bought, "5-0")) << bought.dump();
    EXPECT_EQ(bought["wornHat"], 5);
    EXPECT_EQ(CellLabel(game, "Cell5"), "Using");
    EXPECT_EQ(CellLabel(game, "Cell0"), "Owned") << "the cell of the hat taken off";
    EXPECT_EQ(game.Do({{"op", "query"}, {"path", "Canvas/ShopUI/SafeArea/Panel/Balance/Coins"}})["texts"][0],
              "500")
        << "the balance counts down";

    game.Tap(GRID + std::string("Cell1"));
    game.Wait(1.0);
    json refused = game.State();
    EXPECT_EQ(refused["coins"], 500);
    EXPECT_FALSE(Owns(refused, "1-0"));

    game.Tap(GRID + std::string("Cell0"));
    EXPECT_EQ(game.State()["wornHat"], 0);
    EXPECT_EQ(CellLabel(game, "Cell0"), "Using");

    game.Tap("Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins");
    json skins = game.State();
    EXPECT_EQ(skins["shopTab"], "Skin");
    EXPECT_EQ(CellLabel(game, "Cell0"), "Using") << "the basic skin is worn";

    game.Tap("Canvas/ShopUI/SafeArea/Panel/Close");
    game.Step(2);
    json closed = game.State();
    EXPECT_EQ(closed["shopOpen"], false);
    EXPECT_TRUE(closed["shopTab"].is_null());
    EXPECT_EQ(closed["gameState"], "MainMenu");
    EXPECT_THROW(game.Tap(GRID + std::string("Cell0")), std::runtime_error) << "the screen is gone";

    // Reopened, the shop starts on the hats again.
    game.Tap("Canvas/ShopButton");
    EXPECT_EQ(game.State()["shopTab"], "Hat");
    game.Tap("Canvas/ShopUI/SafeArea/Panel/Close");
    game.Step(2);
    game.Tap("Canvas");
    EXPECT_EQ(game.State()["gameState"], "InGame") << "the run starts as before";
    game.FinalHash();
}

} // namespace
} // namespace swirl
