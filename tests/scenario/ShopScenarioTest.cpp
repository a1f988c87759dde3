#include "ScenarioGame.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Every item of the catalogue files can be had in play, and its shop cell says how: a shop item shows
// its price and is bought with coins; a rewarded one reads "Reward" and is won as the picture a run of
// wins fills on the end-of-level screen, which aims at it once everything before it is owned.
TEST(ShopScenario, EveryCatalogueItemCanBeHadAndItsCellSaysHow)
{
    struct Item
    {
        int uid;
        int type; // 0 hat, 1 skin
        std::string source;
    };
    std::vector<Item> items;
    for (int type : {0, 1})
    {
        std::ifstream in(std::string(SWIRL_SOURCE_DIR) +
                         (type == 0 ? "/data/items/hats.json" : "/data/items/skins.json"));
        const json catalogue = json::parse(in);
        for (const json& record : catalogue.at("items"))
            items.push_back({record.at("uid").get<int>(), type, record.at("source").get<std::string>()});
    }
    ASSERT_FALSE(items.empty());
    auto entry = [](const Item& item) { return std::to_string(item.uid) + "-" + std::to_string(item.type); };

    ScenarioGame game(5);
    game.Step(60);
    game.Tap("Canvas/ShopButton");
    for (int type : {0, 1})
    {
        if (type == 1)
            game.Tap("Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins");
        for (const Item& item : items)
        {
            if (item.type != type)
                continue;
            SCOPED_TRACE("item " + entry(item) + " (" + item.source + ")");
            ASSERT_TRUE(item.source == "Shop" || item.source == "Rewarded")
                << "an item nothing in play gives";
            std::string label = CellLabel(game, "Cell" + std::to_string(item.uid));
            if (item.uid == 0)
                EXPECT_EQ(label, "Using") << "the basic items are worn from the start";
            else if (item.source == "Shop")
                EXPECT_TRUE(!label.empty() && label.find_first_not_of("0123456789,") == std::string::npos &&
                            std::stoi(label) > 0)
                    << "a price, not \"" << label << "\"";
            else
                EXPECT_EQ(label, "Reward");
        }
    }
    game.Tap("Canvas/ShopUI/SafeArea/Panel/Close");

    // Each rewarded item becomes the target of the wins once every other item is owned.
    for (const Item& item : items)
    {
        if (item.source != "Rewarded")
            continue;
        std::string others;
        for (const Item& other : items)
            if (entry(other) != entry(item))
                others += (others.empty() ? "" : ",") + entry(other);
        game.Do({{"op", "setpref"}, {"key", "items"}, {"string", others}});
        game.Do({{"op", "setpref"}, {"key", "unlock_item_uid"}, {"string", ""}});
        game.Restart();
        game.Step(10);
        json target = game.State()["unlockItem"];
        EXPECT_EQ(target, (json{{"uid", item.uid}, {"type", item.type == 0 ? "Hat" : "Skin"}}))
            << "the wins never aim at " << entry(item);
    }
    game.FinalHash();
}

} // namespace
} // namespace swirl
