/*
 * Exercises a particle system's emission, stopping, simulation space, seeding and cone aiming
 * through its public state. Each test builds its own Scene and sets fields on a freshly added
 * component. It then drives that component with scene.Step to run Start, Simulate to advance time
 * by hand, or Emit to spawn at once without playing. Fixed non-zero seeds keep the random draws
 * repeatable.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace swirl;

TEST(ParticleSystemTest, EmitsAtItsRateAndBurstsThenStopsWhenNotLooping)
{
    Scene scene;
    auto& ps = scene.CreateGameObject("Fx").AddComponent<ParticleSystem>();
    ps.randomSeed = 3;
    ps.looping = false;
    ps.duration = 1.0f;
    ps.rateOverTime = 20;
    // Ten seconds outlasts the whole loop below, so no particle dies before the count is taken.
    ps.startLifetime = {10, 10};
    ps.bursts = {{0.5f, 7}};
    scene.Step(0.02f); // Start plays it (play on awake)
    ASSERT_TRUE(ps.IsPlaying());
    // 60 steps of 0.02 s make 1.2 s, past the 1 s duration, so the system has to stop by itself.
    for (int i = 0; i < 60; ++i)
        ps.Simulate(0.02f);
    EXPECT_FALSE(ps.IsPlaying());
    // 20 a second for 1 s plus the burst of 7 gives 27; the tolerance of one absorbs rounding in
    // the summed time steps.
    EXPECT_NEAR(ps.ParticleCount(), 20 + 7, 1);
    // Stopped: the living keep living, then die.
    ps.Simulate(11.0f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, EmissionOffStopAndClear)
{
    Scene scene;
    auto& ps = scene.CreateGameObject("Fx").AddComponent<ParticleSystem>();
    ps.randomSeed = 1;
    ps.playOnAwake = false;
    ps.rateOverTime = 100;
    scene.Step(0.02f);
    EXPECT_FALSE(ps.IsPlaying()); // the setting made after AddComponent counted
    ps.Play();
    ps.emissionEnabled = false;
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 0);
    ps.emissionEnabled = true;
    ps.Simulate(0.5f);
    // Half a second at 100 a second is about 50 particles.
    EXPECT_GT(ps.ParticleCount(), 40);
    // Passing true removes the living particles at once instead of letting them age out.
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheObjectWorldOnesStay)
{
    Scene scene;
    GameObject& a = scene.CreateGameObject("Local");
    GameObject& b = scene.CreateGameObject("World");
    auto& local = a.AddComponent<ParticleSystem>();
    auto& world = b.AddComponent<ParticleSystem>();
    for (auto* ps : {&local, &world})
    {
        ps->randomSeed = 5;
        // No speed and a point shape put the particle exactly on the emitter, so positions can be
        // compared exactly.
        ps->startSpeed = {0, 0};
        ps->shape = EmitShape::Point;
    }
    world.simulationSpace = SimulationSpace::World;
    local.Emit(1);
    world.Emit(1);
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(local.Particles()[0].position, Vector3(0, 0, 0)); // drawn at the object: (10, 0, 0)
    EXPECT_EQ(world.Particles()[0].position, Vector3(0, 0, 0)); // stays at the old place in the world
    world.Emit(1);
    EXPECT_EQ(world.Particles()[1].position, Vector3(10, 0, 0));
}

TEST(ParticleSystemTest, SameSeedSameParticlesAndTheSharedSourceMovesOnlyOnce)
{
    Scene scene;
    auto run = [&scene](std::uint32_t seed)
    {
        auto& ps = scene.CreateGameObject("Fx").AddComponent<ParticleSystem>();
        ps.randomSeed = seed;
        ps.startColorMax = Color::Red();
        ps.Emit(50);
        // The plain auto return type makes this a copy, independent of the component.
        return ps.Particles();
    };
    auto a = run(9), b = run(9), c = run(10);
    ASSERT_EQ(a.size(), 50u);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    EXPECT_NE(a[0].velocity, c[0].velocity);

    scene.Engine().GetRandom().Seed(42);
    auto before = scene.Engine().GetRandom().DrawCount();
    run(0);
    // Seed 0 takes one draw from the engine's source, however many particles (here 50) follow.
    EXPECT_EQ(scene.Engine().GetRandom().DrawCount(), before + 1);
}

// A stream aimed with LookAt flies along the object's forward axis once its cone is turned onto it.
TEST(ParticleSystemTest, TurnedConeFliesAlongTheAimedForwardAxis)
{
    Scene scene;
    GameObject& go = scene.CreateGameObject("Stream");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.randomSeed = 9;
    ps.coneAngle = 0;
    ps.startSpeed = {2, 2};
    ps.simulationSpace = SimulationSpace::World;
    // Turns the cone's +y axis onto +z, the forward axis that LookAt points along world +x, hence
    // the expected (2, 0, 0).
    ps.shapeRotation = Quaternion::Euler(90, 0, 0);
    go.GetTransform().SetPosition({0, 1, 0});
    go.GetTransform().LookAt(Vector3{5, 1, 0});
    ps.Emit(1);
    Vector3 v = ps.Particles()[0].velocity;
    EXPECT_NEAR(v.x, 2, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-4f);
    // Unturned, the same cone flies up the object's own +y.
    ps.shapeRotation = Quaternion::Identity();
    ps.Emit(1);
    EXPECT_NEAR(std::fabs(ps.Particles()[1].velocity.y), 2, 1e-4f);
}
