/*
 * Plays one scripted session of the game's shop and checks it two ways: through the JSON answers
 * and through pixels counted in two screenshots. The whole script is built first and run in a
 * single process, so nothing can react to an answer midway; queries record where things are drawn,
 * and the checks run after the game has ended. Answers come back in script order, so the script's
 * size is noted as each section begins and later used as an index into the answers. Colour
 * predicates decide which pixels count inside the rectangles the queries reported.
 */
#include "platform/render/Image.h"
#include "screen/ScreenGame.h"
#include "screen/VirtualDisplay.h"
#include "support/StoredPng.h"
#include "support/Subprocess.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

// The shop as a player sees it: the real binary in a 450 x 800 window on a private X server, with a
// few items owned; the shop button opens the screen, the tabs switch it, a cell puts an item on and the
// close button ends it. Screenshots are read back and checked where the screen puts things.

using test::Count;
using test::Query;
using test::RectOf;
using test::ScreenRect;
using test::Tap;

// The catalogue's quality colours as the outlines draw them.
bool Rare(Color c)
{
    return c.r < 0.2f && c.g > 0.65f && c.b > 0.65f;
}
bool Epic(Color c)
{
    return c.r > 0.7f && c.g < 0.2f && c.b > 0.7f;
}
bool Legend(Color c)
{
    return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.2f;
}
bool Basic(Color c)
{
    // A mid grey: neighbouring channels must agree within 0.04, so 0.65, 0.65, 0.65 passes while a
    // tinted 0.65, 0.65, 0.75 does not.
    return std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.04f && c.r > 0.58f && c.r < 0.72f;
}
bool Cream(Color c)
{
    // The upper limit on blue keeps pure white out: 1, 1, 1 passes the first three tests and fails
    // the last.
    return c.r > 0.96f && c.g > 0.94f && c.b > 0.88f && c.b < 0.97f;
}
// The selected tab's full lilac (the other one is faded towards the panel's cream).
bool Lilac(Color c)
{
    return c.b > 0.85f && c.r < 0.7f && c.g < 0.6f;
}

// Keys must match the "quality" strings in the game's answers, since the cell check looks them up
// directly. The map is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::map<std::string, std::function<bool(Color)>>& QualityColours()
{
    static const std::map<std::string, std::function<bool(Color)>> colours = {
        {"Rare", Rare}, {"Epic", Epic}, {"Legend", Legend}, {"Basic", Basic}};
    return colours;
}

constexpr const char* GRID = "Canvas/ShopUI/SafeArea/Panel/Grid/";
constexpr const char* HATS_TAB = "Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Hats";
constexpr const char* SKINS_TAB = "Canvas/ShopUI/SafeArea/Panel/Tabs/Tab Skins";

class ShopScreenTest : public test::GameWindowTest
{
protected:
    std::vector<nlohmann::json> Play(const std::vector<nlohmann::json>& script)
    {
        // WellFormed lets a refused command through, so the test can check "ok" itself and report
        // the index of the answer that failed.
        return test::PlayScript(*display, profile, script, test::Answers::WellFormed);
    }
};

TEST_F(ShopScreenTest, TabsShowTheCataloguesCellsInTheirQualityColours)
{
    std::string hatsShot = Shot("shop-hats.png"), skinsShot = Shot("shop-skins.png");
    // Owned: hats 0-3 and skins 0, 2, 5, 7; 1,500 coins buy nothing in the shop.
    std::vector<nlohmann::json> script = {
        {{"op", "setpref"}, {"key", "items"}, {"string", "0-0,1-0,2-0,3-0,0-1,2-1,5-1,7-1"}},
        {{"op", "setpref"}, {"key", "coin"}, {"int", 1500}},
        {{"op", "restart"}},
        {{"op", "step"}, {"frames", 60}, {"draw", false}},
        Query("Canvas/ShopButton/SafeArea/Button"),
        Tap("Canvas/ShopButton"),
        {{"op", "step"}, {"frames", 40}, {"draw", false}},
        {{"op", "screenshot"}, {"file", hatsShot}},
        {{"op", "state"}},
        Query(HATS_TAB + std::string("/Face")),
        Query(SKINS_TAB + std::string("/Face")),
        Query("Canvas/ShopUI/SafeArea/Panel/Balance/Coins"),
    };
    // Index of the first cell answer, 12 here. Inserting a command above shifts it automatically,
    // but the literal indices 4, 8, 9, 10 and 11 used below must then be changed by hand.
    const std::size_t HAT_CELLS = script.size();
    const int hatUids[] = {0, 1, 2, 3, 5};
    for (int uid : hatUids)
    {
        // Each cell takes two queries, the cell and then its Body, so cell k answers at first + 2k
        // and first + 2k + 1. The inner parentheses make a std::string first; GRID and a literal
        // are both pointers and cannot be added.
        script.push_back(Query(GRID + ("Cell" + std::to_string(uid))));
        script.push_back(Query(GRID + ("Cell" + std::to_string(uid)) + "/Body"));
    }
    const std::size_t SKINS = script.size();
    // Cell paths are the same on both tabs, so this tap must come before the skin queries for
    // Cell2 and the rest to mean skins.
    script.push_back(Tap(SKINS_TAB));
    script.push_back({{"op", "step"}, {"frames", 40}, {"draw", false}});
    script.push_back({{"op", "screenshot"}, {"file", skinsShot}});
    script.push_back({{"op", "state"}});
    script.push_back(Query(HATS_TAB + std::string("/Face")));
    script.push_back(Query(SKINS_TAB + std::string("/Face")));
    const std::size_t SKIN_CELLS = script.size();
    const int skinUids[] = {2, 5, 7};
    for (int uid : skinUids)
    {
        script.push_back(Query(GRID + ("Cell" + std::to_string(uid))));
        script.push_back(Query(GRID + ("Cell" + std::to_string(uid)) + "/Body"));
    }
    const std::size_t WEAR = script.size();
    // Putting on an owned skin, then trying to buy one that costs more than the balance.
    script.push_back(Tap(GRID + std::string("Cell2")));
    // Skin 1 is not among the owned items. One state answer after both taps covers both outcomes:
    // skin 2 is still worn and the coins are unchanged.
    script.push_back(Tap(GRID + std::string("Cell1")));
    script.push_back({{"op", "step"}, {"frames", 50}, {"draw", false}});
    script.push_back({{"op", "state"}});
    script.push_back(Tap("Canvas/ShopUI/SafeArea/Panel/Close"));
    script.push_back({{"op", "step"}, {"frames", 5}, {"draw", false}});
    script.push_back({{"op", "state"}});
    script.push_back(Query("Canvas/ShopButton/SafeArea/Button"));

    std::vector<nlohmann::json> a = Play(script);
    // One answer more than the script has lines, because PlayScript appends a quit. Stopping here
    // on a mismatch keeps the fixed indices below in range.
    ASSERT_EQ(a.size(), script.size() + 1);
    ASSERT_TRUE(a[4].value("exists", false)) << "the main menu has no shop button: " << a[4].dump();
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i].value("ok", false)) << i << ": " << a[i].dump();

    const nlohmann::json& hatsState = a[8];
    EXPECT_EQ(hatsState["shopOpen"], true);
    EXPECT_EQ(hatsState["shopTab"], "Hat");
    EXPECT_EQ(hatsState["gameState"], "MainMenu") << "tapping the shop does not start the run";
    EXPECT_EQ(a[11]["texts"][0], "1,500");

    Image hats, skins;
    std::string why;
    ASSERT_TRUE(swirl::testing::ReadStoredPng(hatsShot, hats, why)) << why;
    ASSERT_TRUE(swirl::testing::ReadStoredPng(skinsShot, skins, why)) << why;
    // The panel covers the screen (its grid, every item of the catalogue, fills it to the bottom): a band
    // of cream beside the title.
    EXPECT_GT(Count(hats, {40, 690, 110, 60}, Cream), 110 * 60 * 0.9f) << "the shop's panel";

    // Fatal assertions inside this lambda leave only the lambda, so the checks after the call
    // still run.
    auto checkCells = [&](const Image& img, std::size_t first, std::size_t count, const char* tab)
    {
        for (std::size_t k = 0; k < count; ++k)
        {
            const nlohmann::json& cell = a[first + 2 * k];
            const std::string quality = cell.value("quality", "");
            SCOPED_TRACE(std::string(tab) + " " + cell.value("name", "?") + " " + quality);
            ScreenRect r = RectOf(a[first + 2 * k + 1]);
            if (!cell.value("unlocked", false))
            {
                // Basic is skipped because a locked cell's own outline is plain. Hat 5 is the one
                // queried cell outside the owned list.
                for (const auto& [name, pass] : QualityColours())
                {
                    if (name == "Basic")
                        continue;
                    EXPECT_LT(Count(img, r, pass), 150) << "a locked cell has a plain outline, not " << name;
                }
                continue;
            }
            // Guards the at() below, which would throw on a quality the map does not hold.
            ASSERT_EQ(QualityColours().count(quality), 1u);
            EXPECT_GT(Count(img, r, QualityColours().at(quality)), 900)
                << "the outline in the quality's colour";
        }
    };
    checkCells(hats, HAT_CELLS, std::size(hatUids), "hat");
    // Offset 4 is the third pair, k = 2, which is hat 2; offset 8 is k = 4, the last entry of
    // hatUids, which is hat 5.
    EXPECT_EQ(a[HAT_CELLS + 4]["quality"], "Legend");
    EXPECT_EQ(a[HAT_CELLS + 4]["caption"], "Royal Crown") << "hat 2 is owned and shows its name";
    EXPECT_EQ(a[HAT_CELLS + 8]["caption"], "???") << "hat 5 is not";
    checkCells(skins, SKIN_CELLS, std::size(skinUids), "skin");

    // The highlight moves with the tab.
    int hatsOnHats = Count(hats, RectOf(a[9]), Lilac), skinsOnHats = Count(hats, RectOf(a[10]), Lilac);
    int hatsOnSkins = Count(skins, RectOf(a[SKINS + 4]), Lilac),
        skinsOnSkins = Count(skins, RectOf(a[SKINS + 5]), Lilac);
    // The quarter is relative to the selected tab in the same picture: with 3001 lilac pixels
    // there, the other tab may show at most 749.
    EXPECT_GT(hatsOnHats, 3000);
    EXPECT_LT(skinsOnHats, hatsOnHats / 4);
    EXPECT_GT(skinsOnSkins, 3000);
    EXPECT_LT(hatsOnSkins, skinsOnSkins / 4);
    EXPECT_EQ(a[SKINS + 3]["shopTab"], "Skin");

    const nlohmann::json& worn = a[WEAR + 3];
    EXPECT_EQ(worn["wornSkin"], 2) << "pressing an owned skin puts it on";
    EXPECT_EQ(worn["coins"], 1500) << "a skin beyond the balance is not bought";
    const nlohmann::json& closed = a[WEAR + 6];
    EXPECT_EQ(closed["shopOpen"], false);
    EXPECT_TRUE(closed["shopTab"].is_null());
    EXPECT_EQ(a[WEAR + 7]["active"], true) << "the shop button is back";
}

} // namespace
