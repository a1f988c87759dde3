#include "SavedProfile.h"
#include "ScenarioGame.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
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
constexpr const char* GRID = "Canvas/ShopUI/SafeArea/Panel/Grid/";
constexpr const char* FOOTER = "Canvas/EndLevelUI/UIContainer/Footer/";

// One player action: the saved data it starts from, the screen it is taken on (the main menu, the shop's
// "Hats" or "Skins", the result screen "Success" or "Fail" after playing level 1 shifted `dx` pixels and
// waiting `settle` seconds for its choices), and the element pressed. Level 1 is a short course of the
// tests' own, a straight run to the finish for a win and spikes across the lane for a loss, since every
// action is played many times over.
struct Action
{
    const char* name;
    json prefs;
    std::string screen;
    std::string tap;
    float dx = 0;
    double settle = 1.5;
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

bool OnResultScreen(const Action& action)
{
    return action.screen == "Success" || action.screen == "Fail";
}

void Prepare(ScenarioGame& game, const Action& action)
{
    StartWith(game, action.prefs);
    if (action.screen == "Hats" || action.screen == "Skins")
    {
        game.Tap("Canvas/ShopButton");
        if (action.screen == "Skins")
            game.Tap("Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins");
        game.Step(30);
    }
    if (OnResultScreen(action))
    {
        if (!PlayToResultScreen(game, action.screen, action.dx))
            throw std::runtime_error("no " + action.screen + " screen");
        game.Wait(action.settle);
    }
}

// Presses and waits until everything the action changes has been settled.
void Act(ScenarioGame& game, const Action& action)
{
    game.Tap(action.tap);
    if (!OnResultScreen(action))
    {
        game.Wait(1.2);
        return;
    }
    game.WaitUntil([](const json& s) { return s["uiState"] == "MainMenu"; }, 5);
    game.Step(10);
}

const Action ACTIONS[] = {
    {"buy a hat", {{"coin", 100000}}, "Hats", std::string(GRID) + "Cell5"},
    {"buy a skin", {{"coin", 100000}}, "Skins", std::string(GRID) + "Cell5"},
    {"buy an upgrade", {{"coin", 100000}}, "Menu", "Canvas/Upgrades/Size/Card"},
    {"equip", {{"items", "0-0,0-1,5-0"}}, "Hats", std::string(GRID) + "Cell5"},
    {"continue after a win", json::object(), "Success", std::string(FOOTER) + "ContinueSlot/ContinueButton"},
    {"multiplied collect", json::object(), "Success", std::string(FOOTER) + "RewardedButton"},
    // The fifth counted win fills the picture (after the fill has run): the rewarded button claims it.
    {"claim", {{"unlock_item_progress", 80}}, "Success", std::string(FOOTER) + "RewardedButton", 0, 3.5},
    {"retry after a loss", json::object(), "Fail", std::string(FOOTER) + "RetryButton", 9},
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
Outcome RunAction(const Action& action, const SavedProfile& profile, int killAt,
                  const swirl::testing::EnvChanges& courses)
{
    const std::string arm =
        profile.dir + "/../" + std::filesystem::path(profile.dir).filename().string() + ".armed";
    const std::string count = arm + ".count";
    swirl::testing::EnvChanges env = courses;
    env.emplace_back("SWIRL_FAULT_ARM_FILE", arm);
    env.emplace_back("SWIRL_FAULT_COUNT_FILE", count);
    if (killAt > 0)
        env.emplace_back("SWIRL_FAULT_KILL_AT_WAL_WRITE", std::to_string(killAt));
    Outcome outcome;
    {
        ScenarioGame game(SEED, profile.dir, WithStoreFaults(env));
        Prepare(game, action);
        outcome.before = game.Prefs();
        std::ofstream(arm).put('1');
        try
        {
            Act(game, action);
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
    swirl::testing::DataCopy win("swirl-sweep-win"), loss("swirl-sweep-loss");
    win.UseCourse(1, "short-run");
    loss.UseCourse(1, "spikes-ahead");
    for (const Action& action : ACTIONS)
    {
        SCOPED_TRACE(action.name);
        const swirl::testing::EnvChanges courses = action.screen == "Fail" ? loss.Env() : win.Env();
        json before, after;
        int writes = 0;
        {
            SavedProfile profile;
            Outcome full = RunAction(action, profile, 0, courses);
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
            Outcome cut = RunAction(action, profile, at, courses);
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
