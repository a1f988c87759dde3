/*
 * Checks the shipped themes and the errors for a damaged themes file. Some tests load the real
 * file through a ResourceStore and judge its colours by how far apart they are, so they guard the
 * data as much as the code. The fault test takes the same file as JSON, breaks one thing in it,
 * writes it back to text and expects ThemeFiles::Parse to throw a DataError naming the exact
 * field. Editing the shipped themes can therefore make tests here fail without any change to the
 * code.
 */
#include "content/data/ThemeData.h"

#include "content/data/DataError.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace swirl
{
namespace
{

// Used as a label for Parse in the fault test, whose text really comes from ShippedJson().
const char* const FILE_NAME = "data/settings/Themes.json";

std::filesystem::path DataFolder()
{
    return std::filesystem::path(SWIRL_SOURCE_DIR) / "data";
}

// Reads and parses the file anew on each call, so a caller may change the result freely without
// touching what the next one gets.
nlohmann::json ShippedJson()
{
    ResourceStore store;
    store.SetDataRoot(DataFolder());
    return nlohmann::json::parse(store.LoadText(ThemeFiles::FILE));
}

// Adds up the differences in red, green and blue and leaves alpha out. From (1, 0.5, 0) to (1, 0,
// 0.25) it is 0 + 0.5 + 0.25 = 0.75. With channels from 0 to 1 the largest result is 3.
float Distance(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The five themes ship complete, in the courses' order, each with its own sky and scenery.
TEST(ThemeData, TheShippedThemesAreCompleteAndEachLooksItsOwn)
{
    ResourceStore store;
    store.SetDataRoot(DataFolder());
    auto themes = ThemeFiles::Load(store);
    ASSERT_EQ(themes->size(), 5u);
    EXPECT_TRUE(store.HasData(ThemeFiles::DATA_PATH));
    const std::string names[] = {"meadow", "desert", "glacier", "volcano", "neon"};
    for (std::size_t i = 0; i < themes->size(); ++i)
    {
        const ThemeData& t = (*themes)[i];
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.name, names[i]);
        // Compares addresses, not contents: Find has to return a reference into the list it was
        // given, not a copy.
        EXPECT_EQ(&ThemeFiles::Find(*themes, names[i]), &t);
        EXPECT_GT(t.fogEnd, t.fogStart);
        // Looks just at the themes before this one, which covers each pair once.
        for (std::size_t k = 0; k < i; ++k)
        {
            const ThemeData& other = (*themes)[k];
            // The two sky distances are added, so skies may share one colour as long as the other
            // differs enough.
            EXPECT_GT(Distance(t.skyTop, other.skyTop) + Distance(t.skyHorizon, other.skyHorizon), 0.3f)
                << "the sky of " << other.name;
            EXPECT_NE(t.scenery.kind, other.scenery.kind) << other.name;
            EXPECT_GT(Distance(t.groundColor, other.groundColor), 0.2f) << other.name;
        }
    }
    // An unknown name is no error here. Find falls back to the first theme, the meadow.
    EXPECT_EQ(&ThemeFiles::Find(*themes, "nowhere"), &themes->front()) << "the default theme stands in";
}

// Each strength's wall must be told apart from everything behind and under it, and from the other
// strengths: a wall that melts into the sky or the floor hides the figure that says what it takes.
TEST(ThemeData, EveryWallStrengthStandsOutFromSkyFloorTrimAndTheOtherStrengths)
{
    // Sum of the channel differences: half a channel's full range, the distance between a mid pink and
    // a mid orange; today's strength-4 light blue was 0.2 from the old sky and 0.1 from its floor.
    constexpr float MIN_DISTANCE = 0.5f;
    ResourceStore store;
    store.SetDataRoot(DataFolder());
    for (const ThemeData& t : *ThemeFiles::Load(store))
        for (int strength = 1; strength <= 5; ++strength)
        {
            SCOPED_TRACE(Str(t.name, " strength ", strength));
            // Strength counts from one, like a wall's strength in a level file.
            Color wall = t.WallColor(strength);
            EXPECT_GE(Distance(wall, t.skyTop), MIN_DISTANCE);
            EXPECT_GE(Distance(wall, t.skyHorizon), MIN_DISTANCE);
            EXPECT_GE(Distance(wall, t.floorColor), MIN_DISTANCE);
            EXPECT_GE(Distance(wall, t.edgeColor), MIN_DISTANCE);
            // Comparing with the lower strengths alone still covers all pairs, ten for the five
            // strengths of a theme.
            for (int other = 1; other < strength; ++other)
                EXPECT_GE(Distance(wall, t.WallColor(other)), MIN_DISTANCE) << "strength " << other;
        }
}

// A fault in the themes file names the file, the field by its full path and the value.
TEST(ThemeData, AFaultNamesTheFileTheFieldAndTheValue)
{
    struct Case
    {
        const char* what;
        // Edits the parsed file in place. Each edit should cause a single fault, since the test
        // expects one exact field.
        std::function<void(nlohmann::json&)> breakIt;
        const char* field;
        // Compact JSON as in the error, or empty where the value is not checked.
        const char* value;
    };
    // The edits lean on what the shipped file holds. Erasing index 4 leaves four wall colours
    // because there are five, and a fogEnd of 10 or a maxScale of 0.5 is wrong just in relation to
    // the shipped start and smallest scale. The volcano must also keep a ground pattern for its
    // two cases to have something to break.
    const Case cases[] = {
        {"a theme left out", [](nlohmann::json& j) { j.erase("volcano"); }, "volcano", ""},
        {"a theme no level can name", [](nlohmann::json& j) { j["jungle"] = j["meadow"]; }, "jungle", ""},
        {"a field left out", [](nlohmann::json& j) { j["desert"].erase("skyTop"); }, "desert.skyTop", ""},
        {"scenery left out", [](nlohmann::json& j) { j["neon"].erase("scenery"); }, "neon.scenery", ""},
        {"an unknown field", [](nlohmann::json& j) { j["glacier"]["snow"] = true; }, "glacier.snow", "true"},
        {"a colour that is no colour", [](nlohmann::json& j) { j["meadow"]["floorColor"] = "green"; },
         "meadow.floorColor", "\"green\""},
        {"four wall colours", [](nlohmann::json& j) { j["meadow"]["wallColors"].erase(4); },
         "meadow.wallColors", ""},
        {"six wall colours", [](nlohmann::json& j) { j["meadow"]["wallColors"].push_back("#000000"); },
         "meadow.wallColors", ""},
        {"light from below",
         [](nlohmann::json& j) {
             // The braces become a JSON list of three numbers, which is why the expected value
             // reads [0,-1,0].
             j["neon"]["lightDirection"] = {0, -1, 0};
         },
         "neon.lightDirection", "[0,-1,0]"},
        {"haze ending before it starts", [](nlohmann::json& j) { j["desert"]["fogEnd"] = 10; },
         "desert.fogEnd", "10"},
        {"an unknown scenery kind", [](nlohmann::json& j) { j["glacier"]["scenery"]["kind"] = "Igloo"; },
         "glacier.scenery.kind", "\"Igloo\""},
        {"scenery on the course", [](nlohmann::json& j) { j["meadow"]["scenery"]["offset"] = 0; },
         "meadow.scenery.offset", "0"},
        {"scenery packed solid", [](nlohmann::json& j) { j["meadow"]["scenery"]["spacing"] = 0.2; },
         "meadow.scenery.spacing", "0.2"},
        {"scales the wrong way round", [](nlohmann::json& j) { j["meadow"]["scenery"]["maxScale"] = 0.5; },
         "meadow.scenery.maxScale", "0.5"},
        {"an unknown pattern", [](nlohmann::json& j) { j["volcano"]["groundPattern"]["kind"] = "Lava"; },
         "volcano.groundPattern.kind", "\"Lava\""},
        {"a pattern without its colour",
         [](nlohmann::json& j) { j["volcano"]["groundPattern"].erase("color"); },
         "volcano.groundPattern.color", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the faults do not pile up from one to the next.
        nlohmann::json broken = ShippedJson();
        c.breakIt(broken);
        try
        {
            ThemeFiles::Parse(broken.dump(), FILE_NAME);
            // Records the failure and carries on with the remaining cases.
            ADD_FAILURE() << "accepted";
        }
        catch (const DataError& e)
        {
            std::string message = e.what();
            EXPECT_EQ(e.File(), FILE_NAME);
            EXPECT_EQ(e.Field(), c.field) << message;
            if (*c.value)
            {
                EXPECT_EQ(e.Value(), c.value) << message;
            }
            EXPECT_NE(message.find(FILE_NAME), std::string::npos) << message;
        }
    }
}

TEST(ThemeData, AMissingThemesFileIsNamed)
{
    ResourceStore store;
    std::filesystem::path empty = std::filesystem::temp_directory_path() / "swirl-no-themes";
    // The folder exists but is empty, so what fails is finding the themes file and not the data
    // root.
    std::filesystem::create_directories(empty);
    store.SetDataRoot(empty);
    try
    {
        ThemeFiles::Load(store);
        ADD_FAILURE() << "accepted";
    }
    catch (const DataError& e)
    {
        // The message must hold the path that was looked for, here without an extension.
        EXPECT_NE(std::string(e.what()).find((empty / "settings/Themes").string()), std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(empty);
}

TEST(ThemeData, TheNamesALevelMayUse)
{
    EXPECT_TRUE(ThemeFiles::IsName("volcano"));
    // Names are matched with their case, as the level tests also expect of "Meadow".
    EXPECT_FALSE(ThemeFiles::IsName("Volcano"));
    EXPECT_FALSE(ThemeFiles::IsName(""));
    // The quotes, the commas and the "or" before the last name are part of the text, and the order
    // is that of the courses. A new theme changes this line.
    EXPECT_EQ(ThemeFiles::NameList(), R"("meadow", "desert", "glacier", "volcano" or "neon")");
}

} // namespace
} // namespace swirl
