/*
 * Breaks walls in a small scene and checks the fragments, the notice to subscribers and the wall's
 * own end. Prepare cuts a wall ahead and keeps the fragments in a pool outside the scene. Demolish
 * uses that cut if the wall is still the same, and otherwise cuts on the spot. The fragments carry
 * collision hulls made with the cut, which the physics world takes over when it is flushed or
 * stepped. A broken wall is only marked at first and goes with the next scene step, so several
 * checks step the scene before they look.
 */
#include "platform/physics/DemolitionComponent.h"

#include "platform/engine/EngineContext.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/LiveObject.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// Each call of Wall adds a new level and wall to the one scene, at the same place and with the
// same seed. Tests can therefore break two equal walls and compare the pieces.
class DemolitionComponentTest : public ::testing::Test
{
protected:
    GameObject& Wall(int fragments = 20)
    {
        GameObject& level = scene.CreateGameObject("Level");
        // The parent's offset, the turn and the uneven scale keep the wall's local space apart
        // from world space, so fragments placed in the wrong one would be noticed. The wall's
        // centre ends up at (1, 1.5, 10).
        level.GetTransform().SetPosition({0, 0, 10});
        GameObject& wall = scene.CreateGameObject("Wall", &level.GetTransform());
        wall.SetTag("Wall");
        wall.SetLayer(PhysicsLayers::WALL);
        wall.GetTransform().SetLocalPosition({1, 1.5f, 0});
        wall.GetTransform().SetLocalEulerAngles({0, 30, 0});
        wall.GetTransform().SetLocalScale({2, 1, 1});
        wall.AddComponent<BoxCollider>(Vector3{2, 3, 0.3f});
        wall.AddComponent<Renderer>().SetSharedMaterial(material);
        // The fixed seed makes equal walls break into equal pieces.
        wall.AddComponent<DemolitionComponent>(fragments, 77);
        return wall;
    }
    Scene scene;
    std::shared_ptr<Material> material = std::make_shared<Material>("Brick");
};

TEST_F(DemolitionComponentTest, FragmentsReplaceTheWallAndShareItsMaterialTagLayerAndVolume)
{
    GameObject& wall = Wall();
    Ref<GameObject> heardWall;
    std::vector<Ref<GameObject>> heard;
    int calls = 0;
    // The returned token has to be kept, because the subscription ends with it.
    auto sub = scene.Engine().GetDemolitions().Subscribe(
        [&](Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)
        {
            ++calls;
            heardWall = demolished;
            // A failed ASSERT inside a lambda leaves only the lambda, which is enough to keep the
            // next line from reading a null list.
            ASSERT_NE(fragments, nullptr);
            // Copied so that it can be compared after the announcement is over.
            heard = *fragments;
            EXPECT_TRUE(demolished.Get()); // still standing while the listeners hear
        });
    auto* demolition = wall.GetComponent<DemolitionComponent>();
    std::vector<Ref<GameObject>> fragments = demolition->Demolish();
    ASSERT_EQ(fragments.size(), 20u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heardWall, &wall);
    EXPECT_EQ(heard, fragments);
    // Marked but not yet swept, so the wall's parent and position can still be read below.
    EXPECT_TRUE(wall.IsPendingDestroy());

    // The wall's box is 4 x 3 x 0.3 in the world (scale 2 on x).
    double volume = 0, mass = 0;
    Vector3 centre{};
    for (const Ref<GameObject>& ref : fragments)
    {
        GameObject* f = ref.Get();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Tag(), "Wall");
        EXPECT_EQ(f->Layer(), PhysicsLayers::WALL);
        EXPECT_EQ(f->GetTransform().GetParent(), wall.GetTransform().GetParent());
        EXPECT_EQ(f->GetComponent<Renderer>()->GetSharedMaterial(), material);
        EXPECT_TRUE(f->GetComponent<Renderer>()->tuckOutline) << "no seams between pieces lying together";
        auto* hull = f->GetComponent<ConvexHullCollider>();
        ASSERT_TRUE(hull && hull->GetGeometry());
        const auto& mesh = f->GetComponent<Renderer>()->GetMesh();
        ASSERT_TRUE(mesh);
        // The piece that is drawn and the hull that collides must have the same number of
        // triangles.
        EXPECT_EQ(static_cast<int>(mesh->TriangleCount()), hull->GetGeometry()->TriangleCount());
        EXPECT_FALSE(hull->IsTrigger());
        volume += hull->GetGeometry()->Volume();
        auto* body = f->GetComponent<RigidBody>();
        ASSERT_TRUE(body);
        mass += body->GetMass();
        EXPECT_NEAR(body->GetMass(), hull->GetGeometry()->Volume(), 1e-4); // density 1
        // The wall's scale of 2 on x goes into the fragment's points, so the fragment itself has
        // scale 1 and is not stretched twice.
        Vector3 s = f->GetTransform().GetLossyScale();
        EXPECT_NEAR(s.x, 1.0f, 1e-6f);
        // Weighted by volume, so that the sum divided by the total volume is the centre of the
        // whole. This relies on a fragment's origin lying at its own centre of volume.
        centre += f->GetTransform().GetPosition() * static_cast<float>(hull->GetGeometry()->Volume());
    }
    // 4 x 3 x 0.3 is 3.6. Dividing by it makes the tolerance relative, one part in ten thousand.
    EXPECT_NEAR(volume / 3.6, 1.0, 1e-4);
    EXPECT_NEAR(mass / 3.6, 1.0, 1e-4);
    // Together they sit where the wall stood.
    Vector3 expected = wall.GetTransform().GetPosition();
    Vector3 got = centre / static_cast<float>(volume);
    EXPECT_NEAR(got.x, expected.x, 1e-3f);
    EXPECT_NEAR(got.y, expected.y, 1e-3f);
    EXPECT_NEAR(got.z, expected.z, 1e-3f);

    // A second demolition does nothing.
    EXPECT_TRUE(demolition->Demolish().empty());
    // The repeated call is not announced either.
    EXPECT_EQ(calls, 1);
    // The step sweeps the marked wall, after which a Ref to it reads as empty.
    scene.Step(0.02f);
    EXPECT_FALSE(heardWall);
}

TEST_F(DemolitionComponentTest, AWallThatCannotBreakIsAnnouncedWithoutFragmentsAndLeftStanding)
{
    // With a count of zero there is nothing to cut, so Prepare reports false.
    GameObject& wall = Wall(0);
    bool heardNoList = false;
    auto sub = scene.Engine().GetDemolitions().Subscribe(
        [&](Ref<GameObject>, const std::vector<Ref<GameObject>>* fragments)
        { heardNoList = fragments == nullptr; });
    EXPECT_FALSE(wall.GetComponent<DemolitionComponent>()->Prepare());
    EXPECT_TRUE(wall.GetComponent<DemolitionComponent>()->Demolish().empty());
    EXPECT_TRUE(heardNoList);
    EXPECT_FALSE(wall.IsPendingDestroy());
}

// A wall cut ahead breaks exactly as it would have on the spot; a wall changed since it was cut (in
// size, fragment count or seed) is cut again when it breaks, as if it had never been prepared.
TEST_F(DemolitionComponentTest, APreparedCutBreaksTheWallAsACutOnTheSpotUnlessTheWallChangedSince)
{
    // The change is applied to both walls once the first has been prepared. The flag says whether
    // that cut should still be good afterwards.
    struct Case
    {
        const char* change;
        std::function<void(GameObject&)> apply;
        bool stillPrepared;
    };
    const Case cases[] = {
        {"nothing", [](GameObject&) {}, true},
        {"the scale",
         [](GameObject& w) {
             w.GetTransform().SetLocalScale({2.5f, 1, 1});
         },
         false},
        {"the box",
         [](GameObject& w) {
             w.GetComponent<BoxCollider>()->SetSize({2, 3, 0.5f});
         },
         false},
        {"the count", [](GameObject& w) { w.GetComponent<DemolitionComponent>()->fragmentCount = 7; }, false},
        {"the seed", [](GameObject& w) { w.GetComponent<DemolitionComponent>()->seed = 78; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        // Both walls stand at the same place, so fragment positions can be compared directly.
        GameObject& prepared = Wall();
        GameObject& onTheSpot = Wall();
        auto* demolition = prepared.GetComponent<DemolitionComponent>();
        ASSERT_TRUE(demolition->Prepare());
        EXPECT_TRUE(demolition->IsPrepared());
        // One wall changes after its cut and the other before, yet both have the same final values
        // when they break.
        c.apply(prepared);
        c.apply(onTheSpot);
        // Nothing here tells the component to drop its cut, so IsPrepared has to notice the
        // difference by itself.
        EXPECT_EQ(demolition->IsPrepared(), c.stillPrepared);
        std::vector<Ref<GameObject>> a = demolition->Demolish();
        std::vector<Ref<GameObject>> b = onTheSpot.GetComponent<DemolitionComponent>()->Demolish();
        // Breaking the wall uses up the cut.
        EXPECT_FALSE(demolition->IsPrepared());
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            Vector3 pa = LiveObject(a[i]).GetTransform().GetPosition(),
                    pb = LiveObject(b[i]).GetTransform().GetPosition();
            // Compared exactly and not within a tolerance: the same pieces must come out in the
            // same order, down to the last bit of their positions.
            EXPECT_EQ(pa.x, pb.x);
            EXPECT_EQ(pa.y, pb.y);
            EXPECT_EQ(pa.z, pb.z);
            EXPECT_EQ(LiveObject(a[i]).GetComponent<RigidBody>()->GetMass(),
                      LiveObject(b[i]).GetComponent<RigidBody>()->GetMass());
            const auto& ma = LiveObject(a[i]).GetComponent<Renderer>()->GetMesh();
            const auto& mb = LiveObject(b[i]).GetComponent<Renderer>()->GetMesh();
            ASSERT_TRUE(ma && mb);
            // Equal in content but separate objects, so the two walls' pieces do not share a mesh.
            EXPECT_NE(ma, mb) << "every fragment draws a mesh of its own";
            EXPECT_EQ(ma->positions.size(), mb->positions.size());
            EXPECT_EQ(ma->TriangleCount(), mb->TriangleCount());
        }
    }
}

// The break's frame only hands over hulls made with the cut: the world takes each fragment's kept hull
// when it builds the body. A hull asked for at another scale than it was made for is built for that
// scale instead, and the kept one is dropped.
TEST_F(DemolitionComponentTest, FragmentsTakeTheHullsMadeWithTheCutUnlessTheirScaleChanged)
{
    GameObject& wall = Wall();
    ASSERT_TRUE(wall.GetComponent<DemolitionComponent>()->Prepare());
    std::vector<Ref<GameObject>> fragments = wall.GetComponent<DemolitionComponent>()->Demolish();
    ASSERT_GE(fragments.size(), 2u);
    // Demolish alone builds no bodies, so the hulls are still with their colliders. The flush
    // below builds the bodies and takes the hulls.
    for (const Ref<GameObject>& f : fragments)
        EXPECT_TRUE(LiveObject(f).GetComponent<ConvexHullCollider>()->HasPreparedShape());
    PhysicsWorld::For(scene).Flush();
    for (const Ref<GameObject>& f : fragments)
        EXPECT_FALSE(LiveObject(f).GetComponent<ConvexHullCollider>()->HasPreparedShape());

    // Returns the shape's bounds in its own frame, which is enough to tell hulls of different size
    // apart.
    auto box = [](const btCollisionShape& shape)
    {
        btTransform identity;
        identity.setIdentity();
        btVector3 lo, hi;
        shape.getAabb(identity, lo, hi);
        return std::pair{lo, hi};
    };
    // madeAt is the scale the kept hull is registered for, askedAt the one the shape is then
    // requested at, and taken says whether the kept hull should be the answer.
    struct Case
    {
        const char* name;
        Vector3 madeAt, askedAt;
        bool taken;
    };
    // The last case is one float step off on y, so it passes only if scales are compared exactly.
    const Case cases[] = {
        {"the scale it was made for", {1, 1, 1}, {1, 1, 1}, true},
        {"a bigger scale", {1, 1, 1}, {2, 2, 2}, false},
        {"a scale a rounding away", {1, 1, 1}, {1, std::nextafter(1.0f, 2.0f), 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConvexHullCollider hull(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}});
        // The kept hull is told apart by its size: three times the points'.
        hull.SetPreparedShape(ConvexHullCollider::BuildShape(hull.GetPoints(), c.madeAt * 3.0f), c.madeAt);
        std::unique_ptr<btCollisionShape> got = hull.CreateShape(c.askedAt);
        // Empty in each case, because a hull that does not fit the scale is dropped as well.
        EXPECT_FALSE(hull.HasPreparedShape());
        // Leaving Bullet's margin aside, the bounds are 3 wide when the kept hull is taken, 2 for
        // the bigger scale and about 1 for the last case, so a wrong choice shows.
        auto expected =
            ConvexHullCollider::BuildShape(hull.GetPoints(), c.taken ? c.madeAt * 3.0f : c.askedAt);
        auto [lo, hi] = box(*got);
        auto [expectedLo, expectedHi] = box(*expected);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(lo[axis], expectedLo[axis]);
            EXPECT_EQ(hi[axis], expectedHi[axis]);
        }
        // Handed over once: the next build makes its own.
        auto [againLo, againHi] = box(*hull.CreateShape(c.madeAt));
        // The temporary shape lives until the end of the statement and box returns copies, so the
        // bounds stay valid. Had the kept hull been handed out again, they would be three times as
        // large.
        auto [plainLo, plainHi] = box(*ConvexHullCollider::BuildShape(hull.GetPoints(), c.madeAt));
        EXPECT_EQ(againHi.x(), plainHi.x());
        EXPECT_EQ(againLo.x(), plainLo.x());
    }
    // New points drop a hull kept for the old ones.
    ConvexHullCollider hull(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    // Kept for the scale in use, so only the new points can be the reason it is dropped.
    hull.SetPreparedShape(ConvexHullCollider::BuildShape(hull.GetPoints(), {1, 1, 1}), {1, 1, 1});
    hull.SetPoints({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}});
    EXPECT_FALSE(hull.HasPreparedShape());
}

// A prepared wall's fragments are made with the cut, out of the world: the scene, its queries and the
// physics world see only the wall until it breaks, and the break puts those very objects in.
TEST_F(DemolitionComponentTest, APreparedWallsFragmentsWaitOutOfTheWorldAndTheBreakPutsTheVeryOnesIn)
{
    GameObject& wall = Wall();
    PhysicsWorld& world = PhysicsWorld::For(scene);
    // Brings the wall's own collider into the physics world before the counts are taken, so that
    // later differences come from the fragments alone.
    world.Flush();
    std::size_t objects = scene.ObjectCount(), bodies = world.ObjectCount();
    auto* demolition = wall.GetComponent<DemolitionComponent>();
    ASSERT_TRUE(demolition->Prepare());
    std::vector<Ref<GameObject>> pooled = demolition->PooledFragments();
    ASSERT_GE(pooled.size(), 2u);
    // A step gives fragments that had wrongly entered the scene or the physics world the chance to
    // show up in the counts.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Wall").size(), 1u);
    EXPECT_EQ(world.ObjectCount(), bodies);
    for (const Ref<GameObject>& f : pooled)
        EXPECT_TRUE(LiveObject(f).IsPooled());

    Transform* level = wall.GetTransform().GetParent();
    std::vector<Ref<GameObject>> fragments = demolition->Demolish();
    ASSERT_EQ(fragments.size(), pooled.size());
    EXPECT_TRUE(demolition->PooledFragments().empty());
    for (std::size_t i = 0; i < fragments.size(); ++i)
    {
        GameObject& f = LiveObject(fragments[i]);
        // Compared index by index, so the break must also keep the pool's order.
        EXPECT_EQ(fragments[i].Id(), pooled[i].Id()) << "the break takes the fragments made ahead";
        EXPECT_FALSE(f.IsPooled());
        EXPECT_EQ(f.GetTransform().GetParent(), level);
        EXPECT_EQ(f.GetComponent<Renderer>()->GetSharedMaterial(), material);
        // Waiting in the pool, even through a step, does not use up the hull. It is taken only
        // when the body is built.
        EXPECT_TRUE(f.GetComponent<ConvexHullCollider>()->HasPreparedShape());
    }
    scene.Step(1.0f / 60.0f);
    // The wall leaves and its fragments come in, so 20 pieces raise the count by 19.
    EXPECT_EQ(scene.ObjectCount(), objects - 1 + fragments.size());
    EXPECT_EQ(scene.FindGameObjectsWithTag("Wall").size(), fragments.size());
    // These fragments stay on the wall's layer and do enter Bullet, unlike those in the broadphase
    // test below, which are moved to a layer that meets nothing.
    for (const Ref<GameObject>& f : fragments)
        EXPECT_TRUE(world.InBullet(*LiveObject(f).GetComponent<RigidBody>()));
}

// A pool goes with the cut it was made for: cut again, or the wall gone unbroken, and what was made
// ahead is freed.
TEST_F(DemolitionComponentTest, AStaleOrOrphanedPoolIsFreed)
{
    GameObject& wall = Wall();
    auto* demolition = wall.GetComponent<DemolitionComponent>();
    ASSERT_TRUE(demolition->Prepare());
    std::vector<Ref<GameObject>> first = demolition->PooledFragments();
    // A different count makes the first cut stale, so the next Prepare has to cut again and
    // replace the pool.
    demolition->fragmentCount = 9;
    ASSERT_TRUE(demolition->Prepare());
    std::vector<Ref<GameObject>> second = demolition->PooledFragments();
    EXPECT_GE(second.size(), 2u);
    // No step runs between the second Prepare and this check, so the old pool must be freed at
    // once and not merely marked.
    for (const Ref<GameObject>& f : first)
        EXPECT_FALSE(FindIncludingMarked(f)) << "freed with the cut, not left for the break's frame to sweep";
    for (const Ref<GameObject>& f : second)
        EXPECT_TRUE(f.Get());
    // Broken on the spot after a change of size: the pool made for the old size goes.
    wall.GetTransform().SetLocalScale({3, 1, 1});
    // The pool stops being offered as soon as the size differs, before anything is broken. Its
    // objects are checked only after the step below.
    EXPECT_TRUE(demolition->PooledFragments().empty());
    std::vector<Ref<GameObject>> fragments = demolition->Demolish();
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(fragments.empty());
    for (const Ref<GameObject>& f : second)
        EXPECT_FALSE(f.Get());

    GameObject& other = Wall();
    ASSERT_TRUE(other.GetComponent<DemolitionComponent>()->Prepare());
    std::vector<Ref<GameObject>> orphans = other.GetComponent<DemolitionComponent>()->PooledFragments();
    // This wall is never broken. Its pool lies outside the scene, so it has to be freed along with
    // the wall that owns it.
    scene.Destroy(&other);
    scene.Step(1.0f / 60.0f);
    for (const Ref<GameObject>& f : orphans)
        EXPECT_FALSE(FindIncludingMarked(f));
}

// A fragment that touches nothing by the next step (a part picked at once flies on a layer that meets
// none) is moved by the world itself and never enters Bullet's broadphase.
TEST_F(DemolitionComponentTest, AFragmentThatTouchesNothingByTheNextStepNeverEntersTheBroadphase)
{
    GameObject& wall = Wall();
    PhysicsWorld& world = PhysicsWorld::For(scene);
    world.Layers().IsolateLayer(PhysicsLayers::FLYING_WALL);
    ASSERT_TRUE(wall.GetComponent<DemolitionComponent>()->Prepare());
    // Lets the wall's own collider settle in Bullet first, so that the numbers taken next already
    // include it.
    scene.Step(0.02f);
    // The cast is unchecked and relies on the physics world using a btDbvtBroadphase. With another
    // kind, reading m_gid would be undefined.
    auto& broadphase = static_cast<btDbvtBroadphase&>(*world.Bullet().getBroadphase());
    // Bullet raises this counter for each proxy it creates and does not lower it when one is
    // removed. An equal value later therefore rules out even a proxy that was made and removed
    // within the step, which a plain count would miss.
    int proxiesMade = broadphase.m_gid;
    std::size_t inBroadphase = world.BroadphaseCount();
    std::vector<Ref<GameObject>> fragments = wall.GetComponent<DemolitionComponent>()->Demolish();
    ASSERT_GE(fragments.size(), 2u);
    // The layer has to change after the break and before the step, since the step is where the
    // world decides how a fragment is moved.
    for (const Ref<GameObject>& f : fragments)
        LiveObject(f).SetLayer(PhysicsLayers::FLYING_WALL);
    scene.Step(0.02f); // one physics step
    EXPECT_EQ(broadphase.m_gid, proxiesMade) << "no broadphase proxy was made for any fragment";
    EXPECT_EQ(world.BroadphaseCount(), inBroadphase - 1) << "only the wall's own collider left";
    // The world counts the bodies it moves itself as detached, and here that is the full set of
    // fragments.
    EXPECT_EQ(world.DetachedCount(), fragments.size());
    for (const Ref<GameObject>& f : fragments)
        EXPECT_FALSE(world.InBullet(*LiveObject(f).GetComponent<RigidBody>()));
}

TEST_F(DemolitionComponentTest, UnsubscribedOrDestroyedListenersAreNotCalled)
{
    // Taken before this test subscribes, so the last check holds whatever number was there to
    // begin with.
    std::size_t before = scene.Engine().GetDemolitions().SubscriberCount();
    int kept = 0, dropped = 0, owned = 0;
    auto keep = scene.Engine().GetDemolitions().Subscribe([&](auto, auto) { ++kept; });
    auto drop = scene.Engine().GetDemolitions().Subscribe([&](auto, auto) { ++dropped; });
    GameObject& session = scene.CreateGameObject("Session");
    auto& owner = session.AddComponent<Behaviour>();
    // Tied to an owner: once the owner is destroyed the callback is skipped, even though the token
    // is still held here.
    auto byOwner =
        scene.Engine().GetDemolitions().Subscribe([&](auto, auto) { ++owned; }, Ref<Object>(&owner));
    {
        auto scoped = scene.Engine().GetDemolitions().Subscribe([&](auto, auto) { ++dropped; });
    } // ends with its token
    drop.Reset();
    scene.Destroy(&session); // destroyed: not called even before the sweep
    // One break serves the four subscriptions, of which only the first is still entitled to hear
    // it.
    Wall().GetComponent<DemolitionComponent>()->Demolish();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(owned, 0);
    // Resetting the two tokens still held must bring the count back to where it started, which
    // shows that the ended subscriptions left nothing behind.
    byOwner.Reset();
    keep.Reset();
    EXPECT_EQ(scene.Engine().GetDemolitions().SubscriberCount(), before);
}

} // namespace
} // namespace swirl
