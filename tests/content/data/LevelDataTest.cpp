/*
 * Checks the level parser and loader from both sides: what good JSON turns into, and what a
 * DataError says when the JSON is bad. Most tests build text around one small level, change one
 * thing in it and hand it to LevelFiles::Parse, then compare the fields or catch the error. The
 * later tests go through LevelFiles::LoadAll and a ResourceStore, pointed first at the shipped
 * data folder and then at a temporary folder written on the spot. No test leaves state behind for
 * another, so their order does not matter. Many limits, defaults and facts about the shipped
 * levels are repeated here as literals, so a deliberate change to one of them must be made here as
 * well.
 */
#include "content/data/LevelData.h"

#include "content/data/DataError.h"
#include "content/data/DesignData.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace swirl
{
namespace
{

// Parse is given the text itself, so this path serves as a label: it has to come back from
// DataError::File() and appear in the message.
const char* const FILE_NAME = "data/levels/level7.json";

// The smallest playable level: the bad cases below each break one thing in it.
std::string Level(const std::string& extraTopFields = "", const std::string& wall = "",
                  const std::string& trap = "")
{
    // The floor starts at z -2 and is 40 long, so it ends at 38 and the finish at 30 lies on it.
    // Two of the bad cases break just that, with a floor starting at 5 and a finish at 50.
    // Anything added to this level should stay within that stretch unless leaving it is the point
    // of the case.
    std::string text = R"({"name": "Test", "floors": [{"z": -2, "length": 40}],)";
    // The caller's wall comes second, after a plain one at z 10, so errors about it name walls[1].
    // Passing "7" gives a list of one object and the number 7, and the expected field is walls[1].
    // Without a wall the key is left out altogether, so the plain level also shows that walls are
    // optional.
    if (!wall.empty())
        text += R"( "walls": [{"position": [0, 0, 10]}, )" + wall + "],";
    // A trap stands alone in its list, unlike a wall, so its errors name traps[0].
    if (!trap.empty())
        text += R"( "traps": [)" + trap + "],";
    // The fields are pasted in as raw text before "finish", so a caller has to end them with a
    // comma. Without it the case would fail as a syntax error and not for the fault it is about.
    text += extraTopFields;
    text += R"( "finish": {"z": 30}})";
    return text;
}

// Reads from the source tree, whose path the build must supply as SWIRL_SOURCE_DIR, so the result
// does not depend on the folder the tests are run from.
ResourceStore ShippedData()
{
    ResourceStore store;
    store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
    return store;
}

// The entries come in pairs where defaults matter: one wall and one hover platform spell out their
// fields, and a second of each gives just a position. One parse thus checks both the reading and
// the fallback.
TEST(LevelData, AValidLevelReadsEveryField)
{
    // The last argument is the level number. It matters here because the seed of a wall without
    // one is derived from it.
    LevelData level = LevelFiles::Parse(
        R"({"name": "All", "theme": "glacier", "floorColor": "#102030", "edgeColor": [0.5, 0.5, 0.5],
            "floors": [{"x": 1, "z": -2, "length": 40, "width": 4, "color": "#FFFFFF"}],
            "walls": [{"position": [0, 0, 10], "size": [4, 2, 0.5], "strength": 3, "fragments": 12,
                       "color": "#FF0000", "seed": 77}, {"position": [0, 0, 20]}],
            "coinLines": [{"from": [0, 0, 5], "to": [0, 0, 9], "count": 3}],
            "jumpers": [{"position": [1, 0, 15], "size": 1.5}],
            "traps": [{"kind": "Slider", "position": [-1, 0, 12], "travel": [2, 0, 0], "duration": 1, "delay": 0.5},
                      {"kind": "Spinner", "position": [0, 0, 25], "size": [4, 0.4, 0.4], "eulerAngles": [0, 45, 0],
                       "speed": 2},
                      {"kind": "Spikes", "position": [1, 0, 18]}],
            "bots": [{"kind": "GiantEnemy", "position": [0.5, 0, 20]}, {"kind": "FasterEnemy", "position": [0, 0, 5]}],
            "hoverPlatforms": [{"position": [1, -0.1, 42], "size": [1.5, 0.3, 1.8], "bobHeight": 0.2,
                                "bobPeriod": 3}, {"position": [0, 0, 45]}],
            "finish": {"x": 1, "z": 30, "width": 4}})",
        FILE_NAME, 7);
    EXPECT_EQ(level.name, "All");
    EXPECT_EQ(level.theme, "glacier");
    EXPECT_EQ(LevelFiles::Parse(Level(), FILE_NAME).theme, "meadow") << "a level without a look is a meadow";
    // The sizes are asserted, not merely expected, because the next lines index into the lists.
    // ASSERT leaves the test at once, where EXPECT would go on to read past the end of a list that
    // came out short.
    ASSERT_EQ(level.floors.size(), 1u);
    EXPECT_EQ(level.floors[0].width, 4.0f);
    // The colour is optional because a level may leave it to its theme, so the check is whether it
    // was set at all.
    ASSERT_TRUE(level.floors[0].color.has_value());
    ASSERT_EQ(level.walls.size(), 2u);
    EXPECT_EQ(level.walls[0].strength, 3);
    EXPECT_EQ(level.walls[0].fragments, 12);
    // A seed in the file wins over the derived one. For the second wall, 7002 is 7 times 1000 plus
    // 2, the level number and the wall's place counted from one.
    EXPECT_EQ(level.walls[0].seed, 77u);
    // An unseeded wall gets a seed of its own, fixed by the level and its place.
    EXPECT_EQ(level.walls[1].seed, 7002u);
    // This wall names no strength, so 1 is the default.
    EXPECT_EQ(level.walls[1].strength, 1);
    ASSERT_EQ(level.coinLines.size(), 1u);
    EXPECT_EQ(level.coinLines[0].count, 3);
    ASSERT_EQ(level.traps.size(), 3u);
    EXPECT_EQ(level.traps[0].kind, TrapKind::Slider);
    EXPECT_EQ(level.traps[0].travel, (Vector3{2, 0, 0}));
    EXPECT_EQ(level.traps[1].kind, TrapKind::Spinner);
    EXPECT_EQ(level.traps[1].speed, 2.0f);
    EXPECT_EQ(level.traps[2].kind, TrapKind::Spikes);
    ASSERT_EQ(level.bots.size(), 2u);
    // Trap kinds are compared as enum values, but a bot keeps its kind as the text from the file.
    EXPECT_EQ(level.bots[0].kind, "GiantEnemy");
    EXPECT_EQ(level.bots[0].position, (Vector3{0.5f, 0, 20}));
    EXPECT_EQ(level.bots[1].kind, "FasterEnemy");
    ASSERT_EQ(level.hoverPlatforms.size(), 2u);
    EXPECT_EQ(level.hoverPlatforms[0].position, (Vector3{1, -0.1f, 42}));
    EXPECT_EQ(level.hoverPlatforms[0].size, (Vector3{1.5f, 0.3f, 1.8f}));
    EXPECT_EQ(level.hoverPlatforms[0].bobHeight, 0.2f);
    EXPECT_EQ(level.hoverPlatforms[0].bobPeriod, 3.0f);
    // This platform gave just a position, so the size is the default one.
    EXPECT_EQ(level.hoverPlatforms[1].size, (Vector3{2, 0.4f, 2}));
    EXPECT_EQ(level.finish.z, 30.0f);
}

// A hexagon field reads every one of its fields, and leaves out nothing it does not name.
TEST(LevelData, HexagonFieldsReadTheirFieldsAndDefaults)
{
    const LevelData level = LevelFiles::Parse(
        R"({"floors": [{"z": -2, "length": 40}], "finish": {"z": 30},
            "hexagonFields": [{"position": [1, 0, 12], "fieldSize": 12, "hexagonSize": 1.5, "hexagonHeight": 0.3,
                               "hexagonPadding": 0, "baseColor": "#102030", "outlineColor": "#405060",
                               "touchedColor": "#FF0000", "hexagonDecayTime": 0.25, "isRegenerating": true,
                               "regenTime": 4},
                              {"position": [0, 0, 20]}]})",
        FILE_NAME);
    // Both entries are needed below: the first sets every field away from or to a known value, the
    // second shows what is left when a field is absent.
    ASSERT_EQ(level.hexagonFields.size(), 2u);
    const HexagonFieldData& h = level.hexagonFields[0];
    EXPECT_EQ(h.position, (Vector3{1, 0, 12}));
    EXPECT_EQ(h.fieldSize, 12);
    EXPECT_EQ(h.hexagonSize, 1.5f);
    EXPECT_EQ(h.hexagonHeight, 0.3f);
    // Zero padding is a legal value and must be kept as zero, while the bad cases refuse -0.1.
    EXPECT_EQ(h.hexagonPadding, 0.0f);
    // "#102030" and 0x102030 are the same digits, two for each of red, green and blue, so the
    // file's notation can be checked against the code's directly.
    EXPECT_EQ(h.baseColor, RgbColour(0x102030));
    EXPECT_EQ(h.outlineColor, RgbColour(0x405060));
    EXPECT_EQ(h.touchedColor, RgbColour(0xFF0000));
    EXPECT_EQ(h.hexagonDecayTime, 0.25f);
    EXPECT_TRUE(h.isRegenerating);
    EXPECT_EQ(h.regenTime, 4.0f);
    // A default-built struct is the reference, so changing its field size or hexagon size needs no
    // change here. Regeneration is different: the check below pins it to off.
    const HexagonFieldData defaults;
    const HexagonFieldData& d = level.hexagonFields[1];
    EXPECT_EQ(d.fieldSize, defaults.fieldSize);
    EXPECT_EQ(d.hexagonSize, defaults.hexagonSize);
    EXPECT_FALSE(d.isRegenerating);
    // A level without the key gets an empty list, not one field made of defaults.
    EXPECT_TRUE(LevelFiles::Parse(Level(), FILE_NAME).hexagonFields.empty());
}

// A bound is met by the number written as the bound: the smallest wall, the quickest bob.
TEST(LevelData, ABoundWrittenAsItIsReads)
{
    // Neither 0.05 nor 0.2 has an exact binary form, and the float nearest to each is slightly
    // above the double. A reader that compared the parsed double with a float limit would find
    // 0.05 smaller than 0.05f and refuse a number written exactly as the limit. The platform's
    // length of 20 must be accepted too, while the bad cases refuse a width of 40.
    LevelData level = LevelFiles::Parse(
        Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "size": [0.05, 0.05, 20], "bobPeriod": 0.2}],)",
              R"({"position": [0, 0, 12], "size": [0.05, 0.05, 0.05]})"),
        FILE_NAME);
    ASSERT_EQ(level.walls.size(), 2u);
    EXPECT_EQ(level.walls[1].size.x, 0.05f);
    ASSERT_EQ(level.hoverPlatforms.size(), 1u);
    EXPECT_EQ(level.hoverPlatforms[0].bobPeriod, 0.2f);
}

// One row of the table below: a whole level as text and what the error must report about it.
struct BadLevel
{
    // Owned text, since Level() returns a new string for each row. The two pointers below refer to
    // string literals, which live as long as the program.
    std::string text;
    const char* field; // expected DataError::Field()
    // Written as compact JSON, so a string keeps its quotes and a list has no spaces. Left empty
    // where a field is missing or the fault lies between several fields, which turns the value
    // check off for that row.
    const char* value; // expected DataError::Value()
};

// Each row has to fail for one fault alone, because the test demands one exact field path. A
// second mistake in the same text could be reported first and hide the one meant.
TEST(LevelData, BadFilesAreRejectedNamingFileFieldAndValue)
{
    // Limits are often probed from both sides, as with strength 0 and 6 or fragments 3 and 61.
    // Wrong types and misspelt keys have rows of their own, since an unknown key is an error and
    // is not skipped. Some rows hold fields that are fine elsewhere but not for that kind: travel
    // on Spikes, angle on a Slide blade, regenTime on a field that does not regenerate. A new
    // limit or field in the parser should get its row here.
    const BadLevel cases[] = {
        {Level(R"( "gravity": 2,)"), "gravity", "2"},
        // A theme is one of the five by its exact name.
        {Level(R"( "theme": "jungle",)"), "theme", "\"jungle\""},
        {Level(R"( "theme": "Meadow",)"), "theme", "\"Meadow\""},
        {Level(R"( "theme": "",)"), "theme", "\"\""},
        {Level(R"( "theme": 3,)"), "theme", "3"},
        {Level(R"( "floorColor": "grass",)"), "floorColor", "\"grass\""},
        {Level(R"( "name": 5,)"), "name", "5"},
        {Level("", R"({"position": [0, 0, 12], "strength": 6})"), "walls[1].strength", "6"},
        {Level("", R"({"position": [0, 0, 12], "strength": 0})"), "walls[1].strength", "0"},
        {Level("", R"({"position": [0, 0, 12], "strength": "2"})"), "walls[1].strength", "\"2\""},
        {Level("", R"({"position": [0, 0, 12], "strength": 1.5})"), "walls[1].strength", "1.5"},
        {Level("", R"({"position": [0, 0, 12], "size": [-1, 2, 0.5]})"), "walls[1].size", "[-1,2,0.5]"},
        {Level("", R"({"position": [0, 0, 12], "size": [4, 0, 0.5]})"), "walls[1].size", "[4,0,0.5]"},
        {Level("", R"({"position": [0, 0, 12], "fragments": 3})"), "walls[1].fragments", "3"},
        {Level("", R"({"position": [0, 0, 12], "fragments": 61})"), "walls[1].fragments", "61"},
        {Level("", R"({"position": [0, 0, 12], "colour": "#FFFFFF"})"), "walls[1].colour", "\"#FFFFFF\""},
        {Level("", R"({"position": [0, 0, 12], "color": "pink"})"), "walls[1].color", "\"pink\""},
        {Level("", R"({"position": [0, 0, 12], "color": [1, 2, 0]})"), "walls[1].color", "[1,2,0]"},
        {Level("", R"({"size": [1, 1, 1]})"), "walls[1].position", ""},
        {Level("", R"(7)"), "walls[1]", "7"},
        {Level(R"( "walls": {"position": [0, 0, 1]},)"), "walls", "{\"position\":[0,0,1]}"},
        {Level("", "", R"({"kind": "Laser", "position": [0, 0, 5]})"), "traps[0].kind", "\"Laser\""},
        {Level("", "", R"({"position": [0, 0, 5]})"), "traps[0].kind", ""},
        {Level("", "", R"({"kind": "Spikes", "position": [0, 0, 5], "travel": [1, 0, 0]})"),
         "traps[0].travel", "[1,0,0]"},
        {Level("", "", R"({"kind": "Slider", "position": [0, 0, 5], "duration": 0})"), "traps[0].duration",
         "0"},
        {Level("", "", R"({"kind": "Spinner", "position": [0, 0, 5], "speed": 1000})"), "traps[0].speed",
         "1000"},
        {Level(R"( "coinLines": [{"from": [0, 0, 1], "count": 0}],)"), "coinLines[0].count", "0"},
        {Level(R"( "jumpers": [{"position": [0, 0, 1], "size": -2}],)"), "jumpers[0].size", "-2"},
        // Only the shipped kinds have settings; a boss or a typo is refused, as is a rival off the course.
        {Level(R"( "bots": [{"kind": "BigBossEnemy", "position": [0, 0, 5]}],)"), "bots[0].kind",
         "\"BigBossEnemy\""},
        {Level(R"( "bots": [{"kind": "Giant", "position": [0, 0, 5]}],)"), "bots[0].kind", "\"Giant\""},
        {Level(R"( "bots": [{"position": [0, 0, 5]}],)"), "bots[0].kind", ""},
        {Level(R"( "bots": [{"kind": "DefaultEnemy"}],)"), "bots[0].position", ""},
        {Level(R"( "bots": [{"kind": "DefaultEnemy", "position": [0, 0, 90]}],)"), "bots[0].position",
         "[0,0,90]"},
        {Level(R"( "bots": [{"kind": "DefaultEnemy", "position": [0, 0, 5], "hp": 3}],)"), "bots[0].hp", "3"},
        {Level(R"( "bots": {"kind": "DefaultEnemy"},)"), "bots", "{\"kind\":\"DefaultEnemy\"}"},
        {Level(R"( "hexagonFields": [{"fieldSize": 4}],)"), "hexagonFields[0].position", ""},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "fieldSize": 0}],)"),
         "hexagonFields[0].fieldSize", "0"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "fieldSize": 21}],)"),
         "hexagonFields[0].fieldSize", "21"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "hexagonSize": 0.5}],)"),
         "hexagonFields[0].hexagonSize", "0.5"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "hexagonHeight": 0}],)"),
         "hexagonFields[0].hexagonHeight", "0"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "hexagonPadding": -0.1}],)"),
         "hexagonFields[0].hexagonPadding", "-0.1"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "touchedColor": "red"}],)"),
         "hexagonFields[0].touchedColor", "\"red\""},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "hexagonDecayTime": 0}],)"),
         "hexagonFields[0].hexagonDecayTime", "0"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "isRegenerating": 1}],)"),
         "hexagonFields[0].isRegenerating", "1"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "regenTime": 2}],)"),
         "hexagonFields[0].regenTime", ""},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "isRegenerating": true, "regenTime": -1}],)"),
         "hexagonFields[0].regenTime", "-1"},
        {Level(R"( "hexagonFields": [{"position": [0, 0, 10], "size": 3}],)"), "hexagonFields[0].size", "3"},
        {Level(R"( "hoverPlatforms": [{"size": [2, 0.4, 2]}],)"), "hoverPlatforms[0].position", ""},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "size": [2, 0, 2]}],)"),
         "hoverPlatforms[0].size", "[2,0,2]"},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "size": [40, 0.4, 2]}],)"),
         "hoverPlatforms[0].size", "[40,0.4,2]"},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "bobHeight": -0.1}],)"),
         "hoverPlatforms[0].bobHeight", "-0.1"},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "bobHeight": 3}],)"),
         "hoverPlatforms[0].bobHeight", "3"},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "bobPeriod": 0}],)"),
         "hoverPlatforms[0].bobPeriod", "0"},
        {Level(R"( "hoverPlatforms": [{"position": [0, 0, 5], "flyHeight": 9}],)"),
         "hoverPlatforms[0].flyHeight", "9"},
        {Level(R"( "hoverPlatforms": {"position": [0, 0, 5]},)"), "hoverPlatforms", "{\"position\":[0,0,5]}"},
        {R"({"floors": [{"z": -2, "length": 40}]})", "finish", ""},
        {R"({"floors": [], "finish": {"z": 30}})", "floors", "[]"},
        {R"({"floors": [{"z": 5, "length": 40}], "finish": {"z": 30}})", "floors", ""},
        {R"({"floors": [{"z": -2, "length": 40}], "finish": {"z": 50}})", "finish", ""},
        {R"({"floors": [{"z": -2, "length": -40}], "finish": {"z": 30}})", "floors[0].length", "-40"},
        {R"({"floors": [{"z": -2, "length": 40}], "finish": {"z": 30, "lenght": 1}})", "finish.lenght", "1"},
        {Level(R"( "blades": [{"kind": "Laser", "position": [0, 1, 5]}],)"), "blades[0].kind", "\"Laser\""},
        {Level(R"( "blades": [{"kind": "Slide", "position": [0, 1, 5]}],)"), "blades[0].travel", ""},
        {Level(R"( "blades": [{"kind": "Slide", "position": [0, 1, 5], "travel": [2, 0, 0], "angle": 40}],)"),
         "blades[0].angle", "40"},
        {Level(R"( "blades": [{"kind": "Swing", "position": [0, 5, 5], "axis": [0, 0, 0]}],)"),
         "blades[0].axis", "[0,0,0]"},
        {Level(R"( "blades": [{"kind": "Swing", "position": [0, 5, 5], "angle": 200}],)"), "blades[0].angle",
         "200"},
        {Level(R"( "blades": [{"kind": "Swing", "position": [0, 5, 5], "duration": 0}],)"),
         "blades[0].duration", "0"},
        {Level(R"( "blades": [{"kind": "Swing", "position": [0, 5, 5], "deadly": 1}],)"), "blades[0].deadly",
         "1"},
        {Level(R"( "props": [{"kind": "Statue", "position": [0, 0, 5]}],)"), "props[0].kind", "\"Statue\""},
        {Level(R"( "props": [{"kind": "Crate", "position": [0, 0, 5], "size": [0.1, 1, 1]}],)"),
         "props[0].size", "[0.1,1,1]"},
        {Level(R"( "props": [{"kind": "Crate", "position": [9, 0, 5]}],)"), "props[0].position", ""},
        {Level(R"( "props": [{"kind": "Crate", "position": [0, 0, 5], "sliceable": "yes"}],)"),
         "props[0].sliceable", "\"yes\""},
    };
    for (const BadLevel& bad : cases)
    {
        // The level's text is added to every failure in this pass of the loop, which is how a
        // failing row is told from the others.
        SCOPED_TRACE(bad.text);
        try
        {
            LevelFiles::Parse(bad.text, FILE_NAME);
            // Reached when Parse did not throw. ADD_FAILURE records that and lets the loop go on,
            // so one run shows every row that fails.
            ADD_FAILURE() << "accepted";
        }
        catch (const DataError& e)
        {
            std::string message = e.what();
            EXPECT_EQ(e.File(), FILE_NAME);
            EXPECT_EQ(e.Field(), bad.field) << message;
            // Looks at the first character: an empty expected value skips both checks. A row that
            // expects an empty JSON string still runs them, because its expected text is the two
            // quote marks.
            if (*bad.value)
            {
                EXPECT_EQ(e.Value(), bad.value) << message;
                EXPECT_NE(message.find(bad.value), std::string::npos) << message;
            }
            EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
            // The quotes around the path make the search match the whole of it. Looking for a bare
            // size would also succeed inside hexagonSize.
            EXPECT_NE(message.find(std::string("'") + bad.field + "'"), std::string::npos) << message;
        }
    }
}

TEST(LevelData, BladesAndPropsReadEveryField)
{
    // The Slide blade carries travel and delay, the Swing blade an axis, an angle and a length,
    // since each kind has fields of its own. The fields left out of one entry check the defaults.
    LevelData level = LevelFiles::Parse(
        Level(R"( "blades": [{"kind": "Slide", "position": [-2, 0.8, 10], "size": [0.1, 1.5, 1],
                             "travel": [4, 0, 0], "duration": 2, "delay": 0.5, "eulerAngles": [0, 0, 90]},
                            {"kind": "Swing", "position": [0, 5, 20], "axis": [1, 0, 0], "angle": 50,
                             "length": 4, "deadly": true}],
                 "props": [{"kind": "Barrel", "position": [1, 0, 20], "size": [0.9, 1.2, 0.9], "yaw": 30,
                            "sliceable": false}, {"kind": "Pillar", "position": [-1, 0, 20]}],)"),
        FILE_NAME);
    ASSERT_EQ(level.blades.size(), 2u);
    EXPECT_EQ(level.blades[0].kind, BladeKind::Slide);
    EXPECT_EQ(level.blades[0].travel, (Vector3{4, 0, 0}));
    EXPECT_EQ(level.blades[0].eulerAngles, (Vector3{0, 0, 90}));
    EXPECT_EQ(level.blades[0].delay, 0.5f);
    // The first blade does not mention deadly, so a blade is harmless unless the file says
    // otherwise.
    EXPECT_FALSE(level.blades[0].deadly);
    EXPECT_EQ(level.blades[1].kind, BladeKind::Swing);
    EXPECT_EQ(level.blades[1].axis, (Vector3{1, 0, 0}));
    EXPECT_EQ(level.blades[1].length, 4.0f);
    EXPECT_TRUE(level.blades[1].deadly);
    ASSERT_EQ(level.props.size(), 2u);
    EXPECT_EQ(level.props[0].kind, PropKind::Barrel);
    EXPECT_EQ(level.props[0].yaw, 30.0f);
    EXPECT_FALSE(level.props[0].sliceable);
    EXPECT_EQ(level.props[1].kind, PropKind::Pillar);
    // The pillar does not mention sliceable, so a prop can be sliced by default. The barrel has to
    // say false to opt out.
    EXPECT_TRUE(level.props[1].sliceable);
}

// A level names its theme or gets the meadow; the colours it gives itself stand in for the theme's, and
// those it leaves out stay unset for the theme to fill.
TEST(LevelData, TheThemeAndTheColoursThatStandInForIt)
{
    struct Row
    {
        // Top-level fields in the form Level() takes, with the closing comma.
        std::string extra;
        std::string theme;
        // Whether the parsed level should hold a floor colour of its own. It is true just for the
        // row that writes one.
        bool floorColour;
    };
    const Row rows[] = {
        {"", "meadow", false},
        {R"( "theme": "meadow",)", "meadow", false},
        {R"( "theme": "desert",)", "desert", false},
        {R"( "theme": "glacier",)", "glacier", false},
        {R"( "theme": "volcano", "floorColor": "#102030",)", "volcano", true},
        {R"( "theme": "neon",)", "neon", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.extra);
        // The added wall has a colour and the one Level() puts before it has none, so one parse
        // shows both the set and the unset case.
        LevelData level =
            LevelFiles::Parse(Level(row.extra, R"({"position": [0, 0, 12], "color": "#FF0000"})"), FILE_NAME);
        EXPECT_EQ(level.theme, row.theme);
        EXPECT_EQ(level.floorColor.has_value(), row.floorColour);
        // No row writes an edge colour, so it must stay unset even where the floor colour is
        // given. Filling it in while parsing would leave no way to tell the level's choice from
        // the theme's.
        EXPECT_FALSE(level.edgeColor.has_value());
        ASSERT_EQ(level.walls.size(), 2u);
        EXPECT_FALSE(level.walls[0].color.has_value()) << "the theme colours a wall the file leaves bare";
        ASSERT_TRUE(level.walls[1].color.has_value());
        EXPECT_EQ(*level.walls[1].color, RgbColour(0xFF0000));
    }
}

TEST(LevelData, ASyntaxErrorNamesTheFileLineAndColumn)
{
    const char* broken = "{\n  \"floors\": [\n    {\"z\": -2, \"length\": 40},\n  ]\n}";
    try
    {
        LevelFiles::Parse(broken, FILE_NAME);
        FAIL() << "accepted";
    }
    catch (const DataError& e)
    {
        std::string message = e.what();
        EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << message;
        EXPECT_NE(message.find("column"), std::string::npos) << message;
    }
    // Empty text, a list where an object belongs, text cut off halfway, bytes that are not UTF-8,
    // and two numbers too big for a double, whose largest value is about 1.8e308. All of them have
    // to come out as DataError, so that a caller needs to catch just that type and not the JSON
    // library's own.
    for (const char* text : {"", "[]", "{\"floors\": [", "\xff\xfe", "3333e333e", R"({"z": 1e999})"})
    {
        SCOPED_TRACE(text);
        EXPECT_THROW(LevelFiles::Parse(text, FILE_NAME), DataError);
    }
    // Nesting past the limit is refused by name, before a message could try to print all of it.
    for (const std::string& deep :
         {std::string(200000, '['), "{\"floors\": " + std::string(150, '[') + std::string(150, ']') + "}"})
    {
        try
        {
            // The first text is 200000 brackets that are never closed, the second is well formed
            // with 150 of them inside an object. The second shows that depth alone is refused. The
            // first must report depth too, and not the missing brackets.
            LevelFiles::Parse(deep, FILE_NAME);
            FAIL() << "accepted";
        }
        catch (const DataError& e)
        {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 100 levels"), std::string::npos)
                << e.what();
        }
    }
}

// The next test loads 20 levels by a number of its own, so a change to the shipped count has to be
// made in both.
TEST(LevelData, ShippedSettingsAskForTwentyLevelsAndSkipTwoOnRepeat)
{
    ResourceStore store = ShippedData();
    auto settings = DesignData::ParseLevelSettings(store.LoadText(DesignData::LEVEL_SETTINGS_FILE), "Levels");
    EXPECT_EQ(settings.numLevels, 20);
    EXPECT_EQ(settings.numSkipLevels, 2);
}

// Every shipped level loads and validates, and the set climbs: longer courses, stronger walls, more
// moving traps.
TEST(LevelData, EveryShippedLevelLoadsAndTheCurveRises)
{
    ResourceStore store = ShippedData();
    std::vector<LevelData> levels = LevelFiles::LoadAll(store, 20);
    // Guards the theme lookup below as well: five looks of four levels cover exactly 20 indices.
    ASSERT_EQ(levels.size(), 20u);
    // Four courses to each look, in the order a player meets them.
    const char* const themes[] = {"meadow", "desert", "glacier", "volcano", "neon"};
    // Both start at zero so that the first level passes against nothing. After that each level is
    // held against the one before it, and equal values are allowed: the curve may stay flat but
    // must not drop.
    float previousFinish = 0;
    int previousStrongest = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const LevelData& level = levels[i];
        // The index counts from zero and the printed number from one, to match the file names.
        SCOPED_TRACE(Str("level ", i + 1, " ", level.name));
        EXPECT_FALSE(level.name.empty());
        EXPECT_FALSE(level.walls.empty());
        EXPECT_FALSE(level.coinLines.empty());
        EXPECT_FALSE(level.jumpers.empty());
        EXPECT_FALSE(level.traps.empty());
        EXPECT_GE(level.finish.z, previousFinish);
        previousFinish = level.finish.z;
        int strongest = 0;
        for (const WallData& w : level.walls)
            strongest = std::max(strongest, w.strength);
        EXPECT_GE(strongest, previousStrongest);
        previousStrongest = strongest;
        // Spikes are the one kind that counts as still, so a new kind of trap would count as
        // moving here.
        bool moving = std::any_of(level.traps.begin(), level.traps.end(),
                                  [](const TrapData& t) { return t.kind != TrapKind::Spikes; });
        // Comparing two booleans checks both directions. The first level must have no moving trap,
        // and each later one must have at least one.
        EXPECT_EQ(moving, i > 0) << "the tutorial keeps still; every later level has a moving trap";
        // Integer division groups the levels by four: indices 0 to 3 give 0, the meadow, and 16 to
        // 19 give 4, neon.
        EXPECT_EQ(level.theme, themes[i / 4]);
        // Adds up the fragments of all walls in the level, because the limit is on the whole level
        // and many walls of modest size can pass it together.
        int parts = 0;
        for (const WallData& w : level.walls)
            parts += w.fragments;
        EXPECT_LE(parts, 600) << "more parts than a level can carry";
    }
    // Strength cannot drop along the way, so the value left after the loop is the last level's and
    // also the highest of the set.
    EXPECT_EQ(previousStrongest, 5);
}

TEST(LevelData, AMissingLevelFileIsNamed)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / Str("swirl-levels-", ::getpid());
    // The levels folder has to exist first, since opening an ofstream does not create folders.
    std::filesystem::create_directories(folder / "levels");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadAll reads the file.
    std::ofstream(folder / "levels/level1.json") << Level();
    ResourceStore store;
    store.SetDataRoot(folder);
    // With one level asked for, the missing second file must not matter. This also shows that the
    // folder is set up properly before the failure is provoked.
    EXPECT_EQ(LevelFiles::LoadAll(store, 1).size(), 1u);
    try
    {
        LevelFiles::LoadAll(store, 2);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        // The path is looked for without its extension, so the check holds whether or not the
        // message adds one.
        EXPECT_NE(std::string(e.what()).find((folder / "levels/level2").string()), std::string::npos)
            << e.what();
    }
    // Now the file exists but holds a wall of strength 9, above the limit. The same store is used
    // again, so the earlier failed lookup must not keep it from finding the new file.
    std::ofstream(folder / "levels/level2.json") << Level("", R"({"position": [0, 0, 12], "strength": 9})");
    try
    {
        LevelFiles::LoadAll(store, 2);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        // A fault inside a file is reported with its full path and extension, unlike the Parse
        // tests, where the name was handed in.
        EXPECT_EQ(e.File(), (folder / "levels/level2.json").string());
        EXPECT_EQ(e.Field(), "walls[1].strength");
    }
    // The checks above record failures without leaving the test, so a failed one still gets here
    // and the folder is removed.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace swirl
