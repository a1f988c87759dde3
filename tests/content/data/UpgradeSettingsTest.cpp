/*
 * Checks the upgrade settings from two sides: the parser must refuse a bad text with a DataError
 * naming file, field and value, and the shipped prices must keep the shipped levels passable. The
 * first test builds broken texts in memory and pairs each by index with the error it must raise.
 * The second reads the real JSON files below the source tree, parses the upgrades through the same
 * DesignData call, and walks the levels in order with one purse of coins and one Size level
 * carried along.
 */
#include "content/data/DataError.h"
#include "content/data/DesignData.h"
#include "economy/UpgradesController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

TEST(UpgradeSettings, TheUpgradesFileIsValidatedNamingFieldAndValue)
{
    const char* ok = R"("uid": 0, "name": "SIZE", "max": 5, "basePrice": 100, "cumulativeIncreasePrice": 50)";
    // Appends the extra fields after the good ones, so a case may repeat a key such as "max". The
    // expected errors quote the later value, so the parser has to let the last of two equal keys
    // win.
    auto with = [&](const std::string& extra)
    { return R"({"upgrades": [{)" + std::string(ok) + extra + "}]}"; };
    const std::string texts[] = {
        with(R"(, "type": "Power")"),
        with(R"(, "type": 0)"),
        with(R"(, "type": "Size", "colour": 1)"),
        with(R"(, "type": "Size", "max": 0)"),
        with(R"(, "type": "Size", "basePrice": -1)"),
        with(R"(, "type": "Size", "basePrice": 1.5)"),
        with(R"(, "type": "Size", "cumulativeIncreasePrice": 99999999)"),
        with(R"(, "type": "Size", "name": "")"),
        R"({"upgrades": [{"type": "Size", "name": "A", "max": 2, "basePrice": 1},
                         {"type": "Size", "name": "B", "max": 2, "basePrice": 1}]})",
        R"({"upgrade": []})",
        R"({"upgrades": [{"name": "A", "max": 2, "basePrice": 1}]})",
    };
    struct Expected
    {
        const char* field;
        const char* value;
    };
    // Row i belongs to texts[i], so a new case must go in at the same place in both lists. For a
    // duplicate type the second entry is blamed: two Size upgrades give upgrades[1].type.
    const Expected expected[] = {
        {"upgrades[0].type", "\"Power\""},
        {"upgrades[0].type", "0"},
        {"upgrades[0].colour", "1"},
        {"upgrades[0].max", "0"},
        {"upgrades[0].basePrice", "-1"},
        {"upgrades[0].basePrice", "1.5"},
        {"upgrades[0].cumulativeIncreasePrice", "99999999"},
        {"upgrades[0].name", "\"\""},
        {"upgrades[1].type", "\"Size\""},
        {"upgrades", ""},
        {"upgrades[0].type", ""},
    };
    // Catches a case added to one list only, but not two rows that have changed places.
    static_assert(std::size(texts) == std::size(expected));
    for (std::size_t i = 0; i < std::size(texts); ++i)
    {
        SCOPED_TRACE(texts[i]);
        try
        {
            DesignData::ParseUpgradeSettings(texts[i], "data/settings/Upgrades.json");
            ADD_FAILURE() << "accepted";
        }
        catch (const DataError& e)
        {
            EXPECT_EQ(e.File(), "data/settings/Upgrades.json");
            EXPECT_EQ(e.Field(), expected[i].field);
            // An empty expected value means that the value is not compared, as for the two absent
            // fields. The empty name is still compared, since its expected text is two quote
            // characters.
            if (*expected[i].value)
            {
                EXPECT_EQ(e.Value(), expected[i].value);
            }
        }
    }
}

std::string ReadShipped(const std::string& relative)
{
    // A file that cannot be opened gives an empty string here, so the trouble surfaces in the
    // caller's parser.
    std::ifstream in(std::string(SWIRL_SOURCE_DIR) + "/data/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped prices against the shipped levels: a player who breaks every wall it can and spends its
// coins on Size alone before a wall too strong for the hole always has the Size that wall needs. Each
// part is counted at the least it pays at Income level 1 (trunc(1.2 x 50) = 60 coins).
TEST(UpgradeSettings, TheShippedSizePricesLetAGoodPlayerBreakEveryLevelsStrongestWall)
{
    constexpr int LEAST_COINS_PER_PART = 60;
    UpgradeSettings shipped =
        DesignData::ParseUpgradeSettings(ReadShipped("settings/Upgrades.json"), "Upgrades");
    ASSERT_EQ(shipped.upgrades.size(), 3u);
    auto size = std::find_if(shipped.upgrades.begin(), shipped.upgrades.end(),
                             [](const Upgradable& u) { return u.type == UpgradeType::Size; });
    ASSERT_NE(size, shipped.upgrades.end());
    int numLevels = nlohmann::json::parse(ReadShipped("settings/Levels.json"))["numLevels"];
    // These live outside the level loop: coins left over and Size already bought count for all
    // later levels.
    int coins = 0, level = 1, strongest = 1;
    for (int n = 1; n <= numLevels; ++n)
    {
        nlohmann::json data =
            nlohmann::json::parse(ReadShipped("levels/level" + std::to_string(n) + ".json"));
        std::vector<nlohmann::json> walls(data["walls"].begin(), data["walls"].end());
        // Walls are met in order of the third coordinate; those at the same distance keep their
        // order in the file.
        std::stable_sort(walls.begin(), walls.end(),
                         [](const nlohmann::json& a, const nlohmann::json& b)
                         { return a["position"][2].get<float>() < b["position"][2].get<float>(); });
        for (const nlohmann::json& wall : walls)
        {
            int strength = wall.value("strength", 1);
            strongest = std::max(strongest, strength);
            // Buys only when the wall demands it, and stops at the needed level, at the price -1
            // (nothing left to buy) or when coins run short. With level 2, strength 4, 500 coins
            // and prices 200 and 250, it ends at level 4 with 50 coins.
            for (int price; level < strength && (price = UpgradesController::PriceAt(*size, level)) != -1 &&
                            coins >= price;)
            {
                coins -= price;
                ++level;
            }
            ASSERT_GE(level, strength) << "level " << n << ": a strength " << strength << " wall with "
                                       << coins << " coins and Size " << level;
            // Added after the check, so a wall's own parts never help to pay for breaking it.
            coins += LEAST_COINS_PER_PART * wall.value("fragments", 0);
        }
        // Coin lines count only once the level's walls are done, which is the cautious reading of
        // where they lie. A level without the key adds nothing: operator[] inserts a null and
        // looping over null does no rounds.
        for (const nlohmann::json& line : data["coinLines"])
            coins += line.value("count", 0);
    }
    EXPECT_GE(size->max, strongest) << "Size reaches the strongest wall of the game";
}

} // namespace
} // namespace swirl
