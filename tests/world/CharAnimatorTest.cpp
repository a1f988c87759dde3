/*
 * Checks how CharAnimator turns requested kinds of animation into parameters of a skeletal
 * Animator. Each test starts from a freshly built character, calls SetAnimation and looks at the
 * result in two ways: GetBool straight after the call shows what was written to the Animator,
 * while IsInState after some stepped frames shows what its controller made of it. Held kinds
 * (Idle, Run) are remembered in currentStateType, triggers are not, and many expectations rest on
 * that difference.
 */
#include "world/CharAnimator.h"

#include "platform/engine/EngineContext.h"
#include "world/CharacterFixture.h"

#include <set>
#include <string>

namespace swirl
{
namespace
{

class CharAnimatorTest : public test::CharacterFixture
{
protected:
    void SetUp() override
    {
        // The base must go first: it registers the character templates and seeds the random source
        // before anything is built. With the seed fixed at 7, the Death and Dance variants are the
        // same on each run of a test.
        CharacterFixture::SetUp();
        character = &MakeCharacter();
        anim = character->GetComponent<CharAnimator>();
        skeletal = &SkeletalOf(*character);
    }

    GameObject* character = nullptr;
    CharAnimator* anim = nullptr;
    Animator* skeletal = nullptr;
};

TEST_F(CharAnimatorTest, SetUpRegistersTheSixKindsWithOneDeathAndOneDanceVariant)
{
    ASSERT_EQ(anim->animator.Get(), skeletal) << "the animator is found among the children";
    ASSERT_EQ(anim->animations.size(), 6u);
    struct Row
    {
        AnimationType type;
        const char* name;
        AnimationStyle style;
        bool spammable, overrideAll;
    };
    for (const Row& row : {Row{AnimationType::Jump, "Jump", AnimationStyle::Trigger, true, false},
                           Row{AnimationType::GetHit, "GetHit", AnimationStyle::Trigger, true, false},
                           Row{AnimationType::Idle, "Idle", AnimationStyle::State, false, false},
                           Row{AnimationType::Run, "Running", AnimationStyle::State, false, false}})
    {
        const AnimationModel& m = anim->animations.at(row.type);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.style, row.style) << row.name;
        EXPECT_EQ(m.isSpammable, row.spammable) << row.name;
        EXPECT_EQ(m.overrideAll, row.overrideAll) << row.name;
    }
    for (AnimationType t : {AnimationType::Death, AnimationType::Dance})
    {
        const AnimationModel& m = anim->animations.at(t);
        EXPECT_EQ(m.style, AnimationStyle::Trigger);
        EXPECT_FALSE(m.isSpammable);
        EXPECT_TRUE(m.overrideAll);
        // One name serves as both parameter and state: SetAnimation sets the parameter, and the
        // tests below look for a state of that name with IsInState. A variant lacking either could
        // not be played and checked that way.
        EXPECT_TRUE(skeletal->HasParameter(m.name)) << m.name;
        EXPECT_GE(skeletal->Controller()->FindState(m.name), 0)
            << "a state named like the variant: " << m.name;
    }
    EXPECT_EQ(anim->currentStateType, AnimationType::Idle);
    EXPECT_TRUE(skeletal->IsInState("Idle"));
}

TEST_F(CharAnimatorTest, VariantsAreTwoDrawsOfTheSharedRandomSourceCoveringAllFour)
{
    std::set<std::string> deaths, dances;
    for (int seed = 0; seed < 64; ++seed)
    {
        // The expected count is 2 in each round, so Seed has to start the count afresh as well as
        // the sequence; otherwise the second round would already read more.
        scene.Engine().GetRandom().Seed(static_cast<std::uint64_t>(seed));
        GameObject& c = MakeCharacter();
        EXPECT_EQ(scene.Engine().GetRandom().DrawCount(), 2u);
        auto* a = c.GetComponent<CharAnimator>();
        deaths.insert(a->animations.at(AnimationType::Death).name);
        dances.insert(a->animations.at(AnimationType::Dance).name);
        // The same seed gives the same character.
        scene.Engine().GetRandom().Seed(static_cast<std::uint64_t>(seed));
        GameObject& twin = MakeCharacter();
        EXPECT_EQ(twin.GetComponent<CharAnimator>()->animations.at(AnimationType::Dance).name,
                  a->animations.at(AnimationType::Dance).name);
    }
    EXPECT_EQ(deaths, (std::set<std::string>{"Death1", "Death2", "Death3", "Death4"}));
    EXPECT_EQ(dances, (std::set<std::string>{"Dance1", "Dance2", "Dance3", "Dance4"}));
}

TEST_F(CharAnimatorTest, TheVeryFirstIdleDoesNothing)
{
    // currentStateType begins as Idle, so this request counts as a repeat and writes nothing. The
    // Animator is in its Idle state all the same, while the Idle bool stays false.
    anim->SetAnimation(AnimationType::Idle);
    EXPECT_FALSE(skeletal->GetBool("Idle"));
    EXPECT_FALSE(skeletal->GetBool("Running"));
}

TEST_F(CharAnimatorTest, RunTwiceChangesNothingAndIdleThenSwapsTheBools)
{
    anim->SetAnimation(AnimationType::Run);
    EXPECT_TRUE(skeletal->GetBool("Running"));
    EXPECT_FALSE(skeletal->GetBool("Idle"));
    EXPECT_EQ(anim->currentStateType, AnimationType::Run);
    // Had the second call done anything it would have cleared this.
    skeletal->SetBool("Idle", true);
    anim->SetAnimation(AnimationType::Run);
    EXPECT_TRUE(skeletal->GetBool("Idle"));
    // Put back to false, so that the true read after the next call can only come from
    // SetAnimation.
    skeletal->SetBool("Idle", false);

    anim->SetAnimation(AnimationType::Idle);
    EXPECT_TRUE(skeletal->GetBool("Idle"));
    EXPECT_FALSE(skeletal->GetBool("Running"));
    EXPECT_EQ(anim->currentStateType, AnimationType::Idle);
}

TEST_F(CharAnimatorTest, TheAnimatorFollowsRunAndIdle)
{
    anim->SetAnimation(AnimationType::Run);
    Run(0.3f);
    EXPECT_TRUE(skeletal->IsInState("Running"));
    anim->SetAnimation(AnimationType::Idle);
    Run(0.3f);
    EXPECT_TRUE(skeletal->IsInState("Idle"));
}

TEST_F(CharAnimatorTest, DeathClearsTheHeldStatesAndDoesNotFireAgainOnceDown)
{
    const std::string death = anim->animations.at(AnimationType::Death).name;
    anim->SetAnimation(AnimationType::Run);
    Run(0.2f);
    anim->SetAnimation(AnimationType::Death);
    EXPECT_FALSE(skeletal->GetBool("Running"));
    EXPECT_FALSE(skeletal->GetBool("Idle"));
    EXPECT_TRUE(skeletal->GetBool(death));
    Run(0.1f);
    // Six frames are enough to enter the state, and entering uses up the trigger. The assertion
    // stops the test if the state was not reached, since the checks on a second request depend on
    // being in it.
    ASSERT_TRUE(skeletal->IsInState(death));
    EXPECT_FALSE(skeletal->GetBool(death)) << "consumed by the transition";

    anim->SetAnimation(AnimationType::Death);
    EXPECT_FALSE(skeletal->GetBool(death)) << "already in the death state: not fired again";
    // The held kind is still Run: asking for Run again is ignored, so the dead stay down.
    EXPECT_EQ(anim->currentStateType, AnimationType::Run);
    anim->SetAnimation(AnimationType::Run);
    EXPECT_FALSE(skeletal->GetBool("Running"));
    Run(3.0f);
    EXPECT_TRUE(skeletal->IsInState(death));
}

TEST_F(CharAnimatorTest, JumpFiresEveryTimeEvenWhileJumping)
{
    anim->SetAnimation(AnimationType::Jump);
    Run(0.2f);
    ASSERT_TRUE(skeletal->IsInState("Jump"));
    // Twelve frames into the jump the normalised time is above zero, so a restart shows as a
    // smaller value after the single step below. Jump is spammable, so being in its state does not
    // block the request as it does for Death.
    float before = skeletal->GetNormalizedTime();
    anim->SetAnimation(AnimationType::Jump);
    EXPECT_TRUE(skeletal->GetBool("Jump"));
    scene.Step(FRAME);
    EXPECT_TRUE(skeletal->IsInState("Jump"));
    EXPECT_LT(skeletal->GetNormalizedTime(), before) << "the jump restarted";
    // Over, it lands back in the held state.
    Run(1.0f);
    EXPECT_TRUE(skeletal->IsInState("Idle"));
}

TEST_F(CharAnimatorTest, AHitFlinchesAndGoesBackToRunning)
{
    anim->SetAnimation(AnimationType::Run);
    Run(0.3f);
    anim->SetAnimation(AnimationType::GetHit);
    scene.Step(FRAME);
    EXPECT_TRUE(skeletal->IsInState("GetHit"));
    Run(0.8f);
    EXPECT_TRUE(skeletal->IsInState("Running"));
}

TEST_F(CharAnimatorTest, DanceTakesOverAndLoops)
{
    const std::string dance = anim->animations.at(AnimationType::Dance).name;
    anim->SetAnimation(AnimationType::Run);
    Run(0.3f);
    anim->SetAnimation(AnimationType::Dance);
    Run(4.0f);
    EXPECT_TRUE(skeletal->IsInState(dance));
    // The normalised time keeps counting across loops: above 2 means that two full passes are over
    // and the state is still playing.
    EXPECT_GT(skeletal->GetNormalizedTime(), 2.0f);
    anim->SetAnimation(AnimationType::Dance);
    EXPECT_FALSE(skeletal->GetBool(dance));
}

TEST_F(CharAnimatorTest, WithoutAnAnimatorOrAModelNothingHappens)
{
    // With its model erased, Jump has nothing to look up and the request ends without a write. The
    // bare object covers the other case, no Animator among its children: even Run is dropped
    // before currentStateType is recorded, so it stays Idle.
    anim->animations.erase(AnimationType::Jump);
    anim->SetAnimation(AnimationType::Jump);
    EXPECT_FALSE(skeletal->GetBool("Jump"));
    GameObject& bare = scene.CreateGameObject("Bare");
    auto& lonely = bare.AddComponent<CharAnimator>();
    EXPECT_FALSE(lonely.animator);
    lonely.SetAnimation(AnimationType::Run);
    lonely.SetAnimation(AnimationType::Death);
    EXPECT_EQ(lonely.currentStateType, AnimationType::Idle);
}

} // namespace
} // namespace swirl
