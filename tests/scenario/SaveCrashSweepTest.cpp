#include "SavedProfile.h"
#include "ScenarioGame.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::HoldAndDrag;
using swirl::testing::SavedProfile;
using swirl::testing::ScenarioGame;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;
using swirl::testing::WithStoreFaults;

constexpr int SEED = 7;
constexpr const char* GRID = "Canvas/ShopUI/SafeArea/Panel/Grid/";
constexpr const char* FOOTER = "Canvas/EndLevelUI/UIContainer/Footer/";

// One player action: how the game gets to the moment before it, and the action itself up to the point
// where everything it changes has been settled.
struct Action
{
    const char* name;
    std::function<void(ScenarioGame&)> prepare;
    std::function<void(ScenarioGame&)> act;
};

void StartWith(ScenarioGame& game, const json& prefs)
{
    game.Step(10);
    for (const auto& [key, value] : prefs.items())
        if (value.is_number())
            game.Do({{"op", "setpref"}, {"key", key}, {"int", value}});
        else
            game.Do({{"op", "setpref"}, {"key", key}, {"string", value}});
    game.Restart();
    game.Step(60);
}

void OpenShop(ScenarioGame& game, bool skins)
{
    game.Tap("Canvas/ShopButton");
    if (skins)
        game.Tap("Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins");
    game.Step(30);
}

// Plays level 1 holding up (shifted dx pixels) until the result screen opens and its choices are live.
void PlayToEndScreen(ScenarioGame& game, const char* screen, float dx, double settle)
{
    game.Tap("Canvas");
    HoldAndDrag(game, dx, 200);
    auto shown = game.WaitUntil([&](const json& s) { return s["activeScreen"] == screen; }, 45, 0.5);
    if (!shown)
        throw std::runtime_error(std::string("no ") + screen + " screen");
    game.Pointer("up", THUMB_X + dx, THUMB_Y + 200);
    game.Wait(settle);
}

void BackToMenu(ScenarioGame& game)
{
    game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 5);
    game.Step(10);
}

const Action ACTIONS[] = {
    {"buy a hat",
     [](ScenarioGame& g)
     {
         StartWith(g, {{"coin", 100000}});
         OpenShop(g, false);
     },
     [](ScenarioGame& g)
     {
         g.Tap(GRID + std::string("Cell5"));
         g.Wait(1.2);
     }},
    {"buy a skin",
     [](ScenarioGame& g)
     {
         StartWith(g, {{"coin", 100000}});
         OpenShop(g, true);
     },
     [](ScenarioGame& g)
     {
         g.Tap(GRID + std::string("Cell5"));
         g.Wait(1.2);
     }},
    {"buy an upgrade",
     [](ScenarioGame& g) {
         StartWith(g, {{"coin", 100000}});
     },
     [](ScenarioGame& g)
     {
         g.Tap("Canvas/Upgrades/Size/Card");
         g.Wait(0.5);
     }},
    {"equip",
     [](ScenarioGame& g)
     {
         StartWith(g, {{"items", "0-0,0-1,5-0"}});
         OpenShop(g, false);
     },
     [](ScenarioGame& g)
     {
         g.Tap(GRID + std::string("Cell5"));
         g.Wait(0.5);
     }},
    {"continue after a win",
     [](ScenarioGame& g)
     {
         StartWith(g, {});
         PlayToEndScreen(g, "Success", 0, 1.5);
     },
     [](ScenarioGame& g)
     {
         g.Tap(FOOTER + std::string("ContinueSlot/ContinueButton"));
         BackToMenu(g);
     }},
    {"multiplied collect",
     [](ScenarioGame& g)
     {
         StartWith(g, {});
         PlayToEndScreen(g, "Success", 0, 1.5);
     },
     [](ScenarioGame& g)
     {
         g.Tap(FOOTER + std::string("RewardedButton"));
         BackToMenu(g);
     }},
    {"claim",
     [](ScenarioGame& g)
     {
         StartWith(g, {{"unlock_item_progress", 80}});
         PlayToEndScreen(g, "Success", 0, 3.5);
     },
     [](ScenarioGame& g)
     {
         g.Tap(FOOTER + std::string("RewardedButton"));
         BackToMenu(g);
     }},
    {"retry after a loss",
     [](ScenarioGame& g)
     {
         StartWith(g, {});
         PlayToEndScreen(g, "Fail", 9, 1.5);
     },
     [](ScenarioGame& g)
     {
         g.Tap(FOOTER + std::string("RetryButton"));
         BackToMenu(g);
     }},
};

struct Outcome
{
    json before;
    json after;
    int logWrites = 0;
    bool killed = false;
};

// Runs one action on a fresh profile. With killAt > 0 the game kills itself just before that write of
// the store's log during the action; writes before the action are not counted.
Outcome RunAction(const Action& action, const SavedProfile& profile, int killAt)
{
    const std::string arm =
        profile.dir + "/../" + std::filesystem::path(profile.dir).filename().string() + ".armed";
    const std::string count = arm + ".count";
    swirl::testing::EnvChanges env = {{"SWIRL_FAULT_ARM_FILE", arm}, {"SWIRL_FAULT_COUNT_FILE", count}};
    if (killAt > 0)
        env.emplace_back("SWIRL_FAULT_KILL_AT_WAL_WRITE", std::to_string(killAt));
    Outcome outcome;
    {
        ScenarioGame game(SEED, profile.dir, WithStoreFaults(env));
        action.prepare(game);
        outcome.before = game.Prefs();
        std::ofstream(arm).put('1');
        try
        {
            action.act(game);
            outcome.after = game.Prefs();
            game.Do({{"op", "quit"}});
        }
        catch (const std::runtime_error&)
        {
            // The game died at the chosen write: that is the point.
        }
        game.Process().CloseInput();
        const int status = game.Process().Wait();
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    std::ifstream counted(count);
    counted >> outcome.logWrites;
    std::filesystem::remove(arm);
    std::filesystem::remove(count);
    return outcome;
}

// Every player action commits all it changes at once: the game killed before any one write of the store's
// log during the action relaunches on the saved data from before the action or from after it, never a
// mix (coins gone and no item, a level counted twice).
TEST(SaveCrashSweep, AKillBeforeAnyWriteOfAnActionLeavesTheStateBeforeOrAfterIt)
{
    int killPoints = 0;
    const auto started = std::chrono::steady_clock::now();
    for (const Action& action : ACTIONS)
    {
        SCOPED_TRACE(action.name);
        json before, after;
        int writes = 0;
        {
            SavedProfile profile;
            Outcome full = RunAction(action, profile, 0);
            ASSERT_FALSE(full.killed);
            // A retry after a loss keeps the level and the coins paid during play: nothing to save.
            if (std::string(action.name) != "retry after a loss")
            {
                ASSERT_NE(full.before, full.after) << "the action changed nothing";
            }
            EXPECT_EQ(profile.Read(), full.after) << "a clean quit lost part of the action";
            before = full.before;
            after = full.after;
            writes = full.logWrites;
        }
        for (int at = 1; at <= writes; ++at)
        {
            SavedProfile profile;
            Outcome cut = RunAction(action, profile, at);
            ASSERT_EQ(cut.before, before) << "the run before the action is not repeatable";
            json saved = profile.Read();
            EXPECT_TRUE(saved == before || saved == after)
                << "killed before log write " << at << " of " << writes << ":\n saved  " << saved.dump()
                << "\n before " << before.dump() << "\n after  " << after.dump();
            ++killPoints;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "crash sweep: " << killPoints << " kill points over " << std::size(ACTIONS) << " actions ("
              << seconds << " s)" << std::endl;
}

} // namespace
} // namespace swirl
