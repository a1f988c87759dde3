// Hexagon fields in the real game: tiles crumble under whoever stands on them, and whoever is left on a
// fallen tile drops off the course, the player losing the level and a rival dying.
#include "ScenarioGame.h"

#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::DataCopy;
using swirl::testing::HoldAndDrag;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;
using swirl::testing::THUMB_X;
using swirl::testing::THUMB_Y;

constexpr int SEED = 5;

// Level 1 rewritten: a short first floor, then a crumbling field bridging a gap to the far floor with the
// finish. Nothing but the field lies between the two floors.
class FieldCourse : public DataCopy
{
public:
    explicit FieldCourse(const std::string& bots = "") : DataCopy("swirl-hexagons")
    {
        WriteLevel(1, R"({
  "name": "Field Course",
  "floors": [{"z": -6, "length": 6.5}, {"z": 9, "length": 40}],
  "hexagonFields": [{"position": [0, 0, 5], "fieldSize": 8, "hexagonDecayTime": 0.4}],)" +
                          bots + R"(
  "finish": {"z": 40}
})");
    }
};

const json& Field(const json& state)
{
    return state["hexagonFields"].at(0);
}

void StartRun(ScenarioGame& game)
{
    game.Step(30);
    json menu = game.State();
    ASSERT_EQ(menu["gameState"], "MainMenu");
    ASSERT_EQ(menu["hexagonFields"].size(), 1u);
    EXPECT_EQ(Field(menu)["tiles"], 64);
    EXPECT_EQ(Field(menu)["hexTilesTouched"], 0) << "nothing crumbles before the run";
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
}

// The player runs onto the field and stops there: the tile under it crumbles, the player drops through
// and the level is lost.
TEST(HexagonScenario, APlayerStandingStillOnAFieldFallsThroughAndLoses)
{
    FieldCourse course;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            HoldAndDrag(game, 0, 200);
            auto onField =
                game.WaitUntil([](const json& s) { return s["playerPosition"][2] > 3.0; }, 3.0, 0.1);
            ASSERT_TRUE(onField) << "the player never reached the field";
            game.Pointer("up", THUMB_X, THUMB_Y + 200);
            // Query a tile by its path: the field lays its tiles out under itself.
            std::string path = Field(*onField)["path"].get<std::string>() + "/Hexagon0";
            json tile = game.Do({{"op", "query"}, {"path", path}});
            EXPECT_EQ(tile["exists"], true) << tile.dump();
            auto lost = game.WaitUntil([](const json& s) { return s["gameState"] == "DeadStage"; }, 4.0, 0.1);
            ASSERT_TRUE(lost) << "the player stood on the field and never fell";
            EXPECT_LT((*lost)["playerPosition"][1].get<double>(), -4.9);
            EXPECT_GE(Field(*lost)["hexTilesTouched"].get<int>(), 3) << "it ran over tiles on its way";
            EXPECT_GE(Field(*lost)["hexTilesGone"].get<int>(), 1);
            auto fail = game.WaitUntil([](const json& s) { return s["activeScreen"] == "Fail"; }, 4.0, 0.25);
            EXPECT_TRUE(fail) << "no failure screen after the fall";
        },
        course.Env());
}

// The player waits on the near floor at the field's edge; a rival on the far floor chases it across the
// field and stops short of the player on a tile, which crumbles under it: the rival falls and dies, and
// the player, on solid floor, plays on.
TEST(HexagonScenario, ARivalChasingAcrossAFieldFallsThroughAndDies)
{
    FieldCourse course(R"(
  "bots": [{"kind": "DefaultEnemy", "position": [0, 0, 20]}],)");
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            json start = game.State();
            const std::size_t rivals = start["bots"].size();
            ASSERT_GE(rivals, 1u);
            auto died = game.WaitUntil([&](const json& s) { return s["bots"].size() < rivals; }, 12.0, 0.25);
            ASSERT_TRUE(died) << "no rival fell through the field";
            EXPECT_GE(Field(*died)["hexTilesGone"].get<int>(), 1);
            EXPECT_GE((*died)["collectedCoins"].get<int>(), 1) << "a fallen rival pays a coin";
            EXPECT_EQ((*died)["gameState"], "InGame") << "the player stood on the floor and plays on";
            EXPECT_NEAR((*died)["playerPosition"][1].get<double>(), 0.0, 0.2);
        },
        course.Env());
}

} // namespace
} // namespace swirl
