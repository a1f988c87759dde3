#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/Subprocess.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

namespace swirl
{
namespace
{
using swirl::testing::ChildProcess;
using swirl::testing::MakeTempFolder;

constexpr int RUNS = 40;
/// Commands in flight at once, so the kill can land while writes are being committed.
constexpr int IN_FLIGHT = 4;

struct Reading
{
    bool opened = false;
    std::string error;
    nlohmann::json prefs;
};

// Opens the saved data the way a new launch does and reads every value back. Intact means the store opened
// its file for writing without a complaint and without moving a damaged file aside.
Reading ReadSavedData(const std::string& profile)
{
    Reading reading;
    std::vector<std::string> complaints;
    Log::SetSink(
        [&](LogLevel level, std::string_view line)
        {
            if (level >= LogLevel::Warning)
                complaints.emplace_back(line);
        });
    PreferenceStore store;
    bool opened = store.Open(profile);
    Log::SetSink({});
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(profile))
        movedAside = movedAside || entry.path().filename().string().find(".damaged") != std::string::npos;
    reading.opened = opened && store.IsPersistent() && complaints.empty() && !movedAside;
    for (const auto& line : complaints)
        reading.error += line + "\n";
    if (movedAside)
        reading.error += "the file was moved aside as damaged\n";
    reading.prefs = nlohmann::json::object();
    for (const auto& entry : store.All())
        std::visit([&](const auto& v) { reading.prefs[entry.first] = v; }, entry.second);
    store.Close();
    return reading;
}

// Writes increasing values through the automation driver, kills the game with SIGKILL at a random point
// while writes are in flight, and checks the saved data opens and holds every value acknowledged before the
// kill: a value is only acknowledged once it is committed.
TEST(PreferenceCrashTest, EveryAcknowledgedWriteSurvivesAKill)
{
    std::mt19937 random(20240611);
    int intact = 0;
    long long acknowledgedTotal = 0;
    auto started = std::chrono::steady_clock::now();
    for (int run = 0; run < RUNS; ++run)
    {
        std::string profile = MakeTempFolder("swirl-crash-test");
        int killAfter = std::uniform_int_distribution<int>(1, 80)(random);
        int extraBeforeKill = std::uniform_int_distribution<int>(0, IN_FLIGHT)(random);

        long long sent = 0;
        long long lastAcked = 0; // values start at 1
        std::string lastAckedName;
        {
            ChildProcess game({SWIRL_BINARY, "--headless", "--script", "-", "--profile", profile});
            auto send = [&]
            {
                ++sent;
                // Every write is a new counter value; every third also renames, so two keys move.
                std::string line = "{\"op\":\"setpref\",\"key\":\"counter\",\"int\":" + std::to_string(sent) +
                                   ",\"id\":" + std::to_string(sent) + "}\n";
                if (sent % 3 == 0)
                    line += "{\"op\":\"setpref\",\"key\":\"name\",\"string\":\"name-" + std::to_string(sent) +
                            "\",\"id\":\"n" + std::to_string(sent) + "\"}\n";
                game.Write(line);
            };
            for (int i = 0; i < IN_FLIGHT; ++i)
                send();
            int acks = 0;
            while (acks < killAfter)
            {
                auto line = game.ReadLine(std::chrono::seconds(10));
                ASSERT_TRUE(line) << "run " << run << ": no answer; " << game.ErrorOutput();
                nlohmann::json answer = nlohmann::json::parse(*line);
                ASSERT_EQ(answer["ok"], true) << *line;
                if (answer["id"].is_number())
                {
                    lastAcked = answer["id"].get<long long>();
                    ++acks;
                    send();
                }
                else
                {
                    lastAckedName = "name-" + answer["id"].get<std::string>().substr(1);
                }
            }
            for (int i = 0; i < extraBeforeKill; ++i)
                send();
            game.Kill(SIGKILL);
            game.Wait();
            acknowledgedTotal += acks;
        }

        Reading reading = ReadSavedData(profile);
        bool ok = reading.opened;
        EXPECT_TRUE(reading.opened) << "run " << run << ": the saved data did not open: " << reading.error;
        if (reading.opened)
        {
            long long stored = reading.prefs.value("counter", 0LL);
            EXPECT_GE(stored, lastAcked) << "run " << run << ": an acknowledged value was lost";
            EXPECT_LE(stored, sent) << "run " << run;
            ok = ok && stored >= lastAcked && stored <= sent;
            if (!lastAckedName.empty())
            {
                std::string name = reading.prefs.value("name", "");
                long long storedName = name.rfind("name-", 0) == 0 ? std::stoll(name.substr(5)) : 0;
                long long ackedName = std::stoll(lastAckedName.substr(5));
                EXPECT_GE(storedName, ackedName) << "run " << run << ": " << name << " vs " << lastAckedName;
                EXPECT_LE(storedName, sent);
                ok = ok && storedName >= ackedName && storedName <= sent;
            }
        }
        intact += ok ? 1 : 0;
        std::filesystem::remove_all(profile);
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "crash test: " << RUNS << " kills, " << intact << " intact, " << acknowledgedTotal
              << " acknowledged writes total (" << seconds << " s)" << std::endl;
    EXPECT_EQ(intact, RUNS);
}
} // namespace
} // namespace swirl
