/*
 * Follows a CharActor on a fixture-built character through start-up, its delayed score, the dead
 * check and the hit flash. The first scene step lets it find its renderer and animator, so a hit
 * shows only after that step. The flash is read from the material through Skin(), and the dead
 * state comes from the session registered in RootManager.
 */
#include "world/CharActor.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/LiveObject.h"
#include "ui/BrekkoExtensions.h"
#include "world/CharacterFixture.h"

namespace swirl
{
namespace
{

class CharActorTest : public test::CharacterFixture
{
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        // Far enough from white in red and green for the flash and the settled skin to be told
        // apart.
        look.skinColor = {0.4f, 0.7f, 1.0f, 1.0f};
        character = &MakeCharacter(look);
        actor = character->GetComponent<CharActor>();
    }

    // Usable only after a step has run start-up, which fills in the renderer.
    Material& Skin() { return LiveObject(actor->renderer).GetMaterial(); }

    CharacterLook look;
    GameObject* character = nullptr;
    CharActor* actor = nullptr;
};

TEST_F(CharActorTest, StartUpTakesItsPartsAndDrawsTheScoreAMomentLater)
{
    EXPECT_EQ(actor->skinColor, look.skinColor);
    scene.Step(FRAME);
    EXPECT_EQ(actor->renderer.Get(), character->GetComponentInChildren<SkinnedMeshRenderer>());
    EXPECT_EQ(LiveObject(actor->renderer).GetGameObject().Name(), "Body");
    EXPECT_EQ(actor->animator.Get(), character->GetComponent<CharAnimator>());
    EXPECT_EQ(actor->charScore, 0) << "not before 0.05 s";
    // Counted after start-up, so the single extra draw below is the score's own. A second draw by
    // any other user of this generator would fail the test.
    std::uint64_t draws = scene.Engine().GetRandom().DrawCount();
    Run(0.05f);
    EXPECT_GE(actor->charScore, 1);
    EXPECT_LE(actor->charScore, 34);
    EXPECT_EQ(scene.Engine().GetRandom().DrawCount(), draws + 1);
}

// With even odds, one given score is missed by all 400 actors with a chance of (33/34)^400, about
// 7 in a million. A missing value therefore points to a wrong range.
TEST_F(CharActorTest, ScoresCoverOneToThirtyFour)
{
    std::set<int> scores;
    std::vector<CharActor*> actors;
    for (int i = 0; i < 400; ++i)
        actors.push_back(MakeCharacter().GetComponent<CharActor>());
    Run(0.1f);
    for (CharActor* a : actors)
        scores.insert(a->charScore);
    EXPECT_EQ(scores.size(), 34u);
    EXPECT_EQ(*scores.begin(), 1);
    EXPECT_EQ(*scores.rbegin(), 34);
}

// The state is looked up on each call and not remembered: moving on to WinStage makes the player
// count as alive again.
TEST_F(CharActorTest, ThePlayerIsDeadWhenTheSessionIsInItsDeadStage)
{
    EXPECT_TRUE(actor->isPlayer()) << "no bot behaviour on it";
    EXPECT_FALSE(actor->isDead()) << "no session";
    auto& session = scene.CreateGameObject("GameplayManager").AddComponent<GameplayManager>();
    ASSERT_EQ(RootManager::gameplayManager.Get(), &session);
    EXPECT_FALSE(actor->isDead());
    session.OverrideGameState(GameState::DeadStage);
    EXPECT_TRUE(actor->isDead());
    session.OverrideGameState(GameState::WinStage);
    EXPECT_FALSE(actor->isDead());
}

TEST_F(CharActorTest, AHitFlinchesAndFlashesFromWhiteBackToTheSkin)
{
    scene.Step(FRAME);
    actor->GetHit(10);
    // Every shade starts from white at once and settles on the skin's own shade.
    EXPECT_EQ(Skin().GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(Skin().GetColor("_OutlineColor"), Color::White());
    scene.Step(FRAME);
    EXPECT_TRUE(character->GetComponentInChildren<Animator>()->IsInState("GetHit"));
    Run(0.3f);
    // Adds up the differences of all four channels and allows 0.001 in total, since blended
    // colours need not land exactly on the target.
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) <
               1e-3f;
    };
    EXPECT_TRUE(near(Skin().GetColor("_BaseColor"), look.skinColor));
    EXPECT_TRUE(near(Skin().GetColor("_ColorDim"), BrekkoExtensions::DimShade(look.skinColor)));
    EXPECT_TRUE(near(Skin().GetColor("_OutlineColor"), BrekkoExtensions::OutlineShade(look.skinColor)));
    // Head and limbs wear the same material, so the whole character flashed.
    auto* head = character->GetTransform().Find("Model/Root/Hips/Spine/Head/HeadShape");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetGameObject().GetComponent<Renderer>()->GetSharedMaterial().get(), &Skin());
}

// A hit before start-up is dropped, not kept for later: after the first step the animator is in
// "Idle", not "GetHit".
TEST_F(CharActorTest, AHitBeforeStartUpIsSafe)
{
    actor->GetHit(1);
    scene.Step(FRAME);
    EXPECT_EQ(character->GetComponentInChildren<Animator>()->GetCurrentStateName(), "Idle");
}

} // namespace
} // namespace swirl
