#include "platform/render/SceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/Scene.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace swirl;

namespace
{

struct RenderFixture : ::testing::Test
{
    Scene scene;
    SceneRenderer renderer; // counting backend
    Camera* camera = nullptr;

    RenderFixture() { AddCamera(); }

    void AddCamera()
    {
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition({0, 8, -14});
        cam.GetTransform().LookAt(Vector3{0, 0, 6});
    }

    std::shared_ptr<Mesh> fragment = Mesh::Box({0.18f, 0.18f, 0.18f});
    int placed = 0;

    // A wall of fragment-sized boxes in front of the camera, 20 across, 10 deep, rising as it fills.
    void AddWall(int count, bool distinctMeshes, const std::shared_ptr<Material>& material)
    {
        for (int n = 0; n < count; ++n)
        {
            int i = placed++;
            GameObject& go = scene.CreateGameObject("Part");
            go.GetTransform().SetPosition(
                {-2.0f + 0.2f * (i % 20), 0.1f + 0.2f * (i / 200), 5.0f + 0.2f * (i / 20 % 10)});
            auto& r = go.AddComponent<MeshRenderer>();
            if (distinctMeshes)
            {
                float s = 0.2f + 0.001f * (i % 50);
                std::vector<Vector3> pts = {{0, 0, 0}, {s, 0, 0}, {0, s, 0}, {0, 0, s},
                                            {s, s, 0}, {s, 0, s}, {0, s, s}, {s, s, s * 0.7f}};
                r.SetMesh(Mesh::FromConvexHull(pts));
            }
            else
                r.SetMesh(fragment);
            r.SetSharedMaterial(material);
        }
    }

    int Frame()
    {
        renderer.Render(scene, 450, 800);
        return renderer.Stats().drawCalls;
    }
};

} // namespace

TEST_F(RenderFixture, ThousandsOfFragmentsDrawInAHandfulOfCalls)
{
    auto material = std::make_shared<Material>("Wall");
    for (bool distinct : {false, true})
    {
        scene.Clear();
        placed = 0;
        AddCamera();
        AddWall(500, distinct, material);
        int small = Frame();
        AddWall(4500, distinct, material);
        int large = Frame();
        EXPECT_LE(large, 10) << (distinct ? "distinct meshes" : "one shared mesh");
        EXPECT_LE(large, small * 1.1) << (distinct ? "distinct meshes" : "one shared mesh");
        EXPECT_EQ(renderer.Stats().objectsDrawn, 5000);
    }
}

TEST_F(RenderFixture, ObjectColoursTravelWithTheInstanceSoRecolouredCopiesShareACall)
{
    auto material = std::make_shared<Material>("Body");
    AddWall(40, false, material);
    int before = Frame();
    // Every renderer gets its own instance with its own colour: still one batch.
    std::vector<MeshRenderer*> all;
    for (Transform* t : scene.Roots())
        if (auto* r = t->GetGameObject().GetComponent<MeshRenderer>())
            all.push_back(r);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->GetMaterial().SetMainColor({0.1f * float(i % 10), 0.5f, 0.5f, 1});
    EXPECT_EQ(Frame(), before);
    ASSERT_EQ(renderer.LastFrame().instanced.size(), 1u);
    const auto& inst = renderer.LastFrame().instanced[0].instances;
    EXPECT_NE(inst[0].colors.base[0], inst[1].colors.base[0]);
    // The shared material was not touched.
    EXPECT_EQ(material->GetMainColor(), Color::White());
}

TEST_F(RenderFixture, OutlineAndUnlitChoicesSplitBatchesAndCountCalls)
{
    auto toon = std::make_shared<Material>("Toon");
    auto flat = std::make_shared<Material>("Flat", ShaderKind::Unlit);
    auto mesh = Mesh::Sphere();
    for (int i = 0; i < 6; ++i)
    {
        GameObject& go = scene.CreateGameObject("Ball");
        go.GetTransform().SetPosition({float(i) - 3, 1, 5});
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(i < 3 ? toon : flat);
    }
    // Sky, toon fill + outline; flat colour has no outline and joins nothing else.
    EXPECT_EQ(Frame(), 1 + 2 + 1);
    const DrawList& list = renderer.LastFrame();
    EXPECT_EQ(list.instanced.size(), 2u);
    EXPECT_EQ(list.DrawCallCount(), renderer.Stats().drawCalls);
    // Three passes over the picture: the sky, the fills, the outlines.
    EXPECT_EQ(renderer.Stats().passes, 3);

    // Flat shapes alone take no outline pass; a sprite adds the transparent pass.
    for (GameObject* go : scene.FindGameObjectsWithTag("Untagged"))
        if (auto* r = go->GetComponent<MeshRenderer>(); r && r->GetSharedMaterial() == toon)
            scene.Destroy(go);
    scene.Step(0.02f);
    GameObject& glow = scene.CreateGameObject("Glow");
    glow.GetTransform().SetPosition({0, 1, 5});
    glow.AddComponent<SpriteRenderer>();
    Frame();
    EXPECT_EQ(renderer.Stats().passes, 3); // sky, fills, transparent
}

TEST_F(RenderFixture, OnlyWhatTheCameraSeesIsDrawn)
{
    auto mesh = Mesh::Box();
    auto add = [&](Vector3 pos, bool active)
    {
        GameObject& go = scene.CreateGameObject("Box");
        go.GetTransform().SetPosition(pos);
        go.AddComponent<MeshRenderer>().SetMesh(mesh);
        go.SetActive(active);
    };
    add({0, 0, 5}, true);
    add({0, 0, -40}, true); // behind the camera
    add({500, 0, 5}, true); // far to the side
    add({1, 0, 5}, false);  // inactive
    Frame();
    EXPECT_EQ(renderer.Stats().objectsDrawn, 1);
}

TEST_F(RenderFixture, PlusXIsOnTheRightOfTheScreen)
{
    camera->GetTransform().SetPosition({0, 0, 0});
    camera->GetTransform().SetRotation(Quaternion::Identity());
    DrawList list;
    renderer.Collect(scene, 450, 800, list);
    ASSERT_TRUE(list.hasCamera);
    Vector3 right = list.viewProjection.MultiplyPointProjective({1, 0, 5});
    Vector3 up = list.viewProjection.MultiplyPointProjective({0, 1, 5});
    Vector3 nearPoint = list.viewProjection.MultiplyPointProjective({0, 0, 1});
    Vector3 farPoint = list.viewProjection.MultiplyPointProjective({0, 0, 50});
    EXPECT_GT(right.x, 0);
    EXPECT_GT(up.y, 0);
    EXPECT_LT(nearPoint.z, farPoint.z); // nearer is smaller depth
}

TEST_F(RenderFixture, TheTaggedCameraWinsOverAnEarlierOne)
{
    Scene other;
    GameObject& first = other.CreateGameObject("Plain");
    first.AddComponent<Camera>();
    EXPECT_EQ(SceneRenderer::FindMainCamera(other), first.GetComponent<Camera>());
    GameObject& tagged = other.CreateGameObject("Tagged");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(SceneRenderer::FindMainCamera(other), &main);
    // With no camera at all only the sky is drawn.
    Scene empty;
    renderer.Render(empty, 100, 100);
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
}

TEST_F(RenderFixture, TransparentThingsAreSortedFarToNearAndNeighboursJoin)
{
    auto ring = std::make_shared<Material>("Ring", ShaderKind::Ring);
    ring->SetFloat("_Arc2", 90);
    for (float z : {4.0f, 12.0f, 8.0f})
    {
        GameObject& go = scene.CreateGameObject("Flag");
        go.GetTransform().SetPosition({0, 1, z});
        auto& s = go.AddComponent<SpriteRenderer>();
        if (z == 8.0f)
            s.SetSharedMaterial(ring);
    }
    Frame();
    const DrawList& list = renderer.LastFrame();
    ASSERT_EQ(list.transparent.size(), 1u); // same texture and blend: one call
    const auto& b = list.transparent[0].billboards;
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].center[2], 12.0f);
    EXPECT_EQ(b[1].center[2], 8.0f);
    EXPECT_EQ(b[1].params[0], float(BillboardMode::Ring));
    EXPECT_EQ(b[1].params[1], 90.0f);
    EXPECT_EQ(b[2].center[2], 4.0f);

    // An additive sprite in the middle keeps its place in the order and says how it blends: billboards
    // of both kinds share a call.
    GameObject& glow = scene.CreateGameObject("Glow");
    glow.GetTransform().SetPosition({0, 1, 10});
    glow.AddComponent<SpriteRenderer>().additive = true;
    Frame();
    ASSERT_EQ(renderer.LastFrame().transparent.size(), 1u);
    const auto& mixed = renderer.LastFrame().transparent[0];
    EXPECT_EQ(mixed.blend, BlendMode::Alpha);
    ASSERT_EQ(mixed.billboards.size(), 4u);
    EXPECT_EQ(mixed.billboards[1].center[2], 10.0f);
    EXPECT_EQ(mixed.billboards[1].params[3], 1.0f);
    EXPECT_EQ(mixed.billboards[0].params[3], 0.0f);
}

TEST_F(RenderFixture, PiecesWithTuckedOutlinesBatchApartFromOtherOutlinedShapes)
{
    // Three kinds of outline in one frame, each a merged batch of its own and one instanced batch each
    // for a repeated mesh: the backend sets the tuck per batch.
    struct Case
    {
        bool castsOutline, tuck;
    };
    auto material = std::make_shared<Material>("Wall", ShaderKind::Toon);
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}})
        for (bool repeated : {false, true})
            for (int i = 0; i < (repeated ? 4 : 1); ++i)
            {
                GameObject& go = scene.CreateGameObject("Piece");
                go.GetTransform().SetPosition({0.3f * static_cast<float>(i), 0.5f, 5});
                auto& r = go.AddComponent<MeshRenderer>();
                r.SetMesh(repeated ? fragment : Mesh::Box({0.2f, 0.2f, 0.2f}));
                r.SetSharedMaterial(material);
                r.castsOutline = c.castsOutline;
                r.tuckOutline = c.tuck;
            }
    Frame();
    const DrawList& list = renderer.LastFrame();
    int plain = 0, tucked = 0, none = 0;
    for (const auto& b : list.merged)
    {
        EXPECT_FALSE(!b.outline && b.tuckOutline) << "a tuck means nothing without an outline";
        (b.outline ? (b.tuckOutline ? tucked : plain) : none) += static_cast<int>(b.indices.size() / 36);
    }
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(tucked, 1);
    EXPECT_EQ(none, 2); // shapes without an outline ignore the tuck and join one batch
    ASSERT_EQ(list.instanced.size(), 3u);
    EXPECT_EQ(list.instanced[0].instances.size(), 4u);
    EXPECT_FALSE(list.instanced[0].tuckOutline);
    EXPECT_TRUE(list.instanced[1].tuckOutline);
    EXPECT_EQ(list.instanced[2].instances.size(), 8u);
}

TEST_F(RenderFixture, AdditiveThingsBetweenAlphaOnesShareOneCallPerKind)
{
    // Flying parts each leave an additive trail and additive motes, interleaved in depth. An alpha
    // sprite among them must stay between what is behind it and what is in front.
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 6; ++i)
    {
        GameObject& part = scene.CreateGameObject("Part");
        auto& trail = part.AddComponent<TrailRenderer>();
        trail.time = 10;
        trail.additive = true;
        trails.push_back(&trail);
        auto& motes = part.AddComponent<ParticleSystem>();
        motes.additive = true;
        motes.rateOverTime = 0;
        motes.bursts = {{0.0f, 4}};
        motes.simulationSpace = SimulationSpace::Local;
        motes.startSpeed = {0.0f, 0.0f};
        motes.startLifetime = {10.0f, 10.0f};
        motes.looping = false;
        motes.randomSeed = static_cast<std::uint32_t>(i + 1);
        motes.Play();
        motes.Simulate(0.01f);
    }
    GameObject& flag = scene.CreateGameObject("Flag");
    flag.GetTransform().SetPosition({0, 1, 6.5f});
    flag.AddComponent<SpriteRenderer>();
    for (int step = 0; step < 3; ++step)
    {
        for (std::size_t i = 0; i < trails.size(); ++i)
            trails[i]->GetTransform().SetPosition({0.3f * static_cast<float>(i),
                                                   0.5f + 0.2f * static_cast<float>(step),
                                                   4.0f + static_cast<float>(i)});
        scene.Step(0.1f);
        Frame();
    }
    const DrawList& list = renderer.LastFrame();
    // Behind the flag: parts at z 7, 8, 9; in front: 4, 5, 6. The trails behind it, then every billboard
    // (motes on both sides and the flag, in depth order), then the trails in front of it.
    ASSERT_EQ(list.transparent.size(), 3u);
    std::size_t trailIndices = 0;
    for (std::size_t n : {0u, 2u})
    {
        const TransparentBatch& t = list.transparent[n];
        EXPECT_EQ(t.kind, TransparentBatch::Kind::Triangles);
        EXPECT_EQ(t.blend, BlendMode::Additive);
        EXPECT_EQ(t.indices.size(), 3u * 2u * 6u) << "three trails of three points: two quads each";
        trailIndices += t.indices.size();
        for (std::uint32_t index : t.indices)
            EXPECT_LT(index, t.vertices.size());
    }
    const TransparentBatch& billboards = list.transparent[1];
    EXPECT_EQ(billboards.blend, BlendMode::Alpha);
    ASSERT_EQ(billboards.billboards.size(), 6u * 4u + 1u);
    int flagAt = -1;
    for (std::size_t i = 0; i < billboards.billboards.size(); ++i)
        if (billboards.billboards[i].params[3] == 0.0f)
            flagAt = static_cast<int>(i);
    EXPECT_EQ(flagAt, 3 * 4) << "the flag after the motes behind it, before those in front";
    EXPECT_EQ(trailIndices, 6u * 2u * 6u);
    EXPECT_EQ(list.DrawCallCount(), 1 + 3);
}

TEST_F(RenderFixture, AlphaThingsJoinAnEarlierBatchOnlyPastWhatTheyDoNotOverlap)
{
    // Two sprites of one picture, far and near, with a sprite of another picture between them in depth:
    // off to the side, the near one may move back and share the far one's call; in front of them, the
    // order on those pixels must stay.
    struct Case
    {
        float otherX;
        std::size_t batches;
    };
    for (Case c : {Case{3.0f, 2}, Case{0.2f, 3}})
    {
        Scene local;
        GameObject& cam = local.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition({0, 1, -6});
        cam.GetTransform().LookAt(Vector3{0, 1, 0});
        auto picture = std::make_shared<Texture>(4, 4, TextureFormat::Rgba8);
        auto other = std::make_shared<Texture>(4, 4, TextureFormat::Rgba8);
        auto add = [&](Vector3 at, const std::shared_ptr<Texture>& texture)
        {
            GameObject& go = local.CreateGameObject("Sprite");
            go.GetTransform().SetPosition(at);
            go.AddComponent<SpriteRenderer>().texture = texture;
        };
        add({0, 1, 4}, picture);
        add({c.otherX, 1, 2}, other);
        add({0.1f, 1, 0}, picture);
        SceneRenderer counting;
        DrawList list;
        counting.Collect(local, 450, 800, list);
        ASSERT_EQ(list.transparent.size(), c.batches) << "other sprite at x " << c.otherX;
        EXPECT_EQ(list.transparent[0].texture, picture);
        EXPECT_EQ(list.transparent[0].billboards.size(), c.batches == 2 ? 2u : 1u);
        // Far to near within the batch still.
        if (c.batches == 2)
        {
            EXPECT_GT(list.transparent[0].billboards[0].center[2],
                      list.transparent[0].billboards[1].center[2]);
        }
    }
}

TEST_F(RenderFixture, ParticlesTrailsAndShadowsReachTheList)
{
    GameObject& fx = scene.CreateGameObject("Sparks");
    fx.GetTransform().SetPosition({0, 1, 5});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.randomSeed = 7;
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, 30}};
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 30);

    GameObject& runner = scene.CreateGameObject("Runner");
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.time = 10;
    auto& body = runner.AddComponent<MeshRenderer>();
    body.SetMesh(Mesh::Capsule(0.3f, 1.0f));
    body.castsBlobShadow = true;
    for (int i = 0; i < 5; ++i)
    {
        runner.GetTransform().SetPosition({0, 0.5f, 2.0f + i});
        scene.Step(0.1f);
        Frame();
    }
    const DrawList& list = renderer.LastFrame();
    EXPECT_EQ(trail.PointCount(), 5u);
    ASSERT_EQ(list.shadows.size(), 1u);
    EXPECT_NEAR(list.shadows[0].center[1], 0.02f, 1e-4f);
    bool haveTrail = false, haveDots = false;
    for (const auto& t : list.transparent)
    {
        haveTrail |= t.kind == TransparentBatch::Kind::Triangles && t.indices.size() == 4 * 6;
        haveDots |= t.kind == TransparentBatch::Kind::Billboards && t.billboards.size() == 30;
    }
    EXPECT_TRUE(haveTrail);
    EXPECT_TRUE(haveDots);
}

// A merged fragment keeps its mesh's own vertices and is placed by its part's record: whatever it does
// from frame to frame, each frame's record holds it where it is, in its colour, and its vertices name it.
TEST_F(RenderFixture, MergedFragmentsAreDrawnWhereTheyAreEveryFrame)
{
    auto material = std::make_shared<Material>("Wall");
    AddWall(1, true, material);
    GameObject* found = nullptr;
    for (GameObject* go : scene.FindGameObjectsWithTag("Untagged"))
        if (go->Name() == "Part")
            found = go;
    ASSERT_NE(found, nullptr);
    GameObject& part = *found;
    const Mesh& mesh = *part.GetComponent<MeshRenderer>()->GetMesh();
    struct Step
    {
        const char* what;
        Vector3 position;
        Color color;
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const Step steps[] = {
        {"first frame", {0, 0.1f, 5}, red},    {"standing", {0, 0.1f, 5}, red},
        {"still standing", {0, 0.1f, 5}, red}, {"moved", {0.5f, 0.3f, 5.5f}, red},
        {"moved again", {0.2f, 0.6f, 6}, red}, {"stopped", {0.2f, 0.6f, 6}, red},
        {"recoloured", {0.2f, 0.6f, 6}, blue}, {"kept", {0.2f, 0.6f, 6}, blue},
        {"back", {0, 0.1f, 5}, blue},
    };
    for (const Step& step : steps)
    {
        part.GetTransform().SetPosition(step.position);
        material->SetMainColor(step.color);
        Frame();
        const DrawList& list = renderer.LastFrame();
        ASSERT_EQ(list.merged.size(), 1u) << step.what;
        const MergedBatch& batch = list.merged[0];
        ASSERT_EQ(batch.parts.size(), 1u) << step.what;
        Matrix4 model;
        std::copy(std::begin(batch.parts[0].model), std::end(batch.parts[0].model), &model.m[0][0]);
        ASSERT_EQ(batch.vertices.size(), mesh.VertexCount()) << step.what;
        for (std::size_t v = 0; v < mesh.VertexCount(); ++v)
        {
            const MergedVertex& got = batch.vertices[v];
            EXPECT_EQ(got.part, 0.0f) << step.what;
            Vector3 placed = model.MultiplyPoint({got.position[0], got.position[1], got.position[2]});
            Vector3 expected = mesh.positions[v] + step.position;
            EXPECT_NEAR(placed.x, expected.x, 1e-5f) << step.what;
            EXPECT_NEAR(placed.y, expected.y, 1e-5f) << step.what;
            EXPECT_NEAR(placed.z, expected.z, 1e-5f) << step.what;
        }
        EXPECT_EQ(batch.parts[0].colors.base[0], step.color.r > 0 ? 255 : 0) << step.what;
        EXPECT_EQ(batch.parts[0].colors.base[2], step.color.b > 0 ? 255 : 0) << step.what;
    }
}

// Several fragments share a batch: each triangle's corners belong to one part, and that part's record
// places them where that fragment's renderer stands.
TEST_F(RenderFixture, MergedTrianglesStayWithinTheirOwnPart)
{
    auto material = std::make_shared<Material>("Wall");
    AddWall(3, true, material);
    Frame();
    const DrawList& list = renderer.LastFrame();
    ASSERT_EQ(list.merged.size(), 1u);
    const MergedBatch& batch = list.merged[0];
    ASSERT_EQ(batch.parts.size(), 3u);
    ASSERT_EQ(batch.indices.size() % 3, 0u);
    std::vector<bool> used(batch.parts.size(), false);
    for (std::size_t t = 0; t < batch.indices.size(); t += 3)
    {
        ASSERT_LT(batch.indices[t], batch.vertices.size());
        const float part = batch.vertices[batch.indices[t]].part;
        for (std::size_t k = 1; k < 3; ++k)
        {
            ASSERT_LT(batch.indices[t + k], batch.vertices.size());
            EXPECT_EQ(batch.vertices[batch.indices[t + k]].part, part) << "triangle " << t / 3;
        }
        ASSERT_GE(part, 0.0f);
        ASSERT_LT(part, static_cast<float>(batch.parts.size()));
        used[static_cast<std::size_t>(part)] = true;
    }
    for (std::size_t p = 0; p < used.size(); ++p)
        EXPECT_TRUE(used[p]) << "part " << p << " draws nothing";
}

TEST_F(RenderFixture, CanvasTrianglesDrawOnTopAndAreEmptiedAfterTheFrame)
{
    renderer.Ui().AddQuad(0, 0, 100, 50, Color::Red());
    renderer.Ui().AddQuad(0, 60, 100, 90, Color::Blue()); // same texture: joins
    auto atlas = std::make_shared<Texture>(8, 8, TextureFormat::Alpha8);
    renderer.Ui().AddQuad(0, 100, 10, 110, Color::White(), atlas);
    EXPECT_EQ(Frame(), 1 + 2);
    EXPECT_TRUE(renderer.Ui().Empty());
    EXPECT_EQ(renderer.LastFrame().ui.commands.size(), 2u);
}

// The scene's interface as the renderer knows it: a scene system that is an overlay.
struct StampOverlay : SceneSystem, UiOverlay
{
    std::shared_ptr<Texture> stamp = std::make_shared<Texture>(4, 4, TextureFormat::Alpha8);
    void AppendOverlay(const Scene&, UiDrawList& list) override
    {
        list.AddQuad(0, 0, 10, 10, Color::White(), stamp);
    }
};

TEST_F(RenderFixture, TheScenesOverlayDrawsAfterWhatTheFrameAlreadyHolds)
{
    auto& overlay = scene.AddSystem(std::make_unique<StampOverlay>());
    renderer.Ui().AddQuad(0, 0, 100, 50, Color::Red());
    Frame();
    const auto& commands = renderer.LastFrame().ui.commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].texture, nullptr);
    EXPECT_EQ(commands[1].texture, overlay.stamp);
    Frame(); // the frame's own triangles went with the last frame; the overlay is asked again
    ASSERT_EQ(renderer.LastFrame().ui.commands.size(), 1u);
    EXPECT_EQ(renderer.LastFrame().ui.commands[0].texture, overlay.stamp);
}

TEST_F(RenderFixture, HeadlessScreenshotsAnswerWithAnError)
{
    Frame();
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never-written.png", error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

// A skin's marks reach the GPU with the object, and a patterned mesh is drawn instanced even when it is
// used once: the marks are worked out in the part's own space, which merged world-space copies lose.
TEST_F(RenderFixture, PatternsTravelWithTheInstanceAndKeepTheirOwnSpace)
{
    auto striped = std::make_shared<Material>("Zebra");
    striped->SetFloat("_PatternKind", 1);
    striped->SetFloat("_PatternScale", 6);
    striped->SetFloat("_PatternSize", 0.4f);
    striped->SetColor("_PatternColor", {0.2f, 0.2f, 0.3f, 1});
    auto flat = std::make_shared<Material>("Flat", ShaderKind::Unlit);
    flat->SetFloat("_PatternKind", 1);
    struct Case
    {
        const char* name;
        std::shared_ptr<Material> material;
        bool instanced;
    };
    for (const Case& c :
         {Case{"patterned", striped, true}, Case{"plain", std::make_shared<Material>(), false},
          Case{"unlit ignores patterns", flat, false}})
    {
        scene.Clear();
        AddCamera();
        GameObject& go = scene.CreateGameObject("Part");
        go.GetTransform().SetPosition({0, 1, 5});
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Sphere(0.5f, 12, 8));
        r.SetSharedMaterial(c.material);
        Frame();
        const DrawList& list = renderer.LastFrame();
        ASSERT_EQ(list.instanced.size() + list.merged.size(), 1u) << c.name;
        ASSERT_EQ(list.instanced.size(), c.instanced ? 1u : 0u) << c.name;
        if (c.instanced)
        {
            const ToonPattern& marks = list.instanced[0].instances[0].pattern;
            EXPECT_EQ(marks.params[0], 1) << "stripes";
            EXPECT_EQ(marks.params[1], 6 * 8) << "marks per metre, in eighths";
            EXPECT_EQ(marks.params[2], 102) << "size 0.4";
            EXPECT_EQ(marks.color[0], 51) << "the marks' colour";
        }
    }
}

TEST_F(RenderFixture, ASecondMaterialColoursTheOutlineAndKeepsTheBatch)
{
    auto body = std::make_shared<Material>("Body");
    body->SetMainColor(Color::White());
    body->SetColor("_OutlineColor", Color::Black());
    auto mesh = Mesh::Sphere();
    std::vector<MeshRenderer*> balls;
    for (int i = 0; i < 4; ++i)
    {
        GameObject& go = scene.CreateGameObject("Ball");
        go.GetTransform().SetPosition({float(i) - 2, 1, 5});
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetSharedMaterial(body);
        balls.push_back(&r);
    }
    balls[1]->GetOutlineMaterial().SetMainColor({1, 0, 0, 1});
    balls[2]->SetSharedOutlineMaterial(std::make_shared<Material>("Rim", ShaderKind::Unlit));
    balls[2]->GetOutlineMaterial().SetMainColor({0, 0, 1, 1});
    int calls = Frame();
    ASSERT_EQ(renderer.LastFrame().instanced.size(), 1u) << "outline colours travel with the instance";
    ASSERT_EQ(renderer.LastFrame().instanced[0].instances.size(), 4u);
    auto outlineOf = [&](int ball)
    {
        // Instances go near to far, not in the order the balls were made: find the ball by its x.
        for (const MeshInstance& m : renderer.LastFrame().instanced[0].instances)
            if (std::abs(m.model[12] - (float(ball) - 2)) < 1e-4f)
                return std::array<int, 3>{m.colors.outline[0], m.colors.outline[1], m.colors.outline[2]};
        return std::array<int, 3>{-1, -1, -1};
    };
    EXPECT_EQ(outlineOf(0), (std::array<int, 3>{0, 0, 0})) << "without a second material: _OutlineColor";
    EXPECT_EQ(outlineOf(1), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(outlineOf(2), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(outlineOf(3), (std::array<int, 3>{0, 0, 0}));
    // Recolouring the second material shows in the next frame, in as many calls.
    balls[1]->GetOutlineMaterial().SetMainColor({0, 1, 0, 1});
    EXPECT_EQ(Frame(), calls);
    EXPECT_EQ(outlineOf(1), (std::array<int, 3>{0, 255, 0}));
}

// Ribbons joined into one call: each quad ties two edge pairs of one trail, one after the other, never a
// point of one trail to a point of the next; the newest pair stands the start width apart, and the tail
// is clear.
TEST_F(RenderFixture, JoinedTrailsTieOnlyTheirOwnEdges)
{
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 2; ++i)
    {
        GameObject& part = scene.CreateGameObject("Part");
        auto& trail = part.AddComponent<TrailRenderer>();
        trail.time = 10;
        trail.additive = true;
        trail.startWidth = 0.4f;
        trail.startColor = {1, 1, 1, 0.8f};
        trails.push_back(&trail);
    }
    // Four points for the first trail, three for the second.
    for (int step = 0; step < 4; ++step)
    {
        trails[0]->GetTransform().SetPosition({-1.0f, 0.5f, 4.0f + static_cast<float>(step)});
        if (step < 3)
            trails[1]->GetTransform().SetPosition({1.0f, 0.5f, 4.0f + static_cast<float>(step)});
        scene.Step(0.1f);
        Frame();
    }
    const DrawList& list = renderer.LastFrame();
    ASSERT_EQ(list.transparent.size(), 1u);
    const TransparentBatch& t = list.transparent[0];
    ASSERT_EQ(t.vertices.size(), 2u * (4u + 3u));
    ASSERT_EQ(t.indices.size(), 6u * (3u + 2u));
    // Which trail's run a vertex lies in: the runs follow each other in the batch, far trail first.
    std::vector<std::size_t> runStart;
    for (std::size_t v = 0; v < t.vertices.size(); v += 2)
        if (t.vertices[v].color[3] == 0)
            runStart.push_back(v);
    ASSERT_EQ(runStart.size(), 2u) << "one clear tail a trail";
    auto runOf = [&](std::uint32_t v) { return v >= runStart[1] ? 1 : 0; };
    for (std::size_t q = 0; q < t.indices.size(); q += 6)
    {
        const std::uint32_t first = t.indices[q];
        EXPECT_EQ(first % 2, runStart[runOf(first)] % 2);
        const std::uint32_t expected[6] = {first, first + 1, first + 2, first + 1, first + 3, first + 2};
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_EQ(t.indices[q + k], expected[k]) << "quad " << q / 6;
            EXPECT_EQ(runOf(t.indices[q + k]), runOf(first)) << "quad " << q / 6;
        }
    }
    for (std::size_t run = 0; run < 2; ++run)
    {
        const std::size_t end = run == 0 ? runStart[1] : t.vertices.size();
        const ColorVertex& a = t.vertices[end - 2];
        const ColorVertex& b = t.vertices[end - 1];
        const Vector3 pa{a.position[0], a.position[1], a.position[2]};
        const Vector3 pb{b.position[0], b.position[1], b.position[2]};
        EXPECT_NEAR(Vector3::Distance(pa, pb), 0.4f, 1e-4f) << "the newest pair, run " << run;
        EXPECT_EQ(a.color[3], 204) << "run " << run;
        EXPECT_EQ(t.vertices[runStart[run] + 1].color[3], 0) << "run " << run;
    }
}

// Transparent batches reuse the buffers of earlier frames, which come in other sizes: whatever the
// frame before held, each batch holds exactly its own things, in its own picture.
TEST_F(RenderFixture, ReusedTransparentBatchesHoldOnlyTheirOwnFrame)
{
    auto dots = std::make_shared<Texture>(4, 4);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 2; ++i)
    {
        GameObject& fx = scene.CreateGameObject("Sparks");
        fx.GetTransform().SetPosition({i == 0 ? -1.0f : 1.0f, 1, 5.0f + static_cast<float>(i)});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.rateOverTime = 0;
        ps.startSpeed = {0.0f, 0.0f};
        ps.startLifetime = {10.0f, 10.0f};
        ps.looping = false;
        ps.randomSeed = static_cast<std::uint32_t>(i + 3);
        if (i == 1)
            ps.texture = dots; // a picture of its own: never joined with the other
        systems.push_back(&ps);
    }
    const int counts[][2] = {{40, 3}, {2, 60}, {25, 25}, {0, 9}, {70, 1}};
    for (const auto& c : counts)
    {
        for (int i = 0; i < 2; ++i)
        {
            systems[static_cast<std::size_t>(i)]->Clear();
            systems[static_cast<std::size_t>(i)]->Emit(c[i]);
        }
        Frame();
        const DrawList& list = renderer.LastFrame();
        std::size_t plain = 0, textured = 0;
        for (const TransparentBatch& t : list.transparent)
        {
            EXPECT_EQ(t.kind, TransparentBatch::Kind::Billboards);
            EXPECT_TRUE(t.vertices.empty() && t.indices.empty());
            (t.texture == dots ? textured : plain) += t.billboards.size();
            EXPECT_FALSE(t.billboards.empty());
        }
        EXPECT_EQ(plain, static_cast<std::size_t>(c[0])) << c[0] << "/" << c[1];
        EXPECT_EQ(textured, static_cast<std::size_t>(c[1])) << c[0] << "/" << c[1];
    }
}

// Colours are kept by the material's slot in the object table: a new material taking the slot of one
// that is gone shows its own colour, not the old one's.
TEST_F(RenderFixture, AMaterialInAReusedSlotShowsItsOwnColour)
{
    auto red = std::make_shared<Material>("Red");
    red->SetMainColor({1, 0, 0, 1});
    AddWall(1, false, red);
    Frame();
    ASSERT_EQ(renderer.LastFrame().merged.size(), 1u);
    EXPECT_EQ(renderer.LastFrame().merged[0].parts.at(0).colors.base[0], 255);
    const ObjectId redId = red->Id();
    MeshRenderer* r = nullptr;
    for (Transform* t : scene.Roots())
        if (auto* found = t->GetGameObject().GetComponent<MeshRenderer>())
            r = found;
    ASSERT_NE(r, nullptr);
    r->SetSharedMaterial(nullptr);
    red.reset();
    auto blue = std::make_shared<Material>("Blue");
    blue->SetMainColor({0, 0, 1, 1});
    EXPECT_EQ(blue->Id().index, redId.index) << "the freed slot is taken again";
    r->SetSharedMaterial(blue);
    Frame();
    ASSERT_EQ(renderer.LastFrame().merged.size(), 1u);
    const ToonColors& colors = renderer.LastFrame().merged[0].parts.at(0).colors;
    EXPECT_EQ(colors.base[0], 0);
    EXPECT_EQ(colors.base[2], 255);
}
