/*
 * Tests the animator on a small rig, moving its clock by hand and reading the arm's local
 * position. Every state of the fixture's controller holds the arm at its own x, so one number
 * tells both which state plays and how far a fade has come. The controller links its states
 * through a bool, two triggers, an exit time and a transition from any state; tests that need
 * other clips or bones set a copy or a new controller. The last test stands apart and covers parts
 * that follow a skinned body's material and enabled state.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/SkinnedParts.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace swirl
{
namespace
{

// Records every event the animator hands to its object.
class EventLog : public Behaviour, public AnimationEventReceiver
{
public:
    void OnAnimationEvent(const AnimationEvent& e) override
    {
        // Calls are kept in order of arrival, so a test can check the sequence as well as the
        // number.
        calls.emplace_back(e.function, e.intParameter);
    }
    std::vector<std::pair<std::string, int>> calls;
};

// Each state holds the arm at its own fixed x offset, so the blended offset shows the fade's weight.
std::shared_ptr<AnimationClip> Hold(const char* name, float x, float length = 1.0f, bool loop = true)
{
    // The clip ignores the time it is given and writes bone 0, so the controller using it must
    // have the arm as its first bone. The offset is captured by value because the clip outlives
    // this call.
    return std::make_shared<AnimationClip>(name, length, loop,
                                           [x](float, Pose& p) {
                                               p[0].position = {x, 0, 0};
                                           });
}

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = &scene.CreateGameObject("Rig");
        GameObject& body = scene.CreateGameObject("Body", &rig->GetTransform());
        arm = &scene.CreateGameObject("Arm", &body.GetTransform()).GetTransform();
        // The rest pose is deliberately not zero and is set before the controller, so the tests
        // can tell an offset added to the rest from one that replaces it.
        arm->SetLocalPosition({0, 2, 0});
        arm->SetLocalRotation(Quaternion::Euler(0, 0, 10));

        auto c = std::make_shared<AnimatorController>();
        // Being added first makes the arm bone 0, the index that the clips write to.
        c->AddBone("Arm");
        c->AddBool("Walk");
        c->AddTrigger("Wave");
        c->AddTrigger("Fall");
        c->AddState("Rest", Hold("Rest", 0));
        c->AddState("Walk", Hold("Walk", 1));
        c->AddState("Wave", Hold("Wave", 2, 0.5f, false));
        c->AddState("Fallen", Hold("Fallen", 3, 1.0f, false));
        c->AddCondition(c->AddTransition("Rest", "Walk", 0.2f), "Walk", ConditionMode::If);
        c->AddCondition(c->AddTransition("Walk", "Rest", 0.2f), "Walk", ConditionMode::IfNot);
        c->AddCondition(c->AddTransition("Rest", "Wave", 0.2f), "Wave", ConditionMode::If);
        // There is no condition on this transition, so the exit time alone ends the wave. It
        // counts in clip lengths: 1.0 is one full pass, here 0.5 seconds. A duration of 0 switches
        // without a fade.
        auto& back = c->AddTransition("Wave", "Rest", 0.0f);
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        c->AddCondition(c->AddAnyStateTransition("Fallen", 0.1f), "Fall", ConditionMode::If);
        controller = c;
        animator = &rig->AddComponent<Animator>();
        animator->SetController(controller);
    }

    float ArmX() const { return arm->GetLocalPosition().x; }

    // The scene creates the rig, the arm and the animator; the raw pointers below only refer to
    // them and are good as long as it lives.
    Scene scene;
    GameObject* rig = nullptr;
    Transform* arm = nullptr;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorTest, StartsInTheEntryStateWithPosesAddedToTheBonesRest)
{
    EXPECT_EQ(animator->GetCurrentStateName(), "Rest");
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_EQ(animator->BoneTransform(0), arm);
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
    // Play switches without a fade: the arm is at the full offset at once, with no Advance in
    // between.
    animator->Play("Walk");
    EXPECT_FLOAT_EQ(ArmX(), 1.0f);
    EXPECT_FLOAT_EQ(arm->GetLocalPosition().y, 2.0f) << "the rest position stays under the offset";
    EXPECT_LT(Quaternion::Angle(arm->GetLocalRotation(), Quaternion::Euler(0, 0, 10)), 0.01f);
    EXPECT_TRUE(animator->GetCurrentStateName(1).empty()) << "only layer 0 exists";
}

TEST_F(AnimatorTest, ABoolTransitionCrossFadesOverItsDuration)
{
    animator->SetBool("Walk", true);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Walk")) << "the destination is current from the moment it is taken";
    EXPECT_TRUE(animator->IsInTransition());
    // 0.1 of the 0.2 second fade gives a weight of 0.5, halfway between Rest at 0 and Walk at 1.
    EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);
    animator->Advance(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmX(), 1.0f, 1e-4f);
    // The bool stays true, so nothing else happens until it changes.
    animator->Advance(1.0f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    animator->SetBool("Walk", false);
    animator->Advance(0.05f);
    EXPECT_TRUE(animator->IsInState("Rest"));
    // 0.05 of 0.2 seconds is a quarter of the way back from 1 to 0, which leaves 0.75.
    EXPECT_NEAR(ArmX(), 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, RotationsBlendAlongTheShorterArc)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddBone("Arm");
    c->AddBool("Up");
    // This clip writes nothing, so the arm keeps its plain rest pose and the fade starts from no
    // rotation at all.
    c->AddState("Down", std::make_shared<AnimationClip>("Down", 1, true, [](float, Pose&) {}));
    c->AddState("Up",
                std::make_shared<AnimationClip>("Up", 1, true,
                                                [](float, Pose& p) {
                                                    p[0].rotation = Quaternion::AngleAxis(90, {1, 0, 0});
                                                }));
    c->AddCondition(c->AddTransition("Down", "Up", 0.5f), "Up", ConditionMode::If);
    animator->SetController(c);
    EXPECT_LT(Quaternion::Angle(arm->GetLocalRotation(), Quaternion::Euler(0, 0, 10)), 0.01f)
        << "a new controller takes the untouched rest";
    animator->SetBool("Up", true);
    animator->Advance(0.25f);
    // Half of the 0.5 second fade gives 45 of the 90 degrees. The offset stands to the right of
    // the rest rotation, so it turns the bone about its own, already tilted axes.
    Quaternion expected = Quaternion::Euler(0, 0, 10) * Quaternion::AngleAxis(45, {1, 0, 0});
    EXPECT_LT(Quaternion::Angle(arm->GetLocalRotation(), expected), 0.05f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionThatFiresOnIt)
{
    animator->SetTrigger("Wave");
    // A waiting trigger reads as true through GetBool, which lets the test see when it is used up.
    EXPECT_TRUE(animator->GetBool("Wave"));
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Wave"));
    EXPECT_FALSE(animator->GetBool("Wave"));
    // In Wave nothing fires on Wave: a new trigger waits until a state that uses it.
    animator->SetTrigger("Wave");
    animator->Advance(0.2f);
    EXPECT_TRUE(animator->GetBool("Wave"));
    // The wave does not loop: past its end the exit-time transition goes back to Rest, where the waiting
    // trigger starts the wave again.
    animator->Advance(0.3f);
    // The wave has run 0.01 + 0.2 + 0.3 = 0.51 seconds of its 0.5, a normalised time of 1.02. It
    // is still current because the step that crosses the exit time does not take the transition;
    // the next one does. Each further step then makes a single change: first to Rest, then to
    // Wave.
    EXPECT_GE(animator->GetNormalizedTime(), 1.0f);
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Rest"));
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Wave"));
    EXPECT_FALSE(animator->GetBool("Wave"));
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesEveryStateButDoesNotRestartItsOwn)
{
    animator->Play("Walk");
    animator->SetTrigger("Fall");
    animator->Advance(0.5f);
    EXPECT_TRUE(animator->IsInState("Fallen"));
    // The step that takes the transition counts in full for the new state, and Fallen lasts one
    // second, so 0.5 seconds reads as 0.5.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-5f);
    animator->SetTrigger("Fall");
    animator->Advance(0.25f);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.75f, 1e-5f) << "not restarted";
    EXPECT_TRUE(animator->GetBool("Fall")) << "not consumed either";
    // A clip that does not loop holds its last pose.
    animator->Advance(5.0f);
    EXPECT_FLOAT_EQ(ArmX(), 3.0f);
}

TEST_F(AnimatorTest, AFadeInterruptedByAnotherStartsFromThePoseOnScreen)
{
    animator->SetBool("Walk", true);
    animator->Advance(0.1f); // halfway from Rest (0) to Walk (1)
    float onScreen = ArmX();
    animator->SetTrigger("Fall");
    // A step of zero takes the transition without moving the fade, which shows the first pose of
    // the new fade by itself.
    animator->Advance(0.0f);
    EXPECT_TRUE(animator->IsInState("Fallen"));
    EXPECT_NEAR(ArmX(), onScreen, 1e-4f) << "no jump when the new fade starts";
    animator->Advance(0.05f);
    // Half of the 0.1 second fade is done: from about 0.5 on screen towards 3 gives about 1.75.
    EXPECT_NEAR(ArmX(), (onScreen + 3.0f) * 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassWithTheirParameter)
{
    // The new state goes into a copy, so the fixture's controller stays as it was built.
    auto c = std::make_shared<AnimatorController>(*controller);
    auto run = std::make_shared<AnimationClip>("Run", 1.0f, true, [](float, Pose&) {});
    // The events are added out of time order on purpose: the calls below must still come in the
    // order in which the clip reaches them.
    run->AddEvent(0.5f, "FeetTouch", 2).AddEvent(0.0f, "FeetTouch", 1);
    c->AddState("Run", run);
    auto& log = rig->AddComponent<EventLog>();
    animator->SetController(c);
    animator->Play("Run");
    using Calls = std::vector<std::pair<std::string, int>>;
    // A step includes its start but not its end: the one from 0 to 0.25 fires the event at 0, and
    // the one from 0.25 to 0.5 leaves the event at 0.5 to the next step.
    animator->Advance(0.25f);
    EXPECT_EQ(log.calls, (Calls{{"FeetTouch", 1}}));
    animator->Advance(0.25f);
    EXPECT_EQ(log.calls, (Calls{{"FeetTouch", 1}})) << "0.5 is reached, not yet passed";
    animator->Advance(0.01f);
    EXPECT_EQ(log.calls, (Calls{{"FeetTouch", 1}, {"FeetTouch", 2}}));
    log.calls.clear();
    // A long step passes each event once per loop it crosses: 0.51 -> 2.51 crosses 1.0, 1.5, 2.0, 2.5.
    animator->Advance(2.0f);
    EXPECT_EQ(log.calls, (Calls{{"FeetTouch", 1}, {"FeetTouch", 2}, {"FeetTouch", 1}, {"FeetTouch", 2}}));
    // Speed scales the clock.
    log.calls.clear();
    animator->speed = 2.0f;
    animator->Advance(0.25f); // 2.51 -> 3.01
    // At double speed 0.25 seconds move the clip by 0.5, which crosses 3.0 and so fires just the
    // event at the start of the loop.
    EXPECT_EQ(log.calls, (Calls{{"FeetTouch", 1}}));
}

TEST_F(AnimatorTest, TheSceneDrivesItInGameTime)
{
    animator->SetBool("Walk", true);
    scene.Time().SetTimeScale(0.0f);
    scene.Step(0.1f);
    // The transition is taken even with no game time passing; only the fade stands still, so the
    // state is Walk while the arm is still at 0.
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_FLOAT_EQ(ArmX(), 0.0f) << "a paused game freezes the fade";
    scene.Time().SetTimeScale(1.0f);
    scene.Step(0.1f);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing)
{
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    animator->SetBool("Jump", true);
    animator->Play("Dance");
    animator->Play("Walk", 1);
    // The sink holds a reference to the local list, so it is removed before an ASSERT can leave
    // the function.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'Jump'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'Dance'"), std::string::npos) << lines[1];
    EXPECT_TRUE(animator->IsInState("Rest"));
    // Mistakes made while building a controller throw, whereas unknown names given to a running
    // animator are only logged.
    EXPECT_THROW(controller->AddState("Rest", nullptr), std::invalid_argument);
    EXPECT_THROW(controller->AddTransition("Rest", "Nowhere", 0.1f), std::invalid_argument);
}

TEST_F(AnimatorTest, MissingBonesAreReportedAndSkipped)
{
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto c = std::make_shared<AnimatorController>(*controller);
    c->AddBone("Tail");
    animator->SetController(c);
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Tail'"), std::string::npos);
    // Tail was added after Arm and so has index 1. It keeps its place with a null transform, and
    // the arm's index does not shift.
    EXPECT_EQ(animator->BoneTransform(1), nullptr);
    animator->SetBool("Walk", true);
    animator->Advance(0.3f);
    // 0.3 seconds is longer than the 0.2 second fade; the weight stops at 1 and does not carry the
    // arm past its offset.
    EXPECT_FLOAT_EQ(ArmX(), 1.0f);
}

TEST(SkinnedPartsTest, PartsDrawWithTheBodysCurrentMaterial)
{
    Scene scene;
    GameObject& root = scene.CreateGameObject("Character");
    auto& body = scene.CreateGameObject("Body", &root.GetTransform()).AddComponent<SkinnedMeshRenderer>();
    auto& arm = scene.CreateGameObject("Arm", &root.GetTransform()).AddComponent<MeshRenderer>();
    auto skin = std::make_shared<Material>("Skin");
    body.SetSharedMaterial(skin);
    auto& link = root.AddComponent<SkinnedParts>();
    link.body = body;
    link.parts.push_back(Ref<Renderer>(arm));
    scene.Step(0.02f);
    EXPECT_EQ(arm.GetSharedMaterial(), skin);
    // Recolouring the body gives it its own instance; the arm follows it, not the shared source.
    body.GetMaterial().SetMainColor({1, 0, 0, 1});
    scene.Step(0.02f);
    EXPECT_EQ(arm.GetSharedMaterial(), body.GetSharedMaterial());
    EXPECT_EQ(arm.GetSharedMaterial()->GetMainColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(skin->GetMainColor(), Color::White());
    auto other = std::make_shared<Material>("Other skin");
    body.SetSharedMaterial(other);
    // The new material and the disabling are checked after one step, so the arm must take the
    // body's material even while the body is disabled.
    body.SetEnabled(false);
    scene.Step(0.02f);
    EXPECT_EQ(arm.GetSharedMaterial(), other);
    EXPECT_FALSE(arm.IsEnabled());
}

} // namespace swirl
