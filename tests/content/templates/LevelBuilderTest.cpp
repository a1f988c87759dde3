/*
 * Builds levels from parsed data and checks the objects, colours, colliders and motion that come
 * out, then measures the shipped courses themselves for playability. Level data comes from the
 * source tree's data folder or from JSON written in the test, and the fixture's Build pairs it
 * with the theme the level names. Results are found by tag or by a path such as
 * "Level/Walls/Wall0", so object names and build order are part of what is held fixed. The course
 * tests work with rectangles and x intervals on the ground plane. An edit to a data file can
 * therefore fail a test as readily as an edit to the builder.
 */
#include "content/templates/LevelBuilder.h"

#include "content/data/LevelData.h"
#include "content/looks/HazardLooks.h"
#include "content/templates/HexagonTemplate.h"
#include "content/templates/SceneryBuilder.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "world/HexagonController.h"
#include "world/HexagonField.h"
#include "world/LevelAtmosphere.h"
#include "world/Rotate.h"
#include "world/SliceLedger.h"
#include "world/Sliceable.h"
#include "world/Slicer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace swirl
{
namespace
{

// Sets how many level files are loaded and how many templates must be registered, so it has to
// change together with the data folder.
constexpr int SHIPPED_LEVELS = 20;
// Half the width the running character sweeps (its body is about a metre across at Size 1).
constexpr float RUNNER_HALF_WIDTH = 0.75f;
// Metres per second; turns the length of a course into running time.
constexpr float RUN_SPEED = 3.5f;

// Reads the files anew on each call and hands back a copy of its own. A caller that wants a
// reference to one level has to keep the vector alive.
std::vector<LevelData> Shipped()
{
    ResourceStore store;
    store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
    return LevelFiles::LoadAll(store, SHIPPED_LEVELS);
}

// The shipped themes; a level is built in its own.
const std::vector<ThemeData>& ShippedThemes()
{
    // Loaded once, on first use, and kept until the program ends, so the references that ThemeOf
    // gives out stay valid across tests.
    static const std::vector<ThemeData> themes = []
    {
        ResourceStore store;
        store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
        // Copied out by value, because the store it was loaded through ends with this lambda.
        return *ThemeFiles::Load(store);
    }();
    return themes;
}
const ThemeData& ThemeOf(const LevelData& level)
{
    return ThemeFiles::Find(ShippedThemes(), level.theme);
}

// A coin line stands for several coins: lines of 5 and 3 make 8 objects to find in the scene.
int CoinCount(const LevelData& level)
{
    int n = 0;
    for (const CoinLineData& line : level.coinLines)
        n += line.count;
    return n;
}

// A rectangle on the ground plane, in course coordinates; height plays no part.
struct Footprint
{
    // Around and SweptFootprint fill these by position, so the order matters.
    float minX, maxX, minZ, maxZ;
    bool Overlaps(const Footprint& o) const
    {
        // Strict comparisons: rectangles that merely share an edge do not overlap. A trap ending
        // at x = -0.75 leaves a strip starting at -0.75 free.
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
};

// Takes half sizes, so callers divide the full sizes in the level data by two.
Footprint Around(Vector3 centre, float halfX, float halfZ)
{
    return {centre.x - halfX, centre.x + halfX, centre.z - halfZ, centre.z + halfZ};
}

// Everywhere a trap can be at any time: a slider's whole run, a spinner's whole circle.
Footprint SweptFootprint(const TrapData& t)
{
    switch (t.kind)
    {
    case TrapKind::Spikes:
        return Around(t.position, t.size.x / 2, t.size.z / 2);
    case TrapKind::Slider:
    {
        // The box around both ends of the run. A slider 1.6 wide at x = -2 with a travel of 4
        // covers x from -2.8 to 2.8. Taking min and max makes a negative travel work too; a
        // diagonal run gets the full rectangle, more than it really sweeps.
        Footprint a = Around(t.position, t.size.x / 2, t.size.z / 2);
        Footprint b = Around(t.position + t.travel, t.size.x / 2, t.size.z / 2);
        return {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minZ, b.minZ),
                std::max(a.maxZ, b.maxZ)};
    }
    case TrapKind::Spinner:
    {
        // The corners reach further than the ends, so the radius is half the diagonal: a 4 by 0.4
        // bar gives about 2.01, not 2.
        float r = std::hypot(t.size.x, t.size.z) / 2;
        return Around(t.position, r, r);
    }
    }
    // A kind without a case above ends up here, with a footprint of no area.
    return {};
}

Footprint WallFootprint(const WallData& w)
{
    return Around(w.position, w.size.x / 2, w.size.z / 2);
}

class LevelBuilderTest : public ::testing::Test
{
protected:
    // The level is built in the theme it names. Levels built one after another share the scene, so
    // a test that builds a second one beside the first gives it another name to keep the paths
    // apart.
    GameObject& Build(const LevelData& level, const char* name = "Level", const WallDecorator& decorate = {})
    {
        // The lambda serves as a one-off template that fills the new root. The tests look for the
        // level's objects straight after this returns, without stepping a frame.
        return scene.Instantiate(
            [&](GameObject& root) { LevelBuilder::Build(root, level, ThemeOf(level), decorate); }, name);
    }

    Scene scene;
};

// Each level's objects carry the tags, colliders and parts the game looks for.
TEST_F(LevelBuilderTest, EveryShippedLevelBuildsItsTaggedObjects)
{
    std::vector<LevelData> levels = Shipped();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const LevelData& level = levels[i];
        SCOPED_TRACE(Str("level ", i + 1));
        GameObject& root = Build(level);
        auto walls = scene.FindGameObjectsWithTag("Wall");
        auto coins = scene.FindGameObjectsWithTag("Coin");
        auto traps = scene.FindGameObjectsWithTag("Trap");
        auto jumpers = scene.FindGameObjectsWithTag("Jumper");
        auto finishes = scene.FindGameObjectsWithTag("FinishLine");
        // Fatal where the count guards indexing: walls are paired with their records by index
        // below, and finishes[0] is read later.
        ASSERT_EQ(walls.size(), level.walls.size());
        EXPECT_EQ(static_cast<int>(coins.size()), CoinCount(level));
        // A deadly blade's steel is a trap too.
        auto deadlyBlades = std::count_if(level.blades.begin(), level.blades.end(),
                                          [](const BladeData& b) { return b.deadly; });
        // Two traps and one deadly blade make three objects tagged "Trap"; harmless blades add
        // none.
        EXPECT_EQ(traps.size(), level.traps.size() + static_cast<std::size_t>(deadlyBlades));
        EXPECT_EQ(jumpers.size(), level.jumpers.size());
        ASSERT_EQ(finishes.size(), 1u);

        for (std::size_t w = 0; w < walls.size(); ++w)
        {
            // Pairing by index relies on the tag search giving the walls in the order of the level
            // file.
            GameObject& wall = *walls[w];
            EXPECT_EQ(wall.Layer(), PhysicsLayers::WALL);
            auto* collider = wall.GetComponent<BoxCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_FALSE(collider->IsTrigger());
            auto* demolition = wall.GetComponent<DemolitionComponent>();
            ASSERT_NE(demolition, nullptr);
            EXPECT_EQ(demolition->fragmentCount, level.walls[w].fragments);
            EXPECT_EQ(demolition->seed, level.walls[w].seed);
            EXPECT_NE(wall.GetComponent<MeshRenderer>(), nullptr);
            // The box stands on the floor at its given place and size.
            EXPECT_NEAR(wall.GetTransform().GetPosition().y, level.walls[w].size.y / 2, 1e-4f);
            // The scale carries the size, so the mesh and collider are of unit size and the root
            // is unscaled.
            EXPECT_EQ(wall.GetTransform().GetLossyScale(), level.walls[w].size);
        }
        for (GameObject* coin : coins)
        {
            auto* trigger = coin->GetComponent<SphereCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->IsTrigger());
            // Looked for among the children as well, since the spinning part need not be the
            // object that holds the trigger.
            EXPECT_NE(coin->GetComponentInChildren<Rotate>(), nullptr);
        }
        for (GameObject* jumper : jumpers)
        {
            auto* trigger = jumper->GetComponent<BoxCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->IsTrigger());
            auto* sparks = jumper->GetComponentInChildren<ParticleSystem>();
            ASSERT_NE(sparks, nullptr);
            EXPECT_FALSE(sparks->playOnAwake) << "the sparks wait for a jump";
        }
        for (GameObject* trap : traps)
        {
            auto* collider = trap->GetComponent<BoxCollider>();
            ASSERT_NE(collider, nullptr) << trap->Name();
            EXPECT_FALSE(collider->IsTrigger()) << "a trap is touched, not entered";
            // A rigid body is optional on a trap, but one that is there must be kinematic, so that
            // being hit doesn't push the trap off its course.
            if (auto* body = trap->GetComponent<RigidBody>())
            {
                EXPECT_TRUE(body->IsKinematic());
            }
        }
        auto* finish = finishes[0]->GetComponent<BoxCollider>();
        ASSERT_NE(finish, nullptr);
        EXPECT_TRUE(finish->IsTrigger());
        EXPECT_NEAR(finishes[0]->GetTransform().GetPosition().z, level.finish.z, 1e-4f);
        // Expected on every shipped level, whereas the "Props" and "Blades" groups below exist
        // exactly when the level lists some.
        for (const char* group : {"Floors", "Walls", "Coins", "Jumpers", "Traps", "FinishLine"})
        {
            EXPECT_NE(root.GetTransform().Find(group), nullptr) << group;
        }
        EXPECT_EQ(root.GetTransform().Find("Props") != nullptr, !level.props.empty());
        EXPECT_EQ(root.GetTransform().Find("Blades") != nullptr, !level.blades.empty());
        // The old level must be gone before the next is built, or the tag searches would count
        // both; the step gives the destruction a frame to happen in.
        scene.Destroy(&root);
        scene.Step(0.02f);
    }
}

// Props stand on the floor, loose or fixed, sliceable where the level says; blades are kinematic triggers
// with a Slicer, and a sliding blade cuts the crate in its run into two pieces under "Props".
TEST_F(LevelBuilderTest, BladesCutThePropsInTheirWay)
{
    // The slide starts at x = -2.5 and runs 5 along x at z = 10, straight through the crate at x =
    // 0. It is 1.5 high around y = 0.8, so it spans 0.05 to 1.55 against a crate from 0 to 1, and
    // its depth of 1.2 covers the crate's 1. The pillar and the barrel stand at z = 25, clear of
    // the slide's run.
    LevelData level = LevelFiles::Parse(
        R"({"floors": [{"z": -2, "length": 40}],
            "blades": [{"kind": "Slide", "position": [-2.5, 0.8, 10], "size": [0.1, 1.5, 1.2],
                        "travel": [5, 0, 0], "duration": 1},
                       {"kind": "Swing", "position": [0, 5, 20], "length": 4, "deadly": true}],
            "props": [{"kind": "Crate", "position": [0, 0, 10], "size": [1, 1, 1]},
                      {"kind": "Pillar", "position": [-2, 0, 25], "size": [0.6, 2, 0.6]},
                      {"kind": "Barrel", "position": [2, 0, 25], "sliceable": false}],
            "finish": {"z": 30}})",
        "blades.json");
    GameObject& root = Build(level);
    Transform* props = root.GetTransform().Find("Props");
    ASSERT_NE(props, nullptr);
    // The names join the group's prefix, the index in the file and the kind, so reordering the
    // JSON above changes these paths.
    GameObject* crate = scene.Find("Level/Props/Prop0Crate");
    GameObject* pillar = scene.Find("Level/Props/Prop1Pillar");
    GameObject* barrel = scene.Find("Level/Props/Prop2Barrel");
    ASSERT_TRUE(crate && pillar && barrel);
    // The file gives y = 0 for the foot; a crate 1 high then has its centre at 0.5.
    EXPECT_NEAR(crate->GetTransform().GetPosition().y, 0.5f, 1e-4f) << "stands on the floor";
    // Some axes may still be frozen; a loose prop just must not have all of them frozen, as the
    // pillar has.
    EXPECT_FALSE(HasAll(crate->GetComponent<RigidBody>()->GetConstraints(), RigidBodyConstraints::FreezeAll))
        << "a crate is loose";
    EXPECT_TRUE(HasAll(pillar->GetComponent<RigidBody>()->GetConstraints(), RigidBodyConstraints::FreezeAll));
    ASSERT_NE(crate->GetComponent<Sliceable>(), nullptr);
    EXPECT_NE(crate->GetComponent<Sliceable>()->GetShape(), nullptr);
    EXPECT_NE(pillar->GetComponent<Sliceable>(), nullptr);
    // Switched off in the file, while the crate and pillar, which say nothing, are sliceable.
    EXPECT_EQ(barrel->GetComponent<Sliceable>(), nullptr);

    GameObject* slide = scene.Find("Level/Blades/Blade0Slide");
    // The swinging blade is a child of its pivot object, whereas the sliding blade is itself the
    // object that moves.
    GameObject* swing = scene.Find("Level/Blades/Blade1Swing/Blade");
    ASSERT_TRUE(slide && swing);
    for (GameObject* blade : {slide, swing})
    {
        ASSERT_NE(blade->GetComponent<Slicer>(), nullptr) << blade->Name();
        EXPECT_TRUE(blade->GetComponent<BoxCollider>()->IsTrigger());
        EXPECT_TRUE(blade->GetComponent<RigidBody>()->IsKinematic());
    }
    // The steel's tag is what tells a harmless blade from a deadly one; the cutting parts checked
    // above are the same on both.
    EXPECT_EQ(slide->GetTransform().Find("Steel")->GetGameObject().Tag(), "Untagged");
    EXPECT_EQ(swing->GetTransform().Find("Steel")->GetGameObject().Tag(), "Trap");

    // Read before any step, as the distance is measured from the pose the blade was built in.
    Vector3 swingStart = swing->GetTransform().GetPosition();
    // One second of steps, the same as the slide's duration, so the blade has time to pass the
    // crate.
    for (int i = 0; i < 60; ++i)
        scene.Step(1.0f / 60.0f);
    EXPECT_GT((swing->GetTransform().GetPosition() - swingStart).Magnitude(), 1.0f) << "the pendulum swings";
    // The whole crate is replaced by two objects named after it, with "_Neg" and "_Pos" added.
    EXPECT_EQ(scene.Find("Level/Props/Prop0Crate"), nullptr) << "the sliding blade cut the crate";
    EXPECT_NE(scene.Find("Level/Props/Prop0Crate_Neg"), nullptr);
    EXPECT_NE(scene.Find("Level/Props/Prop0Crate_Pos"), nullptr);
    // Exactly one cut: the slide doesn't slice its own pieces again, and the pendulum cuts
    // nothing.
    EXPECT_EQ(SliceLedger::For(scene).CutsMade(), 1);
}

// The decorator is called during the build, with the wall already tagged and fitted with its
// demolition part.
TEST_F(LevelBuilderTest, TheDecoratorSeesEveryWallWithItsRecord)
{
    // Held in a local because the level below is a reference into it.
    std::vector<LevelData> levels = Shipped();
    const LevelData& level = levels.back();
    std::vector<int> strengths;
    std::set<const GameObject*> decorated;
    Build(level, "Level",
          [&](GameObject& wall, const WallData& data)
          {
              EXPECT_EQ(wall.Tag(), "Wall");
              EXPECT_NE(wall.GetComponent<DemolitionComponent>(), nullptr);
              strengths.push_back(data.strength);
              decorated.insert(&wall);
          });
    std::vector<int> expected;
    for (const WallData& w : level.walls)
        expected.push_back(w.strength);
    // Comparing the whole vectors checks number and order together, so a wall visited twice or out
    // of turn fails.
    EXPECT_EQ(strengths, expected);
    for (GameObject* wall : scene.FindGameObjectsWithTag("Wall"))
        EXPECT_EQ(decorated.count(wall), 1u);

    // Without a decorator building still works and calls nothing.
    strengths.clear();
    // Emptied first, so anything found afterwards could only have come from this second build.
    Build(level, "Again");
    EXPECT_TRUE(strengths.empty());
}

// A course in a theme: walls the file leaves bare take the theme's colour for their strength, the floor
// and trim the theme's, and the camera the theme's sky and light as the level comes into the world;
// what the file colours itself keeps its colour.
TEST_F(LevelBuilderTest, TheThemeColoursWhatTheFileLeavesBareAndLightsTheCamera)
{
    // The camera has to be in the scene before the level is built; its values are checked
    // afterwards without a single step.
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Walls 0 to 4 have strengths 1 to 5 and no colour. Wall 5 and the second floor bring a colour
    // of their own, for the case where the theme must stay out.
    LevelData level = LevelFiles::Parse(
        R"({"theme": "volcano", "floors": [{"z": -4, "length": 60}, {"z": 60, "length": 20, "color": "#123456"}],
            "walls": [{"position": [0, 0, 5], "strength": 1}, {"position": [0, 0, 10], "strength": 2},
                      {"position": [0, 0, 15], "strength": 3}, {"position": [0, 0, 20], "strength": 4},
                      {"position": [0, 0, 25], "strength": 5},
                      {"position": [0, 0, 30], "strength": 5, "color": "#00FF00"}],
            "finish": {"z": 70}})",
        "volcano.json");
    const ThemeData& theme = ThemeOf(level);
    // Build and this test look the theme up the same way, so a lookup that gave another theme
    // would make the colour checks agree with each other and prove nothing.
    ASSERT_EQ(theme.name, "volcano");
    GameObject& root = Build(level);

    auto colourOf = [&](const std::string& path)
    {
        GameObject* go = scene.Find(path);
        // A missing object gives the clear colour, so a wrong path shows up as a failed comparison
        // instead of a null dereference.
        return go ? go->GetComponent<MeshRenderer>()->GetSharedMaterial()->GetMainColor() : Color::Clear();
    };
    // Strengths count from 1 and names from 0: Wall0 has strength 1 and takes WallColor(1).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(colourOf(Str("Level/Walls/Wall", i)), theme.WallColor(i + 1)) << "strength " << i + 1;
    EXPECT_EQ(colourOf("Level/Walls/Wall5"), RgbColour(0x00FF00));
    EXPECT_EQ(colourOf("Level/Floors/Floor0"), theme.floorColor);
    EXPECT_EQ(colourOf("Level/Floors/Floor0EdgeL"), theme.edgeColor);
    EXPECT_EQ(colourOf("Level/Floors/Floor1"), RgbColour(0x123456));

    auto* atmosphere = root.GetComponent<LevelAtmosphere>();
    ASSERT_NE(atmosphere, nullptr);
    EXPECT_EQ(atmosphere->theme, "volcano");
    EXPECT_EQ(camera.backgroundTop, theme.skyTop);
    EXPECT_EQ(camera.backgroundBottom, theme.skyHorizon);
    EXPECT_EQ(camera.lightColor, theme.lightColor);
    EXPECT_EQ(camera.ambientColor, theme.ambientColor);
    EXPECT_EQ(camera.lightDirection, theme.lightDirection);
    EXPECT_EQ(camera.fogEnd, theme.fogEnd);

    // The level's own floor and trim colours stand in for the theme's.
    level.floorColor = RgbColour(0xABCDEF);
    level.edgeColor = RgbColour(0x654321);
    // A second level beside the first; its own root name makes the paths below lead to the new
    // floors.
    Build(level, "Own");
    EXPECT_EQ(colourOf("Own/Floors/Floor0"), RgbColour(0xABCDEF));
    EXPECT_EQ(colourOf("Own/Floors/Floor0EdgeR"), RgbColour(0x654321));
}

// The scenery of every theme along every shipped course: some on each course, all of it without a
// collider, and nothing of it over a floor, a tile field or a platform near the course's height.
TEST_F(LevelBuilderTest, SceneryLinesEveryCourseAndNeverStandsOnIt)
{
    std::vector<LevelData> levels = Shipped();
    for (const ThemeData& theme : ShippedThemes())
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            // Each theme is tried on each level, not just on the levels that name it, so a course
            // can change theme without scenery landing on it.
            const LevelData& level = levels[i];
            SCOPED_TRACE(Str(theme.name, " on level ", i + 1));
            // Place works from the data alone, so the pieces can be counted before anything is
            // built.
            std::vector<SceneryBuilder::Piece> pieces = SceneryBuilder::Place(level, theme.scenery);
            EXPECT_GE(pieces.size(), 6u);
            EXPECT_EQ(pieces.size(), SceneryBuilder::Place(level, theme.scenery).size())
                << "the same every build";

            // Goes round the fixture's Build, which would pick the level's own theme rather than
            // the one under test.
            GameObject& root =
                scene.Instantiate([&](GameObject& r) { LevelBuilder::Build(r, level, theme); }, "Level");
            GameObject* scenery = scene.Find("Level/Scenery");
            ASSERT_NE(scenery, nullptr);
            EXPECT_EQ(scenery->GetComponentInChildren<Collider>(true), nullptr);
            // The scenery ends up in two combined meshes, so one object per part is enough to look
            // at.
            for (const char* part : {"Pieces", "Accents"})
            {
                Transform* t = scenery->GetTransform().Find(part);
                GameObject* go = t ? &t->GetGameObject() : nullptr;
                ASSERT_NE(go, nullptr) << part;
                const Mesh& mesh = *go->GetComponent<MeshRenderer>()->GetMesh();
                EXPECT_GT(mesh.VertexCount(), 0u) << part;
                int onCourse = 0;
                // Vertices are compared with the level's coordinates as they are, with no
                // transform applied. That holds as long as the meshes are laid out in course space
                // and their objects stay at the origin.
                for (Vector3 v : mesh.positions)
                {
                    // Anything more than 1 below the course may pass under it, as the foot of tall
                    // scenery does.
                    if (v.y < -1.0f)
                        continue;
                    // Each true comparison adds 1. The half metre on x is a margin beside the
                    // floor: for a floor 6 wide at x = 0, a vertex at x = 3.4 still counts as on
                    // the course.
                    for (const FloorData& f : level.floors)
                        onCourse +=
                            v.z > f.z && v.z < f.z + f.length && std::abs(v.x - f.x) < f.width / 2 + 0.5f;
                    // The field is taken as a square around its centre: 4 tiles of size 2 reach 4
                    // each way. No margin is added here.
                    for (const HexagonFieldData& h : level.hexagonFields)
                        onCourse += std::abs(v.z - h.position.z) < h.fieldSize * h.hexagonSize / 2 &&
                                    std::abs(v.x - h.position.x) < h.fieldSize * h.hexagonSize / 2;
                }
                EXPECT_EQ(onCourse, 0) << part;
            }
            // Removed and stepped once, since the next round looks up "Level/Scenery" by the same
            // path.
            scene.Destroy(&root);
            scene.Step(1.0f / 60.0f);
        }
}

// Whatever hurts wears the hazard look, striped bodies, red spikes and rows of teeth, and the look adds
// no collider: a runner is hit by the same boxes as before.
TEST_F(LevelBuilderTest, TrapsAndBladesWearTheHazardLookAndNoMoreColliders)
{
    // Holds one trap of each kind, with a second slider so that there is a run along x and one
    // along z, and a harmless and a deadly blade.
    LevelData level = LevelFiles::Parse(
        R"({"floors": [{"z": -4, "length": 60}],
            "traps": [{"kind": "Spikes", "position": [0, 0, 4]},
                      {"kind": "Slider", "position": [-2, 0, 8], "size": [1.6, 0.9, 1.2], "travel": [4, 0, 0]},
                      {"kind": "Slider", "position": [0, 0, 12], "size": [1.6, 0.9, 1.2], "travel": [0, 0, 3]},
                      {"kind": "Spinner", "position": [0, 0, 18], "size": [4, 0.4, 0.4]}],
            "blades": [{"kind": "Slide", "position": [0, 1, 24], "travel": [3, 0, 0]},
                       {"kind": "Swing", "position": [0, 5, 30], "deadly": true}],
            "finish": {"z": 50}})",
        "hazards.json");
    Build(level);
    // Counts the colliders on the object and below it. A missing object counts 0, which fails
    // against the expected 1 or 2.
    auto colliders = [&](const std::string& path)
    {
        GameObject* go = scene.Find(path);
        std::vector<Collider*> found;
        if (go)
            go->GetComponentsInChildren(found, true);
        return found.size();
    };
    EXPECT_EQ(colliders("Level/Traps/Trap0Spikes"), 1u);
    EXPECT_EQ(colliders("Level/Traps/Trap1Slider"), 1u);
    EXPECT_EQ(colliders("Level/Traps/Trap3Spinner"), 1u);
    EXPECT_EQ(colliders("Level/Blades/Blade0Slide"), 1u) << "the trigger that finds props";
    EXPECT_EQ(colliders("Level/Blades/Blade1Swing"), 2u) << "the trigger and the steel a runner meets";

    // The pattern is stored as a float property of the material, so the enum is cast for the
    // comparison. A missing object or renderer counts as not striped.
    auto striped = [&](const std::string& path)
    {
        GameObject* go = scene.Find(path);
        auto* renderer = go ? go->GetComponent<MeshRenderer>() : nullptr;
        return renderer && renderer->GetSharedMaterial()->GetFloat("_PatternKind") ==
                               static_cast<float>(SurfacePattern::Hazard);
    };
    EXPECT_TRUE(striped("Level/Traps/Trap0Spikes/Plate"));
    EXPECT_TRUE(striped("Level/Traps/Trap1Slider/Block"));
    EXPECT_TRUE(striped("Level/Traps/Trap3Spinner/Bar/Beam"));
    EXPECT_TRUE(striped("Level/Blades/Blade1Swing/Arm"));
    GameObject* spike = scene.Find("Level/Traps/Trap0Spikes/Spike");
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->GetComponent<MeshRenderer>()->GetSharedMaterial()->GetMainColor(),
              HazardLooks::DANGER_RED);

    // The jaws of a slider face the way it rams: out of its sides along its run.
    auto teeth = [&](const std::string& path)
    {
        std::vector<Vector3> at;
        // Looks at direct children named "Tooth" and reports their local positions, that is,
        // relative to the trap's own centre. A missing path gives an empty list, which the count
        // checks catch.
        if (GameObject* go = scene.Find(path))
            for (Transform* child : go->GetTransform().Children())
                if (child->GetGameObject().Name() == "Tooth")
                    at.push_back(child->GetLocalPosition());
        return at;
    };
    // Trap 1 runs along x and trap 2 along z, though both blocks have the same size.
    for (auto [path, alongX] :
         {std::pair{"Level/Traps/Trap1Slider", true}, std::pair{"Level/Traps/Trap2Slider", false}})
    {
        SCOPED_TRACE(path);
        std::vector<Vector3> jaw = teeth(path);
        EXPECT_GE(jaw.size(), 6u);
        // Each tooth must lie outside the block on the axis of travel: beyond 1.6 / 2 = 0.8 on x
        // for trap 1, beyond 1.2 / 2 = 0.6 on z for trap 2. Teeth on the wrong pair of sides fail
        // here.
        for (Vector3 p : jaw)
            EXPECT_GT(alongX ? std::abs(p.x) : std::abs(p.z), (alongX ? 1.6f : 1.2f) / 2) << p;
    }
    EXPECT_GE(teeth("Level/Traps/Trap3Spinner/Bar").size(), 20u) << "a saw along both edges";
    EXPECT_GE(teeth("Level/Blades/Blade0Slide").size(), 8u);
}

// Each level is registered twice over: as a template under "Prefabs/Levels" and as data under
// "Levels". Both count from 1.
TEST_F(LevelBuilderTest, TemplatesAreRegisteredUnderTheLevelPaths)
{
    ResourceStore store;
    store.SetDataRoot(std::filesystem::path(SWIRL_SOURCE_DIR) / "data");
    LevelBuilder::RegisterLevels(store, SHIPPED_LEVELS);
    EXPECT_EQ(store.ListTemplates("Prefabs/Levels").size(), static_cast<std::size_t>(SHIPPED_LEVELS));
    for (int n = 1; n <= SHIPPED_LEVELS; ++n)
    {
        EXPECT_TRUE(store.HasTemplate(Str("Prefabs/Levels/Level", n))) << n;
        EXPECT_TRUE(store.HasData(Str("Levels/Level", n))) << n;
    }
    // Level 3 stands for the rest: the registered template must build as many walls as the data
    // stored under the same number lists.
    GameObject& level = scene.Instantiate(store.GetTemplate("Prefabs/Levels/Level3"), "Level3");
    EXPECT_EQ(scene.FindGameObjectsWithTag("Wall").size(),
              store.GetData<LevelData>("Levels/Level3")->walls.size());
    EXPECT_NE(level.GetTransform().Find("FinishLine"), nullptr);
}

// Sharing lets walls of one colour use one material object instead of one each.
TEST_F(LevelBuilderTest, EqualColoursShareOneMaterial)
{
    Build(Shipped()[1]);
    std::set<std::uint32_t> colours;
    std::set<const Material*> materials;
    for (GameObject* wall : scene.FindGameObjectsWithTag("Wall"))
    {
        const auto& material = wall->GetComponent<MeshRenderer>()->GetSharedMaterial();
        colours.insert(material->GetMainColor().ToRGBA8());
        materials.insert(material.get());
    }
    // A material has one main colour, so there can't be fewer materials than colours; equal counts
    // mean that no colour has two. Colours are compared in packed 8-bit form.
    EXPECT_EQ(materials.size(), colours.size());
    // The same holds for separate calls outside any level build.
    EXPECT_EQ(LevelBuilder::MaterialFor(RgbColour(0x123456)).get(),
              LevelBuilder::MaterialFor(RgbColour(0x123456)).get());
}

TEST_F(LevelBuilderTest, SlidersSlideAndSpinnersTurn)
{
    // The first course that has both kinds.
    const std::vector<LevelData> levels = Shipped();
    auto has = [](const LevelData& l, TrapKind kind) {
        return std::any_of(l.traps.begin(), l.traps.end(), [&](const TrapData& t) { return t.kind == kind; });
    };
    auto both = std::find_if(levels.begin(), levels.end(),
                             [&](const LevelData& l)
                             { return has(l, TrapKind::Slider) && has(l, TrapKind::Spinner); });
    // Fatal, because the iterator is dereferenced next; it fails if no shipped level has both
    // kinds any more.
    ASSERT_NE(both, levels.end());
    const LevelData& level = *both;
    Build(level);
    std::vector<GameObject*> traps = scene.FindGameObjectsWithTag("Trap");
    // The loop below pairs traps with records by index. The steel of a deadly blade also has the
    // "Trap" tag, so a level with one would have more objects than records and stops here.
    ASSERT_EQ(traps.size(), level.traps.size());
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    for (GameObject* t : traps)
    {
        positions.push_back(t->GetTransform().GetPosition());
        rotations.push_back(t->GetTransform().GetRotation());
    }
    // Half a second in all; the spinner's expected angle below rests on it.
    for (int i = 0; i < 30; ++i)
        scene.Step(1.0f / 60.0f);
    int sliders = 0, spinners = 0;
    for (std::size_t i = 0; i < traps.size(); ++i)
    {
        const TrapData& data = level.traps[i];
        float moved = (traps[i]->GetTransform().GetPosition() - positions[i]).Magnitude();
        float turned = Quaternion::Angle(traps[i]->GetTransform().GetRotation(), rotations[i]);
        SCOPED_TRACE(traps[i]->Name());
        // A slider with a longer delay may hardly have set off after 0.5 s, so it isn't judged.
        // With a delay under 0.4 s it has had at least 0.1 s to move.
        if (data.kind == TrapKind::Slider && data.delay < 0.4f)
        {
            ++sliders;
            EXPECT_GT(moved, 0.05f);
        }
        if (data.kind == TrapKind::Spinner)
        {
            ++spinners;
            // Degrees per second times the half second stepped: 90 at speed 1 gives 45, with a
            // degree to spare. The sign is dropped, as the measured angle doesn't tell the
            // direction of the turn.
            EXPECT_NEAR(turned, std::abs(data.eulerAngles.y * data.speed) * 0.5f, 1.0f);
        }
        if (data.kind == TrapKind::Spikes)
        {
            // Exact on purpose: nothing may touch the transform of a spike bed.
            EXPECT_EQ(moved, 0.0f);
        }
    }
    // Without these two the test would pass on a level whose sliders were all skipped for their
    // delay.
    EXPECT_GT(sliders, 0);
    EXPECT_GT(spinners, 0);
}

// Where a level's hexagon fields can be stood on (before any tile falls): per row of tiles, its z band and
// the x span from its first tile's edge to its last's, read from the fields as the game lays them out.
struct TileRow
{
    // Edges in course coordinates, both ends included when the lane test asks whether a z lies in
    // the row.
    float minZ, maxZ, minX, maxX;
};
// Lays the fields out in a scene of its own and copies plain numbers from it, so nothing returned
// depends on that scene once it is gone. A level without fields gives an empty list.
std::vector<TileRow> HexagonRows(const LevelData& level)
{
    Scene scene;
    // The template has to be registered before the level is built, as the fields make their tiles
    // from it.
    RegisterHexagonTemplate(scene.Engine().GetResources());
    scene.Instantiate([&](GameObject& root) { LevelBuilder::Build(root, level, ThemeOf(level)); }, "Level");
    // One frame before the tiles are read, so that the fields have laid them out.
    scene.Step(1.0f / 60.0f);
    std::vector<TileRow> rows;
    for (std::size_t i = 0; i < level.hexagonFields.size(); ++i)
    {
        GameObject* go = scene.Find(Str("Level/HexagonFields/HexagonField", i));
        HexagonField* field = go ? go->GetComponent<HexagonField>() : nullptr;
        if (!field)
        {
            // Reported without stopping, as the fatal assertions of gtest can't be used in a
            // function that returns a value.
            ADD_FAILURE() << "no field " << i;
            continue;
        }
        Vector3 b = field->TileSize();
        // Half the distance from row to row, so the bands of neighbouring rows meet without a gap.
        // With an inner depth of 0.9 and a padding of 0.1, a row at z = 10 covers 9.5 to 10.5.
        float band = (field->InnerSize().z + field->hexagonPadding) / 2;
        for (const Ref<HexagonController>& ref : field->Tiles())
            if (HexagonController* tile = ref.Get())
            {
                Vector3 p = tile->GetTransform().GetPosition();
                // Tiles belong to one row when their z agrees to a thousandth, which allows for
                // rounding in the layout.
                auto row = std::find_if(rows.begin(), rows.end(),
                                        [&](const TileRow& r)
                                        { return std::abs((r.minZ + r.maxZ) / 2 - p.z) < 1e-3f; });
                if (row == rows.end())
                    rows.push_back({p.z - band, p.z + band, p.x - b.x / 2, p.x + b.x / 2});
                else
                {
                    // The first tile opened the row with its own span; each later one widens it to
                    // its outer edge. Two tiles 1 wide at x = 0 and x = 1 give -0.5 to 1.5.
                    row->minX = std::min(row->minX, p.x - b.x / 2);
                    row->maxX = std::max(row->maxX, p.x + b.x / 2);
                }
            }
    }
    return rows;
}

// The tutorial: dragging straight up runs the character along x = 0 at full speed. That line must be
// floor all the way, free of every trap at any moment, and cross a wall the first hole breaks.
// A hexagon field counts as floor here: a runner who keeps moving crosses it before its tiles drop.
TEST(LevelTutorial, TheStraightRunCrossesAWeakWallAndNoTrap)
{
    // A copy, since the vector it comes from is gone after this line.
    const LevelData level = Shipped()[0];
    const float finishZ = level.finish.z;
    EXPECT_GE(finishZ, 60.0f);
    EXPECT_LE(finishZ, 100.0f);
    // The finish must be wide enough to catch the whole runner on the straight line, not just the
    // middle.
    EXPECT_LE(level.finish.x - level.finish.width / 2, -RUNNER_HALF_WIDTH);
    EXPECT_GE(level.finish.x + level.finish.width / 2, RUNNER_HALF_WIDTH);
    // The strip the runner sweeps: 1.5 wide around x = 0, from the start at z = 0 to the finish.
    Footprint run{-RUNNER_HALF_WIDTH, RUNNER_HALF_WIDTH, 0.0f, finishZ};

    for (float z = 0; z <= finishZ; z += 0.25f)
    {
        // One piece must carry the full width by itself; two narrow pieces side by side don't
        // count. Both ends in z are included, so pieces laid end to end leave no gap at the joint.
        bool floored = std::any_of(level.floors.begin(), level.floors.end(),
                                   [&](const FloorData& f)
                                   {
                                       return z >= f.z && z <= f.z + f.length &&
                                              f.x - f.width / 2 <= -RUNNER_HALF_WIDTH &&
                                              f.x + f.width / 2 >= RUNNER_HALF_WIDTH;
                                   });
        ASSERT_TRUE(floored) << "no floor under the straight run at z = " << z;
    }
    // Tested against the whole area a trap sweeps, so the run is clear whatever the moment it
    // passes.
    for (const TrapData& t : level.traps)
        EXPECT_FALSE(SweptFootprint(t).Overlaps(run)) << TrapKindName(t.kind) << " at z " << t.position.z;

    int weakWallsCrossed = 0, partsInTheWay = 0;
    for (const WallData& w : level.walls)
    {
        Footprint f = WallFootprint(w);
        // A wall that reaches even partly into the strip goes through the checks below.
        if (!f.Overlaps(run))
            continue;
        EXPECT_EQ(w.strength, 1) << "a wall on the straight run at z " << w.position.z
                                 << " stops the first hole";
        // Only a wall that spans the full strip is counted as crossed, since a narrower one might
        // be brushed past.
        if (f.minX <= -RUNNER_HALF_WIDTH && f.maxX >= RUNNER_HALF_WIDTH)
            ++weakWallsCrossed;
        // Partial walls add their fragments too, which keeps the time estimate on the slow side.
        partsInTheWay += w.fragments;
    }
    EXPECT_GE(weakWallsCrossed, 1);
    // Running takes finish / 3.5 s; swallowing the parts in the way at the slowest pull (one part per
    // 0.196 s) at most adds the rest. Both together stay well under 40 s, and below the ~115 parts one
    // hole holds.
    EXPECT_LT(finishZ / RUN_SPEED + partsInTheWay * 0.196f, 40.0f);
    EXPECT_LT(partsInTheWay, 100);
}

// A first hole (Size 1) can finish every level: where a stronger wall or a spike bed stands, a lane of
// floor at least a body wide stays free beside it.
TEST(LevelCourse, EveryLevelLeavesALaneForTheFirstHole)
{
    constexpr float LANE = 1.15f;
    std::vector<LevelData> levels = Shipped();
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        const LevelData& level = levels[i];
        SCOPED_TRACE(Str("level ", i + 1));
        // Built once per level, as it sets up a whole scene; the loop over z just reads the spans.
        const std::vector<TileRow> tileRows = HexagonRows(level);
        // The course is cut into slices 0.1 apart, and each must have a wide enough lane of its
        // own.
        for (float z = 0; z <= level.finish.z; z += 0.1f)
        {
            // Free x intervals of floor at this z, minus what a Size 1 hole can't pass.
            std::vector<std::pair<float, float>> free;
            // All floor is gathered before anything is cut. A piece added after a cut would fill
            // the gap again.
            for (const FloorData& f : level.floors)
                if (z >= f.z && z <= f.z + f.length)
                    free.push_back({f.x - f.width / 2, f.x + f.width / 2});
            for (const TileRow& r : tileRows)
                if (z >= r.minZ && z <= r.maxZ)
                    free.push_back({r.minX, r.maxX});
            // A hover platform is floor until it has carried a runner across.
            for (const HoverPlatformData& h : level.hoverPlatforms)
                if (std::abs(z - h.position.z) <= h.size.z / 2)
                    free.push_back({h.position.x - h.size.x / 2, h.position.x + h.size.x / 2});
            // Takes the span from a to b out of each free interval. Cutting -1 to 2 out of -3 to 3
            // leaves -3 to -1 and 2 to 3; a cut over a whole interval leaves nothing of it.
            // Overlapping pieces are each cut, so an obstacle can't be hidden by a second floor
            // under it.
            auto cut = [&](float a, float b)
            {
                std::vector<std::pair<float, float>> next;
                for (auto [lo, hi] : free)
                {
                    // No contact, or just a shared edge: the interval stays whole.
                    if (b <= lo || a >= hi)
                    {
                        next.push_back({lo, hi});
                        continue;
                    }
                    if (a > lo)
                        next.push_back({lo, a});
                    if (b < hi)
                        next.push_back({b, hi});
                }
                // Replaced after the loop, as the loop is still reading the old list.
                free = std::move(next);
            };
            // Walls of strength 1 are left in the lane, because the first hole breaks them.
            for (const WallData& w : level.walls)
                if (w.strength > 1 && std::abs(z - w.position.z) <= w.size.z / 2)
                    cut(w.position.x - w.size.x / 2, w.position.x + w.size.x / 2);
            // Only the spike beds are taken out; sliders and spinners do not narrow the lane here.
            for (const TrapData& t : level.traps)
                if (t.kind == TrapKind::Spikes && std::abs(z - t.position.z) <= t.size.z / 2)
                    cut(t.position.x - t.size.x / 2, t.position.x + t.size.x / 2);
            // A pillar is fixed to the floor (a blade may cut it, but no runner should count on that);
            // crates and barrels are shoved aside.
            for (const PropData& p : level.props)
                if (p.kind == PropKind::Pillar && std::abs(z - p.position.z) <= p.size.x / 2)
                    cut(p.position.x - p.size.x / 2, p.position.x + p.size.x / 2);
            // Overlapping floor pieces count as one.
            std::sort(free.begin(), free.end());
            // Walks the sorted intervals and joins those that overlap or touch. With -3 to 0, -1
            // to 2 and 2.5 to 4, the first two make a run of 5 and the last one of 1.5, so the
            // widest is 5. The very low starting value of hi makes the first interval open a run.
            float widest = 0, lo = 0, hi = -1e9f;
            for (auto [a, b] : free)
            {
                if (a > hi)
                {
                    lo = a;
                    hi = b;
                }
                else
                    hi = std::max(hi, b);
                // Measured after each interval, so the last run counts as well. With no free
                // interval it stays 0 and the slice fails.
                widest = std::max(widest, hi - lo);
            }
            ASSERT_GE(widest, LANE) << "no lane at z = " << z;
        }
    }
}

} // namespace
} // namespace swirl
