/*
 * Holds mono sound as either float or 16-bit samples and gives both one reading in the range of
 * about -1 to 1. The format is fixed by the constructor used and decides which of the two sample
 * vectors is read. WriteWav saves either kind as 16-bit PCM.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace swirl
{
namespace
{
int CheckedRate(const std::string& name, int sampleRate)
{
    if (sampleRate < AudioClip::MIN_SAMPLE_RATE || sampleRate > AudioClip::MAX_SAMPLE_RATE)
        throw std::invalid_argument(Str("audio clip \"", name, "\": sample rate ", sampleRate,
                                        " Hz is outside ", AudioClip::MIN_SAMPLE_RATE, " to ",
                                        AudioClip::MAX_SAMPLE_RATE, " Hz"));
    return sampleRate;
}

// Values beyond full scale are clamped, then rounded: 1 gives 32767, -1 gives -32767 and 0.5 gives
// 16384.
std::int16_t ToInt16(float value)
{
    float clamped = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// Writes the lowest byte first whatever the machine's byte order: 44100 in two bytes becomes 44 AC
// in hex.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

// The rate check reads the member name, as clipName has been moved from, so name must be declared
// before sampleRate in the class.
AudioClip::AudioClip(std::string clipName, std::vector<float> samples, int rate)
    : name(std::move(clipName)), sampleRate(CheckedRate(name, rate)), format(SampleFormat::Float32),
      floatSamples(std::move(samples))
{
}

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> samples, int rate)
    : name(std::move(clipName)), sampleRate(CheckedRate(name, rate)), format(SampleFormat::Int16),
      int16Samples(std::move(samples))
{
}

std::size_t AudioClip::SampleCount() const
{
    return format == SampleFormat::Float32 ? floatSamples.size() : int16Samples.size();
}

// The index must be below SampleCount(). Dividing by 32768 maps -32768 to exactly -1.
float AudioClip::SampleAt(std::size_t i) const
{
    if (format == SampleFormat::Float32)
        return floatSamples[i];
    return static_cast<float>(int16Samples[i]) / 32768.0f;
}

float AudioClip::Peak() const
{
    float peak = 0;
    if (format == SampleFormat::Float32)
        for (float s : floatSamples)
            peak = std::max(peak, std::fabs(s));
    else
        for (std::int16_t s : int16Samples)
            peak = std::max(peak, std::fabs(static_cast<float>(s) / 32768.0f));
    return peak;
}

bool AudioClip::WriteWav(const std::filesystem::path& path) const
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    auto count = static_cast<std::uint32_t>(SampleCount());
    std::uint32_t dataBytes = count * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 1000 samples make 2000 data bytes and a size
    // of 2036.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::int16_t s = format == SampleFormat::Int16 ? int16Samples[i] : ToInt16(floatSamples[i]);
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out);
}

} // namespace swirl
