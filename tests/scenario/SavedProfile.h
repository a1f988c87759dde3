#pragma once

// A profile folder the test keeps between launches of the real game, with the fault library that stands
// in for a failing disk, and what a relaunch would read from it.

#include "ScenarioGame.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <variant>

namespace swirl::testing
{

struct SavedProfile
{
    std::string dir = MakeTempFolder("swirl-profile");
    ~SavedProfile()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// What is committed to the file now, read beside a game that is running on it (which a second
    /// store would be refused).
    nlohmann::json Committed() const
    {
        nlohmann::json all = nlohmann::json::object();
        sqlite3* db = nullptr;
        const std::string file = dir + "/" + PreferenceStore::FILE_NAME;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) == SQLITE_OK)
                while (sqlite3_step(select) == SQLITE_ROW)
                {
                    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER)
                        all[key] = sqlite3_column_int(select, 1);
                    else
                        all[key] = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return all;
    }

    /// Every saved value as a new launch reads it.
    nlohmann::json Read() const
    {
        PreferenceStore store;
        nlohmann::json all = nlohmann::json::object();
        if (!store.Open(dir))
            return all;
        for (const auto& [key, value] : store.All())
            std::visit([&, &k = key](const auto& v) { all[k] = v; }, value);
        store.Close();
        return all;
    }
};

/// The environment of a game whose store files go through the fault library, plus `more`.
inline EnvChanges WithStoreFaults(EnvChanges more)
{
    // The sanitizers' runtime wants to be first; the fault library only wraps a few calls.
    more.emplace_back("LD_PRELOAD", SWIRL_STORE_FAULTS);
    const char* asan = std::getenv("ASAN_OPTIONS");
    more.emplace_back("ASAN_OPTIONS", std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") +
                                          "verify_asan_link_order=0");
    return more;
}

} // namespace swirl::testing
