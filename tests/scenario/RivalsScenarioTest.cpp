// The rivals in the real game: bots that pop in and chase, fall and pay, a leaderboard that follows the
// scores, arrows to rivals off screen, and the player's own name on the tag.
#include "ScenarioGame.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using nlohmann::json;
using swirl::testing::DataCopy;
using swirl::testing::HoldAndDrag;
using swirl::testing::PlayTwice;
using swirl::testing::ScenarioGame;

constexpr int SEED = 11;
// A run where the player starts last on the board and has rivals to overtake.
constexpr int OVERTAKE_SEED = 3;

double Distance(const json& a, const json& b)
{
    double dx = a[0].get<double>() - b[0].get<double>();
    double dz = a[2].get<double>() - b[2].get<double>();
    return std::sqrt(dx * dx + dz * dz);
}

void StartRun(ScenarioGame& game)
{
    game.Step(60);
    ASSERT_EQ(game.State()["gameState"], "MainMenu");
    game.Tap("Canvas");
    ASSERT_EQ(game.State()["gameState"], "InGame");
}

// Level 1 rewritten: a wide first floor, a gap, and a far floor with the finish. Beside the three rivals
// every level has, one more stands far out to the side (off screen) and one on the far floor, who must
// cross the gap to reach the player and falls.
class RivalCourse : public DataCopy
{
public:
    RivalCourse() : DataCopy("swirl-rivals")
    {
        WriteLevel(1, R"({
  "name": "Rival Course",
  "floors": [{"z": -4, "length": 24, "width": 44}, {"z": 27, "length": 40}],
  "bots": [{"kind": "FasterEnemy", "position": [0, 0, 50]}, {"kind": "GiantEnemy", "position": [18, 0, 2]}],
  "finish": {"z": 60}
})");
    }
};

TEST(RivalsScenario, ThreeNamedRivalsPopInAndChaseThePlayer)
{
    PlayTwice(SEED,
              [](ScenarioGame& game)
              {
                  game.Step(60);
                  json menu = game.State();
                  ASSERT_EQ(menu["bots"].size(), 3u);
                  const char* kinds[] = {"DefaultEnemy", "FasterEnemy", "DefaultEnemy"};
                  for (std::size_t i = 0; i < 3; ++i)
                  {
                      const json& bot = menu["bots"][i];
                      EXPECT_EQ(bot["kind"], kinds[i]);
                      EXPECT_FALSE(bot["name"].get<std::string>().empty());
                      EXPECT_EQ(bot["state"], "Idle");
                      EXPECT_GE(bot["charScore"].get<int>(), 1);
                      EXPECT_EQ(bot["hp"], kinds[i] == std::string("FasterEnemy") ? 80 : 100);
                      // They wait at their spawn points until the run starts.
                      EXPECT_GT(bot["position"][2].get<double>(), 7.5);
                  }
                  // Popped in to their size, tag above the head.
                  json tag = game.Do({{"op", "query"}, {"path", "Level1/Enemy/NameController"}});
                  EXPECT_GT(tag["position"][1].get<double>(), 1.8);
                  EXPECT_EQ(tag["text"], menu["bots"][0]["name"]);
                  StartRun(game);
                  game.Wait(2.5);
                  json chasing = game.State();
                  ASSERT_EQ(chasing["bots"].size(), 3u);
                  for (const json& bot : chasing["bots"])
                  {
                      double d = Distance(bot["position"], chasing["playerPosition"]);
                      EXPECT_LT(d, 3.0) << "a rival did not close in: " << bot.dump();
                  }
                  // Everybody is ranked, the leader crowned.
                  json board = chasing["leaderboard"];
                  ASSERT_EQ(board.size(), 4u);
                  EXPECT_EQ(board[0]["crown"], true);
                  for (std::size_t i = 1; i < board.size(); ++i)
                      EXPECT_EQ(board[i]["crown"], false);
              });
}

TEST(RivalsScenario, ARivalThatFallsOffDiesItsPlateGreysAndSinksAndTheSessionPaysACoin)
{
    RivalCourse course;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            json start = game.State();
            ASSERT_EQ(start["bots"].size(), 5u);
            std::string faller;
            for (const json& bot : start["bots"])
                if (bot["position"][2].get<double>() > 40)
                    faller = bot["name"];
            ASSERT_FALSE(faller.empty());
            EXPECT_EQ(start["collectedCoins"], 0);
            auto fell = game.WaitUntil([](const json& s) { return s["bots"].size() == 4u; }, 6.0, 0.1);
            ASSERT_TRUE(fell) << "the far rival never fell";
            EXPECT_EQ((*fell)["collectedCoins"], 1);
            for (const json& bot : (*fell)["bots"])
                EXPECT_NE(bot["name"], faller);
            game.Wait(1.0);
            json board = game.State()["leaderboard"];
            ASSERT_EQ(board.size(), 6u) << "the player and five rivals";
            const json& last = board.back();
            EXPECT_EQ(last["name"], faller);
            EXPECT_EQ(last["dead"], true);
            EXPECT_EQ(last["score"], "0");
            EXPECT_EQ(last["crown"], false);
            EXPECT_DOUBLE_EQ(last["width"].get<double>(), 150.0);
            for (std::size_t i = 0; i + 1 < board.size(); ++i)
                EXPECT_EQ(board[i]["dead"], false);
            // Its plate and its coin stay; the bot itself is gone from the world 2.5 s after it died.
            game.Wait(2.0);
            json later = game.State();
            EXPECT_EQ(later["collectedCoins"], 1);
            EXPECT_EQ(later["leaderboard"].back()["name"], faller);
        },
        course.Env());
}

TEST(RivalsScenario, ARivalOffScreenHasAnArrowPointingAtItUntilItComesIntoView)
{
    RivalCourse course;
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            StartRun(game);
            game.Step(2);
            json start = game.State();
            // The rival far out to the right: an arrow at the right edge, pointing right.
            auto rightArrow = [](const json& s) -> const json*
            {
                for (const json& arrow : s["arrows"])
                {
                    double angle = arrow["angle"].get<double>();
                    if (angle < 45 || angle > 315)
                        return &arrow;
                }
                return nullptr;
            };
            const json* arrow = rightArrow(start);
            ASSERT_NE(arrow, nullptr) << start["arrows"].dump();
            EXPECT_GT((*arrow)["position"][0].get<double>(), 450 - 60);
            EXPECT_LT((*arrow)["position"][0].get<double>(), 450);
            std::string score;
            for (const json& bot : start["bots"])
                if (bot["position"][0].get<double>() > 10)
                    score = std::to_string(bot["charScore"].get<int>());
            EXPECT_EQ((*arrow)["score"], score);
            // It runs to the player and comes into view: the arrow goes.
            auto back = game.WaitUntil([&](const json& s) { return rightArrow(s) == nullptr; }, 8.0, 0.1);
            ASSERT_TRUE(back) << "the arrow stayed";
            bool stillThere = false;
            for (const json& bot : (*back)["bots"])
                stillThere = stillThere || bot["kind"] == "GiantEnemy";
            EXPECT_TRUE(stillThere) << "the rival came into view, it did not die";
        },
        course.Env());
}

TEST(RivalsScenario, ThePlayerOvertakingARivalMovesUpOneRefreshAfterTheScoreShows)
{
    PlayTwice(OVERTAKE_SEED,
              [](ScenarioGame& game)
              {
                  StartRun(game);
                  HoldAndDrag(game, 0, 200);
                  auto indexOfPlayer = [](const json& board)
                  {
                      for (std::size_t i = 0; i < board.size(); ++i)
                          if (board[i]["name"] == "Player")
                              return static_cast<int>(i);
                      return -1;
                  };
                  int overtakeFrame = -1, moveFrame = -1, overtakenAt = -1;
                  for (int frame = 0; frame < 900 && moveFrame < 0; ++frame)
                  {
                      game.Step(1);
                      json board = game.State()["leaderboard"];
                      int mine = indexOfPlayer(board);
                      ASSERT_GE(mine, 0);
                      if (overtakeFrame < 0 && mine > 0 &&
                          std::stoi(board[mine]["score"].get<std::string>()) >
                              std::stoi(board[mine - 1]["score"].get<std::string>()))
                      {
                          overtakeFrame = frame;
                          overtakenAt = mine;
                      }
                      else if (overtakeFrame >= 0 && mine < overtakenAt)
                          moveFrame = frame;
                  }
                  ASSERT_GE(overtakeFrame, 0) << "the player never out-scored the rival above: "
                                              << game.State()["leaderboard"].dump();
                  ASSERT_GE(moveFrame, 0) << "the plate never moved up";
                  // One refresh is 0.25 s, 15 frames, give or take the frame it falls due in.
                  EXPECT_GE(moveFrame - overtakeFrame, 15);
                  EXPECT_LE(moveFrame - overtakeFrame, 17);
              });
}

// The name field lives in the settings panel: the gear opens it, the field takes the keyboard, the tag
// follows every edit, and the panel's done button closes it with the name kept across a restart. The
// middle of the menu, where a name plate used to sit, belongs to the course: a tap there starts the run.
TEST(RivalsScenario, ANameTypedIntoTheSettingsFieldShowsOnTheTagAndSurvivesARestart)
{
    const std::string gear = "Canvas/SafeArea/SettingsButton";
    const std::string field = "Canvas/SettingsUI/Cover/Panel/NameRow/NameField";
    PlayTwice(
        SEED,
        [&](ScenarioGame& game)
        {
            game.Step(60);
            const std::string tagPath = "Level1/Player/NameController";
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", tagPath}})["text"], "Player");
            game.Tap(gear);
            game.Step(2);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", field + "/Text"}})["text"], "Player")
                << "the field opens on the saved name";
            game.Tap(field);
            for (int i = 0; i < 6; ++i)
            {
                game.Do({{"op", "key"}, {"key", "backspace"}});
                game.Step(2);
            }
            game.Do({{"op", "type"}, {"text", "Zo"}});
            game.Step(1);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", tagPath}})["text"], "Zo") << "shown as it is typed";
            game.Do({{"op", "type"}, {"text", "e"}});
            game.Step(1);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", tagPath}})["text"], "Zoe");
            EXPECT_EQ(game.Prefs()["player_name"], "Zoe");
            game.Tap("Canvas/SettingsUI/Cover/Panel/Done");
            game.Step(2);
            EXPECT_FALSE(game.Do({{"op", "query"}, {"path", "Canvas/SettingsUI"}})["exists"].get<bool>());
            EXPECT_EQ(game.State()["gameState"], "MainMenu") << "closing the panel starts nothing";

            game.Restart();
            game.Step(60);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", tagPath}})["text"], "Zoe");
            game.Tap(gear);
            game.Step(2);
            EXPECT_EQ(game.Do({{"op", "query"}, {"path", field + "/Text"}})["text"], "Zoe");
            game.Tap("Canvas/SettingsUI/Cover/Panel/Done");
            game.Step(2);
            // The first tap in the middle of the menu starts the run.
            game.Pointer("down", ScenarioGame::SCREEN_WIDTH / 2, ScenarioGame::SCREEN_HEIGHT / 2 + 56);
            game.Step(1);
            game.Pointer("up", ScenarioGame::SCREEN_WIDTH / 2, ScenarioGame::SCREEN_HEIGHT / 2 + 56);
            game.Step(20);
            json run = game.State();
            EXPECT_EQ(run["gameState"], "InGame");
            bool onBoard = false;
            for (const json& plate : run["leaderboard"])
                onBoard = onBoard || plate["name"] == "Zoe";
            EXPECT_TRUE(onBoard) << run["leaderboard"].dump() << run["gameState"];
        });
}

std::string Folded(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The names on the rivals' tags, folded to lower case ("LIAM" and "Liam" are one name to a reader).
std::vector<std::string> RivalNames(const json& state)
{
    std::vector<std::string> names;
    for (const json& bot : state["bots"])
        names.push_back(Folded(bot["name"].get<std::string>()));
    return names;
}

// However the draws fall, no two rivals of a level share a name: on the shipped first level (seed 7 once
// gave two rivals the same one) and on a course with five rivals.
TEST(RivalsScenario, NoTwoRivalsOfALevelShareAName)
{
    RivalCourse crowded;
    struct Case
    {
        int seed;
        bool crowded;
        std::size_t rivals;
    };
    const Case cases[] = {{7, false, 3}, {11, false, 3}, {7, true, 5}, {3, true, 5}, {29, true, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.crowded ? " with five rivals" : ""));
        ScenarioGame game(c.seed, c.crowded ? crowded.Env() : swirl::testing::EnvChanges{});
        game.Step(60);
        std::vector<std::string> names = RivalNames(game.State());
        ASSERT_EQ(names.size(), c.rivals);
        std::set<std::string> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << game.State()["bots"].dump();
        game.FinalHash();
    }
}

// With a list of four names and a player called by one of them, the three rivals carry exactly the other
// three, in the same order on every run of the seed.
TEST(RivalsScenario, TheRivalsNamesLeaveOutThePlayersOwn)
{
    DataCopy data("swirl-rival-names");
    std::ofstream(data.LevelsFolder() + "../Util/EnemyNames.txt") << "Tendai\nAsha\nKofi\nLiam";
    PlayTwice(
        SEED,
        [](ScenarioGame& game)
        {
            game.Do({{"op", "setpref"}, {"key", "player_name"}, {"string", "ASHA"}});
            game.Restart();
            game.Step(60);
            std::vector<std::string> names = RivalNames(game.State());
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                      (std::set<std::string>{"tendai", "kofi", "liam"}));
        },
        data.Env());
}

} // namespace
} // namespace swirl
