// Physics step costs: frozen wall parts next to flying ones, our layer against raw Bullet, trigger
// bookkeeping, and breaking a wall.
//
//   build/release/bench/bench_physics --benchmark_counters_tabular=true
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VoronoiFracture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace swirl
{
namespace
{
constexpr float STEP = 0.02f;
// Where the flying pieces are drawn to. Both worlds use it for the starting velocities and for the
// pull, so their flights start alike.
const Vector3 VORTEX{0, 6, -8};

// One fragment of the benchmark world: its mesh and where it is.
struct Piece
{
    std::shared_ptr<const ConvexGeometry> geometry;
    Vector3 position;
    float mass;
};

// Walls of 20 fragments on a grid, broken the same way for every world that is built from them.
std::vector<Piece> Pieces(int count, Vector3 origin, std::uint64_t seedBase)
{
    std::vector<Piece> out;
    for (int wall = 0; static_cast<int>(out.size()) < count; ++wall)
    {
        // Rows of 20 walls, 5 apart along x, with rows 2 apart along z: wall 23 stands at origin +
        // (15, 0, 2).
        Vector3 at =
            origin + Vector3{5.0f * static_cast<float>(wall % 20), 0, 2.0f * static_cast<float>(wall / 20)};
        for (auto& cell :
             VoronoiFracture::FractureBox({4, 3, 0.4f}, 20, seedBase + static_cast<std::uint64_t>(wall)))
        {
            if (static_cast<int>(out.size()) == count)
                break;
            // Mass is volume times a density of 2. A 4 x 3 x 0.4 wall has a volume of 4.8, so its
            // pieces share a mass of about 9.6.
            out.push_back({std::make_shared<const ConvexGeometry>(std::move(cell.geometry)),
                           at + cell.centroid, static_cast<float>(cell.volume * 2.0)});
        }
    }
    return out;
}

// A force of constant size 4 towards VORTEX, whatever the distance: from (0, 6, -18) it is (0, 0,
// 4). Being a force, it speeds up light pieces more than heavy ones.
Vector3 Pull(Vector3 p)
{
    return (VORTEX - p).Normalized() * 4.0f;
}

// Hanging (frozen) parts plus parts flying into a vortex, through the scene and our physics layer.
struct OurWorld
{
    OurWorld(const std::vector<Piece>& frozen, const std::vector<Piece>& flying)
    {
        GameObject& floor = scene.CreateGameObject("Floor");
        floor.SetLayer(PhysicsLayers::GROUND);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{400, 1, 400});
        for (const Piece& p : frozen)
            Add(p, false);
        for (const Piece& p : flying)
            bodies.push_back(Add(p, true));
        // One step outside the timing, so the work of first taking in the new objects isn't
        // measured. RawWorld does the same.
        scene.Step(STEP);
    }
    RigidBody* Add(const Piece& piece, bool flying)
    {
        GameObject& go = scene.CreateGameObject("Part");
        go.SetTag("Wall");
        go.SetLayer(flying ? PhysicsLayers::FLYING_WALL : PhysicsLayers::WALL);
        go.GetTransform().SetPosition(piece.position);
        go.AddComponent<ConvexHullCollider>(piece.geometry);
        auto& rb = go.AddComponent<RigidBody>(piece.mass);
        if (flying)
        {
            rb.SetUseGravity(false);
            // The cross product is at right angles to the pull, so pieces start out sideways
            // instead of straight at the vortex. From (0, 8, -10) the direction is (0, -0.71,
            // 0.71), which gives a velocity of about (-2.1, 0, 0).
            rb.SetVelocity(Vector3::Cross((VORTEX - piece.position).Normalized(), {0, 0, 1}) * 3.0f);
        }
        else
        {
            rb.SetConstraints(RigidBodyConstraints::FreezeAll);
        }
        return &rb;
    }
    void Step()
    {
        // Only the flying pieces are in `bodies`; the frozen ones get no force, so whatever they
        // cost comes from the scene step alone.
        for (RigidBody* rb : bodies)
            rb->AddForce(Pull(rb->GetTransform().GetPosition()));
        scene.Step(STEP);
    }
    Scene scene;
    std::vector<RigidBody*> bodies;
};

// The same bodies in a bare Bullet world: frozen parts as static bodies, flying ones touching nothing.
struct RawWorld
{
    RawWorld(const std::vector<Piece>& frozen, const std::vector<Piece>& flying)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // By default Bullet refreshes the bounds of every object on each step, static ones
        // included, which would make the frozen parts cost time here.
        world.setForceUpdateAllAabbs(false);
        BoxCollider floorShape(Vector3{400, 1, 400});
        // The mask is every group but the static one, so the floor and the frozen parts never form
        // pairs with each other.
        Add(floorShape.CreateShape({1, 1, 1}), {0, -0.5f, 0}, 0, btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (const Piece& p : frozen)
            Add(ConvexHullCollider(p.geometry).CreateShape({1, 1, 1}), p.position, 0,
                btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (const Piece& p : flying)
        {
            // Bullet's default filter needs both sides to accept a pair, so a mask of 0 keeps a
            // flying piece from touching anything, even though the static bodies' masks would
            // accept it.
            btRigidBody* b = Add(ConvexHullCollider(p.geometry).CreateShape({1, 1, 1}), p.position, p.mass,
                                 btBroadphaseProxy::DefaultFilter, 0);
            b->setGravity(btVector3(0, 0, 0));
            Vector3 v = Vector3::Cross((VORTEX - p.position).Normalized(), {0, 0, 1}) * 3.0f;
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
            movers.push_back(b);
        }
        // With 0 substeps Bullet advances by exactly the time passed in, in a single step, with no
        // leftover time carried over. Each call therefore costs one simulation step.
        world.stepSimulation(STEP, 0, STEP);
    }
    // Adds a body and keeps both it and its shape alive. Bullet stores plain pointers, which stay
    // valid as the vectors grow because only the unique_ptrs move.
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, Vector3 at, float mass, int group, int mask)
    {
        btVector3 inertia(0, 0, 0);
        // Mass 0 marks a body as static in Bullet, and its inertia must then stay zero.
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        // Must be set before addRigidBody, which otherwise gives a dynamic body the world's
        // gravity.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        world.addRigidBody(body.get(), group, mask);
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    void Step()
    {
        for (btRigidBody* b : movers)
        {
            const btVector3& o = b->getWorldTransform().getOrigin();
            Vector3 f = Pull({o.x(), o.y(), o.z()});
            // Bullet clears forces at the end of stepSimulation, so the pull has to be applied
            // again before each step.
            b->applyCentralForce(btVector3(f.x, f.y, f.z));
        }
        world.stepSimulation(STEP, 0, STEP);
    }
    // Runs before the members are destroyed, so the bodies leave the world while they still exist.
    // `bodies` is declared after `world` and goes first; without this the world would be left
    // holding dangling pointers.
    ~RawWorld()
    {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    // The order of these members matters: `world` is built from the four above it and has to be
    // destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> movers;
};

// `World` needs a constructor taking the two lists and a Step(). Building the pieces and the world
// comes before the loop, so only the steps are timed.
template <class World> void FrozenPlusFlying(benchmark::State& state)
{
    auto frozen = Pieces(static_cast<int>(state.range(0)), {-50, 1.5f, 0}, 1);
    // The high seed base keeps the flying walls' cuts apart from the frozen ones: 5000 frozen
    // pieces use seeds 1 to 250.
    auto flying = Pieces(static_cast<int>(state.range(1)), {-50, 8, -10}, 100000);
    World world(frozen, flying);
    for (auto _ : state)
        world.Step();
    state.counters["frozen"] = static_cast<double>(state.range(0));
    state.counters["flying"] = static_cast<double>(state.range(1));
}
void Ours(benchmark::State& state)
{
    FrozenPlusFlying<OurWorld>(state);
}
void RawBullet(benchmark::State& state)
{
    FrozenPlusFlying<RawWorld>(state);
}
// Eight runs for each world. Args takes the frozen count first, matching range(0) in
// FrozenPlusFlying, and the runs with 0 frozen parts are the baseline that shows what the frozen
// ones add.
void Sizes(benchmark::internal::Benchmark* b)
{
    for (int flying : {500, 50})
        for (int frozen : {0, 500, 2000, 5000})
            b->Args({frozen, flying});
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(Ours)->Apply(Sizes);
BENCHMARK(RawBullet)->Apply(Sizes);

// Counts what the hole hears, as the game's interactor does.
class StayCounter : public Behaviour
{
public:
    void OnTriggerStay(Collider&) override { ++stays; }
    long stays = 0;
};

// A kinematic trigger sphere that overlaps 500 hanging parts, moved a little every step.
void TriggerOver500(benchmark::State& state)
{
    Scene scene;
    std::vector<GameObject*> parts;
    for (int i = 0; i < 500; ++i)
    {
        GameObject& go = scene.CreateGameObject("Part");
        go.SetTag("Wall");
        // A 10 x 10 x 5 grid; part 237 goes to (2.45, 1.05, 0.7). With 0.3 boxes spaced 0.35
        // apart, neighbours are 0.05 clear of each other.
        go.GetTransform().SetPosition({0.35f * static_cast<float>(i % 10),
                                       0.35f * static_cast<float>((i / 10) % 10),
                                       0.35f * static_cast<float>(i / 100)});
        go.AddComponent<BoxCollider>(Vector3{0.3f, 0.3f, 0.3f});
        go.AddComponent<RigidBody>().SetConstraints(RigidBodyConstraints::FreezeAll);
    }
    GameObject& hole = scene.CreateGameObject("Hole");
    hole.GetTransform().SetPosition({1.6f, 1.6f, 0.7f});
    hole.AddComponent<RigidBody>().SetKinematic(true);
    // The farthest box corner is about 2.6 from the centre, well inside the radius of 6, so the
    // sphere's small movement never lets a part leave.
    hole.AddComponent<SphereCollider>(6.0f).SetTrigger(true);
    auto& counter = hole.AddComponent<StayCounter>();
    scene.Step(STEP);
    scene.Step(STEP);
    // Calls heard during the two warm-up steps are subtracted below, so the average covers the
    // timed steps only.
    long before = counter.stays;
    float t = 0;
    for (auto _ : state)
    {
        t += STEP;
        // The sphere shifts by at most 0.01 along x: it has a new position each step while the set
        // of overlapping parts stays the same.
        hole.GetTransform().SetPosition({1.6f + 0.01f * std::sin(t), 1.6f, 0.7f});
        scene.Step(STEP);
    }
    state.counters["stays_per_step"] =
        static_cast<double>(counter.stays - before) / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(PhysicsWorld::For(scene).TriggerPairCount());
}
BENCHMARK(TriggerOver500)->Unit(benchmark::kMicrosecond);

void FractureWall20(benchmark::State& state)
{
    std::uint64_t seed = 1;
    // A new seed each time, so the result is an average over many different cuts and not the cost
    // of one.
    for (auto _ : state)
        benchmark::DoNotOptimize(VoronoiFracture::FractureBox({4, 3, 0.4f}, 20, seed++));
}
BENCHMARK(FractureWall20)->Unit(benchmark::kMicrosecond);

// The whole Demolish(): cells, 20 new objects with renderer, hull collider and body, the announcement.
// With argument 1 the wall was prepared beforehand (its cells cut, untimed), as a level does while it
// loads: what is left is the frame's share of the break.
void DemolishWall20(benchmark::State& state)
{
    Scene scene;
    PhysicsWorld::For(scene);
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        // Clearing the last break and building the next wall stay out of the timing. Seeds start
        // from 1 in both runs, so the prepared and unprepared cases go through the same sequence
        // of walls.
        state.PauseTiming();
        scene.Clear();
        GameObject& wall = scene.CreateGameObject("Wall");
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition({0, 1.5f, 0});
        wall.AddComponent<BoxCollider>(Vector3{4, 3, 0.4f});
        auto& demolition = wall.AddComponent<DemolitionComponent>(20, seed++);
        // Unprepared, the cutting falls inside Demolish() and is timed with it; the difference
        // between the two runs is what preparing saves.
        if (state.range(0) != 0)
            demolition.Prepare();
        state.ResumeTiming();
        benchmark::DoNotOptimize(demolition.Demolish());
    }
}
BENCHMARK(DemolishWall20)->Arg(0)->Arg(1)->ArgName("prepared")->Unit(benchmark::kMicrosecond);

// Preparing a wall: the cut and the fragments' meshes, paid while the level loads.
void PrepareWall20(benchmark::State& state)
{
    Scene scene;
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each iteration prepares a new wall with its own seed, after the previous one has been
        // cleared away untimed.
        scene.Clear();
        GameObject& wall = scene.CreateGameObject("Wall");
        wall.AddComponent<BoxCollider>(Vector3{4, 3, 0.4f});
        auto& demolition = wall.AddComponent<DemolitionComponent>(20, seed++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(demolition.Prepare());
    }
}
BENCHMARK(PrepareWall20)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
