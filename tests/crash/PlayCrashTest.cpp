#include "platform/storage/PreferenceStore.h"
#include "support/Subprocess.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::ChildProcess;
using swirl::testing::MakeTempFolder;
using swirl::testing::RunProcess;

// Where a kill lands: while wall parts pay coins, while the result screen settles the level, while the
// shop or an upgrade card takes coins for what it gives.
enum class Moment
{
    Play,
    Collect,
    Purchase,
};

const char* MomentName(Moment moment)
{
    switch (moment)
    {
    case Moment::Play:
        return "in play";
    case Moment::Collect:
        return "at the collect";
    case Moment::Purchase:
        return "in a purchase";
    }
    return "?";
}

// Kills in CI; SWIRL_CRASH_KILLS asks for more.
int KillCount()
{
    const char* asked = std::getenv("SWIRL_CRASH_KILLS");
    const int count = asked ? std::atoi(asked) : 0;
    return count > 0 ? count : 8;
}

// A shopper's session as taps and drags: start a level and run straight up the course, take the multiplied
// collect (on a lost level the same button retries), buy what the upgrade cards and the shop's two tabs
// offer, close the shop, and again.
std::string PlayerScript(std::mt19937& random, int levels)
{
    std::ostringstream script;
    for (int level = 0; level < levels; ++level)
    {
        const int x = std::uniform_int_distribution<int>(215, 235)(random);
        script << R"({"op":"step","frames":20})"
                  "\n"
               << R"({"op":"pointer","action":"down","x":225,"y":300})"
                  "\n"
               << R"({"op":"step","frames":2})"
                  "\n"
               << R"({"op":"pointer","action":"move","x":)" << x
               << R"(,"y":420})"
                  "\n"
               << R"({"op":"wait","seconds":25})"
                  "\n"
               << R"({"op":"pointer","action":"up","x":)" << x
               << R"(,"y":420})"
                  "\n"
               << R"({"op":"wait","seconds":3})"
                  "\n"
               << R"({"op":"tap","path":"Canvas/EndLevelUI/UIContainer/Footer/RewardedButton"})"
                  "\n"
               << R"({"op":"wait","seconds":6})"
                  "\n";
        for (const char* card : {"Size", "Income", "Speed"})
            script << R"({"op":"tap","path":"Canvas/Upgrades/)" << card
                   << R"(/Card"})"
                      "\n"
                   << R"({"op":"wait","seconds":0.5})"
                      "\n";
        script << R"({"op":"tap","path":"Canvas/ShopButton"})"
                  "\n"
               << R"({"op":"wait","seconds":1})"
                  "\n";
        for (const char* tab : {"Tab Hats", "Tab Skins"})
        {
            script << R"({"op":"tap","path":"Canvas/ShopUI/SafeArea/Panel/Tabs/)" << tab
                   << R"("})"
                      "\n"
                   << R"({"op":"wait","seconds":0.5})"
                      "\n";
            for (int cell = 0; cell < 9; ++cell)
                script << R"({"op":"tap","path":"Canvas/ShopUI/SafeArea/Panel/Grid/Cell)" << cell
                       << R"("})"
                          "\n"
                       << R"({"op":"wait","seconds":0.5})"
                          "\n";
        }
        script << R"({"op":"tap","path":"Canvas/ShopUI/SafeArea/Panel/Close"})"
                  "\n"
               << R"({"op":"wait","seconds":1})"
                  "\n";
    }
    return script.str();
}

// The saved values after a commit the game told of.
void Apply(json& values, const json& changes)
{
    for (const auto& [key, value] : changes.items())
    {
        if (key == "*")
            values = json::object();
        else if (value.is_null())
            values.erase(key);
        else
            values[key] = value;
    }
}

// One told commit: "preferences: saving #N {...}" or "preferences: saved #N". The game's answers and its
// log share one pipe, so a log line may start in the middle of an answer line: it is found anywhere.
struct Told
{
    bool saved = false;
    long long number = 0;
    json changes;
};

std::optional<Told> ParseTold(const std::string& line)
{
    static const std::string SAVING = "preferences: saving #";
    static const std::string SAVED = "preferences: saved #";
    Told told;
    std::size_t at = line.find(SAVING);
    if (at != std::string::npos)
    {
        std::size_t end = 0;
        told.number = std::stoll(line.substr(at + SAVING.size()), &end);
        told.changes = json::parse(line.substr(at + SAVING.size() + end));
        return told;
    }
    at = line.find(SAVED);
    if (at == std::string::npos)
        return std::nullopt;
    told.saved = true;
    told.number = std::stoll(line.substr(at + SAVED.size()));
    return told;
}

// Saved data a player could have, written before the game is launched on it.
void Arrange(const std::string& profile, json& acknowledged, const std::string& key, const json& value)
{
    PreferenceStore store;
    ASSERT_TRUE(store.Open(profile)) << store.OpenProblem();
    if (value.is_string())
        store.SetString(key, value.get<std::string>());
    else
        store.SetInt(key, value.get<int>());
    store.Close();
    acknowledged[key] = value;
}

bool IsMoment(Moment moment, bool shop, const json& changes, int& coinCommitsLeft)
{
    switch (moment)
    {
    case Moment::Play:
        // A wall part's coins are a commit of the balance alone.
        return changes.size() == 1 && changes.contains("coin") && --coinCommitsLeft <= 0;
    case Moment::Collect:
        // The settled level: its coins and the next level, in one commit.
        return changes.contains("level");
    case Moment::Purchase:
        // An upgrade card's level or a shop item, each with the coins it took.
        return changes.contains("coin") && changes.contains(shop ? "items" : "upgrade_status");
    }
    return false;
}

std::vector<int> UpgradeLevels(const json& saved)
{
    std::vector<int> levels;
    std::stringstream text(saved.value("upgrade_status", std::string()));
    for (std::string entry; std::getline(text, entry, ',');)
        levels.push_back(std::max(1, std::atoi(entry.c_str())));
    levels.resize(3, 1);
    return levels;
}

// The real game on one profile, played by its pilot (or, to shop, by scripted taps and drags), killed with
// SIGKILL at random moments of the
// moments that change saved data; after each kill a new launch must find its saved data intact, holding
// every value whose commit the game had told of (its debug log says "saved" once a commit is in the
// store's log) and nothing beyond the one commit it was writing, so no coin is paid twice and no purchase
// is half made.
TEST(PlayCrashTest, EveryAcknowledgedValueOfRealPlaySurvivesAKillAndNothingIsPaidTwice)
{
    const int kills = KillCount();
    std::mt19937 random(20261230);
    const std::string profile = MakeTempFolder("swirl-play-crash");
    json acknowledged = json::object();
    int betweenCommits = 0, landedAfter = 0, landedBefore = 0, reached[3] = {0, 0, 0};
    long long commitsTold = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kills; ++round)
    {
        const auto moment = static_cast<Moment>(round % 3);
        SCOPED_TRACE(::testing::Message() << "kill " << round + 1 << " " << MomentName(moment));
        const bool shop = moment == Moment::Purchase && round / 3 % 2 == 1;
        // The pilot plays, collects and buys upgrades; shop items it leaves alone, so a scripted player
        // of taps and drags goes shopping.
        const bool piloted = !shop;
        if (moment == Moment::Purchase)
            // Enough coins for the next card or shop item whatever the levels paid so far.
            Arrange(profile, acknowledged, "coin", acknowledged.value("coin", 0) + 30000);
        if (moment == Moment::Collect && acknowledged.value("level", 1) > 2)
            // The pilot finishes the first courses every time; later ones it may lose again and again.
            Arrange(profile, acknowledged, "level", 1 + round % 2);
        if (moment == Moment::Purchase && !shop)
        {
            // The pilot buys upgrades whenever it can pay: a player whose cards are nearly all bought
            // starts over, so there is a card to buy.
            const std::vector<int> levels = UpgradeLevels(acknowledged);
            if (levels[0] + levels[1] + levels[2] >= 20)
                Arrange(profile, acknowledged, "upgrade_status", "1,1,1");
        }
        int coinCommitsLeft = std::uniform_int_distribution<int>(1, 40)(random);
        // Every other kill is the store's own: armed at the moment, the game kills itself just before its
        // first, second or third write to the store's log from then on, in the middle of a commit (a commit
        // of several values writes a page each, then the page that makes them count).
        const bool insideACommit = round % 2 == 1;
        const int writesBeforeKill = std::uniform_int_distribution<int>(1, 3)(random);
        const std::string arm = profile + ".arm";
        std::filesystem::remove(arm);
        swirl::testing::EnvChanges env = {{"SWIRL_LOG", "debug"}};
        if (insideACommit)
            env.insert(env.end(), {{"LD_PRELOAD", SWIRL_STORE_FAULTS},
                                   {"SWIRL_FAULT_KILL_AT_WAL_WRITE", std::to_string(writesBeforeKill)},
                                   {"SWIRL_FAULT_ARM_FILE", arm}});
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random));

        json inFlight;
        bool killed = false;
        int gameStatus = 0;
        {
            std::vector<std::string> args = {"/bin/sh",    "-c",     "exec \"$0\" \"$@\" 2>&1", SWIRL_BINARY,
                                             "--headless", "--seed", std::to_string(round),     "--profile",
                                             profile};
            const std::vector<std::string> driver =
                piloted ? std::vector<std::string>{"--autoplay", "--levels", "1000"}
                        : std::vector<std::string>{"--script", "-"};
            args.insert(args.end(), driver.begin(), driver.end());
            ChildProcess game(args, env);
            if (!piloted)
                game.Write(PlayerScript(random, 4));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
            while (true)
            {
                const auto line = game.ReadLine(std::chrono::milliseconds(killed ? 2000 : 90000));
                if (!line)
                    break;
                const std::optional<Told> told = ParseTold(*line);
                if (told && !told->saved)
                {
                    inFlight = told->changes;
                    if (!killed && IsMoment(moment, shop, told->changes, coinCommitsLeft))
                    {
                        if (insideACommit)
                            std::ofstream{arm};
                        else
                        {
                            std::this_thread::sleep_for(delay);
                            game.Kill(SIGKILL);
                        }
                        killed = true;
                    }
                }
                else if (told)
                {
                    Apply(acknowledged, inFlight);
                    inFlight = nullptr;
                    ++commitsTold;
                }
                if (!killed && std::chrono::steady_clock::now() > deadline)
                    break;
            }
            if (!killed)
                game.Kill(SIGKILL);
            gameStatus = game.Wait();
        }
        std::filesystem::remove(arm);
        EXPECT_TRUE(killed) << "the player's session never reached the moment";
        if (insideACommit)
        {
            EXPECT_TRUE(WIFSIGNALED(gameStatus) && WTERMSIG(gameStatus) == SIGKILL)
                << "the armed game did not kill itself at a write";
        }
        reached[static_cast<int>(moment)] += killed ? 1 : 0;

        // The relaunch: the game opens the profile as a player's next launch would.
        const auto relaunch = RunProcess({SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile},
                                         "{\"op\":\"prefs\"}\n{\"op\":\"state\"}\n");
        ASSERT_EQ(relaunch.exitCode, 0) << relaunch.err;
        for (const char* complaint : {"swirl warning", "swirl error"})
            EXPECT_EQ(relaunch.err.find(complaint), std::string::npos) << relaunch.err;
        std::istringstream answers(relaunch.out);
        std::string prefsLine, stateLine;
        std::getline(answers, prefsLine);
        std::getline(answers, stateLine);
        const json saved = json::parse(prefsLine)["prefs"];
        const json state = json::parse(stateLine);

        json withInFlight = acknowledged;
        if (!inFlight.is_null())
            Apply(withInFlight, inFlight);
        const bool asAcknowledged = saved == acknowledged;
        const bool withTheLastCommit = !inFlight.is_null() && saved == withInFlight;
        EXPECT_TRUE(asAcknowledged || withTheLastCommit)
            << "saved " << saved << "\nacknowledged " << acknowledged << "\ncommit in flight " << inFlight;
        // A kill between a commit's "saving" and its "saved" finds it on disk whole or not at all.
        betweenCommits += inFlight.is_null() ? 1 : 0;
        landedBefore += !inFlight.is_null() && asAcknowledged ? 1 : 0;
        landedAfter += withTheLastCommit ? 1 : 0;

        // The relaunched game plays from exactly what was saved.
        EXPECT_EQ(state["coins"], saved.value("coin", 0));
        EXPECT_EQ(state["currentLevel"], saved.value("level", 1));
        const std::vector<int> levels = UpgradeLevels(saved);
        EXPECT_EQ(state["upgradeLevels"],
                  (json{{"Size", levels[0]}, {"Income", levels[1]}, {"Speed", levels[2]}}));
        acknowledged = saved;
        if (::testing::Test::HasFatalFailure())
            break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "play crash test: " << kills << " kills (" << reached[0] << " in play, " << reached[1]
              << " at the collect, " << reached[2] << " in a purchase); " << betweenCommits
              << " between commits, " << landedBefore + landedAfter << " while one was being written ("
              << landedAfter << " found it saved, " << landedBefore << " not at all); " << commitsTold
              << " acknowledged commits; level " << acknowledged.value("level", 1) << ", "
              << acknowledged.value("coin", 0) << " coins, items "
              << acknowledged.value("items", std::string()) << ", upgrades "
              << acknowledged.value("upgrade_status", std::string()) << " (" << seconds << " s)" << std::endl;
    std::filesystem::remove_all(profile);
}
} // namespace
} // namespace swirl
