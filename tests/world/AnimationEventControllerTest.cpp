/*
 * Exercises footprints from the foot event down to the fade: FeetTouch picks a foot, places a copy
 * of the print template there and the copy fades and removes itself. Some tests call FeetTouch
 * directly, while the running test lets the animator raise the events. Prints lie at the scene's
 * root, which is where they are collected, and their order there is taken as the order of
 * printing.
 */
#include "world/AnimationEventController.h"

#include "content/looks/CharacterAnimations.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/LiveObject.h"
#include "world/CharacterFixture.h"

#include <string>
#include <vector>

namespace swirl
{
namespace
{

class AnimationEventControllerTest : public test::CharacterFixture
{
protected:
    // Searches the roots by the template's name, so a print parented to a character would be
    // missed. Those no longer usable are skipped, which lets a finished print count as gone.
    std::vector<GameObject*> Prints() const
    {
        std::vector<GameObject*> out;
        for (Transform* t : scene.Roots())
            if (t->GetGameObject().Name() == "fPrefab" && t->GetGameObject().IsUsable())
                out.push_back(&t->GetGameObject());
        return out;
    }
    // Dereferences without a check, so the character must have a model with the controller on it.
    static AnimationEventController& EventsOf(GameObject& character)
    {
        return *character.GetComponentInChildren<AnimationEventController>();
    }
};

TEST_F(AnimationEventControllerTest, TheModelIsWiredToItsFeet)
{
    GameObject& c = MakeCharacter({.isPlayer = true});
    AnimationEventController& events = EventsOf(c);
    EXPECT_TRUE(events.isPlayer);
    ASSERT_TRUE(events.leftF && events.rightF);
    EXPECT_EQ(LiveObject(events.leftF).Name(), "FootL");
    EXPECT_EQ(LiveObject(events.rightF).Name(), "FootR");
    EXPECT_LT(LiveObject(events.leftF).GetTransform().GetPosition().x, 0)
        << "the character's left is -x facing +z";
    EXPECT_FALSE(EventsOf(MakeCharacter()).isPlayer);
}

TEST_F(AnimationEventControllerTest, EventTwoPrintsUnderTheRightFootUnrotatedAndUnparented)
{
    GameObject& c = MakeCharacter({.isPlayer = true}, {3, 0, 5});
    // Turned by 70 degrees and moved off the origin, so a print that took over the body's rotation
    // or a local position would fail the checks below.
    c.GetTransform().SetEulerAngles({0, 70, 0});
    AnimationEventController& events = EventsOf(c);
    events.FeetTouch(2);
    events.FeetTouch(1);
    events.FeetTouch(7); // anything but 1 is the right foot
    auto prints = Prints();
    ASSERT_EQ(prints.size(), 3u);
    Vector3 right = LiveObject(events.rightF).GetTransform().GetPosition();
    Vector3 left = LiveObject(events.leftF).GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(prints[0]->GetTransform().GetPosition(), right), 1e-5f);
    EXPECT_LT(Vector3::Distance(prints[1]->GetTransform().GetPosition(), left), 1e-5f);
    EXPECT_LT(Vector3::Distance(prints[2]->GetTransform().GetPosition(), right), 1e-5f);
    EXPECT_EQ(prints[0]->GetTransform().GetRotation(), Quaternion::Identity());
    EXPECT_EQ(prints[0]->GetTransform().GetParent(), nullptr);
}

TEST_F(AnimationEventControllerTest, APrintFadesToAlmostNothingOverItsLifeAndThenGoes)
{
    GameObject& c = MakeCharacter({.isPlayer = true});
    EventsOf(c).FeetTouch(1);
    ASSERT_EQ(Prints().size(), 1u);
    Renderer* shape = Prints()[0]->GetComponentInChildren<Renderer>();
    ASSERT_NE(shape, nullptr);
    Color start = shape->GetMaterial().GetMainColor();
    EXPECT_GT(start.a, 0.2f) << "a visible print to begin with";
    // Half of the 2.9 s life, where the print must be fainter than at the start yet still visible.
    Run(1.45f);
    Color half = shape->GetMaterial().GetMainColor();
    EXPECT_LT(half.a, start.a);
    EXPECT_GT(half.a, 0.05f);
    // Reaches 2.85 s, just short of the end; the further 0.1 s below makes 2.95 s and passes it.
    Run(1.4f);
    EXPECT_EQ(Prints().size(), 1u) << "still there just before 2.9 s";
    Run(0.1f);
    EXPECT_TRUE(Prints().empty());
}

TEST_F(AnimationEventControllerTest, RunningLeavesAPrintAtEachFootContact)
{
    GameObject& player = MakeCharacter({.isPlayer = true});
    // The bot runs as well but must leave nothing. Standing at x = 4, its prints would raise the
    // count and break the change of sign tested below.
    GameObject& bot = MakeCharacter({}, {4, 0, 0});
    for (GameObject* c : {&player, &bot})
        c->GetComponent<CharAnimator>()->SetAnimation(AnimationType::Run);
    scene.Step(FRAME); // into the running state; its first contact is the left foot at once
    // Two cycles with two contacts each give four prints. A fifth is allowed because the left foot
    // lands again just where the third cycle begins.
    Run(CharacterRig::RUN_CYCLE * 2);
    auto prints = Prints();
    ASSERT_GE(prints.size(), 4u) << "only the player's model prints";
    ASSERT_LE(prints.size(), 5u);
    // Left and right alternate, on either side of the body.
    for (std::size_t i = 0; i + 1 < prints.size(); ++i)
    {
        float x = prints[i]->GetTransform().GetPosition().x,
              next = prints[i + 1]->GetTransform().GetPosition().x;
        // The player runs on the spot at x = 0, so feet on opposite sides have x of opposite sign
        // and a negative product; two prints from the same foot would give a positive one.
        EXPECT_LT(x * next, 0) << i;
        EXPECT_LT(std::fabs(prints[i]->GetTransform().GetPosition().y), 0.05f) << "on the ground";
    }
    EXPECT_LT(prints[0]->GetTransform().GetPosition().x, 0) << "left first";
}

TEST_F(AnimationEventControllerTest, AMissingTemplateIsReportedOnceAndNothingIsMade)
{
    // Empties the resources so that the print template cannot be found when a foot touches down.
    scene.Engine().GetResources().Clear();
    GameObject& c = MakeCharacter({.isPlayer = true});
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    EventsOf(c).FeetTouch(1);
    EventsOf(c).FeetTouch(2);
    // The sink holds a reference to the local lines, so it must be taken off before the test
    // returns.
    Log::SetSink({});
    EXPECT_TRUE(Prints().empty());
    // Two touches, one for each foot, yield a single line, so the report is not repeated at every
    // step.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Prefabs/Player/PlayerAssets/fPrefab"), std::string::npos) << lines[0];
}

} // namespace
} // namespace swirl
