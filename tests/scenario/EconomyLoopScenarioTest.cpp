// The economy loop as a player lives it, through the real game: wins pay and fill the unlock picture,
// the fifth fills it and the claim owns and wears the item, upgrades are bought on the main menu, a new
// launch keeps all of it, and the shipped levels follow one another.

#include "ScenarioGame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;

constexpr int SEED = 5;
constexpr float THUMB_X = 225;
constexpr float THUMB_Y = 300;
constexpr const char* FOOTER = "Canvas/EndLevelUI/UIContainer/Footer/";
constexpr const char* FILL_PICTURE = "Canvas/EndLevelUI/UIContainer/FillingReward/FillWhite";
constexpr const char* COIN_LABEL = "Canvas/SafeArea/CollectibleSection/CollectibleText";
constexpr const char* SIZE_CARD = "Canvas/Upgrades/Size/Card";
constexpr const char* HAT_PLACE = "/Player/Model/Root/Hips/Spine/Head/HatPlace";
// Each counted win moves the unlock picture on by a fifth.
constexpr int PROGRESS_PER_WIN = 20;
// Shipped prices: Size 2 costs 1,000 coins, the Top Hat (hat 1) 4,000.
constexpr int SIZE_PRICE = 1000;
constexpr int TOP_HAT_PRICE = 4000;
constexpr const char* SHOP_GRID = "Canvas/ShopUI/SafeArea/Panel/Grid/";

// A copy of the game's data whose first five levels are all the tutorial's straight course, so a drag
// straight up wins each of them.
class EasyCourses : public swirl::testing::DataCopy
{
public:
    EasyCourses() : DataCopy("swirl-easy-courses")
    {
        for (int level = 2; level <= 5; ++level)
            std::filesystem::copy_file(LevelsFolder() + "level1.json",
                                       LevelsFolder() + "level" + std::to_string(level) + ".json",
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

// Lets the main menu settle, starts the run with a tap outside any button and holds the thumb dragged
// straight up.
void StartRunHoldingUp(ScenarioGame& game)
{
    game.Step(60);
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
    game.Pointer("down", THUMB_X, THUMB_Y);
    game.Step(2);
    game.Pointer("move", THUMB_X, THUMB_Y + 200);
}

// Runs the level straight up to the success screen and lifts the thumb; returns the screen's first state.
json WinLevel(ScenarioGame& game)
{
    StartRunHoldingUp(game);
    if (::testing::Test::HasFatalFailure())
        return json::object();
    auto shown = game.WaitUntil([](const json& s) { return s["activeScreen"] != nullptr; }, 45, 0.05);
    game.Pointer("up", THUMB_X, THUMB_Y + 200);
    EXPECT_TRUE(shown) << "no result screen";
    if (!shown)
        return json::object();
    EXPECT_EQ((*shown)["activeScreen"], "Success") << "the straight run did not win";
    return *shown;
}

json BackOnMainMenu(ScenarioGame& game)
{
    auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 5);
    EXPECT_TRUE(menu) << "the main menu did not come back";
    return menu.value_or(json::object());
}

// How many square pixels of the screen an interface object covers (0 when it is scaled to nothing).
double OnScreenArea(ScenarioGame& game, const std::string& path)
{
    json answer = game.Do({{"op", "query"}, {"path", path}});
    for (const json& component : answer["components"])
        if (component.contains("screenRect"))
            return component["screenRect"][2].get<double>() * component["screenRect"][3].get<double>();
    return 0;
}

double WinBonus()
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/settings/GameSettings.json");
    return json::parse(in).value("winBonusCoinMultiplier", 1.0);
}

// A win settled without the multiplier pays the level's coins times the win bonus into the saved total.
void ExpectPlainWinPaid(ScenarioGame& game, int coinsBefore, const json& success)
{
    int collected = success["collectedCoins"].get<int>();
    EXPECT_GT(collected, 0);
    EXPECT_EQ(game.Prefs().value("coin", 0),
              coinsBefore + static_cast<int>(std::trunc(collected * WinBonus())))
        << "had " << coinsBefore << ", collected " << collected;
}

// Wins the level and takes the plain continue.
void WinAndContinue(ScenarioGame& game)
{
    int coinsBefore = game.Prefs().value("coin", 0);
    json success = WinLevel(game);
    ASSERT_EQ(success.value("activeScreen", ""), "Success");
    EXPECT_EQ(success["fillItemUnlocked"], false);
    game.Wait(1.5);
    const std::string button = std::string(FOOTER) + "ContinueSlot/ContinueButton";
    EXPECT_GT(OnScreenArea(game, button), 100) << "the continue can't be seen";
    game.Tap(button);
    ASSERT_FALSE(BackOnMainMenu(game).empty());
    ExpectPlainWinPaid(game, coinsBefore, success);
}

// A balance as the counter writes it, digits grouped in threes ("4,685").
std::string Grouped(int coins)
{
    const std::string digits = std::to_string(coins);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The coin counter the player reads in the top corner.
std::string CoinLabel(ScenarioGame& game)
{
    json texts = game.Do({{"op", "query"}, {"path", COIN_LABEL}})["texts"];
    return texts.empty() ? std::string() : texts[0].get<std::string>();
}

// The two choices of a full unlock picture.
constexpr const char* CLAIM = "RewardedButton";
constexpr const char* NO_THANKS = "FillNoThanksSlot/NoThanksButton";

// Wins the level on a full unlock picture and takes `choice`, or leaves the screen alone when there is
// none; returns the main menu's state after it.
json WinOnFullPicture(ScenarioGame& game, const char* choice)
{
    int coinsBefore = game.Prefs().value("coin", 0);
    json success = WinLevel(game);
    if (success.value("activeScreen", "") != "Success")
        return json::object();
    // The dim (0.5 s), the fill of the last fifth (2.5 s), then the give-up choice grows in after 1 s
    // more; the claim takes the item by itself 10 s after the fill.
    game.Wait(5);
    EXPECT_EQ(game.State()["fillItemUnlocked"], true);
    EXPECT_DOUBLE_EQ(game.Do({{"op", "query"}, {"path", FILL_PICTURE}})["fill"].get<double>(), 1.0)
        << "the picture is not full";
    json menu;
    if (choice)
    {
        std::string button = std::string(FOOTER) + choice;
        EXPECT_GT(OnScreenArea(game, button), 100) << button << " can't be seen";
        game.Tap(button);
        menu = BackOnMainMenu(game);
    }
    else
    {
        game.Wait(7.5);
        EXPECT_EQ(game.State()["activeScreen"], "Success") << "the claim came before the decay ran out";
        auto claimed = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 2);
        EXPECT_TRUE(claimed) << "the decay did not claim the item";
        menu = claimed.value_or(json::object());
    }
    ExpectPlainWinPaid(game, coinsBefore, success);
    return menu;
}

std::string OwnedEntry(const json& item)
{
    return std::to_string(item["uid"].get<int>()) + (item["type"] == "Hat" ? "-0" : "-1");
}

bool Contains(const json& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty())
    {
        std::size_t comma = text.find(',', start);
        entries.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return entries;
}

// The name of the root that holds the built level (and with it the player).
std::string LevelRoot(ScenarioGame& game)
{
    json roots = game.Do({{"op", "tree"}, {"depth", 1}})["objects"];
    for (const json& root : roots)
    {
        std::string name = root["name"].get<std::string>();
        if (name.rfind("Level", 0) == 0)
            return name;
    }
    ADD_FAILURE() << "no level is built";
    return "";
}

// What sits on the player's head: one name per object under the hat anchor, each with the names of its
// parts, so two different hat looks read differently.
std::vector<std::string> HatsOnHead(ScenarioGame& game)
{
    json onAnchor = game.Do({{"op", "tree"}, {"path", LevelRoot(game) + HAT_PLACE}, {"depth", 2}})["objects"];
    std::vector<std::string> hats;
    for (const json& hat : onAnchor)
    {
        std::string parts = hat["name"].get<std::string>() + ":";
        for (const json& part : hat.value("children", json::array()))
            parts += " " + part["name"].get<std::string>();
        hats.push_back(parts);
    }
    return hats;
}

// Five counted wins in a row, each taken with the plain continue, fill the unlock picture a fifth at a
// time; the fifth win's screen shows it full, and the claim owns the item, wears it at once, saves both
// and aims at the next item from 0.
TEST(EconomyLoopScenario, FiveCountedWinsFillTheUnlockItemAndTheClaimOwnsAndWearsIt)
{
    EasyCourses courses;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            game.Step(10);
            json target = game.State()["unlockItem"];
            ASSERT_TRUE(target.is_object()) << "a fresh profile has an unlock target";
            for (int win = 0; win < 4; ++win)
            {
                SCOPED_TRACE("win " + std::to_string(win + 1));
                game.Step(60);
                json menu = game.State();
                EXPECT_EQ(menu["unlockProgress"], win * PROGRESS_PER_WIN);
                EXPECT_EQ(menu["currentLevel"], win + 1);
                EXPECT_EQ(menu["unlockItem"], target) << "the target moved before it was won";
                WinAndContinue(game);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            EXPECT_EQ(game.Prefs().value("unlock_item_progress", -1), 4 * PROGRESS_PER_WIN);

            game.Step(60);
            EXPECT_EQ(game.State()["unlockProgress"], 4 * PROGRESS_PER_WIN);
            std::vector<std::string> capOnly = HatsOnHead(game);
            int coinsBefore = game.Prefs().value("coin", 0);
            json success = WinLevel(game);
            ASSERT_EQ(success.value("activeScreen", ""), "Success");
            // The picture starts where the four wins left it and fills to the whole item.
            game.Wait(0.6);
            double startFill = game.Do({{"op", "query"}, {"path", FILL_PICTURE}})["fill"].get<double>();
            EXPECT_NEAR(startFill, 0.8, 0.05) << "the fill starts from the four earlier wins";
            game.Wait(2.9);
            json full = game.State();
            EXPECT_EQ(full["fillItemUnlocked"], true);
            EXPECT_DOUBLE_EQ(game.Do({{"op", "query"}, {"path", FILL_PICTURE}})["fill"].get<double>(), 1.0);

            EXPECT_GT(OnScreenArea(game, std::string(FOOTER) + CLAIM), 100) << "the claim can't be seen";
            game.Tap(std::string(FOOTER) + CLAIM);
            json menu = BackOnMainMenu(game);
            ASSERT_FALSE(menu.empty());
            ExpectPlainWinPaid(game, coinsBefore, success);
            std::string won = OwnedEntry(target);
            EXPECT_TRUE(Contains(menu["ownedItems"], won)) << menu["ownedItems"].dump();
            EXPECT_EQ(menu[target["type"] == "Hat" ? "wornHat" : "wornSkin"], target["uid"])
                << "the won item is not worn at once";
            json prefs = game.Prefs();
            EXPECT_TRUE(Contains(SplitList(prefs.value("items", "")), won)) << prefs.dump();
            EXPECT_TRUE(Contains(SplitList(prefs.value("active_items", "")), won)) << prefs.dump();
            EXPECT_TRUE(menu["unlockItem"].is_object());
            EXPECT_NE(menu["unlockItem"], target) << "the target did not move on";
            EXPECT_EQ(prefs.value("unlock_item_uid", ""), OwnedEntry(menu["unlockItem"]));
            EXPECT_EQ(menu["unlockProgress"], 0);
            EXPECT_EQ(prefs.value("unlock_item_progress", -1), 0);
            EXPECT_EQ(prefs.value("level", 0), 6);
            game.Step(10);
            std::vector<std::string> onHead = HatsOnHead(game);
            EXPECT_EQ(onHead.size(), 1u) << "one hat at a time";
            if (target["type"] == "Hat")
            {
                EXPECT_NE(onHead, capOnly) << "the won hat is not on the head";
            }
        },
        courses.Env());
}

// Every way off a full picture keeps the win and pays its coins, moves the target on to the next shop
// item and leaves its progress at 0; the claim (tapped, or taken by itself when the screen is left alone)
// owns and wears the item, while "no, thanks" gives it up, the win's own fifth wrapping 80 to 0.
TEST(EconomyLoopScenario, EveryChoiceOnAFullPictureMovesTheTargetOnAndOnlyTheClaimOwnsTheItem)
{
    struct Case
    {
        const char* name;
        const char* button; // none: the screen is left alone
        bool owned;
    };
    const Case cases[] = {
        {"tapped claim", CLAIM, true},
        {"no, thanks", NO_THANKS, false},
        {"left alone", nullptr, true},
    };
    EasyCourses courses;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayTwice(
            SEED,
            [&c](ScenarioGame& game)
            {
                // The first launch picks the target; the progress is then set one win from full.
                game.Step(10);
                game.SetPref("unlock_item_progress", 4 * PROGRESS_PER_WIN);
                game.Restart();
                game.Step(10);
                json before = game.State();
                json target = before["unlockItem"];
                ASSERT_TRUE(target.is_object());
                ASSERT_EQ(target["type"], "Hat") << "the first target is the first shop hat";
                ASSERT_EQ(before["unlockProgress"], 4 * PROGRESS_PER_WIN);
                std::vector<std::string> hatBefore = HatsOnHead(game);

                json menu = WinOnFullPicture(game, c.button);
                ASSERT_FALSE(menu.empty());
                std::string item = OwnedEntry(target);
                json prefs = game.Prefs();
                EXPECT_EQ(Contains(menu["ownedItems"], item), c.owned) << menu["ownedItems"].dump();
                EXPECT_EQ(Contains(SplitList(prefs.value("items", "")), item), c.owned) << prefs.dump();
                EXPECT_EQ(menu["wornHat"], c.owned ? target["uid"] : before["wornHat"]);
                EXPECT_EQ(menu["wornSkin"], before["wornSkin"]);
                EXPECT_TRUE(menu["unlockItem"].is_object());
                EXPECT_NE(menu["unlockItem"], target) << "the target did not move on";
                EXPECT_EQ(prefs.value("unlock_item_uid", ""), OwnedEntry(menu["unlockItem"]));
                EXPECT_EQ(menu["unlockProgress"], 0);
                EXPECT_EQ(prefs.value("unlock_item_progress", -1), 0);
                EXPECT_EQ(prefs.value("level", 0), 2);
                game.Step(10);
                if (c.owned)
                {
                    EXPECT_NE(HatsOnHead(game), hatBefore) << "the won hat is not on the head";
                }
                else
                {
                    EXPECT_EQ(HatsOnHead(game), hatBefore);
                }
            },
            courses.Env());
    }
}

// The end of the collection: with only the wizard hat left to earn it is the target, and claiming it
// leaves nothing to aim at, saved as none; the next win shows no picture and still goes on to the next
// level.
TEST(EconomyLoopScenario, ClaimingTheLastShopItemLeavesNoTargetAndLaterWinsShowNoPicture)
{
    EasyCourses courses;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            std::string allButTheLast;
            for (const char* type : {"-0", "-1"})
                for (int uid = 0; uid < 12; ++uid)
                    if (!(uid == 11 && std::string(type) == "-0"))
                        allButTheLast += (allButTheLast.empty() ? "" : ",") + std::to_string(uid) + type;
            game.Step(10);
            game.Do({{"op", "setpref"}, {"key", "items"}, {"string", allButTheLast}});
            game.Do({{"op", "setpref"}, {"key", "unlock_item_uid"}, {"string", ""}});
            game.SetPref("unlock_item_progress", 4 * PROGRESS_PER_WIN);
            game.Restart();
            game.Step(10);
            json before = game.State();
            ASSERT_EQ(before["unlockItem"], (json{{"uid", 11}, {"type", "Hat"}})) << "the one item left";
            // A target chosen afresh starts from nothing.
            ASSERT_EQ(before["unlockProgress"], 0);
            game.SetPref("unlock_item_progress", 4 * PROGRESS_PER_WIN);
            game.Restart();
            game.Step(10);
            ASSERT_EQ(game.State()["unlockProgress"], 4 * PROGRESS_PER_WIN);

            json menu = WinOnFullPicture(game, CLAIM);
            ASSERT_FALSE(menu.empty());
            EXPECT_EQ(menu["ownedItems"].size(), 24u) << menu["ownedItems"].dump();
            EXPECT_EQ(menu["wornHat"], 11);
            EXPECT_EQ(menu["unlockItem"], nullptr) << "nothing is left to earn";
            EXPECT_EQ(game.Prefs().value("unlock_item_uid", "?"), "");

            int coinsBefore = game.Prefs().value("coin", 0);
            json success = WinLevel(game);
            ASSERT_EQ(success.value("activeScreen", ""), "Success");
            game.Wait(1.5);
            EXPECT_EQ(game.State()["fillItemUnlocked"], false);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", FILL_PICTURE}})["active"], false)
                << "a picture without an item";
            const std::string button = std::string(FOOTER) + "ContinueSlot/ContinueButton";
            EXPECT_GT(OnScreenArea(game, button), 100);
            game.Tap(button);
            json next = BackOnMainMenu(game);
            ASSERT_FALSE(next.empty());
            ExpectPlainWinPaid(game, coinsBefore, success);
            EXPECT_EQ(next["currentLevel"], 3);
            EXPECT_EQ(next["unlockItem"], nullptr);
        },
        courses.Env());
}

// Buying the unlock target in the shop before the picture is full: the hat is owned and worn, the
// target moves on to the next shop hat and keeps the progress the wins earned, and the next win fills
// the new target's picture on from there.
TEST(EconomyLoopScenario, BuyingTheUnlockTargetInTheShopMovesTheTargetOnAndKeepsItsProgress)
{
    EasyCourses courses;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            for (int win = 0; win < 2; ++win)
            {
                WinAndContinue(game);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            int earned = game.Prefs().value("coin", 0);
            game.SetPref("coin", earned + TOP_HAT_PRICE);
            game.Restart();
            game.Step(60);
            json before = game.State();
            ASSERT_EQ(before["unlockItem"], (json{{"uid", 1}, {"type", "Hat"}})) << "the first shop hat";
            ASSERT_EQ(before["unlockProgress"], 2 * PROGRESS_PER_WIN);

            game.Tap("Canvas/ShopButton");
            game.Tap(std::string(SHOP_GRID) + "Cell1");
            game.Wait(1.2);
            json bought = game.State();
            EXPECT_EQ(bought["coins"], earned);
            EXPECT_TRUE(Contains(bought["ownedItems"], "1-0")) << bought["ownedItems"].dump();
            EXPECT_EQ(bought["wornHat"], 1);
            EXPECT_EQ(bought["unlockItem"], (json{{"uid", 2}, {"type", "Hat"}})) << "the next shop hat";
            EXPECT_EQ(bought["unlockProgress"], 2 * PROGRESS_PER_WIN) << "the wins still count";
            EXPECT_EQ(game.Prefs().value("unlock_item_uid", ""), "2-0");
            EXPECT_EQ(game.Prefs().value("unlock_item_progress", -1), 2 * PROGRESS_PER_WIN);
            game.Tap("Canvas/ShopUI/SafeArea/Panel/Close");

            json success = WinLevel(game);
            ASSERT_EQ(success.value("activeScreen", ""), "Success");
            game.Wait(0.6);
            EXPECT_NEAR(game.Do({{"op", "query"}, {"path", FILL_PICTURE}})["fill"].get<double>(), 0.4, 0.05);
            game.Wait(3);
            json picture = game.Do({{"op", "query"}, {"path", FILL_PICTURE}});
            EXPECT_NEAR(picture["fill"].get<double>(), 0.6, 1e-6);
            EXPECT_EQ(picture["sprite"], "Canvas/Items/Hats/crown") << "the picture is not of the new target";
            EXPECT_EQ(game.State()["fillItemUnlocked"], false);
            game.Tap(std::string(FOOTER) + "ContinueSlot/ContinueButton");
            json menu = BackOnMainMenu(game);
            ASSERT_FALSE(menu.empty());
            EXPECT_EQ(menu["unlockItem"], (json{{"uid", 2}, {"type", "Hat"}}));
            EXPECT_EQ(menu["unlockProgress"], 3 * PROGRESS_PER_WIN);
            EXPECT_EQ(menu["wornHat"], 1) << "the bought hat stays on";
        },
        courses.Env());
}

// A new launch keeps what the player earned and spent: coins, level, owned and worn items, upgrade
// levels and the unlock target with its progress, and the rebuilt player wears the worn hat.
TEST(EconomyLoopScenario, ARelaunchKeepsCoinsLevelItemsUpgradesAndTheUnlockTarget)
{
    EasyCourses courses;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            game.Step(10);
            std::vector<std::string> capOnly = HatsOnHead(game);
            ASSERT_EQ(capOnly.size(), 1u) << "the free hat is worn from the first launch";
            WinAndContinue(game);
            if (::testing::Test::HasFatalFailure())
                return;
            WinAndContinue(game);
            if (::testing::Test::HasFatalFailure())
                return;

            // Coins for the Size card on top of what the wins paid, and the picture one win from full.
            int earned = game.Prefs().value("coin", 0);
            ASSERT_GT(earned, 0);
            game.SetPref("coin", earned + SIZE_PRICE);
            game.SetPref("unlock_item_progress", 4 * PROGRESS_PER_WIN);
            game.Restart();
            game.Wait(1.0);
            ASSERT_EQ(game.State()["uiState"], "MainMenu");
            game.Tap(SIZE_CARD);
            game.Wait(0.5);
            json bought = game.State();
            EXPECT_EQ(bought["coins"], earned);
            EXPECT_EQ(bought["upgradeLevels"]["Size"], 2);
            EXPECT_EQ(CoinLabel(game), Grouped(earned)) << "the counter still shows the price";

            json target = bought["unlockItem"];
            ASSERT_TRUE(target.is_object());
            json claimed = WinOnFullPicture(game, CLAIM);
            ASSERT_FALSE(claimed.empty());
            ASSERT_TRUE(Contains(claimed["ownedItems"], OwnedEntry(target)));
            game.Step(30);
            json before = game.State();
            json savedBefore = game.Prefs();
            std::vector<std::string> hatBefore = HatsOnHead(game);
            ASSERT_EQ(hatBefore.size(), 1u);
            if (target["type"] == "Hat")
            {
                EXPECT_NE(hatBefore, capOnly) << "the won hat is not on the head";
            }

            game.Restart();
            game.Wait(1.0);
            json after = game.State();
            for (const char* key : {"coins", "currentLevel", "ownedItems", "wornHat", "wornSkin",
                                    "upgradeLevels", "unlockItem", "unlockProgress", "str", "scale"})
                EXPECT_EQ(after[key], before[key]) << key;
            json savedAfter = game.Prefs();
            for (const char* key : {"coin", "level", "items", "active_items", "upgrade_status",
                                    "unlock_item_uid", "unlock_item_progress"})
                EXPECT_EQ(savedAfter[key], savedBefore[key]) << key;
            EXPECT_EQ(after["currentLevel"], 4);
            EXPECT_EQ(HatsOnHead(game), hatBefore) << "the rebuilt player wears another hat";
            EXPECT_EQ(CoinLabel(game), Grouped(before["coins"].get<int>()));
        },
        courses.Env());
}

// The shipped game from a fresh profile: the tutorial is won with a straight drag, the multiplied collect
// brings the main menu back on level 2, and a tap there starts its run.
TEST(EconomyLoopScenario, TheShippedGameGoesFromTheTutorialWinIntoLevelTwo)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  json success = WinLevel(game);
                  ASSERT_EQ(success.value("activeScreen", ""), "Success");
                  int collected = success["collectedCoins"].get<int>();
                  game.Wait(1.5);
                  // Under the swinging arrow the rewarded choice is the multiplied collect.
                  game.Tap(std::string(FOOTER) + "RewardedButton");
                  json menu = BackOnMainMenu(game);
                  ASSERT_FALSE(menu.empty());
                  EXPECT_GT(menu["coins"].get<int>(), collected) << "the collect paid no more than the run";
                  EXPECT_EQ(menu["unlockProgress"], PROGRESS_PER_WIN);
                  game.Wait(2); // the counter counts the multiplied coins up
                  EXPECT_EQ(CoinLabel(game), Grouped(menu["coins"].get<int>()));

                  game.Step(60);
                  json level2 = game.State();
                  EXPECT_EQ(level2["currentLevel"], 2);
                  EXPECT_EQ(level2["gameState"], "MainMenu");
                  EXPECT_GT(level2["intactWalls"].get<int>(), 0) << "level 2 was not built";
                  EXPECT_EQ(level2["collectedCoins"], 0);
                  EXPECT_EQ(LevelRoot(game), "Level2");

                  game.Tap("Canvas");
                  json started = game.State();
                  ASSERT_EQ(started["gameState"], "InGame") << "the tap did not start level 2";
                  EXPECT_EQ(started["canSuck"], true);
                  double startZ = started["playerPosition"][2].get<double>();
                  game.Pointer("down", THUMB_X, THUMB_Y);
                  game.Step(2);
                  game.Pointer("move", THUMB_X, THUMB_Y + 200);
                  game.Wait(1.0);
                  json running = game.State();
                  game.Pointer("up", THUMB_X, THUMB_Y + 200);
                  EXPECT_EQ(running["gameState"], "InGame");
                  EXPECT_GT(running["playerPosition"][2].get<double>(), startZ + 1)
                      << "the player did not run";
              });
}

} // namespace
} // namespace swirl
