/*
 * Builds the character in a scene and checks its skeleton, its animator set-up and its clips by
 * measuring where the bones end up. The fixture makes a new model for each test and keeps what was
 * logged during the build. Clip tests go through PoseOf, which jumps the animator to a state and
 * time and records points on every bone; Difference then turns two such records into one number to
 * hold against a threshold. No scene step runs, so the poses come from Play alone.
 */
#include "content/looks/CharacterModel.h"

#include "content/looks/CharacterAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/BrekkoExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

using namespace CharacterRig;

class CharacterModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so it is replaced once the model is built. As a result,
        // logged holds only lines written during the build.
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        root = &scene.CreateGameObject("Character");
        model = &BuildCharacterModel(*root, {});
        animator = model->GetComponent<Animator>();
        Log::SetSink({});
    }

    // The path starts below the model, not below root, and must exist because the result of Find
    // is used unchecked.
    Vector3 At(const char* path) const { return model->GetTransform().Find(path)->GetPosition(); }
    Vector3 Head() const { return At("Root/Hips/Spine/Head/HeadShape"); }

    // Where every bone is, in the world, for a state at a normalised time.
    std::vector<Vector3> PoseOf(const std::string& state, float normalizedTime)
    {
        // The animator stays in this pose afterwards, so a following Head() or At() reads the
        // state and time played last.
        animator->Play(state, 0, normalizedTime);
        std::vector<Vector3> out;
        // Each bone adds two points in bone order, giving 2 x BONE_COUNT entries. Equal indices in
        // two poses therefore mean the same point of the same bone.
        for (int b = 0; b < BONE_COUNT; ++b)
        {
            const Transform* t = animator->BoneTransform(b);
            out.push_back(t->GetPosition());
            out.push_back(t->TransformPoint({0, -0.5f, 0})); // a point along the bone shows its turn
        }
        return out;
    }
    // Sums the distances between matching points, so thresholds are totals over the skeleton and
    // not per bone: three points each moved by 0.1 give 0.3. Both poses must have the same length,
    // as any two from PoseOf do.
    static float Difference(const std::vector<Vector3>& a, const std::vector<Vector3>& b)
    {
        float d = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            d += Vector3::Distance(a[i], b[i]);
        return d;
    }

    Scene scene;
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> logged;
};

TEST_F(CharacterModelTest, OneSkinnedBodyAHatPlaceOnTheHeadAndFeetOnTheGround)
{
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
    std::vector<SkinnedMeshRenderer*> bodies;
    root->GetComponentsInChildren(bodies);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(root->GetComponentInChildren<Renderer>(), bodies[0]) << "the body is the first renderer found";
    GameObject* hat = BrekkoExtensions::FindObjectWithName(root->GetTransform(), "HatPlace");
    ASSERT_NE(hat, nullptr);
    // Being below the head bone makes the hat follow the head through every animation.
    EXPECT_TRUE(hat->GetTransform().IsChildOf(*animator->BoneTransform(HEAD)));
    float top = hat->GetTransform().GetPosition().y;
    EXPECT_GT(top, 1.6f);
    EXPECT_LT(top, 2.0f) << "under the health bar's height";
    EXPECT_NEAR(At("Root/Hips/LegL/FootL").y, 0.0f, 0.01f);
    EXPECT_NEAR(At("Root/Hips/LegR/FootR").y, 0.0f, 0.01f);
    for (int b = 0; b < BONE_COUNT; ++b)
        EXPECT_NE(animator->BoneTransform(b), nullptr) << BONE_NAMES[b];
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(CharacterModelTest, TheSetUpHoldsTheGamesParametersAndFadesGently)
{
    const AnimatorController& c = *Controller();
    // The loop below extends this to ten names: these two, Death1 to Death4 and Dance1 to Dance4.
    std::vector<std::string> triggers = {"Jump", "GetHit"};
    for (const char* kind : {"Death", "Dance"})
        for (int i = 1; i <= 4; ++i)
            triggers.push_back(kind + std::to_string(i));
    for (const std::string& t : triggers)
    {
        int p = c.FindParameter(t);
        // A negative index means the name was not found; stopping here keeps it from being cast to
        // a huge unsigned index on the next line.
        ASSERT_GE(p, 0) << t;
        EXPECT_EQ(c.Parameters()[static_cast<std::size_t>(p)].type, AnimatorParameterType::Trigger) << t;
    }
    for (const char* b : {"Idle", "Running"})
        EXPECT_EQ(c.Parameters()[static_cast<std::size_t>(c.FindParameter(b))].type,
                  AnimatorParameterType::Bool);
    EXPECT_EQ(c.States()[static_cast<std::size_t>(c.EntryState())].name, "Idle");
    // Covers the transitions owned by states; those from any state are a separate list, checked
    // further down.
    for (const AnimatorState& s : c.States())
        for (const AnimatorTransition& t : s.transitions)
        {
            EXPECT_GE(t.duration, 0.15f) << s.name;
            EXPECT_LE(t.duration, 0.25f) << s.name;
        }
    // Each death and dance is reached from anywhere by its own trigger, and never restarts itself.
    int anyStateTargets = 0;
    for (const AnimatorTransition& t : c.AnyStateTransitions())
    {
        const std::string& target = c.States()[static_cast<std::size_t>(t.to)].name;
        ASSERT_EQ(t.conditions.size(), 1u);
        EXPECT_EQ(c.Parameters()[static_cast<std::size_t>(t.conditions[0].parameter)].name, target);
        EXPECT_FALSE(t.canTransitionToSelf);
        ++anyStateTargets;
    }
    // Four deaths and four dances. The loop only proves that trigger and target share a name, so
    // the count is what notices a missing or additional transition.
    EXPECT_EQ(anyStateTargets, 8);
}

TEST_F(CharacterModelTest, FourDistinctDeathsThatStayDown)
{
    // Must be read before PoseOf plays anything, while the model still stands as it was built.
    float standing = Head().y;
    std::vector<std::vector<Vector3>> ends;
    for (int i = 1; i <= 4; ++i)
    {
        std::string death = "Death" + std::to_string(i);
        auto end = PoseOf(death, 1.0f);
        EXPECT_LT(Head().y, standing * 0.5f) << death << " ends low";
        EXPECT_GT(Head().y, 0.1f) << death << " keeps the head above the ground";
        // Time 4.0 is four clip lengths in. A clip that looped or drifted would have left its end
        // pose by then.
        EXPECT_LT(Difference(PoseOf(death, 4.0f), end), 1e-3f) << death << " stays down";
        ends.push_back(end);
    }
    // Compares each of the six pairs once; the + 1 in the message turns the index back into the
    // clip's number.
    for (std::size_t a = 0; a < ends.size(); ++a)
        for (std::size_t b = a + 1; b < ends.size(); ++b)
            EXPECT_GT(Difference(ends[a], ends[b]), 2.0f) << "Death" << a + 1 << " and Death" << b + 1;
}

TEST_F(CharacterModelTest, FourDistinctDancesThatLoopSeamlessly)
{
    std::vector<std::vector<std::vector<Vector3>>> cycles;
    for (int i = 1; i <= 4; ++i)
    {
        std::string dance = "Dance" + std::to_string(i);
        // Samples just short of the end, since at exactly 1.0 a looping clip could wrap and the
        // first pose would be compared with itself.
        EXPECT_LT(Difference(PoseOf(dance, 0.0f), PoseOf(dance, 0.9999f)), 0.05f) << dance;
        std::vector<std::vector<Vector3>> cycle;
        // Eight even phases: 0, 0.125, 0.25 and so on up to 0.875.
        for (int k = 0; k < 8; ++k)
            cycle.push_back(PoseOf(dance, static_cast<float>(k) / 8.0f));
        cycles.push_back(cycle);
    }
    for (std::size_t a = 0; a < cycles.size(); ++a)
        for (std::size_t b = a + 1; b < cycles.size(); ++b)
        {
            float d = 0;
            for (std::size_t k = 0; k < 8; ++k)
                d += Difference(cycles[a][k], cycles[b][k]);
            // The total covers eight phases, so 8.0 asks for an average difference of 1.0 per
            // phase.
            EXPECT_GT(d, 8.0f) << "Dance" << a + 1 << " and Dance" << b + 1;
        }
}

TEST_F(CharacterModelTest, EachFootContactEventComesWithThatFootAheadOnTheGround)
{
    const auto& run =
        Controller()->States()[static_cast<std::size_t>(Controller()->FindState("Running"))].clip;
    ASSERT_EQ(run->Events().size(), 2u);
    for (const AnimationEvent& e : run->Events())
    {
        EXPECT_EQ(e.function, "FeetTouch");
        animator->Play("Running", 0, e.normalizedTime);
        Vector3 left = At("Root/Hips/LegL/FootL"), right = At("Root/Hips/LegR/FootR");
        // Event parameter 1 stands for the left foot and the other one for the right. Forward is
        // +z, so the landing foot must have the larger z.
        Vector3 landing = e.intParameter == 1 ? left : right, other = e.intParameter == 1 ? right : left;
        EXPECT_GT(landing.z, other.z + 0.3f) << "event " << e.intParameter;
        EXPECT_NEAR(landing.y, 0.0f, 0.03f) << "event " << e.intParameter;
    }
    EXPECT_EQ(run->Events()[0].intParameter, 1);
    EXPECT_EQ(run->Events()[1].intParameter, 2);
}

} // namespace
} // namespace swirl
