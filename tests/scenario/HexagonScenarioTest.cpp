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

// Level 1 rewritten: a first floor, then a crumbling field of 8 x 8 tiles (8 m deep) bridging a gap to
// the far floor with the finish. Nothing but the field lies between the two floors.
class FieldCourse : public DataCopy
{
public:
    FieldCourse(const std::string& level) : DataCopy("swirl-hexagons") { WriteLevel(1, level); }
};

// The field well ahead of the spawn, its ends resting on both floors: the rivals, who wait between the
// spawn and the field, chase the player from behind and reach the field after it.
const char* const FAR_FIELD = R"({
  "name": "Field Course",
  "floors": [{"z": -6, "length": 18.5}, {"z": 19.5, "length": 40}],
  "hexagonFields": [{"position": [0, 0, 16], "fieldSize": 8, "hexagonDecayTime": 0.4}],
  "finish": {"z": 50}
})";

// The field just past the spawn floor's end, and one more rival on the far floor: whoever chases the
// player, who waits at the spawn, comes to a stop on the field's first rows.
const char* const NEAR_FIELD = R"({
  "name": "Field Course",
  "floors": [{"z": -6, "length": 6.5}, {"z": 9, "length": 40}],
  "hexagonFields": [{"position": [0, 0, 5], "fieldSize": 8, "hexagonDecayTime": 0.4}],
  "bots": [{"kind": "DefaultEnemy", "position": [0, 0, 20]}],
  "finish": {"z": 40}
})";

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
    FieldCourse course(FAR_FIELD);
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            HoldAndDrag(game, 0, 200);
            auto onField =
                game.WaitUntil([](const json& s) { return s["playerPosition"][2] > 14.0; }, 8.0, 0.1);
            ASSERT_TRUE(onField) << "the player never reached the field";
            EXPECT_EQ((*onField)["bots"].size(), 3u) << "the rivals came behind the player";
            game.Pointer("up", THUMB_X, THUMB_Y + 200);
            game.Wait(0.3);
            const json stopped = game.State()["playerPosition"];
            // Query a tile by its path: the field lays its tiles out under itself.
            std::string path = Field(*onField)["path"].get<std::string>() + "/Hexagon0";
            json tile = game.Do({{"op", "query"}, {"path", path}});
            EXPECT_EQ(tile["exists"], true) << tile.dump();
            auto lost = game.WaitUntil([](const json& s) { return s["gameState"] == "DeadStage"; }, 4.0, 0.1);
            ASSERT_TRUE(lost) << "the player stood on the field and never fell";
            EXPECT_LT((*lost)["playerPosition"][1].get<double>(), -4.9);
            EXPECT_NEAR((*lost)["playerPosition"][2].get<double>(), stopped[2].get<double>(), 0.3)
                << "it dropped where it stood";
            EXPECT_GE(Field(*lost)["hexTilesTouched"].get<int>(), 3) << "it ran over tiles on its way";
            EXPECT_GE(Field(*lost)["hexTilesGone"].get<int>(), 1);
            auto fail = game.WaitUntil([](const json& s) { return s["activeScreen"] == "Fail"; }, 4.0, 0.25);
            EXPECT_TRUE(fail) << "no failure screen after the fall";
        },
        course.Env());
}

// A player who keeps running crosses the field before the tiles it touched drop, and wins at the finish.
TEST(HexagonScenario, APlayerWhoKeepsRunningCrossesTheFieldAndWins)
{
    FieldCourse course(FAR_FIELD);
    ScenarioGame game(SEED, course.Env());
    StartRun(game);
    HoldAndDrag(game, 0, 200);
    auto won = game.WaitUntil([](const json& s) { return s["gameState"] != "InGame"; }, 20.0, 0.25);
    ASSERT_TRUE(won) << "the run never ended";
    EXPECT_EQ((*won)["gameState"], "WinStage") << (*won).dump();
    EXPECT_GE(Field(*won)["hexTilesTouched"].get<int>(), 6) << "it crossed the field on its tiles";
}

// The player waits on the spawn floor by the field's edge; the rivals chase it across the field and stop
// short of the player on its first rows, which crumble under them: a rival falls and dies, and the
// player, on solid floor, plays on.
TEST(HexagonScenario, ARivalChasingAcrossAFieldFallsThroughAndDies)
{
    FieldCourse course(NEAR_FIELD);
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
