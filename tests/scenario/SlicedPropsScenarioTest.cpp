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
    swirl::testing::PlayTwiceOnCourse(
        SEED, 5, "sliding-doors",
        [](ScenarioGame& game)
        {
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

// A swinging axe is a trap: a runner holding straight up the course into its swing loses where it hangs.
// A saw on a rail across the same lane is not: the runner goes on through it.
TEST(SlicedPropsScenario, ADeadlyBladeLosesTheLevelAndAHarmlessOneDoesNot)
{
    for (bool deadly : {true, false})
    {
        SCOPED_TRACE(deadly ? "deadly" : "harmless");
        swirl::testing::DataCopy data("swirl-axe");
        data.WriteLevel(1, std::string(R"({"name": "Axe", "floors": [{"z": -4, "length": 40}],
            "blades": [{"kind": "Swing", "position": [0, 4.5, 5], "length": 3.6, "angle": 30, "duration": 0.6,
                        "axis": [0, 0, 1], "size": [0.4, 1.6, 1.2], "deadly": )") +
                               (deadly ? "true" : "false") + R"(}],
            "finish": {"z": 30}})");
        PlayTwice(
            SEED,
            [deadly](ScenarioGame& game)
            {
                game.Step(60);
                game.Tap("Canvas");
                swirl::testing::HoldAndDrag(game, 0, 200);
                auto ended = game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 12);
                ASSERT_TRUE(ended);
                if (deadly)
                {
                    EXPECT_EQ((*ended)["gameState"], "DeadStage") << ended->dump();
                    EXPECT_NEAR((*ended)["playerPosition"][2].get<double>(), 5, 1.5) << ended->dump();
                }
                else
                    EXPECT_EQ((*ended)["gameState"], "WinStage") << ended->dump();
                game.Pointer("up", swirl::testing::THUMB_X, swirl::testing::THUMB_Y + 200);
            },
            data.Env());
    }
}

} // namespace
} // namespace swirl
