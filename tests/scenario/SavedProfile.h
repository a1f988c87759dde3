#pragma once

// A profile folder the test keeps between launches of the real game, with the fault library that stands
// in for a failing disk, and what a relaunch would read from it.

#include "ScenarioGame.h"
#include "platform/storage/PreferenceStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>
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
    more.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
    return more;
}

} // namespace swirl::testing
