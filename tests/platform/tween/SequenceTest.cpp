/*
 * Builds timelines from small tweens of plain numbers, steps the manager by fixed amounts and
 * checks the values, callbacks and counts at known times. Once appended, joined or inserted, a
 * tween belongs to its sequence, which alone decides when it plays, rewinds or dies. The chained
 * calls set up the timeline before the first step, as a sequence that has started refuses further
 * items. Misuse doesn't throw but adds an entry to the fixture's problems list.
 */
#include "platform/tween/Sequence.h"

#include "TweenFixture.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace swirl
{
namespace
{
class SequenceTest : public TweenFixture
{
protected:
    void SetUp() override
    {
        TweenFixture::SetUp();
        // With linear easing values are proportional to time, so a move to 1 over one second reads
        // 0.25 after 0.25 seconds. This has to follow the base class's SetUp.
        Manager().SetDefaultEase(Ease::Linear);
    }
    /// A linear tween of a Value to `end` over `seconds`.
    Tween Move(Value& v, float end, float seconds)
    {
        // The tween is registered with the manager right away and would play by itself if no
        // sequence took it before the next step.
        return Tween::To(Manager(), v.Get(), v.Set(), end, seconds);
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes)
{
    Value a, b, c, d;
    std::string log;
    float clock = 0;
    // The letter is captured by value because the parameter is gone when the callback runs, while
    // clock is captured by reference so the entry shows the time of the call.
    auto mark = [&](char what) { return [&, what] { log += Str(what, '@', clock, ' '); }; };
    Sequence s = Sequence::Create(Manager())
                     .Append(Move(a, 1, 1.0f))  // 0 .. 1
                     .Join(Move(b, 1, 0.5f))    // 0 .. 0.5
                     .AppendInterval(0.5f)      // hold until 1.5
                     .AppendCallback(mark('A')) // 1.5
                     .Append(Move(c, 1, 1.0f))  // 1.5 .. 2.5
                     .Insert(0.25f, Move(d, 1, 0.5f))
                     .InsertCallback(2.0f, mark('B'))
                     .InsertCallback(0.0f, mark('S'))
                     .OnComplete(mark('E'));
    // The length is 1.0 + 0.5 + 1.0. The joined and inserted tweens end within that and don't
    // extend it.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Manager().ActiveCount(), 1u) << "the nested tweens belong to the sequence";

    auto step = [&]
    {
        clock += 0.25f;
        Step(0.25f);
    };
    step(); // 0.25
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_EQ(d.v, 0.0f) << "d starts at 0.25";
    step(); // 0.5
    EXPECT_FLOAT_EQ(b.v, 1.0f);
    EXPECT_FLOAT_EQ(d.v, 0.5f);
    step(); // 0.75
    EXPECT_FLOAT_EQ(d.v, 1.0f);
    step();
    step(); // 1.25: the hold
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(c.v, 0.0f);
    // Counting writes shows that the setter wasn't called at all, which a value of 0 alone
    // couldn't tell.
    EXPECT_EQ(c.writes, 0) << "c has not been reached";
    step(); // 1.5
    step(); // 1.75
    EXPECT_FLOAT_EQ(c.v, 0.25f);
    step(); // 2.0
    step();
    step(); // 2.5: the end
    EXPECT_EQ(c.v, 1.0f);
    EXPECT_EQ(log, "S@0.25 A@1.5 B@2 E@2.5 ");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweenReadsItsStartWhenThePlayheadReachesIt)
{
    Value x;
    // The second tween starts from 10, where the first ended, and adds 5. After 1.5 seconds that
    // is 10 + 2.5 = 12.5; had it read its start when created, it would have started from 0.
    Sequence::Create(Manager()).Append(Move(x, 10, 1.0f)).Append(Move(x, 5, 1.0f).SetRelative());
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(x.v, 12.5f);
    Step(0.5f);
    EXPECT_EQ(x.v, 15.0f);
}

TEST_F(SequenceTest, AppendedDelaysBecomeWaitsAndABigFrameStillAppliesEveryStep)
{
    Value x, y;
    int completedX = 0;
    // The delay becomes part of the timeline, so x moves from 0.5 to 1.5 and y from 1.5 to 2.5.
    Sequence::Create(Manager())
        .Append(Move(x, 4, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completedX; }))
        .Append(Move(y, 2, 1.0f));
    Step(0.25f);
    EXPECT_EQ(x.writes, 0);
    Step(0.5f);
    // At 0.75 the tween of x is 0.25 seconds in, a quarter of the way to 4.
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    Step(5.0f); // jumps past everything
    EXPECT_EQ(x.v, 4.0f);
    EXPECT_EQ(y.v, 2.0f);
    EXPECT_EQ(completedX, 1);
}

TEST_F(SequenceTest, NestedTweensAreOwnedBySequence)
{
    Value x;
    Tween inner = Move(x, 1, 1.0f);
    Sequence s = Sequence::Create(Manager()).Append(inner);
    // Both calls are refused, each with a reported problem, and leave the nested tween as it was.
    inner.Kill();
    inner.Complete();
    EXPECT_TRUE(inner.IsActive()) << "only the sequence controls its tweens";
    EXPECT_EQ(problems.size(), 2u);
    s.Pause();
    Step(0.5f);
    EXPECT_EQ(x.writes, 0) << "a paused sequence holds its tweens too";
    s.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    // Only the sequence is counted, though its nested tween dies with it.
    EXPECT_EQ(Manager().KillAll(), 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindEveryTweenAndReplayCallbacks)
{
    Value x, y;
    int starts = 0, steps = 0, completions = 0;
    Sequence::Create(Manager())
        .AppendCallback([&] { ++starts; })
        .Append(Move(x, 1, 0.5f))
        .Append(Move(y, 1, 0.5f))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    // One loop lasts 1 second, so the playhead is at 0.25 in the second. Rewinding has put y back
    // to 0 although its own turn hasn't come yet.
    Step(0.25f, 5); // 1.25: in the second loop, x half-way, y back at its start
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_EQ(y.v, 0.0f);
    // Twelve steps make 3 seconds, the end of the third loop. No rewind follows the last loop, so
    // both values stay at 1.
    Step(0.25f, 7);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 1.0f);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards)
{
    Value x, y;
    Sequence s = Sequence::Create(Manager())
                     .Append(Move(x, 1, 0.5f))
                     .Append(Move(y, 1, 0.5f))
                     .SetLoops(2, LoopType::Yoyo);
    // At 0.75 on the way back, y is halfway undone and x, whose part ends at 0.5, is still
    // untouched.
    Step(0.25f, 5); // forward to 1.0, then back to 0.75
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_FLOAT_EQ(y.v, 0.5f);
    Step(0.25f, 2); // 0.25 on the way back
    EXPECT_EQ(y.v, 0.0f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    // The full 2 seconds are over, so the sequence ends at the start values, not the end values.
    Step(0.25f);
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteJumpsEveryTweenToItsEndWithoutTheTimelineCallbacks)
{
    Value x, y;
    int inserted = 0, innerCompleted = 0, completed = 0;
    Sequence s = Sequence::Create(Manager())
                     .Append(Move(x, 1, 1.0f))
                     .AppendCallback([&] { ++inserted; })
                     .Append(Move(y, 3, 1.0f).OnComplete([&] { ++innerCompleted; }))
                     .OnComplete([&] { ++completed; });
    Step(0.5f);
    // Here y hasn't started, yet it still lands on 3 and its own OnComplete runs. Only callbacks
    // placed on the timeline are skipped.
    s.Complete();
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(y.v, 3.0f);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(innerCompleted, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartByIdReturnsTheTimelineToItsStartAndKillLeavesItThere)
{
    // The tutorial finger: a looping sequence with a start delay, rewound and stopped when the tutorial
    // hides.
    Value fingerX{35}, flash;
    Sequence::Create(Manager())
        .Append(Move(fingerX, 140, 0.5f))
        .Join(Move(flash, 1, 0.25f))
        .Append(Move(fingerX, 35, 0.5f))
        .SetDelay(0.5f)
        .SetLoops(-1)
        .SetId("HoldToPlayAnimSeq");
    // One second less the 0.5 delay puts the playhead at 0.5, where fingerX is far from 35.
    Step(0.25f, 4);
    EXPECT_NE(fingerX.v, 35.0f);
    EXPECT_EQ(Manager().RestartById("HoldToPlayAnimSeq"), 1);
    // Two tweens write fingerX, so the rewind has to leave the first one's start as the last value
    // written.
    EXPECT_EQ(fingerX.v, 35.0f);
    EXPECT_EQ(flash.v, 0.0f);
    Step(0.25f);
    EXPECT_EQ(fingerX.v, 35.0f) << "the delay runs again";
    // With endless loops the sequence never finishes by itself, so it's stopped by its id.
    EXPECT_EQ(Manager().KillById("HoldToPlayAnimSeq"), 1);
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesFallsSilentAndTheSequencePlaysOn)
{
    auto part = std::make_unique<TweenTarget>();
    Value x, y;
    int innerCompleted = 0, completed = 0;
    Sequence::Create(Manager())
        .Append(Move(x, 1, 1.0f).SetTarget(part.get()).OnComplete([&] { ++innerCompleted; }))
        .Join(Move(y, 1, 1.0f))
        .OnComplete([&] { ++completed; });
    Step(0.5f);
    // The count is taken before the target dies, so a single later write to x would show.
    int writes = x.writes;
    part.reset();
    // The extra second passes the end of the timeline, so y and the sequence can finish while x
    // stays silent.
    Step(0.25f, 4);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(innerCompleted, 0);
    EXPECT_EQ(y.v, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ASequenceWhoseTargetDiesDiesQuietlyWithItsTweens)
{
    auto part = std::make_unique<TweenTarget>();
    Value x;
    int calls = 0;
    Sequence s = Sequence::Create(Manager())
                     .Append(Move(x, 1, 1.0f))
                     .AppendCallback([&] { ++calls; })
                     .SetTarget(part.get())
                     .OnComplete([&] { ++calls; })
                     .OnKill([&] { ++calls; });
    Step(0.5f);
    // The mark alone is enough: the target object still exists here, unlike in the test above,
    // where it's deleted.
    part->MarkDestroyed();
    Step(1.0f);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    // Not even OnKill runs, since the callbacks could refer to things that went away with the
    // target.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceCantBeChangedAndBadItemsAreRefused)
{
    Value x, y;
    Sequence s = Sequence::Create(Manager()).Append(Move(x, 1, 1.0f));
    Sequence other = Sequence::Create(Manager());
    s.Append(s);           // itself
    other.Append(Tween()); // an empty handle
    Step(0.25f);
    Tween late = Move(y, 1, 1.0f);
    // The first step has started s, so its timeline is fixed. The refused tween isn't killed but
    // stays with the manager.
    s.Append(late); // too late
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(late.IsActive());
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(y.v, 0.25f) << "the refused tween plays on its own";
}

TEST_F(SequenceTest, SequencesNestAndCallbacksMayKillTheirOwnSequence)
{
    Value x, y;
    Sequence inner = Sequence::Create(Manager()).Append(Move(x, 1, 0.5f)).Append(Move(x, 0, 0.5f));
    // Declared before it's assigned because the callback below captures it by reference and uses
    // it only later, when it holds the real sequence.
    Sequence outer;
    outer = Sequence::Create(Manager())
                .Append(inner)
                .Append(Move(y, 1, 1.0f))
                .InsertCallback(1.5f, [&] { outer.Kill(); })
                .OnComplete([] { ADD_FAILURE() << "killed before the end"; });
    // The inner sequence fills 0 to 1 and y runs from 1 to 2, so the callback at 1.5 strikes when
    // y is halfway.
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    Step(0.25f, 2);
    EXPECT_EQ(x.v, 0.0f);
    Step(0.25f, 2);
    // y has reached 0.5 although the kill comes in the same step, so tweens up to the callback's
    // time are applied before it runs.
    EXPECT_FLOAT_EQ(y.v, 0.5f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(y.v, 0.5f);
}

TEST_F(SequenceTest, EndlessTweensPlayOnceInsideASequence)
{
    Value x;
    // An endless tween would give the sequence no end, so it's reduced to one pass of 0.5 seconds
    // and reported as a problem.
    Sequence s = Sequence::Create(Manager()).Append(Move(x, 1, 0.5f).SetLoops(-1));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_EQ(problems.size(), 1u);
}
} // namespace
} // namespace swirl
