/*
 * Drives a scene in 0.1 s frames and checks when delayed calls run, are replaced, cancelled or
 * dropped. gtest makes a new fixture for each test, so each starts with its own scene, one
 * AnimationManager and an empty list of log lines. A test schedules small actions that count or
 * record, moves time on with RunUntil and compares the result. Calls may carry a tag, through
 * which a pending one is replaced, stopped or asked about, even from inside its own action.
 */
#include "core/AnimationManager.h"

#include "core/RootManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

// Frames of 0.1 s keep the arithmetic of the timing cases exact enough to read.
constexpr float FRAME = 0.1f;

class AnimationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink is set before the manager exists, so anything logged during its creation would
        // be collected too.
        Log::SetSink(
            [this](LogLevel level, std::string_view line) {
                // The view is copied into a string because the text behind it need not outlive the
                // sink call.
                lines.push_back({level, std::string(line)});
            });
        manager = &scene.CreateGameObject("AnimationManager").AddComponent<AnimationManager>();
    }
    // The sink holds `this`. Members are destroyed in reverse order, so `lines` goes before
    // `scene`, and a sink left in place could write into a dead vector while the scene is torn
    // down.
    void TearDown() override { Log::SetSink({}); }

    /// Steps whole frames until game time reaches `seconds` (within half a frame).
    void RunUntil(double seconds)
    {
        // The target is a point in time since the scene began, not a duration. The loop reads
        // unscaled time, so it still ends while the time scale is zero. The half frame absorbs
        // rounding: for 0.4 it stops at the first frame past 0.35, which is the fourth.
        while (scene.Time().UnscaledTime() < seconds - FRAME / 2)
            scene.Step(FRAME);
    }

    struct Line
    {
        LogLevel level;
        std::string text;
    };
    Scene scene;
    AnimationManager* manager = nullptr;
    std::vector<Line> lines;
};

TEST_F(AnimationManagerTest, RegistersItselfInItsCreationStep)
{
    // No frame has been stepped since SetUp added the component, so registration can't wait for a
    // first update.
    EXPECT_EQ(RootManager::animManager.Get(), manager);
}

TEST_F(AnimationManagerTest, CallsThroughTheRegisteredServiceWaitTheirDelayAndAreDroppedWithoutOne)
{
    int runs = 0;
    AnimationManager::CallAfterIfRegistered([&] { ++runs; }, 0.5f);
    RunUntil(0.4);
    EXPECT_EQ(runs, 0);
    RunUntil(0.6);
    EXPECT_EQ(runs, 1);

    // A service on its way out takes no new calls, already in the frame it is destroyed.
    scene.Destroy(&manager->GetGameObject());
    // A zero delay would run the action at once if a service took it, so an unchanged count shows
    // that the call was dropped and not merely postponed.
    AnimationManager::CallAfterIfRegistered([&] { ++runs; }, 0.0f);
    EXPECT_EQ(runs, 1);
    scene.Step(FRAME);
    AnimationManager::CallAfterIfRegistered([&] { ++runs; }, 0.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(AnimationManagerTest, UntaggedCallsWithTheSameActionAllRunAfterTheirDelay)
{
    int runs = 0;
    auto action = [&] { ++runs; };
    manager->CallAfter(action, 1.0f);
    manager->CallAfter(action, 1.0f);
    RunUntil(0.9);
    EXPECT_EQ(runs, 0);
    RunUntil(1.0);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(manager->ActiveCoroutines().empty());
}

TEST_F(AnimationManagerTest, SchedulingUnderAPendingTagReplacesTheCall)
{
    std::vector<double> firedAt;
    auto action = [&] { firedAt.push_back(scene.Time().Time()); };
    // Due at 30 s. The second call under tag 45 is made at 10 s and counts its full delay from
    // there, so the only run comes at 10 + 30 = 40 s.
    manager->CallAfter(action, 30.0f, 45);
    RunUntil(10.0);
    EXPECT_TRUE(manager->IsCallActive(45));
    manager->CallAfter(action, 30.0f, 45);
    RunUntil(39.85);
    EXPECT_TRUE(firedAt.empty()) << "the first call (due at 30 s) must have been cancelled";
    RunUntil(40.0);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_NEAR(firedAt[0], 40.0, 1e-3);
    EXPECT_FALSE(manager->IsCallActive(45));
    // Runs well past both due times to show that the replaced call doesn't turn up late.
    RunUntil(80.0);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(AnimationManagerTest, StopCallCancelsAPendingCallAndIgnoresUnusedOrFinishedTags)
{
    int runs = 0;
    manager->StopCall(7); // never used
    manager->CallAfter([&] { ++runs; }, 1.0f, 7);
    EXPECT_TRUE(manager->IsCallActive(7));
    manager->StopCall(7);
    EXPECT_FALSE(manager->IsCallActive(7));
    RunUntil(2.0);
    EXPECT_EQ(runs, 0);

    manager->CallAfter([&] { ++runs; }, 0.5f, 7);
    RunUntil(3.0);
    EXPECT_EQ(runs, 1);
    manager->StopCall(7); // already ran
    EXPECT_FALSE(manager->IsCallActive(7));
    EXPECT_EQ(runs, 1);
}

TEST_F(AnimationManagerTest, TimeScaleZeroHoldsGameTimeCallsButNotRealTimeOnes)
{
    bool scaled = false, unscaled = false;
    manager->CallAfter([&] { scaled = true; }, 1.0f);
    manager->CallAfterNonScaled([&] { unscaled = true; }, 1.0f);
    // Set before the first frame, so game time stays at 0 through five real seconds. The scaled
    // call then still needs its whole second, which passes between 5 and 6.
    scene.Time().SetTimeScale(0);
    RunUntil(5.0);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    scene.Time().SetTimeScale(1);
    RunUntil(6.0);
    EXPECT_TRUE(scaled);
}

TEST_F(AnimationManagerTest, ANonPositiveDelayRunsTheActionBeforeTheCallReturns)
{
    for (float delay : {0.0f, -1.0f})
    {
        int runs = 0;
        manager->CallAfter([&] { ++runs; }, delay);
        EXPECT_EQ(runs, 1);
        manager->CallAfterNonScaled([&] { ++runs; }, delay);
        EXPECT_EQ(runs, 2);
    }
    // A tagged call without delay runs at once too, replaces the pending one and leaves nothing pending.
    int tagged = 0, replaced = 0;
    manager->CallAfter([&] { ++replaced; }, 5.0f, 3);
    // Shares tag 3 with the call due at 5 s. Running on to 6 s below proves that the earlier one
    // was cancelled even though this one never became pending.
    manager->CallAfter([&] { ++tagged; }, 0.0f, 3);
    EXPECT_EQ(tagged, 1);
    EXPECT_FALSE(manager->IsCallActive(3));
    RunUntil(6.0);
    EXPECT_EQ(replaced, 0);
}

TEST_F(AnimationManagerTest, AFailingActionLogsOneSafeModeLineAndLaterCallsStillRun)
{
    int later = 0;
    manager->CallAfter([] { throw std::runtime_error("the hole is gone"); }, 0.5f, 12);
    manager->CallAfter([&] { ++later; }, 0.5f);
    manager->CallAfter([&] { ++later; }, 1.0f);
    // Runs inside CallAfter, so its line is logged first although it is scheduled last. The thrown
    // int is no std::exception and has no message, hence "unknown error".
    manager->CallAfter([] { throw 42; }, 0.0f);
    RunUntil(2.0);
    EXPECT_EQ(later, 2);
    EXPECT_FALSE(manager->IsCallActive(12)) << "a failed call counts as finished";
    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = "<color=#EED202><b>AnimManager Safe Mode: </b></color> ";
    EXPECT_EQ(lines[0].text, prefix + "unknown error");
    EXPECT_EQ(lines[1].text, prefix + "the hole is gone");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
}

TEST_F(AnimationManagerTest, AnEmptyActionIsSkippedQuietly)
{
    manager->CallAfter(nullptr, 0.2f, 9);
    manager->CallAfter(nullptr, 0.0f);
    RunUntil(1.0);
    EXPECT_FALSE(manager->IsCallActive(9));
    EXPECT_TRUE(lines.empty());
}

// The reward flow re-arms its follow-up from inside the follow-up itself: the new call must stay pending
// and run, not be dropped by the finishing one clearing "its" tag.
TEST_F(AnimationManagerTest, ACallThatReschedulesItsOwnTagKeepsTheNewCall)
{
    int runs = 0;
    // A std::function can name itself in its own body, which a plain auto lambda can't. It is
    // captured by reference, so it has to outlive the runs.
    std::function<void()> followUp = [&]
    {
        ++runs;
        if (runs < 3)
        {
            // Stops the tag whose action is running right now. That must neither cut this run
            // short nor affect the call scheduled on the next line.
            manager->StopCall(45);
            manager->CallAfter(followUp, 1.0f, 45);
        }
    };
    manager->CallAfter(followUp, 1.0f, 45);
    RunUntil(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(manager->IsCallActive(45));
    RunUntil(2.0);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(manager->IsCallActive(45));
    // The third run at 3 s doesn't re-arm, so two more seconds must bring no fourth.
    RunUntil(5.0);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(manager->IsCallActive(45));
}

TEST_F(AnimationManagerTest, CallsDueInTheSameFrameRunInTheOrderTheyWereScheduled)
{
    std::vector<std::string> order;
    // The closure refers to `order` and copies only the label pointer, which is fine for string
    // literals because they live for the whole program.
    auto note = [&](const char* label) { return [&order, label] { order.push_back(label); }; };
    // All fall due in the third frame.
    manager->CallAfter(note("game 0.25"), 0.25f);
    manager->CallAfterNonScaled(note("real 0.25"), 0.25f);
    manager->CallAfter(note("tagged 0.22"), 0.22f, 4);
    manager->CallAfter(note("game 0.21"), 0.21f);
    scene.Step(FRAME);
    // Scheduled at 0.1 s, so it is due at 0.25 s and also falls into the frame at 0.3 s. Sorting
    // by due time would put "game 0.21" first; the expected list keeps the order of scheduling,
    // across tagged, game-time and real-time calls.
    manager->CallAfterNonScaled(note("real 0.15, a frame later"), 0.15f);
    RunUntil(0.2);
    EXPECT_TRUE(order.empty());
    RunUntil(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"game 0.25", "real 0.25", "tagged 0.22", "game 0.21",
                                               "real 0.15, a frame later"}));
}

// Small captures are kept in the call itself and large ones on the heap; either way they are let go as
// soon as the call ran or can no longer run.
TEST_F(AnimationManagerTest, CapturesOfAnySizeAreReleasedOnceTheCallIsOver)
{
    auto token = std::make_shared<int>(0);
    std::array<char, 200> ballast{};
    manager->CallAfter([token] { ++*token; }, 0.5f);
    manager->CallAfter([token, ballast] { *token += 10 + ballast[0]; }, 0.5f);
    manager->CallAfter([token, ballast] { *token += 100 + ballast[0]; }, 0.5f, 3);
    // One reference is the test's own and three belong to the pending captures.
    EXPECT_EQ(token.use_count(), 4);
    RunUntil(0.5);
    // 1 + 10 + 100: the distinct amounts show that each of the three actions ran exactly once.
    EXPECT_EQ(*token, 111);
    EXPECT_EQ(token.use_count(), 1);

    manager->CallAfter([token] { ++*token; }, 5.0f);
    manager->CallAfterNonScaled([token, ballast] { ++*token; }, 5.0f, 8);
    EXPECT_EQ(token.use_count(), 3);
    scene.Destroy(&manager->GetGameObject());
    // Checked without stepping a frame: destroying the object must release the captures at once.
    EXPECT_EQ(token.use_count(), 1);
}

void Bump(int& counter)
{
    ++counter;
}
// A plain function pointer can't capture, so the count lives outside the test and is reset at its
// start.
int bumps = 0;
void BumpGlobal()
{
    Bump(bumps);
}

TEST_F(AnimationManagerTest, TakesFunctionsPointersAndEmptyActionsAlike)
{
    bumps = 0;
    AnimationManager::Action stored = [] { Bump(bumps); };
    const AnimationManager::Action& asConst = stored;
    manager->CallAfter(stored, 0.1f); // copied: the caller keeps its own
    manager->CallAfter(asConst, 0.1f, 2);
    manager->CallAfterNonScaled(&BumpGlobal, 0.1f);
    manager->CallAfter(AnimationManager::Action{}, 0.1f);
    manager->CallAfter(static_cast<void (*)()>(nullptr), 0.1f);
    manager->CallAfter({}, 0.1f, 5);
    EXPECT_TRUE(manager->IsCallActive(5)); // an empty tagged call is still pending until it falls due
    RunUntil(0.2);
    // Only `stored`, `asConst` and BumpGlobal do anything; the three empty actions add nothing and
    // log nothing.
    EXPECT_EQ(bumps, 3);
    EXPECT_TRUE(stored);
    EXPECT_FALSE(manager->IsCallActive(5));
    EXPECT_TRUE(lines.empty());
}

TEST_F(AnimationManagerTest, PendingCallsEndWithTheManagersObject)
{
    int runs = 0;
    manager->CallAfter([&] { ++runs; }, 1.0f, 1);
    manager->CallAfter([&] { ++runs; }, 1.0f);
    scene.Destroy(&manager->GetGameObject());
    RunUntil(3.0);
    EXPECT_EQ(runs, 0);
    // The scene's own scheduler must be left with no routine either, not just with silent ones.
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

} // namespace
} // namespace swirl
