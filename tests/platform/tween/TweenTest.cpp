/*
 * Checks the life of a tween on a bare manager, from creation through delay, loops and callbacks
 * to completion, kill or the loss of its target. The usual path is that a test binds a getter and
 * setter to a Value, moves the clocks with Step, then compares the written value, the callback
 * counts and the state of the handle. Most steps are binary fractions such as 0.25, so elapsed
 * times add up without rounding error. Later tests change tweens from inside callbacks, feed in
 * bad input, and cover the other value kinds and counter text.
 */
#include "platform/tween/Tween.h"

#include "TweenFixture.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace swirl
{
namespace
{
using TweenBasics = TweenFixture;

// OutQuad is 1 - (1 - t)^2, so at half time the value is 10 * (1 - 0.25) = 7.5, where a linear
// ease would give 5.
TEST_F(TweenBasics, FloatTweenUsesTheDefaultOutQuadAndDiesWhenDone)
{
    Value x;
    int completions = 0;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 10.0f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x.writes, 0) << "nothing happens before the first update";
    Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 7.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.ElapsedPercentage(), 0.5f);
    // Total time is now 1.25 s, past the 1 s duration; the tween must stop at exactly 10 and not
    // overshoot. The later step shows that a finished tween does not complete twice.
    Step(0.75f);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    Step(0.5f);
    EXPECT_EQ(completions, 1);
}

// A handle must recognise its own tween and not merely a slot number. Once the slot has passed to
// a second tween, calls through the old handle must do nothing.
TEST_F(TweenBasics, DefaultEaseIsSettableAndStaleHandlesStayStaleWhenTheSlotIsReused)
{
    Manager().SetDefaultEase(Ease::Linear);
    Value x;
    Tween first = Tween::To(Manager(), x.Get(), x.Set(), 1.0f, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    first.Kill();
    Step(0.0f); // releases the slot
    Tween second = Tween::To(Manager(), x.Get(), x.Set(), 0.0f, 1.0f);
    EXPECT_EQ(second.Slot(), first.Slot()) << "the pool reuses the slot";
    EXPECT_FALSE(first.IsActive());
    // If the old handle still matched the slot, these two calls would kill the second tween or
    // make it endless; its loop count has to stay at the default of 1.
    first.Kill();
    first.SetLoops(-1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Loops(), 1);
}

// The getter is read when the wait is over, not when the tween is created, so changes made to the
// value during the delay count as the start.
TEST_F(TweenBasics, StartValueIsReadWhenTheDelayEnds)
{
    Value x;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(x.writes, 0);
    EXPECT_FLOAT_EQ(t.ElapsedDelay(), 0.25f);
    x.v = 4;    // someone else moves the value during the wait
    Step(0.5f); // the delay ends with 0.25 s to spare
    // The time left over from the delay, 0.25 + 0.5 - 0.5 = 0.25 s, is spent on the tween in the
    // same update: 4 + (10 - 4) * 0.25 = 5.5.
    EXPECT_FLOAT_EQ(x.v, 4 + 6 * 0.25f);
    Step(0.75f);
    EXPECT_EQ(x.v, 10.0f);
}

// One row of the loop table: how to loop, where the value should be part of the way, and where it
// should rest at the end.
struct LoopCase
{
    const char* name;
    LoopType type;
    // 0 plays once, the same as 1.
    int loops;
    float probeTime;  // elapsed seconds at which the value is checked
    float probeValue; // value then (linear 0 -> 10 over 1 s)
    float finalValue;
    int steps; // OnStepComplete calls
};

// Worked probes: Restart at 1.25 s is 0.25 into its second loop, so 2.5. Yoyo at 1.25 s is a
// quarter of the way back, so 7.5, and at 2.75 s it is going forward again, also 7.5. Incremental
// at 1.5 s adds half a loop to one full one, 10 + 5 = 15. An even number of Yoyo loops ends at the
// start value.
TEST_F(TweenBasics, LoopsOfEachType)
{
    const LoopCase cases[] = {
        {"once (0 loops)", LoopType::Restart, 0, 0.5f, 5, 10, 1},
        {"restart x3", LoopType::Restart, 3, 1.25f, 2.5f, 10, 3},
        {"yoyo x2 ends at the start", LoopType::Yoyo, 2, 1.25f, 7.5f, 0, 2},
        {"yoyo x3 ends at the end", LoopType::Yoyo, 3, 2.75f, 7.5f, 10, 3},
        {"incremental x3", LoopType::Incremental, 3, 1.5f, 15, 30, 3},
    };
    for (const LoopCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value x;
        int steps = 0, completions = 0;
        Tween::To(Manager(), x.Get(), x.Set(), 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete(
                [&]
                {
                    EXPECT_EQ(steps, c.steps) << "loop ends come before completion";
                    ++completions;
                });
        float elapsed = 0;
        // The small margin keeps a rounding error in either sum from dropping the last quarter
        // step before the probe.
        while (elapsed + 0.25f <= c.probeTime + 1e-4f)
        {
            Step(0.25f);
            elapsed += 0.25f;
        }
        EXPECT_NEAR(x.v, c.probeValue, 1e-4f);
        // Another 5 s is more than the longest row needs (3 s), so each tween has finished and the
        // counts must no longer grow.
        Step(0.25f, 20);
        EXPECT_NEAR(x.v, c.finalValue, 1e-4f);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Manager().ActiveCount(), 0u);
    }
}

// With Yoyo each direction counts as one loop, so OnStepComplete runs every 0.5 s. A single large
// step must report each end it passes, not just the last.
TEST_F(TweenBasics, EndlessYoyoCountsEveryHalfAndABigFrameCrossesSeveralLoopEnds)
{
    Value x;
    int steps = 0;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; });
    Step(0.125f, 20); // 2.5 s: five halves
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(x.v, 1.0f, 1e-5f) << "after an odd number of halves it is at the far end";
    // 1.625 / 0.5 = 3.25 loops. From the far end, three whole loops lead to 0 and the remaining
    // quarter leads forward to 0.25.
    Step(1.625f); // crosses three more ends at once
    EXPECT_EQ(steps, 8);
    EXPECT_NEAR(x.v, 0.25f, 1e-5f) << "back, forth, back, and a quarter of the way forth";
    EXPECT_TRUE(t.IsPlaying());
    t.Complete(); // an endless tween has no end to jump to
    EXPECT_TRUE(t.IsActive());
    t.Kill(true); // killing it with completion just kills it
    EXPECT_FALSE(t.IsActive());
}

// SetRelative turns the end value into an offset: 5 + 3 = 8.
TEST_F(TweenBasics, RelativeEndIsAnOffsetFromTheStart)
{
    Value x{5};
    Tween::To(Manager(), x.Get(), x.Set(), 3.0f, 0.5f).SetRelative();
    Step(0.5f);
    EXPECT_EQ(x.v, 8.0f);
}

// From() without an argument swaps the ends: the given value becomes the start and the current
// value the end. From(value) keeps the end and replaces the start.
TEST_F(TweenBasics, FromJumpsAtOnceAndAnimatesBack)
{
    Value a{2}, b{2}, c{2};
    Tween::To(Manager(), a.Get(), a.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).From();
    Tween::To(Manager(), b.Get(), b.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).From(4.0f);
    // The offset is applied to the start: it jumps to 2 + 3 = 5 and runs back to 2, passing 3.5
    // halfway.
    Tween::To(Manager(), c.Get(), c.Set(), 3.0f, 1.0f).SetEase(Ease::Linear).SetRelative().From();
    EXPECT_EQ(a.v, 10.0f) << "From() jumps to the given value before any update, delay or not";
    EXPECT_EQ(b.v, 4.0f);
    EXPECT_EQ(c.v, 5.0f) << "relative From starts at the current value plus the offset";
    Step(0.5f);
    EXPECT_EQ(a.v, 10.0f) << "still waiting";
    EXPECT_FLOAT_EQ(b.v, 7.0f);
    EXPECT_FLOAT_EQ(c.v, 3.5f);
    // This brings the total to 2 s, which the first tween needs in full: 1 s of delay and 1 s of
    // movement.
    Step(0.5f, 3);
    EXPECT_EQ(a.v, 2.0f);
    EXPECT_EQ(b.v, 10.0f);
    EXPECT_EQ(c.v, 2.0f);
}

// Ids may be strings or integers, and one id may cover several tweens; the calls return how many
// they touched. The flag passed to KillById decides whether the tween jumps to its end and runs
// OnComplete or just stops.
TEST_F(TweenBasics, KillByIdRunsCompletionOnlyWhenAsked)
{
    Value a, b, c;
    int completedA = 0, completedB = 0, killedA = 0;
    Tween::To(Manager(), a.Get(), a.Set(), 1.0f, 1.0f)
        .SetId("ZoomAnim")
        .OnComplete([&] { ++completedA; })
        .OnKill([&] { ++killedA; });
    Tween::To(Manager(), b.Get(), b.Set(), 1.0f, 1.0f).SetId("ZoomAnim").OnComplete([&] { ++completedB; });
    Tween other = Tween::To(Manager(), c.Get(), c.Set(), 1.0f, 1.0f).SetId(7);
    Step(0.25f);
    // Kept to show that a plain kill neither finishes nor resets the value.
    float before = a.v;

    EXPECT_EQ(Manager().CountById("ZoomAnim"), 2);
    EXPECT_EQ(Manager().KillById("zoomanim"), 0) << "ids are case-sensitive";
    EXPECT_EQ(Manager().KillById(7, true), 1);
    EXPECT_EQ(c.v, 1.0f);
    EXPECT_FALSE(other.IsActive());

    EXPECT_EQ(Manager().KillById("ZoomAnim"), 2);
    EXPECT_EQ(completedA + completedB, 0);
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(a.v, before) << "a plain kill leaves the value where it is";
    EXPECT_EQ(Manager().CountById("ZoomAnim"), 0);

    Tween::To(Manager(), a.Get(), a.Set(), 5.0f, 1.0f).SetId("ZoomAnim").OnComplete([&] { ++completedA; });
    EXPECT_EQ(Manager().KillById("ZoomAnim", true), 1);
    EXPECT_EQ(a.v, 5.0f) << "completing jumps to the end even before the tween started";
    EXPECT_EQ(completedA, 1);
}

// SetTarget takes a reference or a pointer, and both forms land in the same group for the
// by-target calls.
TEST_F(TweenBasics, TargetOperations)
{
    TweenTarget holeVisual, other;
    Value a, b, c;
    int completions = 0;
    Tween::To(Manager(), a.Get(), a.Set(), 1.0f, 1.0f)
        .SetTarget(holeVisual)
        .OnComplete([&] { ++completions; });
    Tween::To(Manager(), b.Get(), b.Set(), 2.0f, 1.0f)
        .SetTarget(&holeVisual)
        .OnComplete([&] { ++completions; });
    Tween::To(Manager(), c.Get(), c.Set(), 3.0f, 1.0f).SetTarget(other);
    Step(0.25f);
    EXPECT_EQ(Manager().CountByTarget(&holeVisual), 2);
    EXPECT_EQ(Manager().CompleteByTarget(&holeVisual), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_EQ(Manager().CountByTarget(&holeVisual), 0);

    Tween::To(Manager(), a.Get(), a.Set(), 9.0f, 1.0f)
        .SetTarget(holeVisual)
        .OnComplete([&] { ++completions; });
    // Without completion the value stays at 1, left there by the earlier CompleteByTarget, and the
    // count of completions stays at 2.
    EXPECT_EQ(Manager().KillByTarget(&holeVisual), 1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.v, 1.0f);
    // A null target matches nothing, and the tween on the other target must survive all of these
    // calls.
    EXPECT_EQ(Manager().KillByTarget(nullptr), 0);
    EXPECT_EQ(Manager().CountByTarget(&other), 1);
}

// Complete must allow for the loops still to come: three Incremental loops of 4 end at 12, not at
// 4.
TEST_F(TweenBasics, CompleteJumpsToTheEndAndRunsCompletionOnce)
{
    Value x;
    int completions = 0, updates = 0;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 4.0f, 1.0f)
                  .SetLoops(3, LoopType::Incremental)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; });
    Step(0.25f);
    t.Complete();
    EXPECT_EQ(x.v, 12.0f);
    EXPECT_EQ(completions, 1);
    // One update comes from the step and one from the jump made by Complete.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    EXPECT_EQ(completions, 1);
}

// Rewind goes back to the start and stays paused, while Restart goes back and plays. Auto-kill is
// off so that the same handle can be used again after the tween has finished.
TEST_F(TweenBasics, RestartAndRewindReturnToTheStart)
{
    Value x{1};
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 3.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetAutoKill(false);
    // After the 0.5 s delay, 0.5 s of movement is left: 1 + 2 * 0.5 = 2.
    Step(1.0f);
    EXPECT_FLOAT_EQ(x.v, 2.0f);

    t.Rewind();
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FALSE(t.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(x.v, 1.0f) << "a rewound tween waits to be played";

    t.Restart(); // delay included
    Step(0.5f);
    EXPECT_EQ(x.v, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 2.0f);

    Step(1.0f);
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps a finished tween";
    t.Restart(false); // without the delay
    // With no wait, 0.25 s of movement gives 1 + 2 * 0.25 = 1.5. Skipping the delay once does not
    // erase the stored setting, as Delay() shows.
    Step(0.25f);
    EXPECT_FLOAT_EQ(x.v, 1.5f);
    EXPECT_EQ(t.Delay(), 0.5f);
    t.Kill();
}

// The order matters: RestartById writes the start values back at once, with no update in between,
// and KillById then leaves them there. Killing first would freeze the values partway and leave
// nothing to restart.
TEST_F(TweenBasics, RestartThenKillByIdLeavesEveryTargetAtItsStart)
{
    // How the controls tutorial puts its looping animations back before hiding them.
    Value finger{35}, text{1};
    Tween::To(Manager(), finger.Get(), finger.Set(), -85.0f, 1.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId("fingerObjMove");
    Tween::To(Manager(), text.Get(), text.Set(), 0.5f, 0.5f)
        .SetDelay(0.5f)
        .SetLoops(-1)
        .SetId("fingerObjMove");
    // At 1.5 s the finger is on its way back from -85, so it is away from 35 when the restart
    // comes.
    Step(0.3f, 5);
    EXPECT_NE(finger.v, 35.0f);
    EXPECT_EQ(Manager().RestartById("fingerObjMove"), 2);
    EXPECT_EQ(Manager().KillById("fingerObjMove"), 2);
    EXPECT_EQ(finger.v, 35.0f);
    EXPECT_EQ(text.v, 1.0f);
}

// Time that passes during a pause is lost to the tween: of the three quarter-second steps only two
// count, which gives 0.5.
TEST_F(TweenBasics, PauseAndPlay)
{
    Value x;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetId(3);
    Step(0.25f);
    t.Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x.v, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(Manager().PlayById(3), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
}

// Update takes the scaled delta first and the real one second. SetUpdate(true) puts a tween on the
// real clock.
TEST_F(TweenBasics, TimeScaleZeroFreezesOnlyGameTimeTweens)
{
    Value game, real;
    Tween::To(Manager(), game.Get(), game.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To(Manager(), real.Get(), real.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Manager().Update(0.0f, 0.5f); // the game is paused: the scene passes a scaled delta of 0
    EXPECT_EQ(game.v, 0.0f);
    EXPECT_FLOAT_EQ(real.v, 0.5f);
    Manager().Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(game.v, 0.25f);
    EXPECT_FLOAT_EQ(real.v, 0.75f);
}

// The real-time tween is made first on purpose: plain creation order would give {2, 1}, so {1, 2}
// shows that the clock decides.
TEST_F(TweenBasics, GameTimeTweensAdvanceBeforeRealTimeOnes)
{
    std::vector<int> order;
    float sink = 0;
    Tween::To(
        Manager(), [&] { return sink; }, [&](float) { order.push_back(2); }, 1.0f, 1.0f)
        .SetUpdate(true);
    Tween::To(
        Manager(), [&] { return sink; }, [&](float) { order.push_back(1); }, 1.0f, 1.0f);
    Step(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenBasics, TweensMadeDuringAnUpdateStartAtTheNextOne)
{
    Value x, y;
    Tween second;
    Tween::To(Manager(), x.Get(), x.Set(), 1.0f, 0.5f)
        .OnComplete([&]
                    { second = Tween::To(Manager(), y.Get(), y.Set(), 1.0f, 1.0f).SetEase(Ease::Linear); })
        .OnUpdate(
            [&]
            {
                Tween::To(
                    Manager(), x.Get(), [](float) {}, 0.0f, 1.0f)
                    .SetUpdate(true);
            });
    Step(0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(y.writes, 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y.v, 0.25f);
}

// A tween must not outlive its target's identity. After the target is freed there are no more
// writes or callbacks, not even OnKill, and a new object in the old slot must not inherit the
// tween.
TEST_F(TweenBasics, ADestroyedTargetSilencesItsTweensForGood)
{
    auto target = std::make_unique<TweenTarget>();
    Value x;
    int updates = 0, steps = 0, completions = 0, kills = 0;
    Tween t = Tween::To(Manager(), x.Get(), x.Set(), 1.0f, 0.5f)
                  .SetTarget(target.get())
                  .SetLoops(4)
                  .OnUpdate([&] { ++updates; })
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Step(0.25f);
    // Writes up to here were legitimate; the count must stay the same through all the steps that
    // follow and through CompleteByTarget on the new object.
    int writes = x.writes;
    target.reset();
    auto reuse = std::make_unique<TweenTarget>(); // may take the freed object slot
    Step(0.25f, 10);
    Manager().CompleteByTarget(reuse.get());
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(steps + completions + kills, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, ATargetMarkedForDestructionCountsAsGone)
{
    TweenTarget target;
    Value x;
    int completions = 0, updates = 0;
    // The setter itself marks the target; nothing of the tween runs after that write.
    Tween::To(
        Manager(), x.Get(),
        [&](float v)
        {
            x.v = v;
            // The first two steps write 0.25 and 0.5, which do not pass the limit. The third
            // writes 0.75 and marks the target, so that value stays but its OnUpdate is skipped,
            // leaving the count at 2.
            if (v > 0.5f)
                target.MarkDestroyed();
        },
        1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(target)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completions; });
    Step(0.25f, 2);
    EXPECT_EQ(updates, 2);
    Step(0.25f);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(x.v, 0.75f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(x.v, 0.75f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// Callbacks may change the very pool the manager is walking: they kill the running tween or its
// neighbours, add enough tweens to make the pool grow, and replace the callback that is executing.
TEST_F(TweenBasics, CallbacksMayKillAndMakeTweensWhileTheManagerIterates)
{
    Value a, b, c, d;
    // Declared before the lambdas, which capture the handles by reference and use them once they
    // have been assigned.
    Tween tb, tc;
    int completionsB = 0;
    // a kills itself from OnUpdate, then kills b and makes new tweens; c replaces its own callback.
    Tween ta;
    ta = Tween::To(Manager(), a.Get(), a.Set(), 1.0f, 1.0f)
             .OnUpdate(
                 [&]
                 {
                     ta.Kill();
                     tb.Kill(true);
                     for (int i = 0; i < 3000; ++i) // enough to grow the pool while it is being walked
                         Tween::To(Manager(), d.Get(), d.Set(), 1.0f, 1.0f);
                 })
             .OnComplete([&] { ADD_FAILURE() << "killed before completing"; });
    tb = Tween::To(Manager(), b.Get(), b.Set(), 2.0f, 1.0f).OnComplete([&] { ++completionsB; });
    // The callback holds a copy of this pointer, so the use count tells whether the callback has
    // been destroyed yet.
    auto shared = std::make_shared<int>(0);
    tc = Tween::To(Manager(), c.Get(), c.Set(), 1.0f, 0.5f)
             .OnStepComplete(
                 [&, shared]
                 {
                     ++*shared;
                     tc.OnStepComplete([] {}); // replaces the running callback
                     EXPECT_EQ(*shared, 1) << "the capture is still alive after being replaced";
                     Manager().KillAll();
                 });
    Step(0.25f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(b.v, 2.0f);
    EXPECT_EQ(completionsB, 1);
    // a and b are gone, which leaves c and the 3000 new tweens.
    EXPECT_EQ(Manager().ActiveCount(), 3001u);
    Step(0.25f); // c ends its loop and kills everything, itself included
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_EQ(shared.use_count(), 1) << "released once the update was over";
}

// An exception from a setter must not escape the update or stop the tweens after it. The failing
// tween is dropped and one log line gives its id and the exception text.
TEST_F(TweenBasics, AThrowingSetterStopsOnlyItsOwnTween)
{
    Value ok;
    Tween bad = Tween::To(
                    Manager(), [] { return 0.0f; },
                    [](float) { throw std::runtime_error("no such material"); }, 1.0f, 1.0f)
                    .SetId("Broken");
    Tween good = Tween::To(Manager(), ok.Get(), ok.Set(), 1.0f, 1.0f);
    Step(0.25f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(ok.v, 0.0f);
    // ASSERT ends the test here if the count is wrong, because the lines below index into the
    // list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"Broken\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("no such material"), std::string::npos) << problems[0];
}

// A negative or NaN duration and a NaN delay count as zero, so even an update with a delta of 0
// reaches the end and completes.
TEST_F(TweenBasics, BadDurationsAndDelaysCountAsNone)
{
    Value x, y;
    int completions = 0;
    Tween::To(Manager(), x.Get(), x.Set(), 3.0f, -1.0f).SetDelay(NAN).OnComplete([&] { ++completions; });
    Tween::To(Manager(), y.Get(), y.Set(), 4.0f, NAN);
    Step(0.0f);
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_EQ(y.v, 4.0f);
    EXPECT_EQ(completions, 1);
}

// One tween of each value kind, all linear over 1 s, so the first step checks the midpoints. Fast
// rotation takes the short way (270 is the same as -90, half of which is -45, read as 315), while
// FastBeyond360 keeps the whole turn.
TEST_F(TweenBasics, VectorColourAndRotationKinds)
{
    Vector3 p{1, 2, 3};
    Tween::To(
        Manager(), [&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{3, 2, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Vector2 size{10, 20};
    Tween::To(
        Manager(), [&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{20, 20}, 1.0f)
        .SetEase(Ease::Linear);
    Color colour = Color::White();
    Tween::To(
        Manager(), [&] { return colour; }, [&](Color c) { colour = c; }, Color::Red().WithAlpha(0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Color faded{0.2f, 0.4f, 0.6f, 1.0f};
    Tween::Alpha(
        Manager(), [&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Quaternion spin, turn, q;
    Tween::Rotate(
        Manager(), [&] { return spin; }, [&](Quaternion r) { spin = r; }, Vector3{0, 0, -360}, 1.0f,
        RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Tween::Rotate(
        Manager(), [&] { return turn; }, [&](Quaternion r) { turn = r; }, Vector3{0, 0, 270}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To(
        Manager(), [&] { return q; }, [&](Quaternion r) { q = r; }, Quaternion::Euler(0, 90, 0), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(p, (Vector3{2, 2, 2}));
    EXPECT_EQ(size, (Vector2{15, 20}));
    // White (1, 1, 1, 1) to red with no alpha (1, 0, 0, 0): halfway, red stays at 1 and the other
    // channels are at 0.5.
    EXPECT_EQ(colour, (Color{1, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0.5f})) << "an alpha tween leaves the colour channels alone";
    EXPECT_NEAR(spin.EulerAngles().z, 180.0f, 1e-3f) << "beyond 360: half of a full turn";
    EXPECT_NEAR(turn.EulerAngles().z, 315.0f, 1e-3f) << "fast: 270 is reached the short way, through -45";
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(spin, Quaternion::Identity()), 0.0f, 1e-2f);
    EXPECT_EQ(faded.a, 0.0f);
}

// The steps are fractions of 345 added to the first value, 12000. The rounded label written back
// by the setter does not feed into the next step, so rounding errors do not build up.
TEST_F(TweenBasics, CountersRoundToWholeNumbersAndFormatWithOrWithoutSeparators)
{
    std::vector<int> seen;
    int label = 12000;
    Tween::Counter(
        Manager(), [&] { return label; },
        [&](int v)
        {
            label = v;
            seen.push_back(v);
        },
        12345, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.25f, 4);
    EXPECT_EQ(seen, (std::vector<int>{12086, 12172, 12259, 12345})); // 12086.25, 12172.5 (to even), ...
    EXPECT_EQ(Tween::FormatCounter(label, true), "12,345");
    EXPECT_EQ(Tween::FormatCounter(label, false), "12345");

    // -1 lies outside 10 to 20, so it cannot be mistaken for a counter value. This form takes both
    // ends directly and needs no getter.
    int shown = -1;
    Tween::Counter(Manager(), 10, 20, 1.0f, [&](int v) { shown = v; }).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(shown, 15);

    struct Case
    {
        long long value;
        const char* grouped;
        const char* plain;
    };
    // The rows sit on the edges of grouping: 999 and 1000, and -100, where no separator may follow
    // the sign. The last is the smallest long long, whose positive counterpart does not fit the
    // type; it is written as a subtraction because the literal itself would not fit either.
    const Case table[] = {{0, "0", "0"},
                          {999, "999", "999"},
                          {1000, "1,000", "1000"},
                          {1234567, "1,234,567", "1234567"},
                          {-1234, "-1,234", "-1234"},
                          {-100, "-100", "-100"},
                          {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808", "-9223372036854775808"}};
    for (const Case& c : table)
    {
        EXPECT_EQ(Tween::FormatCounter(c.value, true), c.grouped);
        EXPECT_EQ(Tween::FormatCounter(c.value, false), c.plain);
    }
}

// The end value is limited to the range 0 to 1, so 1.5 becomes 1 and the fill stops there.
TEST_F(TweenBasics, FillAmountEndStaysWithinZeroAndOne)
{
    Value fill{0.5f};
    Tween::FillAmount(Manager(), fill.Get(), fill.Set(), 1.5f, 0.5f);
    Step(0.5f);
    EXPECT_EQ(fill.v, 1.0f);
}

// A colour cannot be the start of a Vector3 tween. From normally jumps at once, so the unchanged
// vector shows that the value was refused, and one warning or error line reports it.
TEST_F(TweenBasics, FromWithAValueOfTheWrongKindIsRefused)
{
    Vector3 p{1, 1, 1};
    Tween::To(
        Manager(), [&] { return p; }, [&](Vector3 v) { p = v; }, Vector3{2, 2, 2}, 1.0f)
        .From(Color::Red());
    EXPECT_EQ(p, (Vector3{1, 1, 1}));
    EXPECT_EQ(problems.size(), 1u);
}
} // namespace
} // namespace swirl
