#pragma once

#include "platform/core/Random.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace swirl
{

// Where a particle system keeps its particles: moving the object drags Local particles along,
// World particles stay where they were born.
enum class SimulationSpace
{
    Local,
    World,
};

// Where new particles start, around the object's position.
enum class EmitShape
{
    Point,  // at the centre, flying along the cone
    Sphere, // anywhere inside shapeRadius, flying outwards
    Cone,   // on a disc of shapeRadius, flying up the object's +y within coneAngle
};

// Small glowing or coloured dots (sparks, dust, confetti, the hole's swirl) drawn as camera-facing
// billboards. Emits over time and in bursts while playing; each particle has a start colour, size, speed
// and lifetime drawn from its ranges, falls with gravity and fades out.
//
// Random draws come from the system's own generator so that cosmetic particles never shift the game's
// random sequence. It is seeded from `randomSeed`, or, when that is 0, from one draw of the engine's random
// source at its first emission: the run's --seed still decides every particle, and the same script gives the
// same sparks.
class ParticleSystem : public Behaviour
{
public:
    ParticleSystem() : Behaviour(ComponentRole::ParticleSystem) {}
    const char* TypeName() const override { return "ParticleSystem"; }

    struct Burst
    {
        float time = 0; // seconds after Play
        int count = 10;
    };

    // Main settings (ranges are min, max).
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{1.0f, 2.0f};
    Vector2 startSize{0.15f, 0.25f};
    Color startColor = Color::White();
    /// When set, each particle's colour is picked between startColor and this one.
    std::optional<Color> startColorMax;
    /// Multiplies 9.81 m/s^2 downwards.
    float gravityModifier = 0.0f;
    /// Velocity lost per second (0 keeps it, 1 loses about 63% a second).
    float drag = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // Shape.
    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;
    /// Turns the emitter's shape (its start points and directions) inside the object, so a cone can fly
    /// along the object's forward axis when the object is aimed with LookAt.
    Quaternion shapeRotation = Quaternion::Identity();

    // Over each particle's life: size goes from 1 to this factor, alpha fades out over the last part.
    float endSizeFactor = 1.0f;
    bool fadeOut = true;

    // Look.
    std::shared_ptr<Texture> texture; // none: a soft round dot
    bool additive = false;

    /// Starts (or restarts a finished) emission cycle.
    void Play();
    /// Stops emitting; living particles finish their lives. With clear, they vanish at once too.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    /// Emits count particles at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return cycleTime; }

    /// Advances the simulation (called by Update with the frame's game time; tests call it directly).
    void Simulate(float dt);

    struct Particle
    {
        Vector3 position; // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles; }

    void Start() override;
    void Update() override;
    void Inspect(nlohmann::json& out) const override;

private:
    void EmitOne();

    std::vector<Particle> particles;
    Random rng;
    bool seeded = false;
    bool controlled = false; // Play or Stop was called, so Start leaves it alone
    bool playing = false;
    float cycleTime = 0;
    float emitDebt = 0;
    std::size_t nextBurst = 0;
};

} // namespace swirl
