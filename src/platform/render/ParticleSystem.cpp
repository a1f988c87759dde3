/*
 * Steps a pool of particles forward in time and tops it up from timed bursts and a steady rate.
 * Update passes the frame's time to Simulate, which ages, moves and removes existing particles
 * before it emits, so newborns stay at their start state until the next step. Simulate emits
 * through Emit, which seeds the generator once and then calls EmitOne per particle. Play must sort
 * the bursts first, because Simulate walks them with a single forward index.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void ParticleSystem::Start()
{
    // In Start rather than Awake, so settings made right after AddComponent still count.
    if (playOnAwake && !controlled)
        Play();
}

void ParticleSystem::Update()
{
    Simulate(GetScene().Time().DeltaTime());
}

void ParticleSystem::Play()
{
    // Set before the early return, so even a redundant call keeps Start from acting later.
    controlled = true;
    if (playing)
        return;
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
    playing = true;
    cycleTime = 0;
    emitDebt = 0;
    nextBurst = 0;
}

void ParticleSystem::Stop(bool clear)
{
    controlled = true;
    // The cycle position is left as it is, but a later Play rewinds it, so stopping is not a
    // pause.
    playing = false;
    if (clear)
        particles.clear();
}

void ParticleSystem::Emit(int count)
{
    if (!seeded)
    {
        // Seeded on the first emission, so a seed set after AddComponent still counts.
        rng.Seed(randomSeed != 0 ? randomSeed : GetScene().Engine().GetRandom().NextU32());
        seeded = true;
    }
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne()
{
    // At the cap the particle is dropped before any random draw, so the generator does not advance
    // for it.
    if (static_cast<int>(particles.size()) >= maxParticles)
        return;
    Particle p;
    Vector3 dir{0, 1, 0};
    Vector3 pos{};
    switch (shape)
    {
    case EmitShape::Point:
    case EmitShape::Cone:
    {
        float a = rng.Range(0.0f, 2.0f * Mathf::PI);
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding the axis. With coneAngle 25 and a draw of 0.25, spread is 0.423 * 0.5 = 0.21,
        // about 12 degrees off +y.
        float spread =
            std::sin(Mathf::Clamp(coneAngle, 0.0f, 90.0f) * Mathf::DEG2RAD) * std::sqrt(rng.Value());
        dir = Vector3{spread * std::cos(a), std::sqrt(std::max(0.0f, 1.0f - spread * spread)),
                      spread * std::sin(a)};
        if (shape == EmitShape::Cone)
        {
            float r = shapeRadius * std::sqrt(rng.Value());
            float b = rng.Range(0.0f, 2.0f * Mathf::PI);
            pos = {r * std::cos(b), 0, r * std::sin(b)};
        }
        break;
    }
    case EmitShape::Sphere:
    {
        // A uniform direction, then a radius that fills the ball evenly.
        float z = rng.Range(-1.0f, 1.0f);
        float a = rng.Range(0.0f, 2.0f * Mathf::PI);
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {s * std::cos(a), z, s * std::sin(a)};
        pos = dir * (shapeRadius * std::cbrt(rng.Value()));
        break;
    }
    }
    pos = shapeRotation * pos;
    dir = shapeRotation * dir;
    p.lifetime = std::max(rng.Range(startLifetime.x, startLifetime.y), 0.01f);
    float speed = rng.Range(startSpeed.x, startSpeed.y);
    p.size = rng.Range(startSize.x, startSize.y);
    p.color = startColorMax ? Color::Lerp(startColor, *startColorMax, rng.Value()) : startColor;
    if (simulationSpace == SimulationSpace::World)
    {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(dir) * speed;
    }
    else
    {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0)
        return;
    // Age and move what is alive.
    Vector3 gravity{0, -9.81f * gravityModifier, 0};
    // Local velocities live in the object's frame, so world-down is turned into it; otherwise a
    // tilted object would tilt the fall.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        gravity = GetTransform().InverseTransformDirection(gravity);
    // Exponential decay makes the drag factor independent of step size: two half steps multiply to
    // the same value as one whole step.
    float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (auto& p : particles)
    {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing)
        return;
    cycleTime += dt;
    if (emissionEnabled)
    {
        // Every burst whose time has come this cycle and that has not fired yet (they are sorted).
        for (; nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime; ++nextBurst)
            Emit(bursts[nextBurst].count);
        // Carries the fraction of a particle between steps. At rate 10 and dt 0.016 each step adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt += rateOverTime * dt;
        int whole = static_cast<int>(emitDebt);
        emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
    if (cycleTime >= duration)
    {
        if (looping)
        {
            // Keeps the overshoot so loops don't drift: 5.02 with duration 5 becomes 0.02. The
            // floor avoids a NaN from fmod when duration is zero.
            cycleTime = std::fmod(cycleTime, std::max(duration, 1e-3f));
            nextBurst = 0;
            // Bursts inside the wrapped part of this step fire on the next one.
        }
        else
            playing = false;
    }
}

void ParticleSystem::Inspect(nlohmann::json& out) const
{
    out["playing"] = playing;
    out["particles"] = particles.size();
    out["emission"] = emissionEnabled;
}

} // namespace swirl
