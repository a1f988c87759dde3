/*
 * Puts the health bar, the progress ring, the name generator and the name tag through their steps
 * and checks what a player would see after a given number of frames or seconds. The scene tests
 * spawn a template by its path, let one frame pass, act on the controller it carries and then read
 * labels, colours, scales and positions back. One test goes further and collects a draw list, to
 * check what reaches the screen in the very frame a bar is made. The name generator tests need no
 * scene: they feed it short lists and repeat random draws until each possible result is all but
 * certain to have come up.
 */
#include "SessionFixture.h"
#include "core/HPBarController.h"
#include "core/NameController.h"
#include "core/NameGenerator.h"
#include "core/ProgressController.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "support/LiveObject.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace swirl
{
namespace
{

class Indicators : public SessionFixture
{
protected:
    // Instantiates the template at the origin and runs one frame, so the object has been through a
    // step before a test touches it. The component must sit on the template's root object, because
    // the lookup result is dereferenced without a check.
    template <class T> T& Spawn(const char* path)
    {
        GameObject& go = scene.Instantiate(scene.Engine().GetResources().GetTemplate(path), path, {0, 0, 0});
        Steps(1);
        return *go.GetComponent<T>();
    }
};

TEST_F(Indicators, AHealthBarCountsDownAndIsDestroyedWhenEmpty)
{
    auto& bar = Spawn<HPBarController>("Prefabs/NewHpBar/HealthBar");
    // The bar is destroyed later in this test, after which the plain reference must not be used.
    // This Ref can still be asked whether the object is alive.
    Ref<GameObject> barObject = bar.GetGameObject();
    bar.SetUpHpBar(100, Color{0, 1, 0, 1}, 2.0f, nullptr);
    EXPECT_EQ(LiveObject(bar.hpText).GetText(), "100");
    EXPECT_EQ(LiveObject(bar.hpBarActual).color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(LiveObject(bar.hpBarHitEffect).color, (Color{1, 1, 1, 1}));
    // The frames and the outline are the bar colour darkened toward opaque black.
    EXPECT_NEAR(LiveObject(bar.hpBarBehindStroke).color.g, 0.14f, 1e-5f);
    // The bar colour has a green of exactly 1, so the green left in each frame is its darkening
    // factor: 0.14 for the stroke and 0.28 for the shadow.
    EXPECT_NEAR(LiveObject(bar.hpBarBehindShadow).color.g, 0.28f, 1e-5f);
    EXPECT_EQ(LiveObject(bar.hpText).outlineColor, (Color{0, 5.0f / 255.0f, 0, 1}));

    EXPECT_FALSE(bar.GetHit(30));
    EXPECT_EQ(LiveObject(bar.hpText).GetText(), "70");
    // Long enough for both the main fill and the slower hit effect to settle at 70 of 100, a fill
    // of 0.7.
    Seconds(0.8f);
    EXPECT_NEAR(HPBarController::FillOf(LiveObject(bar.hpBarActual)), 0.7f, 1e-5f);
    EXPECT_NEAR(HPBarController::FillOf(LiveObject(bar.hpBarHitEffect)), 0.7f, 1e-5f);

    // 80 is more than the 70 left. GetHit reports true because the bar is empty, and the label
    // stops at 0 instead of showing -10.
    EXPECT_TRUE(bar.GetHit(80));
    EXPECT_FALSE(barObject) << "an emptied bar is on its way out at once";
    // A destroyed object is only marked until the next step, and an ordinary Ref already reads as
    // gone. The marked lookup still reaches it, so the last text can be read before the step below
    // removes the object.
    ASSERT_NE(FindIncludingMarked(bar.hpText), nullptr);
    EXPECT_EQ(FindIncludingMarked(bar.hpText)->GetText(), "0") << "its last text before it goes";
    Steps(1);
    EXPECT_EQ(FindIncludingMarked(barObject), nullptr);
}

TEST_F(Indicators, DamageZeroKeepsTheValueButReplaysTheFill)
{
    auto& bar = Spawn<HPBarController>("Prefabs/NewHpBar/HealthBar");
    bar.SetUpHpBar(100, Color{1, 0, 0, 1}, 2.0f, nullptr);
    bar.GetHit(50);
    Seconds(0.8f);
    // Knock the fill off its value: a replayed animation brings it back.
    Transform& fill = LiveObject(bar.hpBarActual).GetTransform();
    // The value stays 50 of 100, a fill of 0.5, while the scale is forced to 0.2. Only an
    // animation started by the zero hit can bring it back to 0.5.
    fill.SetLocalScale({0.2f, 1, 1});
    EXPECT_FALSE(bar.GetHit(0));
    EXPECT_EQ(bar.currentHp, 50);
    EXPECT_EQ(LiveObject(bar.hpText).GetText(), "50");
    Seconds(0.3f);
    EXPECT_NEAR(HPBarController::FillOf(LiveObject(bar.hpBarActual)), 0.5f, 1e-5f);
}

TEST_F(Indicators, ABarFollowsItsTarget)
{
    auto& bar = Spawn<HPBarController>("Prefabs/NewHpBar/HealthBar");
    GameObject& target = scene.CreateGameObject("Target");
    target.GetTransform().SetPosition({3, 1, 4});
    // The third argument lifts the bar above its target: a target at height 1 with an offset of 2
    // puts the bar at height 3, with x and z unchanged.
    bar.SetUpHpBar(10, Color{1, 0, 0, 1}, 2.0f, &target.GetTransform());
    Steps(1);
    EXPECT_LT(Vector3::Distance(bar.GetTransform().GetPosition(), {3, 3, 4}), 1e-5f);
}

// Runs an action once, in its next per-frame step: what the session does when it gives a character a bar
// in the middle of a frame.
class DuringUpdate : public Behaviour
{
public:
    const char* TypeName() const override { return "DuringUpdate"; }
    std::function<void()> action;
    void Update() override { std::exchange(action, {})(); }
};

TEST_F(Indicators, ABarMadeDuringAFrameIsDrawnInItsPlaceAndColourInThatFrame)
{
    // The camera stands behind and above the spot where the actor will be and looks toward it, so
    // the bar falls inside the collected frame.
    GameObject& camera = scene.CreateGameObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 6, -4});
    camera.GetTransform().LookAt(Vector3{0, 1, 5});
    GameObject& actor = scene.CreateGameObject("Player");
    actor.GetTransform().SetPosition({0, 0, 5});
    DuringUpdate& spawner = scene.CreateGameObject("Spawner").AddComponent<DuringUpdate>();
    Steps(1);
    // Set only after the first step, so the bar is created from inside the next frame's Update,
    // when part of that frame's work may already be done.
    spawner.action = [&]
    {
        Transform& at = actor.GetTransform();
        GameObject& go =
            scene.Instantiate(scene.Engine().GetResources().GetTemplate("Prefabs/NewHpBar/HealthBar"),
                              "HpBar", at.GetPosition(), std::nullopt, &at);
        // The bar is made at the actor's feet and detached straight after set-up. To be found at
        // height 2 in this same frame it must have followed its target once before drawing.
        go.GetComponent<HPBarController>()->SetUpHpBar(100, Color{0, 1, 0, 1}, 2.0f, &at);
        go.GetTransform().SetParent(nullptr, true);
    };
    Steps(1);

    // The frame as it would be drawn: the last billboard drawn over the bar's place shows on top.
    SceneRenderer renderer;
    DrawList frame;
    renderer.Collect(scene, 450, 800, frame);
    const BillboardInstance* top = nullptr;
    int layers = 0;
    // Keeps billboards within 0.05 of height 2 and depth 5, the actor's place plus the offset.
    // Each match overwrites the one before, so the pointer ends on the last one drawn.
    for (const TransparentBatch& batch : frame.transparent)
        for (const BillboardInstance& b : batch.billboards)
            if (std::abs(b.center[1] - 2.0f) < 0.05f && std::abs(b.center[2] - 5.0f) < 0.05f)
                top = &b, ++layers;
    EXPECT_EQ(layers, 4) << "the bar is drawn at the character's feet, not above its head";
    ASSERT_NE(top, nullptr);
    // Pure green in bytes. Had the white hit effect been drawn last, red and blue would read 255.
    EXPECT_EQ(top->color[0], 0);
    EXPECT_EQ(top->color[1], 255);
    EXPECT_EQ(top->color[2], 0);
}

TEST_F(Indicators, ARingEndedWhileHiddenDoesNothing)
{
    auto& ring = Spawn<ProgressController>("Mats-Shader/RadialProgress/RadialProgress");
    EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
    ASSERT_NE(ring.fillMaterial, nullptr);
    ring.EndProgress();
    // Longer than a shrink takes (0.3 s is enough in the next test), so an animation wrongly
    // started by the call would show its effect by now.
    Seconds(0.5f);
    EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
    EXPECT_EQ(ring.Arc(), 360.0f);
    EXPECT_EQ(ring.GetTransform().GetLocalScale().x, 0.0f);
}

TEST_F(Indicators, ARingEndedWhileRunningJumpsFullAndShrinksAway)
{
    auto& ring = Spawn<ProgressController>("Mats-Shader/RadialProgress/RadialProgress");
    int finished = 0, repeats = 0;
    // Two seconds from a full arc of 360 degrees down to 0, with no repeats. Halfway the arc is
    // 180; at 180 degrees a second the tolerance of 10 allows about 0.06 s of drift.
    ring.StartProgress(
        2.0f, 360.0f, 0.0f, [&] { ++finished; }, [&] { ++repeats; }, 0);
    Seconds(1.0f);
    EXPECT_TRUE(ring.GetGameObject().ActiveSelf());
    EXPECT_NEAR(ring.GetTransform().GetLocalScale().x, 0.25f, 1e-4f);
    EXPECT_NEAR(ring.Arc(), 180.0f, 10.0f);
    ring.EndProgress();
    // Read before any further step: the jump to a full arc happens inside EndProgress itself, and
    // only the shrinking takes time.
    EXPECT_EQ(ring.Arc(), 360.0f);
    Seconds(0.1f);
    EXPECT_TRUE(ring.GetGameObject().ActiveSelf()) << "still shrinking";
    Seconds(0.2f);
    EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
    EXPECT_EQ(ring.GetTransform().GetLocalScale().x, 0.0f);
    // Runs past the moment the two-second countdown would have ended, so a countdown that was
    // still alive would have called one of the callbacks.
    Seconds(2.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(repeats, 0);
}

TEST_F(Indicators, ARingThatRunsOutRestsFullAndHidden)
{
    auto& ring = Spawn<ProgressController>("Mats-Shader/RadialProgress/RadialProgress");
    int finished = 0, repeats = 0;
    // The repeat count includes the first pass: two passes of 0.5 s end at 1.0 s, which leaves 0.2
    // s for the ring to hide. The repeat callback runs for both passes, the finish callback once.
    ring.StartProgress(
        0.5f, 360.0f, 0.0f, [&] { ++finished; }, [&] { ++repeats; }, 2);
    Seconds(1.2f);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
    EXPECT_EQ(ring.Arc(), 360.0f);
}

TEST(NameGenerator, ATrailingNewlineGivesAnEmptyNameThatCanBeDrawn)
{
    // Splitting at each newline leaves an empty piece after the last one, and it stays in the list
    // as a third name. With even draws, missing it 200 times running has a chance of (2/3)^200.
    NameGenerator names("Ada\nBo\n");
    EXPECT_EQ(names.names, (std::vector<std::string>{"Ada", "Bo", ""}));
    Random random;
    bool drewEmpty = false;
    for (int i = 0; i < 200 && !drewEmpty; ++i)
        drewEmpty = names.GetRandomEnemyName(random).empty();
    EXPECT_TRUE(drewEmpty);
}

// The number picks the form: 0 alternates capitals, 1 is all capitals, 2 to 5 leave the name alone
// and 6 to 9 make it lower case. The mixed-case inputs tell the last two apart. In the random part
// they look the same, since "abcd" is lower case already, so four ways give three results.
TEST(NameGenerator, FormatsANameInOneOfFourWays)
{
    EXPECT_EQ(NameGenerator::FormatEnemyName("abcd", 0), "AbCd");
    EXPECT_EQ(NameGenerator::FormatEnemyName("abcd", 1), "ABCD");
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(NameGenerator::FormatEnemyName("aBcd", k), "aBcd");
    for (int k = 6; k <= 9; ++k)
        EXPECT_EQ(NameGenerator::FormatEnemyName("aBcD", k), "abcd");
    Random random;
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(NameGenerator::FormatEnemyName("abcd", random));
    EXPECT_EQ(seen, (std::set<std::string>{"ABCD", "abcd", "AbCd"}));
}

TEST(NameGenerator, DistinctNamesNeverAskForMoreThanTheListHolds)
{
    // Three lines but two distinct names, so asking for five yields two. "Ann Lee" must also come
    // back without its space.
    NameGenerator names("Ann Lee\nBo\nBo");
    Random random;
    auto picked = names.GetRandomEnemyNames(5, random);
    ASSERT_EQ(picked.size(), 2u);
    for (const std::string& name : picked)
        EXPECT_EQ(name.find(' '), std::string::npos);
}

// A name already worn (in any letter case) is never drawn again while others are free; every free one
// can come up; once all are worn any name of the list is given rather than none.
TEST(NameGenerator, ANameAlreadyTakenIsNotDrawnWhileAnotherIsFree)
{
    NameGenerator names("Ada\nBo\nCy\nDee");
    Random random;
    struct Case
    {
        std::vector<std::string> taken;
        std::set<std::string> drawable;
    };
    // The second case shows that letter case is ignored. In the last, every listed name is taken
    // and "Eve" is not in the list at all, so the whole list becomes drawable again and "Eve"
    // still cannot come up.
    const Case cases[] = {{{}, {"Ada", "Bo", "Cy", "Dee"}},
                          {{"ADA", "cy"}, {"Bo", "Dee"}},
                          {{"Ada", "Bo", "Cy"}, {"Dee"}},
                          {{"Ada", "Bo", "Cy", "Dee", "Eve"}, {"Ada", "Bo", "Cy", "Dee"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.taken.size());
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(names.GetRandomEnemyName(random, c.taken));
        // Comparing whole sets checks both directions: no taken name was drawn, and no free name
        // was left out.
        EXPECT_EQ(seen, c.drawable);
    }
}

TEST(NameGenerator, TheShippedListHoldsAHundredDistinctNames)
{
    // The instance is shared by the whole process, so it is dropped first to make this store's
    // list the one that is loaded, and dropped again at the end so later tests do not inherit it.
    NameGenerator::ResetInstance();
    ResourceStore store;
    store.SetDataRoot(SWIRL_SOURCE_DIR "/data");
    const auto& names = NameGenerator::Instance(store).names;
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_GE(distinct.size(), 100u);
    // A blank line or a trailing newline in the data would show up here as an empty name.
    EXPECT_EQ(distinct.count(""), 0u);
    NameGenerator::ResetInstance();
}

TEST_F(Indicators, ALongerNameMovesTheFlagFurtherLeftAndThePlayersNameIsSaved)
{
    auto& tag = Spawn<NameController>("Prefabs/Player/PlayerAssets/NameController");
    tag.SetName("Bo", true);
    float shortX = LiveObject(tag.flagIcon).GetTransform().GetLocalPosition().x;
    int flag = tag.flagIndex;
    tag.SetName("Bartholomew", true);
    float longX = LiveObject(tag.flagIcon).GetTransform().GetLocalPosition().x;
    EXPECT_LT(longX, shortX);
    // The flag hangs a fixed gap left of the text's left edge. A longer name moves that edge
    // further left, and the flag goes with it.
    EXPECT_NEAR(longX, LiveObject(tag.textName).TextBounds().XMin() - NameController::FLAG_GAP, 1e-4f);
    EXPECT_EQ(tag.flagIndex, flag) << "the player's flag is not re-drawn";
    EXPECT_EQ(PlayerPreferences::Instance().GetPlayerName(), "Bartholomew");
    EXPECT_EQ(tag.charName, "Bartholomew");
}

} // namespace
} // namespace swirl
