#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace swirl
{

// A mono sound held in memory: 16-bit or float PCM at its own sample rate. Clips are shared data (the
// sound bank, the sources that play them and the audio device's buffer cache hold them by shared_ptr),
// so a clip outlives every voice that still plays it.
class AudioClip : public Object
{
public:
    enum class SampleFormat
    {
        Int16,
        Float32,
    };

    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 192000;

    /// Float samples in [-1, 1]; throws std::invalid_argument for a sample rate outside 8 to 192 kHz.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    /// 16-bit samples; same sample-rate check.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    SampleFormat Format() const { return format; }
    std::size_t SampleCount() const;
    /// Length in seconds.
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(sampleRate); }

    /// Sample i as a float in [-1, 1] whatever the storage format.
    float SampleAt(std::size_t i) const;
    /// The stored samples of the clip's own format (the other span is empty).
    std::span<const float> FloatSamples() const { return floatSamples; }
    std::span<const std::int16_t> Int16Samples() const { return int16Samples; }
    /// Largest absolute sample value.
    float Peak() const;

    /// Writes the clip as a 16-bit mono WAV file (for listening to synthesised sounds); false on an I/O
    /// error.
    bool WriteWav(const std::filesystem::path& path) const;

private:
    std::string name;
    int sampleRate;
    SampleFormat format;
    std::vector<float> floatSamples;
    std::vector<std::int16_t> int16Samples;
};

} // namespace swirl
