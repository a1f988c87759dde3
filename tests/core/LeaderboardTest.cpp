// The leaderboard and the pointer arrows over a bare session with its rivals.
#include "core/Leaderboard.h"

#include "content/templates/RivalTemplates.h"
#include "core/LeaderboardNamePlateController.h"
#include "core/PointerPanel.h"
#include "core/SessionFixture.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "support/LiveObject.h"
#include "world/CharActor.h"
#include "world/Enemy.h"

namespace swirl
{
namespace
{

// Adds rivals and a leaderboard to the bare session. Tests call StartRun themselves, so they can
// still change settings or add modules before the session is built.
class LeaderboardTest : public SessionFixture
{
protected:
    // The base set-up comes first and these values go on top of it. They have to be in place
    // before StartRun builds the session.
    void SetUp() override
    {
        SessionFixture::SetUp();
        settings.UsingEnemies = true;
        settings.UsingLeaderboard = true;
        settings.availableBotColors = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    }
    void TearDown() override { SessionFixture::TearDown(); }
    /// The module the interface would make, then the session; a run starts once the bots stand.
    void StartRun()
    {
        // The scene owns the board; the fixture keeps a plain pointer that is good only while the
        // object lives.
        board = scene.Instantiate(LEADERBOARD_TEMPLATE).GetComponent<Leaderboard>();
        Build();
        Seconds(0.5f);
        session->StartGame();
    }
    // Reads the order from the container's children, first child first, instead of from the
    // board's own list, so the tests see the order the player sees. Children without a plate
    // component are skipped.
    std::vector<LeaderboardNamePlateController*> OnScreenOrder() const
    {
        std::vector<LeaderboardNamePlateController*> plates;
        Transform& column = LiveObject(board->namePlateContainer);
        for (int i = 0; i < column.ChildCount(); ++i)
            if (auto* plate =
                    column.GetChild(i)->GetGameObject().GetComponent<LeaderboardNamePlateController>())
                plates.push_back(plate);
        return plates;
    }
    // Goes through the label's text, so it gives what is displayed, which may lag behind the
    // character's real score. The text must be a number, or stoi throws.
    static int ShownScore(const LeaderboardNamePlateController& plate)
    {
        return std::stoi(LiveObject(plate.playerScore).GetText());
    }
    // The index is the bot's place in the session's list, not its rank, and at() throws when it is
    // out of range.
    CharActor& BotActor(std::size_t i) { return LiveObject(LiveObject(session->Enemies().at(i)).actor); }

    Leaderboard* board = nullptr;
};

TEST_F(LeaderboardTest, PlatesAreRankedCrownedAndAsWideAsTheirScores)
{
    StartRun();
    ASSERT_EQ(Leaderboard::control.Get(), board);
    ASSERT_EQ(board->leaderboardList.size(), 4u) << "the player and the three bots";
    LiveObject(session->CurrentPlayer().actor).charScore = 0;
    BotActor(0).charScore = 12;
    BotActor(1).charScore = 40;
    BotActor(2).charScore = 0;
    // Two refreshes (the second sorts by what the first read), then the widths settle.
    Seconds(0.6f);
    Seconds(0.6f);
    std::vector<LeaderboardNamePlateController*> order = OnScreenOrder();
    ASSERT_EQ(order.size(), 4u);
    const int scores[] = {40, 12, 0, 0};
    // The widths fit a base of 150 plus 10 for each point: 12 points give 270. 40 points would
    // give 550 but stop at 400, and a score of zero keeps the base.
    const float widths[] = {400, 270, 150, 150};
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(ShownScore(*order[i]), scores[i]);
        EXPECT_FLOAT_EQ(LiveObject(order[i]->rect).GetSize().x, widths[i]);
        // Only the first plate wears the crown. The two plates with zero points are alike in all
        // that is checked here, so their order does not matter.
        EXPECT_EQ(LiveObject(order[i]->crown).ActiveSelf(), i == 0);
    }
    EXPECT_EQ(order[0]->owner.Get(), &BotActor(1));
    // Plates take their character's colour; names and flags come from the tags when names are on.
    EXPECT_EQ(LiveObject(order[0]->mainBg).GetColor(), BotActor(1).skinColor);
    EXPECT_EQ(board->WidthFor(12), 270.0f);
    // A negative score is given the same width as zero, not a narrower plate.
    EXPECT_EQ(board->WidthFor(-3), 150.0f);
}

TEST_F(LeaderboardTest, AnOvertakingScoreMovesItsPlateUpOneRefreshAfterItsLabelChanges)
{
    StartRun();
    CharActor& player = LiveObject(session->CurrentPlayer().actor);
    // The bots get 10, 11 and 12 points against the player's 1, so the player starts at the bottom
    // and has every plate to pass when its score becomes 50.
    for (std::size_t i = 0; i < 3; ++i)
        BotActor(i).charScore = 10 + static_cast<int>(i);
    player.charScore = 1;
    Seconds(1.0f);
    ASSERT_EQ(OnScreenOrder().back()->owner.Get(), &player);
    player.charScore = 50;
    // Frame by frame: the label shows 50 first, while the plate keeps its place.
    int labelFrame = -1, moveFrame = -1;
    for (int frame = 0; frame < 60 && moveFrame < 0; ++frame)
    {
        Steps(1);
        std::vector<LeaderboardNamePlateController*> order = OnScreenOrder();
        // The result is dereferenced at once, so the player's plate has to be on the board in
        // every frame of this loop.
        auto* mine =
            *std::find_if(order.begin(), order.end(), [&](auto* p) { return p->owner.Get() == &player; });
        // Tested before the move below. If the label and the position changed in the same frame,
        // the plate would no longer be last here and the check would fail.
        if (labelFrame < 0 && ShownScore(*mine) == 50)
        {
            labelFrame = frame;
            EXPECT_EQ(order.back(), mine) << "the plate moved with its label";
        }
        if (order.front() == mine)
            moveFrame = frame;
    }
    ASSERT_GE(labelFrame, 0);
    ASSERT_GE(moveFrame, 0);
    // One refresh later: 0.25 s, give or take the frame the deferred call falls due in.
    EXPECT_NEAR((moveFrame - labelFrame) * FRAME, board->leaderBoardUpdateFreq, 1.5f * FRAME);
    EXPECT_TRUE(LiveObject(OnScreenOrder().front()->crown).ActiveSelf());
}

TEST_F(LeaderboardTest, ADeadCharactersPlateGreysShrinksAndSinks)
{
    StartRun();
    for (std::size_t i = 0; i < 3; ++i)
        BotActor(i).charScore = 20 + static_cast<int>(i);
    // The bots have 20, 21 and 22, so the bot killed below is the leader and the player is last.
    // Its plate must drop beneath the player's 5 points, from one end of the board to the other.
    LiveObject(session->CurrentPlayer().actor).charScore = 5;
    Seconds(1.0f);
    CharActor& leader = BotActor(2);
    ASSERT_EQ(OnScreenOrder().front()->owner.Get(), &leader);
    LiveObject(session->Enemies().at(2)).Die();
    // Leaves time for several refreshes and for the width to finish shrinking, since the checks
    // below expect final values.
    Seconds(1.2f);
    std::vector<LeaderboardNamePlateController*> order = OnScreenOrder();
    LeaderboardNamePlateController* dead = order.back();
    ASSERT_TRUE(dead->deActivated);
    EXPECT_EQ(LiveObject(dead->playerScore).GetText(), "0");
    EXPECT_FALSE(LiveObject(dead->crown).ActiveSelf());
    EXPECT_FLOAT_EQ(LiveObject(dead->rect).GetSize().x, board->minScoreWidth);
    Color grey = LiveObject(dead->mainBg).GetColor();
    // Equal channels mean grey of whatever brightness; the exact shade is left open.
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    EXPECT_FLOAT_EQ(grey.g, grey.b);
    EXPECT_EQ(grey.a, 1.0f);
    EXPECT_TRUE(LiveObject(order.front()->crown).ActiveSelf());
    // The dead plate changes no more, even if its record were scored again.
    leader.charScore = 99;
    // Time for at least two refreshes, enough for a score of 99 to be read and then sorted to the
    // top if the dead plate still took part.
    Seconds(0.6f);
    EXPECT_EQ(OnScreenOrder().back(), dead);
}

TEST_F(LeaderboardTest, ResettingEmptiesTheBoardAndAnEmptyResetDoesNothing)
{
    StartRun();
    board->ResetLeaderboard();
    // The plates are looked for in the container only after a step, because destroyed objects
    // leave the scene with the next one.
    Steps(1);
    EXPECT_TRUE(board->leaderboardList.empty());
    EXPECT_TRUE(OnScreenOrder().empty());
    board->ResetLeaderboard();
    EXPECT_TRUE(board->leaderboardList.empty());
    // A second run registers everybody once again, never twice.
    session->FinishLevel();
    Steps(2);
    session->StartGame();
    Steps(1);
    // Again the player and three bots. Entries left from the first run would push the count
    // higher.
    EXPECT_EQ(board->leaderboardList.size(), 4u);
}

// A camera at the spawn point looking down the course, and the arrows' module.
class PointerArrowTest : public LeaderboardTest
{
protected:
    // The camera, the arrow setting and the panel are all in place before the run starts, so the
    // panel is there when the rivals are. The ASSERT macros return from this helper alone, which
    // is why it has to be void.
    void StartWithArrows()
    {
        settings.UsingPointerArrow = true;
        GameObject& cam = scene.CreateGameObject("MainCamera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition({0, 3, -8});
        panel = scene.Instantiate(POINTER_ARROWS_TEMPLATE).GetComponent<PointerPanel>();
        StartRun();
        ASSERT_EQ(panel->arrows.size(), 3u) << "one arrow per bot";
    }
    // Finds the arrow by its owner, so tests need not know the panel's order. The reference points
    // into the panel's list and should not be kept once that list changes.
    const PointerPanel::PointerArrow& ArrowOf(const CharActor& actor) const
    {
        for (const PointerPanel::PointerArrow& arrow : panel->arrows)
            if (arrow.owner.Get() == &actor)
                return arrow;
        throw std::runtime_error("no arrow");
    }
    PointerPanel* panel = nullptr;
};

TEST_F(PointerArrowTest, AnOffScreenRivalGetsAnArrowOnTheEdgePointingAtItTintedAndScored)
{
    StartWithArrows();
    // The insets make the safe area smaller than the screen, so an arrow placed by the full
    // screen's edges would fail the margin checks below.
    scene.Engine().GetScreen().SetSafeAreaInsets({10, 40, 10, 30});
    Enemy& bot = LiveObject(session->Enemies().at(0));
    bot.isActive = false;
    LiveObject(bot.actor).charScore = 17;
    struct Case
    {
        Vector3 at;
        bool shown;
        float angle; // degrees, 0 right, 90 up
    };
    // One spot in view ahead, one far to each side, and one behind the camera, which stands at z =
    // -8. For the spot behind, the arrow points straight down.
    const Case cases[] = {
        {{0, 0, 10}, false, 0}, {{40, 0, 10}, true, 0}, {{-40, 0, 10}, true, 180}, {{0, 0, -40}, true, 270}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.at.x + c.at.z);
        bot.GetTransform().SetPosition(c.at);
        Steps(1);
        const PointerPanel::PointerArrow& arrow = ArrowOf(LiveObject(bot.actor));
        EXPECT_EQ(arrow.visible, c.shown);
        EXPECT_EQ(LiveObject(arrow.object).ActiveSelf(), c.shown);
        if (!c.shown)
            continue;
        // Brings the difference into the range -180 to 180, so angles on both sides of zero
        // compare as close: 359 against 0 gives 899, then 179 after the remainder, and finally -1.
        EXPECT_NEAR(std::fmod(arrow.angle - c.angle + 540.0f, 360.0f) - 180.0f, 0.0f, 12.0f);
        // On the safe area's edge, inset by its margin, never outside the safe area.
        Vector3 p = LiveObject(arrow.root).GetPosition();
        Rect safe = scene.Engine().GetScreen().SafeArea();
        EXPECT_GT(p.x, safe.x + 20);
        EXPECT_LT(p.x, safe.x + safe.width - 20);
        EXPECT_GT(p.y, safe.y + 20);
        EXPECT_LT(p.y, safe.y + safe.height - 20);
        // Measures the distance to the edge this case points at: right for 0, left for 180 and
        // bottom for 270, as y grows upward.
        float edge = c.angle == 0 ? safe.x + safe.width - p.x : c.angle == 180 ? p.x - safe.x : p.y - safe.y;
        EXPECT_NEAR(edge, panel->edgeMargin, 1.0f);
        EXPECT_EQ(LiveObject(arrow.score).GetText(), "17");
        EXPECT_EQ(LiveObject(arrow.badge).GetColor(), LiveObject(bot.actor).skinColor);
    }
    // Dead, it gets no arrow however far off it is.
    bot.GetTransform().SetPosition({40, 0, 10});
    // The position was just shown to earn an arrow while the bot lived, so its death alone
    // accounts for the arrow's absence.
    bot.Die();
    Steps(1);
    EXPECT_FALSE(ArrowOf(LiveObject(bot.actor)).visible);
}

} // namespace
} // namespace swirl
