/*
 * Turns accumulated noise time into position and rotation offsets and adds them to a pose. Advance
 * is the one step that moves noise time, so repeated reads give the same offsets until it runs
 * again or a setting changes.
 */
#include "platform/camera/CameraNoise.h"

#include "platform/camera/PerlinNoise.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void CameraNoise::Inspect(nlohmann::json& out) const
{
    out["amplitudeGain"] = amplitudeGain;
    out["frequencyGain"] = frequencyGain;
}

void CameraNoise::Advance(float deltaTime)
{
    // A NaN or infinity added here would stay in noiseTime for good, so such a step is dropped.
    if (std::isfinite(deltaTime) && std::isfinite(frequencyGain))
        noiseTime += static_cast<double>(deltaTime) * frequencyGain;
}

// Seed 1 gives curves 6 to 8 for position and 9 to 11 for rotation; seed 2 starts at 12, so
// neighbouring seeds share none.
Vector3 CameraNoise::Channels(Vector3 amplitude, Vector3 frequency, std::uint32_t channelSeed) const
{
    if (amplitudeGain == 0.0f || !std::isfinite(amplitudeGain))
        return {};
    Vector3 out;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Every axis of every channel follows its own curve.
        std::uint32_t curve = seed * 6u + channelSeed * 3u + static_cast<std::uint32_t>(axis);
        out[axis] = amplitudeGain * amplitude[axis] * PerlinNoise::Sample(noiseTime * frequency[axis], curve);
    }
    return out;
}

Vector3 CameraNoise::PositionOffset() const
{
    return Channels(profile.positionAmplitude, profile.positionFrequency, 0);
}

Vector3 CameraNoise::RotationOffset() const
{
    return Channels(profile.rotationAmplitude, profile.rotationFrequency, 1);
}

void CameraNoise::Apply(Vector3& position, Quaternion& rotation) const
{
    if (amplitudeGain == 0.0f)
        return;
    Vector3 move = PositionOffset();
    Vector3 turn = RotationOffset();
    // Moved before the turn is applied, so the offset runs along the unshaken axes.
    position += rotation * move;
    rotation = (rotation * Quaternion::Euler(turn)).Normalized();
}

} // namespace swirl
