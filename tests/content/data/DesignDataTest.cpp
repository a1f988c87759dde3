/*
 * Checks how design data is read from JSON, first on text passed straight to the parsers and then
 * on whole data folders. The rejection tests feed tables of bad input through one helper, which
 * expects a DataError carrying the file, field and value at fault. The folder tests work on a
 * temporary copy of the shipped settings, enemies and text, break or delete a file in it, and run
 * the full load again. The store must point at that copy before loading, which the fixture sees
 * to.
 */
#include "content/data/DesignData.h"

#include "content/data/DataError.h"
#include "core/TextTable.h"
#include "platform/resources/ResourceStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace swirl
{
namespace
{

// One input and the error it must cause. An empty field or value means the error has to carry an
// empty one, as when the text is not valid JSON at all.
struct BadInput
{
    const char* text;
    const char* field; // expected DataError::Field()
    const char* value; // expected DataError::Value()
};

// Takes a plain function pointer, so the callers pass lambdas without captures that drop the
// parsed result. An exception of another type is not caught here and fails the calling test.
void ExpectRejected(const BadInput& bad, void (*parse)(std::string_view, const std::string&))
{
    SCOPED_TRACE(bad.text);
    try
    {
        parse(bad.text, "data/settings/Test.json");
        // Reached only when the parser returned normally. It records a failure without leaving the
        // function, so the caller goes on to its next case.
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(e.File(), "data/settings/Test.json");
        EXPECT_EQ(e.Field(), bad.field);
        EXPECT_EQ(e.Value(), bad.value);
        std::string message = e.what();
        EXPECT_NE(message.find("data/settings/Test.json"), std::string::npos) << message;
        // With an empty field there is no quoted name to look for in the message.
        if (*bad.field)
        {
            EXPECT_NE(message.find(std::string("'") + bad.field + "'"), std::string::npos) << message;
        }
        // Searching for an empty string succeeds in any message, so that check would prove
        // nothing.
        if (*bad.value)
        {
            EXPECT_NE(message.find(bad.value), std::string::npos) << message;
        }
    }
}

TEST(DesignData, GameSettingsRejectUnknownFieldsWrongTypesAndOutOfRangeValues)
{
    // Expected values are the JSON as written back, not as typed: spaces go, 1e300 becomes 1e+300
    // and 1e9 becomes 1000000000.0. A bad list element is named with its index, as in
    // availableBotColors[1]. An empty colour list is refused here together with UsingLeaderboard
    // set to true.
    const BadInput cases[] = {
        {R"({"UsingHexagons": true})", "UsingHexagons", "true"},
        {R"({"UsingEnemies": 1})", "UsingEnemies", "1"},
        {R"({"UsingEnemies": "yes"})", "UsingEnemies", "\"yes\""},
        {R"({"winBonusCoinMultiplier": "2"})", "winBonusCoinMultiplier", "\"2\""},
        {R"({"winBonusCoinMultiplier": -1})", "winBonusCoinMultiplier", "-1"},
        {R"({"winBonusCoinMultiplier": 1e300})", "winBonusCoinMultiplier", "1e+300"},
        {R"({"playerSpawnPoint": [0, 0]})", "playerSpawnPoint", "[0,0]"},
        {R"({"playerSpawnPoint": [0, "a", 0]})", "playerSpawnPoint", "[0,\"a\",0]"},
        {R"({"playerSpawnPoint": [0, 1e9, 0]})", "playerSpawnPoint", "[0,1000000000.0,0]"},
        {R"({"defaultPlayerIcon": 3})", "defaultPlayerIcon", "3"},
        {R"({"uniformEnemyColor": [1, 0, 0, 2]})", "uniformEnemyColor", "[1,0,0,2]"},
        {R"({"uniformEnemyColor": "#12345"})", "uniformEnemyColor", "\"#12345\""},
        {R"({"uniformEnemyColor": "red"})", "uniformEnemyColor", "\"red\""},
        {R"({"neutralEnemyColor": {"r": 1}})", "neutralEnemyColor", "{\"r\":1}"},
        {R"({"availableBotColors": "#FF0000"})", "availableBotColors", "\"#FF0000\""},
        {R"({"availableBotColors": ["#FF0000", [0, -0.5, 0]]})", "availableBotColors[1]", "[0,-0.5,0]"},
        {R"({"UsingLeaderboard": true, "availableBotColors": []})", "availableBotColors", "[]"},
        {R"([1, 2])", "", "[1,2]"},
        {R"({"UsingEnemies": tru})", "", ""},
    };
    for (const BadInput& bad : cases)
        ExpectRejected(bad, [](std::string_view text, const std::string& file)
                       { DesignData::ParseGameSettings(text, file); });
}

TEST(DesignData, GameSettingsKeepTheDefaultsForMissingFields)
{
    // An empty object is valid input; the file name is only a label for errors, so any text will
    // do.
    GameSettings s = DesignData::ParseGameSettings("{}", "x");
    EXPECT_FALSE(s.UsingEnemies);
    EXPECT_EQ(s.winBonusCoinMultiplier, 1.0f);
    EXPECT_EQ(s.uniformEnemyColor, (Color{0, 0, 0, 0}));
    // Mixes the accepted colour forms: a hex string with alpha, a hex string without it, and a
    // list of three numbers.
    s = DesignData::ParseGameSettings(
        R"({"UsingLeaderboard": true, "isUniformEnemyColor": true, "uniformEnemyColor": "#FF000080",
            "availableBotColors": [[0, 1, 0], "#0000FF"], "playerSpawnPoint": [1, 2.5, -3]})",
        "x");
    EXPECT_TRUE(s.UsingLeaderboard);
    // The last hex pair, 80, is 128, so alpha is 128 / 255, about 0.502. The tolerance allows for
    // float rounding.
    EXPECT_NEAR(s.uniformEnemyColor.a, 128 / 255.0f, 1e-6f);
    ASSERT_EQ(s.availableBotColors.size(), 2u);
    // Neither colour in the list gives an alpha, and both come out opaque.
    EXPECT_EQ(s.availableBotColors[0], (Color{0, 1, 0, 1}));
    EXPECT_EQ(s.availableBotColors[1], (Color{0, 0, 1, 1}));
    EXPECT_EQ(s.playerSpawnPoint, (Vector3{1, 2.5f, -3}));
}

TEST(DesignData, LevelAndBotSettingsAreValidated)
{
    // Counts must be whole numbers that fit: 2.5 is refused, and 99999999999 is beyond a 32-bit
    // integer. The last row is a misspelt name, which must be reported and not ignored.
    const BadInput levels[] = {
        {R"({"numLevels": 0})", "numLevels", "0"},
        {R"({"numLevels": 2.5})", "numLevels", "2.5"},
        {R"({"numLevels": 99999999999})", "numLevels", "99999999999"},
        {R"({"numSkipLevels": -1})", "numSkipLevels", "-1"},
        {R"({"numLevel": 3})", "numLevel", "3"},
    };
    for (const BadInput& bad : levels)
        ExpectRejected(bad, [](std::string_view text, const std::string& file)
                       { DesignData::ParseLevelSettings(text, file); });

    const BadInput bots[] = {
        {R"({"type": "FasterEnemy"})", "type", "\"FasterEnemy\""}, // the file is DefaultEnemy's
        {R"({"type": "Boss"})", "type", "\"Boss\""},
        {R"({"type": 0})", "type", "0"},
        {R"({"maxHp": 0})", "maxHp", "0"},
        {R"({"maxHp": 100.5})", "maxHp", "100.5"},
        {R"({"defaultMoveSpeed": -5})", "defaultMoveSpeed", "-5"},
        {R"({"scale": [1, 0, 1]})", "scale", "[1,0,1]"},
        {R"({"skinColor": [1, 0.1]})", "skinColor", "[1,0.1]"},
        {R"({"hpBarYoffset": null})", "hpBarYoffset", "null"},
        {R"({"speed": 5})", "speed", "5"},
    };
    // The expected kind is passed in beside the text, so a file that names another kind is refused
    // even when that kind exists.
    for (const BadInput& bad : bots)
        ExpectRejected(bad, [](std::string_view text, const std::string& file)
                       { DesignData::ParseEnemySettings(text, file, EnemyType::DefaultEnemy); });

    // With no type in the text, the kind comes from the argument. Only maxHp is given, so speed
    // and skin colour show the defaults.
    EnemySO giant = DesignData::ParseEnemySettings(R"({"maxHp": 250})", "x", EnemyType::GiantEnemy);
    EXPECT_EQ(giant.type, EnemyType::GiantEnemy);
    EXPECT_EQ(giant.maxHp, 250);
    EXPECT_EQ(giant.defaultMoveSpeed, 5.0f);
    EXPECT_EQ(giant.skinColor, (Color{1.0f, 0.098f, 0.098f, 1.0f}));
}

// The shipped files load, and a broken file in the data folder stops loading with its own name.
class DesignDataFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousRoot = store.DataRoot();
        // The process id keeps test processes running at the same time out of each other's
        // folders. A folder left by an earlier run with the same id is cleared first.
        folder = std::filesystem::temp_directory_path() / ("swirl_design_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy(SWIRL_SOURCE_DIR "/data/settings", folder / "settings",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(SWIRL_SOURCE_DIR "/data/enemies", folder / "enemies",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(SWIRL_SOURCE_DIR "/data/text", folder / "text",
                              std::filesystem::copy_options::recursive);
        store.SetDataRoot(folder);
    }
    void TearDown() override
    {
        store.SetDataRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next load reads it.
    void Write(const char* relative, const char* text) { std::ofstream(folder / relative) << text; }
    ResourceStore store;
    std::filesystem::path previousRoot, folder;
};

TEST_F(DesignDataFilesTest, ShippedDataLoadsAndRegistersUnderTheGamesPaths)
{
    DesignData::LoadAll(store);
    auto settings = DesignData::GetGameSettings(store);
    EXPECT_EQ(settings->winBonusCoinMultiplier, 1.0f);
    EXPECT_EQ(settings->playerSpawnPoint, (Vector3{0, 0, 0}));
    // The bot colour pool holds distinct colours.
    const auto& pool = settings->availableBotColors;
    ASSERT_GE(pool.size(), 3u);
    // Compares each pair once; with three colours that is 0 with 1, 0 with 2 and 1 with 2.
    for (std::size_t i = 0; i < pool.size(); ++i)
        for (std::size_t j = i + 1; j < pool.size(); ++j)
            EXPECT_FALSE(pool[i] == pool[j]) << i << " and " << j;
    EXPECT_GE(DesignData::GetLevelSettings(store)->numLevels, 1);
    for (const char* kind : {"DefaultEnemy", "FasterEnemy", "GiantEnemy"})
    {
        auto bot = store.GetData<EnemySO>(std::string("Prefabs/Enemy/EnemyAssets/Settings/") + kind);
        // The path and the type in the record must agree, which catches two enemy files registered
        // under each other's names.
        EXPECT_EQ(EnemyTypeName(bot->type), kind);
    }
}

TEST_F(DesignDataFilesTest, ABrokenOrMissingFileStopsLoadingNamingIt)
{
    // Well-formed JSON with a value out of range, so the error has to come from validation and not
    // from the JSON parser.
    Write("enemies/GiantEnemy.json", R"({"maxHp": -4})");
    try
    {
        DesignData::LoadAll(store);
        // FAIL returns from the test, so the second half runs only if the first load threw.
        FAIL() << "accepted";
    }
    catch (const DataError& e)
    {
        EXPECT_EQ(e.File(), (folder / "enemies/GiantEnemy.json").string());
        EXPECT_EQ(e.Field(), "maxHp");
        EXPECT_EQ(e.Value(), "-4");
    }
    // GiantEnemy.json is still broken at this point, so the expected error also relies on
    // Levels.json being read before it.
    std::filesystem::remove(folder / "settings/Levels.json");
    try
    {
        DesignData::LoadAll(store);
        FAIL() << "accepted";
    }
    catch (const DataError& e)
    {
        EXPECT_NE(std::string(e.what()).find("Levels.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

// A string table that lacks a text stops start-up naming the table and the key, before anything shows.
TEST_F(DesignDataFilesTest, AStringTableMissingATextStopsLoadingNamingTheKey)
{
    // The one entry left is complete in both languages, so what stops the load is a key that is
    // not there at all.
    Write("text/strings.json", R"({"hud.energy": {"en": "ENERGY", "zh": "能量"}})");
    try
    {
        DesignData::LoadAll(store);
        FAIL() << "accepted";
    }
    catch (const TextTableError& e)
    {
        const std::string message = e.what();
        EXPECT_NE(message.find((folder / "text/strings.json").string()), std::string::npos) << message;
        EXPECT_NE(message.find("key 'menu.tapToPlay': missing"), std::string::npos) << message;
    }
}

} // namespace
} // namespace swirl
