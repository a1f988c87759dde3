#include "content/data/DesignData.h"

#include "content/data/DataReader.h"
#include "core/GameTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"

#include <limits>

namespace swirl
{
namespace DesignData
{

namespace
{
// Generous bounds: they catch typos (a missing decimal point, a sign) without limiting the design.
constexpr float MAX_COORDINATE = 100000.0f;
constexpr int MAX_LEVEL_TEMPLATES = 100000;

} // namespace

GameSettings ParseGameSettings(std::string_view text, const std::string& file)
{
    DataReader in(file, text);
    GameSettings s;
    in.Bool("UsingPlayerNames", s.UsingPlayerNames);
    in.Bool("UsingRadialProgress", s.UsingRadialProgress);
    in.Bool("UsingHexagon", s.UsingHexagon);
    in.Float("winBonusCoinMultiplier", s.winBonusCoinMultiplier, 0.0f, 100.0f);
    in.Vec3("playerSpawnPoint", s.playerSpawnPoint, -MAX_COORDINATE, MAX_COORDINATE);
    in.Bool("UsingResetButton", s.UsingResetButton);
    in.Bool("UsingUpgrades", s.UsingUpgrades);
    in.Bool("UsingLeaderboard", s.UsingLeaderboard);
    in.Bool("UsingPointerArrow", s.UsingPointerArrow);
    in.Bool("UsingHPBars", s.UsingHPBars);
    in.Bool("UsingFillObject", s.UsingFillObject);
    in.Bool("UsingEnemies", s.UsingEnemies);
    in.Bool("UsingEnemyNames", s.UsingEnemyNames);
    in.String("defaultPlayerIcon", s.defaultPlayerIcon);
    in.String("defaultEnemyIcon", s.defaultEnemyIcon);
    in.Bool("isUniformEnemyColor", s.isUniformEnemyColor);
    in.Colour("uniformEnemyColor", s.uniformEnemyColor);
    in.Colour("neutralEnemyColor", s.neutralEnemyColor);
    in.ColourList("availableBotColors", s.availableBotColors);
    in.Finish();
    // With the ranking on, every bot draws its colour from the pool; an empty pool leaves nothing to draw.
    if (s.UsingLeaderboard && !s.isUniformEnemyColor && s.availableBotColors.empty())
        in.Fail("availableBotColors",
                "the pool is empty, but the leaderboard colours bots from it (add colours, "
                "or set isUniformEnemyColor)");
    return s;
}

LevelSettings ParseLevelSettings(std::string_view text, const std::string& file)
{
    DataReader in(file, text);
    LevelSettings s;
    in.Int("numLevels", s.numLevels, 1, MAX_LEVEL_TEMPLATES);
    in.Int("numSkipLevels", s.numSkipLevels, 0, MAX_LEVEL_TEMPLATES);
    in.Finish();
    return s;
}

EnemySO ParseEnemySettings(std::string_view text, const std::string& file, EnemyType kind)
{
    DataReader in(file, text);
    EnemySO s;
    s.type = kind;
    if (in.Has("type"))
    {
        std::string name;
        in.String("type", name);
        auto parsed = ParseEnemyType(name);
        if (!parsed)
            in.Fail("type",
                    "not a bot kind (expected DefaultEnemy, FasterEnemy, GiantEnemy, MiniBossEnemy or "
                    "BigBossEnemy)");
        if (*parsed != kind)
            in.Fail("type", Str("this file holds the settings of ", EnemyTypeName(kind)));
    }
    in.Int("maxHp", s.maxHp, 1, 1000000);
    in.Float("defaultMoveSpeed", s.defaultMoveSpeed, 0.0f, 1000.0f);
    in.Float("animatorSpeed", s.animatorSpeed, 0.0f, 100.0f);
    in.Vec3("scale", s.scale, 0.001f, 1000.0f);
    in.Colour("skinColor", s.skinColor);
    in.Float("hpBarYoffset", s.hpBarYoffset, -1000.0f, 1000.0f);
    in.Finish();
    return s;
}

// The upgrade prices (data/settings/Upgrades.json) follow what a level pays. Every wall part the hole
// swallows pays 60 to 82 coins at Income level 1 (trunc(k x 1.2), k in 50..69; +0.2 on the factor per
// Income level): a straight run up the middle of level 1 swallows about half its 26 parts and pays about
// 900 coins (measured headless, seed 5), a clean one about 1,900; levels 2 to 10 hold 62 to 252 parts.
// A wall of strength n needs Size n, and the strongest walls are 2 from level 2, 3 from level 4, 4 from
// level 6 and 5 from level 8. Size at 1,000 plus 1,000 a level makes Size 2 affordable during level 2,
// before its strong wall, Size 3 (2,000 more) by level 4, Size 4 (3,000) by level 6 and Size 5 (4,000)
// by level 8 even at half the parts, leaving room for Income (1,000 + 750 a level, up to 10), Speed
// (600 + 400 a level, up to 10) and the shop. A content test replays the levels against these prices.
UpgradeSettings ParseUpgradeSettings(std::string_view text, const std::string& file)
{
    DataReader in(file, text);
    in.Require("upgrades");
    UpgradeSettings s;
    bool seen[3] = {false, false, false};
    for (DataReader& entry : in.ObjectList("upgrades"))
    {
        Upgradable u;
        entry.Int("uid", u.uid, 0, 1000000);
        entry.Require("type");
        std::string type;
        entry.String("type", type);
        if (type == "Size")
            u.type = UpgradeType::Size;
        else if (type == "Income")
            u.type = UpgradeType::Income;
        else if (type == "Speed")
            u.type = UpgradeType::Speed;
        else
            entry.Fail("type", "not an upgrade (expected Size, Income or Speed)");
        auto index = static_cast<std::size_t>(u.type);
        if (seen[index])
            entry.Fail("type", "this upgrade is listed twice");
        seen[index] = true;
        entry.Require("name");
        entry.String("name", u.name);
        if (u.name.empty())
            entry.Fail("name", "the card's title is empty");
        // Levels start at 1; the price formula grows by the increase per level, so both stay small
        // enough that the highest price fits comfortably.
        entry.Require("max");
        entry.Int("max", u.max, 1, 1000);
        entry.Float("multiplier", u.multiplier, 0.0f, 1000.0f);
        entry.Require("basePrice");
        entry.Int("basePrice", u.basePrice, 0, 1000000);
        entry.Int("cumulativeIncreasePrice", u.cumulativeIncreasePrice, 0, 1000000);
        entry.Finish();
        s.upgrades.push_back(std::move(u));
    }
    in.Finish();
    return s;
}

void LoadAll(ResourceStore& store)
{
    if (store.DataRoot().empty())
        store.SetDataRoot(SWIRL_DATA_DIR);
    std::string shown;
    std::string text = DataReader::ReadFile(store, GAME_SETTINGS_FILE, shown);
    store.RegisterData(std::string(GAME_SETTINGS_PATH),
                       std::make_shared<GameSettings>(ParseGameSettings(text, shown)));

    text = DataReader::ReadFile(store, LEVEL_SETTINGS_FILE, shown);
    store.RegisterData(std::string(LEVEL_SETTINGS_PATH),
                       std::make_shared<LevelSettings>(ParseLevelSettings(text, shown)));

    text = DataReader::ReadFile(store, UPGRADE_SETTINGS_FILE, shown);
    store.RegisterData(std::string(UPGRADE_SETTINGS_PATH),
                       std::make_shared<UpgradeSettings>(ParseUpgradeSettings(text, shown)));

    for (EnemyType kind : SHIPPED_ENEMY_KINDS)
    {
        std::string name(EnemyTypeName(kind));
        text = DataReader::ReadFile(store, Str(ENEMY_SETTINGS_FILES, name), shown);
        store.RegisterData(Str(ENEMY_SETTINGS_FOLDER, name),
                           std::make_shared<EnemySO>(ParseEnemySettings(text, shown, kind)));
    }

    // The string table: a text missing in either language stops start-up here rather than showing up
    // wrong on a screen later.
    GameTexts::LoadTable(store);
}

std::shared_ptr<const GameSettings> GetGameSettings(const ResourceStore& store)
{
    return store.GetData<GameSettings>(GAME_SETTINGS_PATH);
}

std::shared_ptr<const LevelSettings> GetLevelSettings(const ResourceStore& store)
{
    return store.GetData<LevelSettings>(LEVEL_SETTINGS_PATH);
}

std::shared_ptr<const UpgradeSettings> GetUpgradeSettings(const ResourceStore& store)
{
    return store.GetData<UpgradeSettings>(UPGRADE_SETTINGS_PATH);
}

} // namespace DesignData
} // namespace swirl
