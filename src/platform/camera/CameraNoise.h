#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace swirl
{

// The shape of a camera's noise at gains of 1: per-axis swing and speed, for position (metres, in the
// camera's own axes: right, up, forward) and for rotation (degrees: pitch, yaw, roll). Frequencies are
// swings per second of noise time, which runs at the noise's frequency gain.
struct NoiseProfile
{
    Vector3 positionAmplitude{};
    Vector3 positionFrequency{};
    Vector3 rotationAmplitude{};
    Vector3 rotationFrequency{};

    /// A hand-held shake: a small jolt of position with more of it in rotation. Its frequencies are high
    /// because shakes drive it with small frequency gains (0.06 gives about three swings a second).
    static NoiseProfile HandheldShake()
    {
        return {{0.10f, 0.12f, 0.06f}, {47.0f, 53.0f, 41.0f}, {1.6f, 1.3f, 0.9f}, {43.0f, 51.0f, 37.0f}};
    }
};

// Perlin noise on a virtual camera, added on top of the pose its follow computes. The amplitude gain
// scales the profile's swings and the frequency gain its speed; both 0 means no noise at all. Noise time
// advances by the frequency gain, so changing the gain changes the speed without a jump in the curve.
// The curves are seeded, never drawn from the random source: the same run shakes the same way.
class CameraNoise : public Component
{
public:
    const char* TypeName() const override { return "CameraNoise"; }
    void Inspect(nlohmann::json& out) const override;

    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
    NoiseProfile profile = NoiseProfile::HandheldShake();
    /// Chooses the curves; cameras with different seeds shake differently.
    std::uint32_t seed = 1;

    /// Moves noise time on by deltaTime seconds at the current frequency gain.
    void Advance(float deltaTime);
    /// The position offset now, in the camera's own axes; each axis within amplitudeGain times the
    /// profile's amplitude.
    Vector3 PositionOffset() const;
    /// The rotation offset now as Euler degrees (pitch, yaw, roll), bounded like the position.
    Vector3 RotationOffset() const;
    /// Applies both offsets to a pose: position moved along the pose's own axes, rotation turned locally.
    void Apply(Vector3& position, Quaternion& rotation) const;

    double NoiseTime() const { return noiseTime; }

private:
    Vector3 Channels(Vector3 amplitude, Vector3 frequency, std::uint32_t channelSeed) const;

    double noiseTime = 0.0;
};

} // namespace swirl
