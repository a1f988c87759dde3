#pragma once

#include "core/EnemySO.h"
#include "core/GameSettings.h"
#include "core/LevelSettings.h"
#include "economy/UpgradeSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace swirl
{

class ResourceStore;

// Loaders of the game's design-time data: the settings object, the level progression and the bot kinds.
// Each file is validated completely when it is loaded; any fault raises DataError (file, field, value)
// and stops start-up.
namespace DesignData
{
/// Resource paths the loaded records are registered under.
inline constexpr std::string_view GAME_SETTINGS_PATH = "Settings/GameSettings";
inline constexpr std::string_view LEVEL_SETTINGS_PATH = "Settings/Levels";
inline constexpr std::string_view UPGRADE_SETTINGS_PATH = "Settings/Upgrades";
/// Followed by the kind's name: "Prefabs/Enemy/EnemyAssets/Settings/DefaultEnemy".
inline constexpr std::string_view ENEMY_SETTINGS_FOLDER = "Prefabs/Enemy/EnemyAssets/Settings/";
/// Data files (under the data folder) the records are read from.
inline constexpr std::string_view GAME_SETTINGS_FILE = "settings/GameSettings";
inline constexpr std::string_view LEVEL_SETTINGS_FILE = "settings/Levels";
inline constexpr std::string_view UPGRADE_SETTINGS_FILE = "settings/Upgrades";
/// Followed by the kind's name.
inline constexpr std::string_view ENEMY_SETTINGS_FILES = "enemies/";

/// The bot kinds the game ships settings for.
inline constexpr EnemyType SHIPPED_ENEMY_KINDS[] = {EnemyType::DefaultEnemy, EnemyType::FasterEnemy,
                                                    EnemyType::GiantEnemy};

// Parsers of one file's text; `file` names the file in error messages.
GameSettings ParseGameSettings(std::string_view text, const std::string& file);
LevelSettings ParseLevelSettings(std::string_view text, const std::string& file);
/// `kind` is the kind the file is for (its name); a "type" field, when given, must agree.
EnemySO ParseEnemySettings(std::string_view text, const std::string& file, EnemyType kind);
/// The upgrades of the panel: each of Size, Income and Speed at most once.
UpgradeSettings ParseUpgradeSettings(std::string_view text, const std::string& file);

/// Reads and validates every design-time file from the store's data folder and registers the records
/// under the paths above (read-only records: nothing writes them after loading).
void LoadAll(ResourceStore& store);

std::shared_ptr<const GameSettings> GetGameSettings(const ResourceStore& store);
std::shared_ptr<const LevelSettings> GetLevelSettings(const ResourceStore& store);
std::shared_ptr<const UpgradeSettings> GetUpgradeSettings(const ResourceStore& store);
} // namespace DesignData

} // namespace swirl
