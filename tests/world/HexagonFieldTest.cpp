#include "world/HexagonField.h"

#include "content/templates/HexagonTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineSandbox.h"
#include "support/LiveObject.h"
#include "world/HexagonController.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace swirl
{
namespace
{

constexpr float STEP = 1.0f / 60.0f;
constexpr Color BASE{0.2f, 0.6f, 0.9f, 1};
constexpr Color OUTLINE{0.1f, 0.2f, 0.5f, 1};
constexpr Color TOUCHED{1.0f, 0.5f, 0.3f, 1};

struct HexagonFieldTest : ::testing::Test
{
    testing::EngineSandbox sandbox;
    Scene& scene = sandbox.GetScene();

    HexagonFieldTest() { RegisterHexagonTemplate(sandbox.GetResources()); }

    HexagonField& MakeField(int size, Vector3 at = {}, bool regenerating = false, float decay = 0.5f,
                            float regen = 2.0f)
    {
        GameObject& go = scene.CreateGameObject("Field");
        go.GetTransform().SetPosition(at);
        auto& field = go.AddComponent<HexagonField>();
        field.hexagonPrefab = HEXAGON_TEMPLATE;
        field.fieldSize = size;
        field.hexagonSize = 1.2f;
        field.hexagonHeight = 0.5f;
        field.hexagonPadding = 0.1f;
        field.baseColor = BASE;
        field.outlineColor = OUTLINE;
        field.touchedColor = TOUCHED;
        field.hexagonDecayTime = decay;
        field.isRegenerating = regenerating;
        field.regenTime = regen;
        return field;
    }

    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / STEP)); i < n; ++i)
            scene.Step(STEP);
    }
};

void ExpectColour(Color actual, Color expected, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
}

// Three rows of three about the field's place: rows one honeycomb row apart in z, the middle row half a
// tile to the right, every tile's top at the field's height, with its colours and scale set.
TEST_F(HexagonFieldTest, ThreeRowsOfThreeStaggeredAboutTheFieldsPlace)
{
    const Vector3 centre{2, 1, 10};
    HexagonField& field = MakeField(3, centre);
    scene.Step(STEP);
    ASSERT_EQ(field.Tiles().size(), 9u);
    Vector3 b = field.TileSize(), bi = field.InnerSize();
    // The template's prism is pointed along z: 0.866 across its flats, 1 corner to corner, 0.75 per row.
    EXPECT_NEAR(b.x, 1.2f * 0.8660254f, 1e-4f);
    EXPECT_NEAR(b.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b.z, 1.2f, 1e-4f);
    EXPECT_NEAR(bi.z, 1.2f * 0.75f, 1e-4f);

    std::map<int, std::vector<float>> rows; // z in thousandths -> the xs of that row
    for (const Ref<HexagonController>& ref : field.Tiles())
    {
        HexagonController& tile = LiveObject(ref);
        EXPECT_EQ(tile.GetTransform().GetParent(), &field.GetTransform());
        Vector3 p = tile.GetTransform().GetPosition();
        EXPECT_NEAR(p.y + b.y / 2, centre.y, 1e-4f) << "the tops lie at the field's height";
        rows[static_cast<int>(std::lround(p.z * 1000))].push_back(p.x);
        EXPECT_EQ(tile.baseScale, (Vector3{1.2f, 0.5f, 1.2f}));
        ExpectColour(tile.baseRenderer->GetMainColor(), BASE, "body");
        ExpectColour(tile.outlineRenderer->GetMainColor(), OUTLINE, "outline");
    }
    ASSERT_EQ(rows.size(), 3u);
    std::vector<float> zs;
    for (auto& [z, xs] : rows)
    {
        zs.push_back(static_cast<float>(z) / 1000);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), 3u);
        EXPECT_NEAR(xs[1] - xs[0], b.x + 0.1f, 1e-3f);
        EXPECT_NEAR(xs[2] - xs[1], b.x + 0.1f, 1e-3f);
    }
    EXPECT_NEAR(zs[1] - zs[0], bi.z + 0.1f, 1e-3f);
    EXPECT_NEAR(zs[2] - zs[1], bi.z + 0.1f, 1e-3f);
    EXPECT_NEAR(zs[1], centre.z, 1e-3f);
    const std::vector<float>& even = rows.begin()->second;
    const std::vector<float>& middle = std::next(rows.begin())->second;
    EXPECT_NEAR(even[1], centre.x, 1e-3f) << "even rows centred on the field";
    EXPECT_NEAR(middle[0] - even[0], b.x / 2, 1e-3f) << "the middle row shifted by half a tile";
    EXPECT_NEAR(std::prev(rows.end())->second[0], even[0], 1e-3f);

    // The measuring copy is gone once the frame is over; only the tiles remain.
    scene.Step(STEP);
    EXPECT_EQ(scene.Find("Hexagon"), nullptr);
}

TEST_F(HexagonFieldTest, NoTilesForAnEmptyField)
{
    HexagonField& field = MakeField(0);
    scene.Step(STEP);
    scene.Step(STEP);
    EXPECT_TRUE(field.Tiles().empty());
    EXPECT_EQ(scene.Find("Hexagon"), nullptr);
}

// A touched tile turns over its decay time, then sinks 2.5, shrinks to nothing and greys out, and lets go
// of whoever stood on it; a second touch while it decays changes nothing.
TEST_F(HexagonFieldTest, ATouchedTileDecaysThenSinksAwayForGood)
{
    HexagonField& field = MakeField(2, {0, 0, 0}, false, 0.5f);
    scene.Step(STEP);
    HexagonController& tile = LiveObject(field.Tiles()[0]);
    Transform& t = tile.GetTransform();
    const float restY = t.GetPosition().y;
    Collider* collider = tile.GetGameObject().GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);

    tile.HexagonTouched();
    Run(0.3f);
    tile.HexagonTouched(); // ignored: the decay neither restarts nor counts twice
    EXPECT_EQ(tile.TouchCount(), 1);
    EXPECT_EQ(field.TilesTouched(), 1);
    EXPECT_FALSE(tile.IsGone());
    EXPECT_TRUE(collider->IsColliderEnabled());
    Run(0.25f);
    // Past the decay (from the first touch): falling, no longer solid.
    EXPECT_TRUE(tile.IsGone());
    EXPECT_FALSE(collider->IsColliderEnabled());
    EXPECT_EQ(field.TilesGone(), 1);
    ExpectColour(tile.outlineRenderer->GetMainColor(), BASE, "the rim faded into the body");

    Run(1.5f);
    EXPECT_NEAR(t.GetPosition().y, restY - 2.5f, 1e-4f);
    EXPECT_EQ(t.GetLocalScale(), Vector3::Zero());
    ExpectColour(tile.baseRenderer->GetMainColor(), Color{0.5f, 0.5f, 0.5f, 1}, "grey");
    Run(5.0f);
    EXPECT_NEAR(t.GetPosition().y, restY - 2.5f, 1e-4f) << "without regeneration it stays away";
    EXPECT_TRUE(tile.IsGone());
    EXPECT_TRUE(tile.isTouched);
}

// On a regenerating field the tile can be touched again a second after it began to fall, and is back in
// place, full size, solid and in its colours after regenTime + 1 s.
TEST_F(HexagonFieldTest, ARegeneratingTileComesBack)
{
    const float decay = 0.4f, regen = 2.0f;
    HexagonField& field = MakeField(2, {0, 0, 5}, true, decay, regen);
    scene.Step(STEP);
    HexagonController& tile = LiveObject(field.Tiles()[3]);
    Transform& t = tile.GetTransform();
    const Vector3 rest = t.GetPosition();
    tile.HexagonTouched();
    Run(decay + 0.5f);
    EXPECT_TRUE(tile.isTouched);
    EXPECT_LT(t.GetPosition().y, rest.y - 0.5f);
    Run(0.6f);
    EXPECT_FALSE(tile.isTouched) << "touchable again a second after the fall began";
    EXPECT_TRUE(tile.IsGone()) << "but not back yet";
    Run(regen + 0.1f);
    EXPECT_FALSE(tile.IsGone());
    EXPECT_NEAR(t.GetPosition().y, rest.y, 1e-4f);
    EXPECT_EQ(t.GetLocalScale(), tile.baseScale);
    EXPECT_TRUE(tile.GetGameObject().GetComponent<Collider>()->IsColliderEnabled());
    ExpectColour(tile.baseRenderer->GetMainColor(), BASE, "body");
    ExpectColour(tile.outlineRenderer->GetMainColor(), OUTLINE, "outline");
    EXPECT_EQ(field.TilesGone(), 0);

    // A second round works the same way from the same place.
    tile.HexagonTouched();
    Run(decay + 1.0f + regen + 0.2f);
    EXPECT_NEAR(t.GetPosition().y, rest.y, 1e-4f);
    EXPECT_EQ(tile.TouchCount(), 2);
}

// A tile touched again while it is still down (touchable, not yet risen) comes back to its own place, not
// 2.5 below it.
TEST_F(HexagonFieldTest, ATileTouchedWhileDownStillReturnsToItsPlace)
{
    HexagonField& field = MakeField(1, {0, 0, 0}, true, 0.2f, 3.0f);
    scene.Step(STEP);
    HexagonController& tile = LiveObject(field.Tiles()[0]);
    const float restY = tile.GetTransform().GetPosition().y;
    tile.HexagonTouched();
    Run(0.2f + 1.2f);
    ASSERT_FALSE(tile.isTouched);
    tile.HexagonTouched();
    Run(8.0f);
    EXPECT_NEAR(tile.GetTransform().GetPosition().y, restY, 1e-4f);
    EXPECT_FALSE(tile.IsGone());
}

// Feet touch the tiles they stand on: at a tile's top, within its half width plus the foot's radius.
TEST_F(HexagonFieldTest, FeetTouchTheTilesTheyStandOn)
{
    HexagonField& field = MakeField(3, {0, 0, 20}, false, 0.3f);
    scene.Step(STEP);
    HexagonController& centre = LiveObject(field.Tiles()[4]);
    HexagonController& right = LiveObject(field.Tiles()[5]); // its neighbour in the same row
    Vector3 c = centre.GetTransform().GetPosition();
    const float pitch = right.GetTransform().GetPosition().x - c.x;
    struct Case
    {
        const char* what;
        Vector3 foot;
        int touched;
    };
    const Case cases[] = {
        {"a metre above the tops", {c.x, 1.0f, c.z}, 0},
        {"below the tops, fallen through", {c.x, -1.0f, c.z}, 0},
        {"beside the field", {c.x + 5, 0, c.z}, 0},
        {"on the top, a little off centre", {c.x + 0.1f, 0.02f, c.z - 0.05f}, 1},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(field.TouchAt(k.foot), k.touched > 0) << k.what;
        EXPECT_EQ(field.TilesTouched(), k.touched) << k.what;
        EXPECT_EQ(centre.isTouched, k.touched > 0) << k.what;
    }
    EXPECT_FALSE(right.isTouched);
    Run(0.5f);
    ASSERT_TRUE(centre.IsGone());
    // Over the hole, away from the rim, the foot touches no neighbour...
    EXPECT_FALSE(field.TouchAt({c.x + 0.1f, 0.0f, c.z}));
    // ...but a foot stopped on the seam between two tiles stands on both.
    HexagonField& other = MakeField(3, {0, 0, -20}, false, 0.3f);
    scene.Step(STEP);
    Vector3 a = LiveObject(other.Tiles()[4]).GetTransform().GetPosition();
    EXPECT_TRUE(other.TouchAt({a.x + pitch / 2, 0.0f, a.z}));
    EXPECT_EQ(other.TilesTouched(), 2);
    EXPECT_TRUE(LiveObject(other.Tiles()[5]).isTouched);
}

} // namespace
} // namespace swirl
