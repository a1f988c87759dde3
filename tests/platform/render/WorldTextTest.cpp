/*
 * Checks how text labels placed in a scene become batches of letter quads in a draw list. The
 * fixture sets up a camera ten units back from the origin, Label() adds text objects, and
 * Collect() gathers a frame that the tests inspect vertex by vertex. A letter takes four vertices
 * in drawing order, so letter n starts at vertex 4n; many checks index by that. Labels stay in the
 * scene between collections, so a test can change one and collect again to compare.
 */
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphTextures.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>

using namespace swirl;

namespace
{

struct WorldTextFixture : ::testing::Test
{
    Scene scene;
    SceneRenderer renderer; // counting backend
    Vector3 cameraPosition{0, 0, -10};

    void SetUp() override
    {
        // Without a font there are no letters to lay out. The skip leaves SetUp() before the
        // camera exists, and the test body is not run.
        if (scene.Engine().GetTextEngine().Fonts().FaceCount() == 0)
            GTEST_SKIP() << "no font on this machine";
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition(cameraPosition);
        cam.GetTransform().LookAt(Vector3{0, 0, 0});
    }

    // The default position is the point the camera looks at, so a label is in view unless a test
    // moves it.
    TextRenderer& Label(const std::string& text, Vector3 at = {}, float size = 3)
    {
        GameObject& go = scene.CreateGameObject("Label");
        go.GetTransform().SetPosition(at);
        auto& label = go.AddComponent<TextRenderer>();
        label.SetText(text);
        label.fontSize = size;
        return label;
    }

    // Starts from an empty list on each call, so nothing carries over from an earlier frame.
    DrawList Collect()
    {
        DrawList list;
        renderer.Collect(scene, 450, 800, list);
        return list;
    }

    static Vector3 Corner(const TextVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
};

std::size_t Letters(const DrawList& list)
{
    std::size_t n = 0;
    for (const TextBatch& b : list.text)
    {
        // Each quad has 4 vertices and 6 indices. Multiplying crosswise avoids a division that
        // could round: 5 letters give 30 * 4 = 20 * 6 = 120.
        EXPECT_EQ(b.indices.size() * 4, b.vertices.size() * 6);
        n += b.vertices.size() / 4;
    }
    return n;
}

} // namespace

TEST_F(WorldTextFixture, ManyLabelsOfOnePageDrawInOneCall)
{
    Label("HP 100");
    int empty = 0;
    {
        DrawList list = Collect();
        ASSERT_EQ(list.text.size(), 1u);
        EXPECT_EQ(Letters(list), 5u) << "the space draws nothing";
        ASSERT_TRUE(list.text[0].texture);
        EXPECT_EQ(list.text[0].texture->Format(), TextureFormat::Alpha8);
        // The draw calls that are not text, kept as the baseline for the crowded frame below.
        empty = list.DrawCallCount() - 1;
    }
    // Ten columns and six rows, x from -2.0 to 1.6 and y from -2.0 to 2.0. The integer division i
    // / 10 picks the row.
    for (int i = 0; i < 60; ++i)
        Label(Str("Bot", i),
              {0.4f * static_cast<float>(i % 10) - 2.0f, 0.8f * static_cast<float>(i / 10) - 2.0f, 0}, 1.2f);
    DrawList list = Collect();
    ASSERT_EQ(list.text.size(), 1u);
    EXPECT_GT(Letters(list), 60u * 4u);
    EXPECT_EQ(list.DrawCallCount(), empty + 1);
    renderer.Render(scene, 450, 800);
    EXPECT_EQ(renderer.Stats().drawCalls, empty + 1);
    // Objects are counted per label, the first one plus sixty, even though they share one draw
    // call.
    EXPECT_EQ(renderer.Stats().objectsDrawn, 61);
}

TEST_F(WorldTextFixture, HiddenLabelsDrawNothing)
{
    struct Case
    {
        const char* name;
        void (*hide)(TextRenderer&);
    };
    const Case cases[] = {
        {"disabled", [](TextRenderer& l) { l.SetEnabled(false); }},
        {"inactive object", [](TextRenderer& l) { l.GetGameObject().SetActive(false); }},
        {"fully faded", [](TextRenderer& l) { l.color.a = 0; }},
        {"empty text", [](TextRenderer& l) { l.SetText(""); }},
        {"only spaces", [](TextRenderer& l) { l.SetText("   "); }},
        {"behind the camera",
         [](TextRenderer& l) {
             // The camera stands at z = -10 and looks along +z, so z = -30 is behind it.
             l.GetTransform().SetPosition({0, 0, -30});
         }},
        {"destroyed", [](TextRenderer& l) { l.GetScene().Destroy(&l); }},
    };
    for (const Case& c : cases)
    {
        TextRenderer& label = Label("能量耗尽");
        // The label must show first, or an empty list afterwards would prove nothing about hiding
        // it.
        EXPECT_EQ(Letters(Collect()), 4u) << c.name;
        c.hide(label);
        DrawList list = Collect();
        EXPECT_TRUE(list.text.empty()) << c.name;
        EXPECT_EQ(Letters(list), 0u) << c.name;
        // The label is still used here after the "destroyed" case has destroyed it, so the sweep
        // has to come last. It also clears the scene for the next case.
        scene.Destroy(&label.GetGameObject());
        scene.Sweep();
    }
}

TEST_F(WorldTextFixture, LettersCarryMarkupColoursTheLabelsAlphaAndItsOutline)
{
    TextRenderer& label = Label("<color=#FF0000>A</color>B");
    label.color = Color{0, 0, 1, 0.5f};
    DrawList list = Collect();
    ASSERT_EQ(Letters(list), 2u);
    // Vertices 0 to 3 belong to the red A, 4 to 7 to the B, which takes the label's blue.
    const auto& v = list.text[0].vertices;
    // Markup colours keep their hue and fade with the label.
    EXPECT_EQ(v[0].color[0], 255);
    EXPECT_EQ(v[0].color[2], 0);
    // 0.5 * 255 = 127.5, rounded up.
    EXPECT_EQ(v[0].color[3], 128);
    EXPECT_EQ(v[4].color[2], 255);
    EXPECT_EQ(v[4].color[3], 128);
    // Clear outline: none.
    EXPECT_EQ(v[0].outlineEdge, 0.5f);
    EXPECT_EQ(v[0].outline[3], 0);

    label.outlineColor = Color{0, 0, 0, 0.8f};
    // This replaces the vertices that v refers to, so v must not be read from here on.
    list = Collect();
    const auto& w = list.text[0].vertices;
    EXPECT_LT(w[0].outlineEdge, 0.5f);
    EXPECT_GT(w[0].outlineEdge, 0.0f);
    EXPECT_EQ(w[0].outline[3], 102) << "0.8 of the label's 0.5";
    // The field covers its whole range over twice the spread, so a spread of 8 texels would give
    // 1/16 per texel.
    EXPECT_FLOAT_EQ(list.text[0].fieldPerTexel,
                    1.0f / (2.0f * scene.Engine().GetTextEngine().Atlas().Spread()));

    // A width of zero turns the outline off even though its colour is still visible.
    label.outlineWidth = 0;
    EXPECT_EQ(Collect().text[0].vertices[0].outlineEdge, 0.5f);
}

TEST_F(WorldTextFixture, TheTextIsSizedInWorldUnitsAndTurnedToTheCamera)
{
    TextRenderer& label = Label("HHHH", {}, 4);
    // The label faces the camera by default, so this turn must have no effect until faceCamera is
    // cleared below.
    label.GetTransform().SetRotation(Quaternion::Euler(0, 60, 0));
    Rect bounds = label.TextBounds();
    auto extent = [](const DrawList& list)
    {
        // The box starts inside out, so the first vertex sets both ends.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const TextVertex& v : list.text[0].vertices)
            for (int a = 0; a < 3; ++a)
            {
                lo[a] = std::min(lo[a], v.position[a]);
                hi[a] = std::max(hi[a], v.position[a]);
            }
        return std::pair{lo, hi};
    };
    // Facing the camera (looking along +z): flat in z, x to the right, centred on the object.
    auto [lo, hi] = extent(Collect());
    EXPECT_NEAR(lo.z, 0, 1e-4f);
    EXPECT_NEAR(hi.z, 0, 1e-4f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0, 0.1f);
    EXPECT_GT(hi.x - lo.x, bounds.width * 0.9f) << "glyph quads include their field padding";
    // About an em high: 4 size units of a quarter world unit each, plus padding.
    EXPECT_GT(hi.y - lo.y, 0.6f);
    EXPECT_LT(hi.y - lo.y, 2.0f);

    // Not facing the camera: the object's own x-y plane, here turned 60 degrees about y.
    label.faceCamera = false;
    DrawList list = Collect();
    const auto& v = list.text[0].vertices;
    // The first two corners of a quad lie along the writing direction. A dot product of 1 between
    // unit vectors means the same direction, not just a parallel one.
    Vector3 along = (Corner(v[1]) - Corner(v[0])).Normalized();
    Vector3 right = Quaternion::Euler(0, 60, 0) * Vector3::Right();
    EXPECT_NEAR(Vector3::Dot(along, right), 1.0f, 1e-4f);
    // A scaled parent scales the text.
    label.GetTransform().SetLocalScale({2, 2, 2});
    // Kept in a second list because v still refers to the unscaled vertices, which are measured
    // next.
    DrawList big = Collect();
    float w1 = (Corner(v[1]) - Corner(v[0])).Magnitude();
    float w2 = (Corner(big.text[0].vertices[1]) - Corner(big.text[0].vertices[0])).Magnitude();
    EXPECT_NEAR(w2, 2 * w1, 1e-4f);
}

TEST_F(WorldTextFixture, BouncingLettersHopInGameTimeAndPlainOnesStay)
{
    Label("<bounce>ab</bounce>c");
    auto heights = [&]
    {
        DrawList list = Collect();
        std::vector<float> ys;
        // One height per letter, taken from the first corner of its quad.
        for (std::size_t i = 0; i < list.text[0].vertices.size(); i += 4)
            ys.push_back(list.text[0].vertices[i].position[1]);
        return ys;
    };
    std::vector<float> before = heights();
    ASSERT_EQ(before.size(), 3u);
    scene.Step(0.25f);
    std::vector<float> after = heights();
    // The two moves are added up, so the check holds even if one letter happens to be back at its
    // old height.
    EXPECT_GT(std::fabs(after[0] - before[0]) + std::fabs(after[1] - before[1]), 0.01f);
    EXPECT_FLOAT_EQ(after[2], before[2]);
}

TEST_F(WorldTextFixture, LabelsDrawFarToNear)
{
    // Created in neither depth order: the distances from the camera are 15, 8 and 20, so C must
    // come first, then A, then B. Blended letters need the farther ones drawn before the nearer.
    Label("A", {0, 0, 5});
    Label("B", {0, 0, -2});
    Label("C", {0, 0, 10});
    DrawList list = Collect();
    ASSERT_EQ(Letters(list), 3u);
    const auto& v = list.text[0].vertices;
    EXPECT_GT(v[0].position[2], v[4].position[2]);
    EXPECT_GT(v[4].position[2], v[8].position[2]);
}

TEST_F(WorldTextFixture, TheAtlasPageIsCopiedOnlyWhenItChanges)
{
    Label("Swirl");
    DrawList first = Collect();
    ASSERT_EQ(first.text.size(), 1u);
    // Holding the pointer keeps the texture alive, so the later comparisons really show that the
    // same object is reused.
    std::shared_ptr<Texture> page = first.text[0].texture;
    std::uint32_t version = page->Version();
    Collect();
    Collect();
    EXPECT_EQ(page->Version(), version) << "nothing new was rasterised";
    // A character nobody drew yet lands in the atlas and reaches the same texture, texel for texel.
    GlyphAtlas& atlas = scene.Engine().GetTextEngine().Atlas();
    std::uint64_t atlasBefore = atlas.Page(0).version;
    Label("\xe2\x82\xac\xc2\xa7"); // euro and section signs
    DrawList second = Collect();
    EXPECT_EQ(second.text[0].texture, page);
    EXPECT_EQ(scene.Engine().GetGlyphs().Page(atlas, 0), page);
    // The page's version need only rise if the atlas itself changed; the pixel comparison below
    // holds either way.
    if (atlas.Page(0).version != atlasBefore)
    {
        EXPECT_GT(page->Version(), version);
    }
    EXPECT_TRUE(page->Pixels() == atlas.Page(0).pixels);
}
