#include "SavedProfile.h"
#include "ScenarioGame.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::PlayToResultScreen;
using swirl::testing::SavedProfile;
using swirl::testing::ScenarioGame;
using swirl::testing::WithStoreFaults;

constexpr int SEED = 7;
constexpr const char* NOTICE = "Canvas/SavingNotice/Text";

int Count(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// Wins level 1 and takes the plain continue; the coins the session has then.
int WinLevelOne(ScenarioGame& game)
{
    EXPECT_TRUE(PlayToResultScreen(game, "Success", 0)) << "no success screen";
    game.Wait(1.5);
    game.Tap("Canvas/EndLevelUI/UIContainer/Footer/ContinueSlot/ContinueButton");
    auto menu = game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 5);
    EXPECT_TRUE(menu);
    game.Step(10);
    return menu ? (*menu)["coins"].get<int>() : 0;
}

struct DiskCase
{
    const char* name;
    const char* failure;   // what the disk answers while the flag exists
    const char* condition; // how the game names it
};

// A profile on a full disk (or a read-only one) at launch: the game plays on, tells the player on screen
// and in one log line, and the first flush after the disk works again saves every coin and the level of
// the session, so even a kill right after it loses nothing.
TEST(SavedDataScenario, ASessionStartedOnADiskThatCannotBeWrittenIsSavedWholeOnceItCan)
{
    const DiskCase cases[] = {
        {"full disk", "ENOSPC", "the disk is full"},
        {"read-only profile made writable", "EROFS", "the profile is read-only"},
    };
    for (const DiskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SavedProfile profile;
        {
            ScenarioGame earlier(SEED, profile.dir, {});
            earlier.Step(10);
            earlier.SetPref("coin", 1000);
            earlier.FinalHash();
        }
        const std::string flag = profile.dir + ".refused";
        std::ofstream(flag).put('1');
        ScenarioGame game(
            SEED, profile.dir,
            WithStoreFaults({{"SWIRL_FAULT_FAIL_FLAG", flag}, {"SWIRL_FAULT_FAIL_ERRNO", c.failure}}));
        game.Step(60);
        json start = game.State();
        EXPECT_EQ(start["savingStopped"], c.condition);
        EXPECT_EQ(start["coins"], 1000) << "the saved values were read";
        json notice = game.Do({{"op", "query"}, {"path", NOTICE}});
        EXPECT_EQ(notice["active"], true);
        EXPECT_EQ(notice.value("text", ""), std::string("Progress is not being saved (") + c.condition + ")");

        const int coins = WinLevelOne(game);
        EXPECT_GT(coins, 1000);
        EXPECT_EQ(game.State()["savingStopped"], c.condition) << "the level end's flush still failed";
        EXPECT_EQ(profile.Committed().value("coin", 0), 1000) << "nothing could be written meanwhile";

        std::filesystem::remove(flag);
        // Wearing the worn cap again is a flush: the first one that works.
        game.Tap("Canvas/ShopButton");
        game.Tap("Canvas/ShopUI/SafeArea/Panel/Grid/Cell0");
        game.Step(2);
        EXPECT_EQ(game.State()["savingStopped"], nullptr);
        EXPECT_EQ(game.Do({{"op", "query"}, {"path", NOTICE}})["active"], false) << "the notice stayed";

        game.Process().Kill(SIGKILL);
        game.Process().Wait();
        json saved = profile.Read();
        EXPECT_EQ(saved.value("coin", 0), coins) << "coins of the session were lost";
        EXPECT_EQ(saved.value("level", 0), 2) << "the won level was lost";
        const std::string& log = game.Process().ErrorOutput();
        EXPECT_EQ(Count(log, std::string("saving stopped: ") + c.condition), 1) << log;
        EXPECT_EQ(Count(log, "saving works again"), 1) << log;
    }
}

// Saved values out of the game's range (an edited or foreign profile) are brought within it on reading:
// no upgrade beyond its highest level, no level past the path's numbers, no negative balance, and no
// overflowing text or price.
TEST(SavedDataScenario, OutOfRangeSavedValuesAreReadWithinTheGamesRange)
{
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/settings/Upgrades.json");
    json upgrades = json::parse(in)["upgrades"];
    const int incomeMax = upgrades[1]["max"].get<int>();
    struct Case
    {
        const char* upgradeStatus;
        int level;
        int coin;
        json levels;
        int currentLevel;
        int coins;
    };
    const Case cases[] = {
        {"1,9999999,1", 2147483647, -5, {{"Size", 1}, {"Income", incomeMax}, {"Speed", 1}}, 999999, 0},
        {"2147483647,2147483647,2147483647",
         -3,
         2147483647,
         {{"Size", upgrades[0]["max"]}, {"Income", incomeMax}, {"Speed", upgrades[2]["max"]}},
         1,
         2147483647},
        {"0,-7", 1, 10, {{"Size", 1}, {"Income", 1}, {"Speed", 1}}, 1, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.upgradeStatus);
        ScenarioGame game(SEED);
        game.Step(10);
        game.Do({{"op", "setpref"}, {"key", "upgrade_status"}, {"string", c.upgradeStatus}});
        game.SetPref("level", c.level);
        game.SetPref("coin", c.coin);
        game.Restart();
        game.Step(60);
        json state = game.State();
        EXPECT_EQ(state["upgradeLevels"], c.levels);
        EXPECT_EQ(state["currentLevel"], c.currentLevel);
        EXPECT_EQ(state["coins"], c.coins);
        EXPECT_LE(state["income"].get<double>(), 1 + incomeMax / 5.0);
        for (const char* card : {"Size", "Income", "Speed"})
        {
            const json answer = game.Do({{"op", "query"}, {"path", std::string("Canvas/Upgrades/") + card}});
            for (const json& text : answer["texts"])
                EXPECT_EQ(text.get<std::string>().find('-'), std::string::npos) << card << ": " << text;
        }
        game.FinalHash();
    }
}

} // namespace
} // namespace swirl
