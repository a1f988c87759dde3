/*
 * Checks the free helpers in BrekkoExtensions against tables of inputs and expected results, and
 * against small scenes built in memory. The colour tests write or animate shades through a
 * renderer and read them back from that renderer's material, while a second renderer on the same
 * source material shows whether a change leaked. Animated tests move only when the test steps the
 * scene's tween manager, so their timing is exact. The search tests share a fixture whose tree
 * makes visiting order visible, and the shuffle test reseeds its generator before each run it
 * compares.
 */
#include "ui/BrekkoExtensions.h"

#include "core/AnimationManager.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace swirl
{
namespace
{

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Compares channel by channel with a tolerance, because shades come out of float multiplication
// and blending. A failure is reported at a line in here, so `what` is the only clue to which shade
// was wrong.
void ExpectColor(Color actual, Color expected, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

TEST(BrekkoExtensions, SkinColourSetsBaseAndDerivedShadesOnTheRenderersOwnMaterial)
{
    struct Case
    {
        Color desired, dim, outline;
    };
    // The derived shades match a blend towards opaque black, by 15% for the dim colours and by
    // half for the outline, so alpha rises while RGB falls. In the second row alpha 0.5 becomes
    // 0.5 * 0.85 + 0.15 = 0.575 when dimmed and 0.5 * 0.5 + 0.5 = 0.75 for the outline.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0.85f, 0, 0, 1}, {0.5f, 0, 0, 1}},
        {{1, 1, 1, 0.5f}, {0.85f, 0.85f, 0.85f, 0.575f}, {0.5f, 0.5f, 0.5f, 0.75f}},
        {{0, 0, 0, 0}, {0, 0, 0, 0.15f}, {0, 0, 0, 0.5f}},
    };
    Scene scene;
    auto shared = std::make_shared<Material>("Skin");
    auto& a = scene.CreateGameObject("A").AddComponent<SkinnedMeshRenderer>();
    auto& b = scene.CreateGameObject("B").AddComponent<SkinnedMeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    for (const Case& c : cases)
    {
        BrekkoExtensions::SetSkinColor(a, c.desired);
        Material& m = a.GetMaterial();
        ExpectColor(m.GetColor("_BaseColor"), c.desired, "_BaseColor");
        ExpectColor(m.GetColor("_ColorDimCurve"), c.dim, "_ColorDimCurve");
        ExpectColor(m.GetColor("_ColorDim"), c.dim, "_ColorDim");
        ExpectColor(m.GetColor("_OutlineColor"), c.outline, "_OutlineColor");
    }
    // Recolouring one character leaves the others sharing the source material alone.
    EXPECT_FALSE(shared->HasColor("_OutlineColor"));
    // Asks for the second renderer's material only after the first was recoloured, so an outline
    // colour written to the source by mistake would show here too.
    EXPECT_FALSE(b.GetMaterial().HasColor("_OutlineColor"));
}

TEST(BrekkoExtensions, DeSaturateGivesAnOpaqueGreyOfTheColoursValueTimesLightness)
{
    Scene scene;
    auto& anchor = scene.CreateGameObject("Anchor").AddComponent<AnimationManager>();
    struct Case
    {
        Color in;
        float lightness, grey;
    };
    // The value is the largest channel: 0.6 * 0.85 = 0.51 in the second row, whose alpha of 0.3
    // must still come out as 1.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0.85f, 0.85f},
        {{0.2f, 0.6f, 0.4f, 0.3f}, 0.85f, 0.51f},
        {{0, 0, 0, 0}, 0.85f, 0.0f},
        {{2.0f, 0.5f, 1.0f, 1}, 0.85f, 1.7f}, // HDR: not clamped to 1
    };
    for (const Case& c : cases)
    {
        Color out = BrekkoExtensions::DeSaturate(anchor, c.in, c.lightness);
        EXPECT_FLOAT_EQ(out.r, c.grey);
        // The channels must be identical, not merely close, or the grey would carry a tint.
        EXPECT_EQ(out.r, out.g);
        EXPECT_EQ(out.g, out.b);
        EXPECT_EQ(out.a, 1.0f);
    }
}

TEST(BrekkoExtensions, RegistryShortcutsReadTheRegistry)
{
    Scene scene;
    auto& manager = scene.CreateGameObject("AnimationManager").AddComponent<AnimationManager>();
    // The first check compares addresses and the second compares handles. Nothing in this test
    // assigns RootManager::animManager itself.
    EXPECT_EQ(BrekkoExtensions::animManager(manager).Get(), &manager);
    EXPECT_EQ(BrekkoExtensions::animManager(manager), RootManager::animManager);
}

// A small tree:  Root
//                 +- A (tag Item)
//                 |   +- A1 (name Anchor, tag Item)
//                 |       +- A11 (name Anchor)
//                 +- Anchor (tag Item)
//                 +- C
class FindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = &scene.CreateGameObject("Root");
        root->SetTag("Item"); // the parent itself is never a match
        // Creation order is sibling order here, and the expected lists rely on it: A with its
        // whole subtree comes before the second Anchor under Root.
        a = Add("A", root, "Item");
        a1 = Add("Anchor", a, "Item");
        a11 = Add("Anchor", a1, "Untagged");
        b = Add("Anchor", root, "Item");
        Add("C", root, "Untagged");
    }
    GameObject* Add(const char* name, GameObject* parent, const char* tag)
    {
        GameObject& go = scene.CreateGameObject(name, &parent->GetTransform());
        go.SetTag(tag);
        return &go;
    }
    Scene scene;
    // These point into `scene`, which owns the objects, so they are valid only as long as the
    // objects stay in it.
    GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *a11 = nullptr, *b = nullptr;
};

TEST_F(FindTest, SearchesWalkDescendantsInPreOrderAndNeverTestTheParent)
{
    const Transform& t = root->GetTransform();
    // A level-by-level search would give a, b, a1 instead, so this order tells the two walks
    // apart. The name search below does the same with a11 ahead of b.
    EXPECT_EQ(BrekkoExtensions::FindObjectsWithTag(t, "Item"), (std::vector<GameObject*>{a, a1, b}));
    EXPECT_EQ(BrekkoExtensions::FindObjectsWithName(t, "Anchor"), (std::vector<GameObject*>{a1, a11, b}));
    // The first child's deep subtree is searched before the second child of the same name.
    EXPECT_EQ(BrekkoExtensions::FindObjectWithName(t, "Anchor"), a1);
    // The start object is itself called Anchor and must be skipped in favour of its child.
    EXPECT_EQ(BrekkoExtensions::FindObjectWithName(a1->GetTransform(), "Anchor"), a11);
    EXPECT_EQ(BrekkoExtensions::FindObjectWithTag(t, "Item"), a);
    EXPECT_EQ(BrekkoExtensions::FindObjectWithName(t, "Root"), nullptr);
    EXPECT_EQ(BrekkoExtensions::FindObjectWithTag(t, "Coin"), nullptr);
    EXPECT_TRUE(BrekkoExtensions::FindObjectsWithName(t, "Nothing").empty());
    // A leaf has nothing to search, and its own matching tag does not count.
    EXPECT_TRUE(BrekkoExtensions::FindObjectsWithTag(a11->GetTransform(), "Untagged").empty());
}

TEST(BrekkoExtensions, IsIntAndFormattedTextFollowTruncationToInt32)
{
    struct Case
    {
        float value;
        int decimals;
        bool isInt;
        const char* text;
    };
    // A value counts as whole when subtracting its truncation leaves nothing positive. So 2.5
    // leaves 0.5 and keeps its decimals, while -2.5 leaves -0.5 and prints as "-2". NaN compares
    // false either way: it is not whole, yet it prints the truncated number. A negative count of
    // decimals acts as 0.
    const Case cases[] = {
        {3.0f, 1, true, "3"},
        {2.0f, 1, true, "2"},
        {0.0f, 1, true, "0"},
        {-2.5f, 1, true, "-2"},
        {-1.5f, 1, true, "-1"},
        {2.5f, 1, false, "2.5"},
        {1.5f, 1, false, "1.5"},
        {2.25f, 1, false, "2.3"}, // half away from zero
        {2.25f, 2, false, "2.25"},
        {1.05f, 1, false, "1.1"}, // from the digits as written, not from the binary value 1.0499999
        {0.04f, 1, false, "0.0"},
        {9.96f, 1, false, "10.0"},
        {1234.5f, 1, false, "1,234.5"},
        {999999.94f, 1, false, "999,999.9"},
        {1.5f, 0, false, "2"},
        {1.5f, 3, false, "1.500"},
        {1.5f, -2, false, "2"},
        {3.0e9f, 1, false, "3,000,000,000.0"}, // beyond int: truncates to -2147483648, difference positive
        {-3.0e9f, 1, true, "-2147483648"},
        {INF, 1, false, "Infinity"},
        {-INF, 1, true, "-2147483648"},
        {NaN, 1, false, "-2147483648"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BrekkoExtensions::IsInt(c.value), c.isInt) << c.value;
        EXPECT_EQ(BrekkoExtensions::FormattedText(c.value, c.decimals), c.text)
            << c.value << " / " << c.decimals;
    }
    EXPECT_EQ(BrekkoExtensions::TruncateToInt32(INF), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(BrekkoExtensions::TruncateToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    // Needs double precision: as a float this value would round to 2147483648, which is already
    // out of range.
    EXPECT_EQ(BrekkoExtensions::TruncateToInt32(2147483647.9), 2147483647);
    EXPECT_EQ(BrekkoExtensions::TruncateToInt32(-7.9), -7);
}

TEST(BrekkoExtensions, GetDirectionFromIsTheGroundBearingFromTheTarget)
{
    Scene scene;
    Transform& target = scene.CreateGameObject("Target").GetTransform();
    Transform& self = scene.CreateGameObject("Self").GetTransform();
    // Away from the origin on each axis, so a bearing taken from either position alone, rather
    // than from their difference, would fail.
    target.SetPosition({3, 5, -2});
    struct Case
    {
        Vector3 offset;
        float bearing;
    };
    // Offsets run from the target to the object. Bearings start at +z and grow towards +x, and
    // height is ignored, so {1, 7, 0} is still 90. Directions to the -x side must wrap to positive
    // angles, as 270 and 315 do.
    const Case cases[] = {
        {{0, 0, 1}, 0},    {{1, 7, 0}, 90}, {{0, -3, -1}, 180},
        {{-1, 0, 0}, 270}, {{1, 0, 1}, 45}, {{-1, 0, 1}, 315},
    };
    for (const Case& c : cases)
    {
        self.SetPosition(target.GetPosition() + c.offset);
        float bearing = BrekkoExtensions::GetDirectionFrom(self, target);
        EXPECT_NEAR(bearing, c.bearing, 1e-3f) << c.offset;
        EXPECT_GE(bearing, 0.0f);
        // The upper bound is exclusive: straight ahead has to be 0, not 360.
        EXPECT_LT(bearing, 360.0f);
        EXPECT_EQ(BrekkoExtensions::GetDirectionFrom(self, target.GetPosition()), bearing);
    }
}

TEST(BrekkoExtensions, VectorHelpers)
{
    // Reused unchanged by the calls below, so a helper that altered its argument instead of
    // returning a new vector would break the next expectation.
    Vector3 v{1, 2, 3};
    EXPECT_EQ(BrekkoExtensions::OffsetBy(v, {1, 1, 1}), (Vector3{2, 3, 4}));
    EXPECT_EQ(BrekkoExtensions::OffsetByX(v, -1), (Vector3{0, 2, 3}));
    EXPECT_EQ(BrekkoExtensions::OffsetByY(v, 2), (Vector3{1, 4, 3}));
    EXPECT_EQ(BrekkoExtensions::OffsetByZ(v, 0.5f), (Vector3{1, 2, 3.5f}));
    EXPECT_EQ(BrekkoExtensions::Vector3From(0.25f), (Vector3{0.25f, 0.25f, 0.25f}));
}

TEST(BrekkoExtensions, RoundToNearestRoundsTiesToTheEvenMultiple)
{
    struct Case
    {
        float value;
        int nearest, result;
    };
    // The quotient is rounded, then multiplied back: 12.5 / 5 = 2.5 goes to 2 and gives 10, while
    // 17.5 / 5 = 3.5 goes to 4 and gives 20. With -5, 14 / -5 = -2.8 goes to -3 and gives 15. A
    // step of 0 yields 0.
    const Case cases[] = {
        {2.5f, 1, 2},       {3.5f, 1, 4},    {-2.5f, 1, -2}, {12.5f, 5, 10}, {17.5f, 5, 20},
        {17.4f, 5, 15},     {7.0f, 0, 0},    {-7.0f, 0, 0},  {0.0f, 0, 0},   {99.0f, 10, 100},
        {-99.0f, 10, -100}, {14.0f, -5, 15}, // a negative step still gives a multiple of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrekkoExtensions::RoundToNearest(c.value, c.nearest), c.result)
            << c.value << " to " << c.nearest;
}

TEST(BrekkoExtensions, ShuffleDrawsOncePerElementAndReturnsTheSameList)
{
    Random random;
    random.Seed(11);
    std::vector<int> one{7};
    // Comparing addresses proves that the list is shuffled in place and handed back by reference.
    EXPECT_EQ(&BrekkoExtensions::Shuffle(one, random), &one);
    EXPECT_EQ(one, std::vector<int>{7});
    // One element cannot move, yet it still costs a draw. Skipping that draw would shift what
    // later users of the same generator receive.
    EXPECT_EQ(random.DrawCount(), 1u);

    // Seeding also restarts the draw count, which the zero below depends on.
    random.Seed(11);
    std::vector<int> empty;
    BrekkoExtensions::Shuffle(empty, random);
    EXPECT_EQ(random.DrawCount(), 0u);

    // Same seed, same permutation; a permutation of the input.
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Seed(5);
    // Takes a copy of the returned list, so the result is held apart from `list`.
    std::vector<int> first = BrekkoExtensions::Shuffle(list, random);
    EXPECT_EQ(random.DrawCount(), 10u);
    std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Seed(5);
    BrekkoExtensions::Shuffle(again, random);
    EXPECT_EQ(first, again);
    // Sorting destroys the shuffled order, so it must follow the comparison with `first`. It then
    // shows that no element was lost or doubled.
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

} // namespace
} // namespace swirl

namespace swirl
{
namespace
{

// The colour animations run on the scene's tween manager with its default ease (OutQuad: three quarters
// of the way at half time).
class SkinAnimationTest : public ::testing::Test
{
protected:
    // Both renderers start from one material, so a tween that wrote to the source instead of the
    // renderer's own instance could be caught through `other`.
    void SetUp() override
    {
        auto shared = std::make_shared<Material>("Skin");
        renderer = &scene.CreateGameObject("Body").AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMaterial(shared);
        other = &scene.CreateGameObject("Other").AddComponent<SkinnedMeshRenderer>();
        other->SetSharedMaterial(shared);
    }
    void Advance(float seconds) { scene.Tweens().Update(seconds, seconds); }
    // Goes through `renderer` on each call, so it must not be used once the character has been
    // destroyed.
    Material& M() { return renderer->GetMaterial(); }

    Scene scene;
    SkinnedMeshRenderer* renderer = nullptr;
    SkinnedMeshRenderer* other = nullptr;
};

TEST_F(SkinAnimationTest, AnimateSkinColorMovesEachShadeFromItsCurrentValue)
{
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Gives the animation its starting point, since AnimateSkinColor takes no start colour and
    // reads the current shades.
    BrekkoExtensions::SetSkinColor(*renderer, red);
    BrekkoExtensions::AnimateSkinColor(*renderer, blue, 1.0f);
    // One tween for each of the four shades, all registered with the material as their target.
    EXPECT_EQ(scene.Tweens().CountByTarget(&M()), 4);
    Advance(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the base should be {0.25, 0, 0.75, 1}.
    ExpectColor(M().GetColor("_BaseColor"), Color::LerpUnclamped(red, blue, 0.75f), "half-way base");
    ExpectColor(M().GetColor("_OutlineColor"),
                Color::LerpUnclamped(BrekkoExtensions::OutlineShade(red),
                                     BrekkoExtensions::OutlineShade(blue), 0.75f),
                "half-way outline");
    Advance(0.5f);
    ExpectColor(M().GetColor("_BaseColor"), blue, "_BaseColor");
    ExpectColor(M().GetColor("_ColorDimCurve"), {0, 0, 0.85f, 1}, "_ColorDimCurve");
    ExpectColor(M().GetColor("_ColorDim"), {0, 0, 0.85f, 1}, "_ColorDim");
    ExpectColor(M().GetColor("_OutlineColor"), {0, 0, 0.5f, 1}, "_OutlineColor");
    EXPECT_FALSE(other->GetMaterial().HasColor("_OutlineColor"));
}

TEST_F(SkinAnimationTest, TheFlashStartsEveryShadeAtTheSameColourAndWhitesOut)
{
    const Color skin{0.2f, 0.4f, 0.6f, 1};
    // The colour to end on comes first and the one to start from second. The start is applied at
    // once, before any tween step, as the checks below require.
    BrekkoExtensions::AnimateSkinColorFrom(*renderer, skin, Color::White(), 0.25f);
    for (const char* p : {"_BaseColor", "_ColorDimCurve", "_ColorDim", "_OutlineColor"})
        ExpectColor(M().GetColor(p), Color::White(), p); // undarkened start
    // Starts at 0 and climbs to 1 along with the colours, so the texture fades back in as the
    // flash ends.
    EXPECT_EQ(M().GetFloat("_TextureImpact", -1), 0.0f);
    Advance(0.25f);
    ExpectColor(M().GetColor("_BaseColor"), skin, "_BaseColor");
    ExpectColor(M().GetColor("_ColorDim"), BrekkoExtensions::DimShade(skin), "_ColorDim");
    ExpectColor(M().GetColor("_OutlineColor"), BrekkoExtensions::OutlineShade(skin), "_OutlineColor");
    EXPECT_FLOAT_EQ(M().GetFloat("_TextureImpact"), 1.0f);

    // The plain-renderer version leaves "_TextureImpact" alone.
    M().SetFloat("_TextureImpact", 0.5f);
    BrekkoExtensions::AnimateColorFrom(*renderer, skin, Color::Grey(), 0.25f);
    // Still four: the finished flash tweens are gone, and no extra one was added for the texture.
    EXPECT_EQ(scene.Tweens().CountByTarget(&M()), 4);
    ExpectColor(M().GetColor("_OutlineColor"), Color::Grey(), "grey start");
    Advance(0.25f);
    EXPECT_EQ(M().GetFloat("_TextureImpact"), 0.5f);

    BrekkoExtensions::AnimateTextureImpact(*renderer, Color::Red(), 1.0f);
    EXPECT_EQ(M().GetFloat("_TextureImpact", -1), 0.0f);
    // Runs alongside the texture animation on the same material. Both must reach their end in the
    // single step below, so starting one may not cancel the other.
    BrekkoExtensions::AnimateColor(*renderer, Color::Red(), 1.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(M().GetFloat("_TextureImpact"), 1.0f);
    ExpectColor(M().GetColor("_BaseColor"), Color::Red(), "AnimateColor");
}

TEST_F(SkinAnimationTest, AnimationsDieQuietlyWithTheCharacter)
{
    BrekkoExtensions::AnimateSkinColorFrom(*renderer, Color::Red(), Color::White(), 1.0f);
    // Leaves the tweens a quarter of the way through, so they are still running when their target
    // disappears.
    Advance(0.25f);
    scene.Destroy(&renderer->GetGameObject());
    scene.Sweep(); // the character and its material instance are gone
    Advance(0.25f);
    // Carries the clock past the animation's one-second length. From the sweep on, only the tween
    // manager is touched, because `renderer` no longer points to a live object.
    Advance(1.0f);
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0u);
}

} // namespace
} // namespace swirl
