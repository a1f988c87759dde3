#include "app/GameServices.h"

#include "platform/tween/TweenManager.h"

#include <cstdlib>
#include <map>
#include <variant>

namespace swirl
{

// Stand-in until the preference store is part of the build: values live in memory.
namespace
{
std::map<std::string, std::variant<int, std::string>>& Values()
{
    static std::map<std::string, std::variant<int, std::string>> values;
    return values;
}
} // namespace

std::filesystem::path GameServices::DefaultProfileFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "swirl";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "swirl";
}

void GameServices::OpenSavedData(const std::filesystem::path& profile)
{
    std::filesystem::create_directories(profile);
}

void GameServices::CloseSavedData() {}

nlohmann::json GameServices::SavedData()
{
    nlohmann::json all = nlohmann::json::object();
    for (const auto& entry : Values())
        std::visit([&](const auto& v) { all[entry.first] = v; }, entry.second);
    return all;
}

void GameServices::SaveInt(const std::string& key, int value)
{
    Values()[key] = value;
}

void GameServices::SaveString(const std::string& key, const std::string& value)
{
    Values()[key] = value;
}

void GameServices::StepTweens(float scaledDelta, float unscaledDelta)
{
    TweenManager::Shared().Update(scaledDelta, unscaledDelta);
}

void GameServices::KillAllTweens()
{
    TweenManager::Shared().KillAll();
}
void GameServices::ResetGameSingletons() {}

} // namespace swirl
