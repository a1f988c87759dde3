#include "ScenarioGame.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;

constexpr int SEED = 11;
const char* const CRATE = "Level5/Props/Prop0Crate";

json Query(ScenarioGame& game, const std::string& path)
{
    return game.Do({{"op", "query"}, {"path", path}});
}

const json* Component(const json& answer, const char* type)
{
    for (const json& c : answer["components"])
        if (c["type"] == type)
            return &c;
    return nullptr;
}

// Level 5's saw runs on a rail across the course at z 58, through two crates and two pillars: its first
// pass cuts the crate into two pieces that are thrown apart, tumble, and shrink away a few seconds later,
// leaving the way clear.
TEST(SlicedPropsScenario, ABladeCutsACrateIntoTwoPiecesThatTumbleAndVanish)
{
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            game.SetPref("level", 5);
            game.Restart();
            game.Step(2);
            json whole = Query(game, CRATE);
            ASSERT_EQ(whole["exists"], true) << whole.dump();
            ASSERT_NE(Component(whole, "Sliceable"), nullptr) << whole.dump();
            EXPECT_EQ(whole["sliceCount"], 0);
            json blade = Query(game, "Level5/Blades/Blade0Slide");
            ASSERT_NE(Component(blade, "Slicer"), nullptr) << blade.dump();
            json before = game.State();
            EXPECT_EQ(before["slices"], (json{{"piecesAlive", 0}, {"cutsMade", 0}}));

            auto cut = game.WaitUntil([&game](const json&) { return Query(game, CRATE)["exists"] == false; },
                                      4, 0.05);
            ASSERT_TRUE(cut) << "the saw never cut the crate";
            EXPECT_GE((*cut)["slices"]["cutsMade"].get<int>(), 1);
            EXPECT_GE((*cut)["slices"]["piecesAlive"].get<int>(), 2);

            json a = Query(game, std::string(CRATE) + "_Neg");
            json b = Query(game, std::string(CRATE) + "_Pos");
            ASSERT_EQ(a["exists"], true);
            ASSERT_EQ(b["exists"], true);
            EXPECT_EQ(a["sliceCount"], 1);
            EXPECT_EQ(b["sliceCount"], 1);
            // The crate was 1.2 on a side: its halves add up to it.
            EXPECT_NEAR(a["volume"].get<double>() + b["volume"].get<double>(), 1.728, 1e-3);
            ASSERT_NE(Component(a, "RigidBody"), nullptr) << "loose pieces tumble under gravity";

            game.Wait(0.5);
            json a2 = Query(game, std::string(CRATE) + "_Neg");
            json b2 = Query(game, std::string(CRATE) + "_Pos");
            auto at = [](const json& q, int i) { return q["position"][i].get<double>(); };
            double apartBefore = std::abs(at(a, 0) - at(b, 0)), apartAfter = std::abs(at(a2, 0) - at(b2, 0));
            EXPECT_GT(apartAfter, apartBefore + 0.5) << "the halves are thrown apart";

            auto gone = game.WaitUntil([](const json& s) { return s["slices"]["piecesAlive"] == 0; }, 12);
            ASSERT_TRUE(gone) << "pieces are still lying about";
            EXPECT_EQ(Query(game, std::string(CRATE) + "_Neg")["exists"], false);
            EXPECT_EQ(Query(game, std::string(CRATE) + "_Pos")["exists"], false);
        });
}

} // namespace
} // namespace swirl
