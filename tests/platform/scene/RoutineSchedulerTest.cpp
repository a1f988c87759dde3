#include "platform/scene/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

constexpr float FRAME = 0.1f;

class Holder : public Behaviour
{
public:
    const char* TypeName() const override { return "Holder"; }
};

// An owner the scene knows nothing about: it can go without the scheduler being told.
class LooseObject : public Object
{
};

class RoutineSchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner = &scene.CreateGameObject("Owner").AddComponent<Holder>();
        Log::SetSink(
            [this](LogLevel level, std::string_view line) {
                lines.push_back({level, std::string(line)});
            });
    }
    void TearDown() override { Log::SetSink({}); }

    RoutineScheduler& Routines() { return scene.Routines(); }
    template <class F>
    RoutineHandle After(double delay, F&& action, TimerClock clock = TimerClock::Game,
                        const Object* by = nullptr)
    {
        return Routines().StartTimer(by ? *by : *owner, delay, clock, std::forward<F>(action), scene.Time());
    }
    /// A timer that notes its label when it runs.
    RoutineHandle Note(std::string label, double delay, TimerClock clock = TimerClock::Game)
    {
        return After(
            delay, [this, label] { journal.push_back(label); }, clock);
    }

    struct Line
    {
        LogLevel level;
        std::string text;
    };
    Scene scene;
    Holder* owner = nullptr;
    std::vector<std::string> journal;
    std::vector<Line> lines;
};

Routine WaitTwice(std::vector<std::string>& journal, std::string label)
{
    co_await WaitSeconds{0.1};
    co_await WaitRealSeconds{0.2};
    journal.push_back(label);
}

Routine OneFrame(std::vector<std::string>& journal, std::string label)
{
    co_await NextFrame{};
    journal.push_back(label);
}

// What falls due in one frame runs in start order, whatever the clock, the delay, or how often a routine
// waited before: a routine that re-armed keeps its place from when it was started.
TEST_F(RoutineSchedulerTest, EverythingDueInOneFrameRunsInStartOrder)
{
    Note("timer 0.3", 0.3);
    Routines().Start(owner->Id(), WaitTwice(journal, "routine, second wait"), scene.Time());
    Note("real timer 0.3", 0.3, TimerClock::Real);
    Note("timer 0.25", 0.25);
    // Waits that arrive out of time order, more than the lanes hold, so some go to the heap.
    for (double delay : {0.29, 0.27, 0.28, 0.26, 0.22})
        Note(std::to_string(delay), delay);
    scene.Step(FRAME);
    Note("timer started at 0.1", 0.2);
    scene.Step(FRAME);
    Routines().Start(owner->Id(), OneFrame(journal, "next frame"), scene.Time());
    EXPECT_TRUE(journal.empty());
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"timer 0.3", "routine, second wait", "real timer 0.3",
                                                 "timer 0.25", "0.290000", "0.270000", "0.280000", "0.260000",
                                                 "0.220000", "timer started at 0.1", "next frame"}));
    EXPECT_EQ(Routines().Count(), 0u);
}

// Timers checked against a plain model of the rules: a timer runs in the first frame whose clock has
// reached its wake time, those of one frame in start order, and a stopped one never. The delays repeat
// and come in and out of order, so every lane and the heap take part; the clocks stop and start; actions
// stop other timers, some due in the same frame; many stops let stale waits pile up until they are
// cleared out.
TEST_F(RoutineSchedulerTest, TimersFollowTheModelThroughBurstsStopsAndPauses)
{
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    struct Planned
    {
        TimerClock clock;
        double wake;
        RoutineHandle handle;
        bool stopped = false;
        int stops = -1; // the timer this one stops when it runs
    };
    std::vector<Planned> planned;
    std::vector<int> ran;          // ids in the order they ran
    std::map<int, int> ranInFrame; // id -> frame
    const double delays[] = {0.1, 0.5, 0.5, 0.5, 1.0, 0.3, 0.05, 2.0, 0.7, 0.5};
    int frame = 0;
    for (; frame < 80; ++frame)
    {
        if (frame == 20)
            scene.Time().SetTimeScale(0);
        if (frame == 30)
            scene.Time().SetTimeScale(2);
        if (frame == 50)
            scene.Time().SetTimeScale(1);
        // A burst of starts between frames, mostly with one delay.
        int starts = frame < 60 ? static_cast<int>(next(40)) : 0;
        for (int i = 0; i < starts; ++i)
        {
            int id = static_cast<int>(planned.size());
            TimerClock clock = next(4) == 0 ? TimerClock::Real : TimerClock::Game;
            double delay = next(3) == 0 ? delays[next(10)] : 0.5;
            double now = clock == TimerClock::Game ? scene.Time().Time() : scene.Time().UnscaledTime();
            Planned p{clock, now + delay, {}};
            if (next(5) == 0)
                p.stops = static_cast<int>(next(static_cast<std::uint32_t>(id + 40)));
            planned.push_back(p);
            planned[id].handle = After(
                delay,
                [&, id, frame = &frame]
                {
                    ran.push_back(id);
                    ranInFrame[id] = *frame;
                    int victim = planned[id].stops;
                    if (victim >= 0 && victim < static_cast<int>(planned.size()))
                    {
                        Routines().Stop(planned[victim].handle);
                        if (!ranInFrame.count(victim))
                            planned[victim].stopped = true;
                    }
                },
                clock);
        }
        // Some stops from outside, of pending timers and of ones long gone.
        for (int i = 0; i < 10 && !planned.empty(); ++i)
        {
            int victim = static_cast<int>(next(static_cast<std::uint32_t>(planned.size())));
            Routines().Stop(planned[victim].handle);
            if (!ranInFrame.count(victim))
                planned[victim].stopped = true;
        }
        scene.Step(FRAME);
    }
    // The model: replay the clocks of the run.
    Scene clocks;
    std::vector<double> game{0}, real{0};
    for (int f = 0; f < 80; ++f)
    {
        if (f == 20)
            clocks.Time().SetTimeScale(0);
        if (f == 30)
            clocks.Time().SetTimeScale(2);
        if (f == 50)
            clocks.Time().SetTimeScale(1);
        clocks.Step(FRAME);
        game.push_back(clocks.Time().Time());
        real.push_back(clocks.Time().UnscaledTime());
    }
    for (std::size_t id = 0; id < planned.size(); ++id)
    {
        const Planned& p = planned[id];
        if (p.stopped)
        {
            EXPECT_EQ(ranInFrame.count(static_cast<int>(id)), 0u) << "stopped timer " << id << " ran";
            continue;
        }
        const std::vector<double>& clock = p.clock == TimerClock::Game ? game : real;
        int due = -1;
        for (int f = 1; f <= 80 && due < 0; ++f)
            if (clock[f] >= p.wake - WakeQueue::DUE_TOLERANCE)
                due = f - 1; // the frame loop's index while stepping frame f
        if (due < 0)
        {
            EXPECT_EQ(ranInFrame.count(static_cast<int>(id)), 0u) << "timer " << id << " ran early";
        }
        else
        {
            EXPECT_EQ(ranInFrame[static_cast<int>(id)], due) << "timer " << id;
        }
    }
    // Within a frame, start order: ids (given in start order) ascend frame by frame.
    for (std::size_t i = 1; i < ran.size(); ++i)
    {
        if (ranInFrame[ran[i]] == ranInFrame[ran[i - 1]])
        {
            EXPECT_LT(ran[i - 1], ran[i]);
        }
    }
    EXPECT_GT(ran.size(), 500u);
    scene.Time().SetTimeScale(1);
    for (int f = 0; f < 40; ++f)
        scene.Step(FRAME);
    EXPECT_EQ(Routines().Count(), 0u);
}

// Thousands of stopped waits are cleared out of the queues at some point; those still standing, in lanes
// and in the heap, must come through that untouched.
TEST_F(RoutineSchedulerTest, ManyStoppedTimersAreClearedOutAndTheRestRunOnTime)
{
    std::vector<RoutineHandle> handles;
    std::vector<int> ran;
    for (int i = 0; i < 3000; ++i)
    {
        // Mostly one delay (a lane), every seventh a shorter one out of order (the heap once lanes run out).
        double delay = i % 7 == 0 ? 1.01 + (i % 5) * 0.01 : 2.0;
        handles.push_back(After(delay, [&ran, i] { ran.push_back(i); }));
    }
    for (int i = 0; i < 3000; ++i)
        if (i % 6 != 0)
            Routines().Stop(handles[i]);
    EXPECT_EQ(Routines().Count(), 500u);
    scene.Step(FRAME); // clears out the stale waits
    for (int i = 0; i < 25; ++i)
        scene.Step(FRAME);
    std::vector<int> expected;
    for (int i = 0; i < 3000; i += 6)
        if (i % 7 == 0)
            expected.push_back(i); // the shorter delays first, in start order (they share a frame)
    for (int i = 0; i < 3000; i += 6)
        if (i % 7 != 0)
            expected.push_back(i);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(Routines().Count(), 0u);
}

TEST_F(RoutineSchedulerTest, StoppedTimersNeverRunWhetherStoppedBeforeOrDuringTheirFrame)
{
    RoutineHandle later;
    RoutineHandle self;
    self = After(0.1,
                 [&]
                 {
                     journal.push_back("first");
                     EXPECT_EQ(Routines().Current(), self);
                     Routines().Stop(self); // stopping itself changes nothing: it is running out
                     EXPECT_FALSE(Routines().IsRunning(self));
                     Routines().Stop(later);
                     EXPECT_FALSE(Routines().IsRunning(later));
                 });
    later = Note("second, stopped by the first", 0.1);
    RoutineHandle early = Note("stopped before its frame", 0.1);
    Routines().Stop(early);
    EXPECT_FALSE(Routines().IsRunning(early));
    EXPECT_EQ(Routines().Count(), 2u);
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Routines().Count(), 0u);
    EXPECT_EQ(Routines().Current(), RoutineHandle{});
}

TEST_F(RoutineSchedulerTest, ATimerEndsWithItsOwner)
{
    // Marked for destruction: its timers end at once, and it can start no more.
    auto& other = scene.CreateGameObject("Other").AddComponent<Holder>();
    RoutineHandle first = After(
        0.1, [&] { journal.push_back("other's"); }, TimerClock::Game, &other);
    RoutineHandle second = After(
        0.3, [&] { journal.push_back("other's, later"); }, TimerClock::Real, &other);
    Note("owner's", 0.1);
    scene.Destroy(&other.GetGameObject());
    EXPECT_FALSE(Routines().IsRunning(first));
    EXPECT_FALSE(Routines().IsRunning(second));
    EXPECT_EQ(Routines().Count(), 1u);
    EXPECT_TRUE(After(
                    0, [&] { journal.push_back("refused"); }, TimerClock::Game, &other)
                    .IsNone());
    for (int i = 0; i < 4; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"owner's"}));

    // Going in the middle of a frame: its timers later in that frame don't run, earlier ones did.
    journal.clear();
    auto& third = scene.CreateGameObject("Third").AddComponent<Holder>();
    After(
        0.1, [&] { journal.push_back("third's, before its owner went"); }, TimerClock::Game, &third);
    After(0.1, [&] { scene.Destroy(&third.GetGameObject()); });
    After(
        0.1, [&] { journal.push_back("third's, after its owner went"); }, TimerClock::Game, &third);
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"third's, before its owner went"}));

    // Deactivated: ended too.
    journal.clear();
    auto& fourth = scene.CreateGameObject("Fourth").AddComponent<Holder>();
    After(
        0.1, [&] { journal.push_back("fourth's"); }, TimerClock::Game, &fourth);
    fourth.GetGameObject().SetActive(false);
    EXPECT_EQ(Routines().Count(), 0u);
    scene.Step(FRAME);
    EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineSchedulerTest, AnOwnerTheSceneDoesntKnowIsCheckedWhenItsTimerFallsDue)
{
    auto loose = std::make_unique<LooseObject>();
    After(
        0.1, [&] { journal.push_back("loose"); }, TimerClock::Game, loose.get());
    After(
        0.2, [&] { journal.push_back("loose, later"); }, TimerClock::Game, loose.get());
    loose.reset();
    EXPECT_EQ(Routines().Count(), 2u); // nobody told the scheduler
    scene.Step(FRAME);
    scene.Step(FRAME);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Routines().Count(), 0u);
}

// Actions start more timers: one without delay runs within, one with a delay waits for a later frame
// even if it is already due, and many starts (new chunks of entries) leave the running action intact.
TEST_F(RoutineSchedulerTest, ATimerThatStartsTimers)
{
    RoutineHandle outer;
    outer = After(0.1,
                  [&, text = std::string("the outer action's own capture, long enough for the heap")]
                  {
                      RoutineHandle seenInside;
                      RoutineHandle inner = After(0,
                                                  [&]
                                                  {
                                                      journal.push_back("inner, at once");
                                                      seenInside = Routines().Current();
                                                  });
                      EXPECT_EQ(seenInside, inner);
                      EXPECT_FALSE(inner.IsNone());
                      EXPECT_FALSE(Routines().IsRunning(inner));
                      EXPECT_EQ(Routines().Current(), outer);
                      Note("tiny delay", 1e-12);
                      for (int i = 0; i < 1000; ++i)
                          After(1.0, [&] { journal.push_back("bulk"); });
                      journal.push_back(text);
                  });
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "inner, at once", "the outer action's own capture, long enough for the heap"}));
    scene.Step(FRAME);
    EXPECT_EQ(journal.back(), "tiny delay");
    EXPECT_EQ(Routines().Count(), 1000u);
    for (int i = 0; i < 11; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(journal.size(), 1003u);
    EXPECT_EQ(Routines().Count(), 0u);
}

TEST_F(RoutineSchedulerTest, AFailingActionIsLoggedAndCountsAsDone)
{
    After(0.1, [] { throw std::runtime_error("the wall is gone"); });
    After(0.1, [] { throw 7; });
    Note("after", 0.1);
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "timer failed: the wall is gone");
    EXPECT_EQ(lines[1].text, "timer failed");
    EXPECT_EQ(Routines().Count(), 0u);
}

TEST_F(RoutineSchedulerTest, CapturesAreReleasedWhenATimerRunsOrEnds)
{
    auto token = std::make_shared<int>(0);
    After(0.1, [token] { ++*token; });
    RoutineHandle stopped = After(0.1, [token] { ++*token; });
    auto& other = scene.CreateGameObject("Other").AddComponent<Holder>();
    After(
        0.1, [token] { ++*token; }, TimerClock::Game, &other);
    EXPECT_EQ(token.use_count(), 4);
    Routines().Stop(stopped);
    scene.Destroy(&other.GetGameObject());
    EXPECT_EQ(token.use_count(), 2);
    scene.Step(FRAME);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
}

// A condition is asked in its routine's turn, so it sees what earlier routines of the frame did; one that
// throws ends its routine and nothing else.
Routine SetFlag(bool& flag)
{
    co_await NextFrame{};
    flag = true;
}
Routine AwaitFlag(bool& flag, std::vector<std::string>& journal)
{
    co_await WaitUntil{[&flag] { return flag; }};
    journal.push_back("flag seen");
}
Routine AwaitThrow(std::vector<std::string>& journal)
{
    // Asked once before the routine suspends (false), then each frame (throws).
    co_await WaitUntil{[asked = 0]() mutable -> bool
                       {
                           if (asked++ > 0)
                               throw std::runtime_error("bad predicate");
                           return false;
                       }};
    journal.push_back("must not run");
}

TEST_F(RoutineSchedulerTest, ConditionsAreAskedInTurnAndAFailingOneEndsOnlyItsRoutine)
{
    bool flag = false;
    Routines().Start(owner->Id(), SetFlag(flag), scene.Time());
    Routines().Start(owner->Id(), AwaitFlag(flag, journal), scene.Time());
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"flag seen"}));

    Routines().Start(owner->Id(), AwaitThrow(journal), scene.Time());
    Note("timer", 0.05);
    scene.Step(FRAME);
    EXPECT_EQ(journal.back(), "timer");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "routine condition failed: bad predicate");
    EXPECT_EQ(Routines().Count(), 0u);
}

// A routine whose first steps stop the routine that started it (the starter's frame is still on the
// stack): the starter is ended once it suspends, not destroyed under its own feet.
Routine StopStarter(RoutineScheduler& routines, RoutineHandle starter, std::vector<std::string>& journal)
{
    routines.Stop(starter);
    journal.push_back("stopped the starter");
    co_return;
}
Routine Starter(RoutineScheduler& routines, const GameTime& time, ObjectId owner,
                std::vector<std::string>& journal)
{
    routines.Start(owner, StopStarter(routines, routines.Current(), journal), time);
    journal.push_back("starter goes on to its wait");
    co_await NextFrame{};
    journal.push_back("must not run");
}

TEST_F(RoutineSchedulerTest, ARoutineStoppedWhileItsFrameIsOnTheStackEndsAtItsNextWait)
{
    Routines().Start(owner->Id(), Starter(Routines(), scene.Time(), owner->Id(), journal), scene.Time());
    EXPECT_EQ(journal, (std::vector<std::string>{"stopped the starter", "starter goes on to its wait"}));
    EXPECT_EQ(Routines().Count(), 0u);
    scene.Step(FRAME);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RoutineSchedulerTest, ClearInsideAnActionEndsEverythingElse)
{
    After(0.1, [&] { Routines().Clear(); });
    Note("same frame, later", 0.1);
    Note("later frame", 0.5);
    scene.Step(FRAME);
    EXPECT_EQ(Routines().Count(), 0u);
    for (int i = 0; i < 10; ++i)
        scene.Step(FRAME);
    EXPECT_TRUE(journal.empty());
    Note("after the clear", 0.1);
    scene.Step(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"after the clear"}));
}

} // namespace
} // namespace swirl
