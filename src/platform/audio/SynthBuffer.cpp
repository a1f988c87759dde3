/*
 * Draws sounds by adding samples into one float buffer, so overlapping notes mix instead of
 * replacing each other. For a note or burst, EnvelopeWalker fixes the length and supplies a level
 * per sample, while Slot and Next turn a time position into an index, with -1 ending the drawing.
 * Echo, fade and normalisation rework whatever the buffer holds at that moment, so they belong
 * after the drawing calls they should affect. TakeClip comes last because it gives the samples
 * away.
 */
#include "platform/audio/SynthBuffer.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace swirl
{
namespace
{
constexpr int TABLE_BITS = 12;
constexpr int TABLE_SIZE = 1 << TABLE_BITS;
constexpr double PHASE_CYCLE = 4294967296.0; // one oscillator cycle in 32-bit phase units

// Built on the first call and shared by all later ones. Entry i holds the sine at i/4096 of a
// cycle, so entry 1024 is the peak.
const std::array<float, TABLE_SIZE>& SineTable()
{
    static const std::array<float, TABLE_SIZE> table = []
    {
        std::array<float, TABLE_SIZE> t{};
        for (int i = 0; i < TABLE_SIZE; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
        return t;
    }();
    return table;
}

float Oscillator(Waveform wave, std::uint32_t phase, const std::array<float, TABLE_SIZE>& sine)
{
    switch (wave)
    {
    case Waveform::Sine:
        // The top 12 bits of the phase pick the entry, so the index can't leave the table:
        // 0x40000000 >> 20 is 1024, a quarter cycle.
        return sine[phase >> (32 - TABLE_BITS)];
    case Waveform::Triangle:
    {
        // Starts at 0 rising, like the sine, so a note never begins with a jump.
        float x = static_cast<float>(phase) * (1.0f / 4294967296.0f);
        // Three straight pieces that meet: x = 0.25 gives 1, 0.5 gives 0, 0.75 gives -1, and the
        // last piece climbs back to 0.
        float t = x < 0.25f ? 4 * x : (x < 0.75f ? 2 - 4 * x : 4 * x - 4);
        return t;
    }
    case Waveform::Saw:
        // Read as signed, the phase rises from 0 to almost 1 at half a cycle, jumps to -1 and
        // climbs back to 0.
        return static_cast<float>(static_cast<std::int32_t>(phase)) * (1.0f / 2147483648.0f);
    case Waveform::Square:
        return phase < 0x80000000u ? 1.0f : -1.0f;
    }
    return 0;
}

float OnePoleCoefficient(float cutoff, int sampleRate)
{
    // A coefficient of 1 makes the filter follow its input exactly, which is how "no cutoff" is
    // expressed.
    if (cutoff <= 0)
        return 1;
    // The share of the gap to the input that is closed each sample: 1000 Hz at a rate of 44100
    // gives about 0.133.
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
}

/// Per-sample envelope walker (attack ramp, exponential decay to sustain, hold, linear release).
class EnvelopeWalker
{
public:
    // The attack lasts at least one sample because Next divides by it. The hold is stretched to
    // cover the attack, so a very short note still reaches full level before its release.
    EnvelopeWalker(const Envelope& e, std::size_t holdSamples, int sampleRate)
        : attackSamples(std::max<std::size_t>(1, static_cast<std::size_t>(e.attack * sampleRate))),
          hold(std::max(holdSamples, attackSamples)),
          releaseSamples(static_cast<std::size_t>(std::max(0.0f, e.release) * sampleRate)),
          sustain(e.sustain),
          decayFactor(e.decay > 0 ? std::exp(-1.0f / (e.decay * static_cast<float>(sampleRate))) : 0.0f)
    {
    }
    std::size_t Length() const { return hold + releaseSamples; }
    // Advances by one sample per call, so it must be called exactly once for each sample drawn.
    float Next()
    {
        float level;
        if (n < attackSamples)
            level = static_cast<float>(n + 1) / static_cast<float>(attackSamples);
        else
        {
            // The excess starts at 1, so the first sample after the attack is still at full level.
            // With a decay of 0 the factor is 0 and the next sample is already at sustain.
            level = sustain + (1 - sustain) * excess;
            excess *= decayFactor;
        }
        if (n >= hold)
        {
            // The release fades from the level reached here, which avoids a jump when the note
            // ends before its decay has settled.
            if (n == hold)
                releaseFrom = level;
            // The extra 1 in the divisor rules out division by zero. With 99 release samples the
            // factor runs from 1 down to 0.02.
            level =
                releaseFrom * (1.0f - static_cast<float>(n - hold) / static_cast<float>(releaseSamples + 1));
        }
        ++n;
        return level;
    }

private:
    // Must stay declared before hold, whose initialiser reads it.
    std::size_t attackSamples;
    std::size_t hold;
    std::size_t releaseSamples;
    float sustain;
    float decayFactor;
    float excess = 1;
    float releaseFrom = 0;
    std::size_t n = 0;
};
} // namespace

// Adding 0.5 rounds to the nearest sample. A negative length gives an empty buffer, which the
// drawing methods leave alone.
SynthBuffer::SynthBuffer(int rate, float seconds, bool loops)
    : sampleRate(rate), looping(loops),
      samples(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate) + 0.5f), 0.0f)
{
}

float SynthBuffer::NoteFrequency(float midiNote)
{
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// The remainder of a negative number is negative in C++, hence the second wrap: position -3 in a
// looping buffer of 10 becomes 7.
std::ptrdiff_t SynthBuffer::Slot(std::ptrdiff_t first, std::ptrdiff_t offset) const
{
    auto size = static_cast<std::ptrdiff_t>(samples.size());
    std::ptrdiff_t i = first + offset;
    if (looping)
        return size == 0 ? -1 : ((i % size) + size) % size;
    return i >= 0 && i < size ? i : -1;
}

// Expects a valid index, so stepping past the end can only mean wrapping to 0 or stopping.
std::ptrdiff_t SynthBuffer::Next(std::ptrdiff_t slot) const
{
    ++slot;
    if (slot < static_cast<std::ptrdiff_t>(samples.size()))
        return slot;
    return looping ? 0 : -1;
}

void SynthBuffer::AddTone(const Tone& tone)
{
    if (samples.empty() || tone.frequency <= 0)
        return;
    const auto& sine = SineTable();
    auto first = static_cast<std::ptrdiff_t>(tone.start * static_cast<float>(sampleRate) + 0.5f);
    EnvelopeWalker envelope(tone.envelope, static_cast<std::size_t>(tone.duration * sampleRate), sampleRate);
    std::size_t length = envelope.Length();
    // Phase units per sample: a frequency of a quarter of the sample rate gives 2^30, one cycle in
    // four samples.
    double increment = tone.frequency / static_cast<double>(sampleRate) * PHASE_CYCLE;
    double glide = 1;
    // The per-sample factor whose length-th power is the whole ratio. The length includes the
    // release, so the pitch keeps gliding while the note fades.
    if (tone.endFrequency > 0 && length > 1)
        glide = std::pow(static_cast<double>(tone.endFrequency) / tone.frequency,
                         1.0 / static_cast<double>(length));
    // Vibrato bends the increment by up to the depth in semitones, following a sine LFO.
    float vibratoSpan = std::exp2(tone.vibratoDepth / 12.0f) - 1.0f;
    auto lfoIncrement =
        static_cast<std::uint32_t>(tone.vibratoRate / static_cast<double>(sampleRate) * PHASE_CYCLE);
    std::uint32_t lfoPhase = 0;
    std::uint32_t phase = 0;
    float filter = OnePoleCoefficient(tone.lowPass, sampleRate);
    float filtered = 0, filtered2 = 0;
    std::ptrdiff_t slot = Slot(first, 0);
    for (std::size_t n = 0; n < length && slot >= 0; ++n, slot = Next(slot))
    {
        float value = Oscillator(tone.wave, phase, sine);
        // Doubling the phase runs the sine twice as fast; the bit shifted out is just a completed
        // cycle.
        if (tone.overtone != 0)
            value += tone.overtone * sine[(phase << 1) >> (32 - TABLE_BITS)];
        if (tone.lowPass > 0)
        {
            // Two one-pole stages: 12 dB an octave, enough to round a saw into a soft buzz.
            filtered += filter * (value - filtered);
            value = filtered2 += filter * (filtered - filtered2);
        }
        samples[static_cast<std::size_t>(slot)] += value * tone.amplitude * envelope.Next();
        double step = increment;
        if (tone.vibratoDepth != 0)
        {
            // At a depth of 1 the span is about 0.059, so the step swings between 0.941 and 1.059
            // times the increment.
            step *= 1.0 + vibratoSpan * sine[lfoPhase >> (32 - TABLE_BITS)];
            lfoPhase += lfoIncrement;
        }
        // Unsigned overflow is the start of the next cycle, so the phase needs no explicit wrap.
        phase += static_cast<std::uint32_t>(step);
        increment *= glide;
    }
}

void SynthBuffer::AddNoise(const NoiseBurst& burst)
{
    if (samples.empty())
        return;
    Random noise(burst.seed);
    auto first = static_cast<std::ptrdiff_t>(burst.start * static_cast<float>(sampleRate) + 0.5f);
    EnvelopeWalker envelope(burst.envelope, static_cast<std::size_t>(burst.duration * sampleRate),
                            sampleRate);
    std::size_t length = envelope.Length();
    float lowFrom = OnePoleCoefficient(burst.lowPass, sampleRate);
    // Without an end cutoff both coefficients are equal and the sweep below stands still.
    float lowTo = burst.lowPassEnd > 0 ? OnePoleCoefficient(burst.lowPassEnd, sampleRate) : lowFrom;
    float high = burst.highPass > 0 ? OnePoleCoefficient(burst.highPass, sampleRate) : 0;
    float lowStage = 0, low = 0, lowOfLow = 0;
    std::ptrdiff_t slot = Slot(first, 0);
    for (std::size_t n = 0; n < length && slot >= 0; ++n, slot = Next(slot))
    {
        float white = static_cast<float>(noise.NextU32()) * (2.0f / 4294967296.0f) - 1.0f;
        float t = static_cast<float>(n) / static_cast<float>(length);
        // The sweep moves the coefficient linearly, not the cutoff in Hz, which spares an
        // exponential per sample.
        float a = lowFrom + (lowTo - lowFrom) * t;
        lowStage += a * (white - lowStage);
        low += a * (lowStage - low);
        float value = low;
        if (high > 0)
        {
            // The high-pass is the signal minus its own low-passed copy, leaving what changes
            // faster than the cutoff.
            lowOfLow += high * (low - lowOfLow);
            value = low - lowOfLow;
        }
        samples[static_cast<std::size_t>(slot)] += value * burst.amplitude * envelope.Next();
    }
}

void SynthBuffer::AddEcho(float delaySeconds, float feedback, float mix)
{
    auto delay = static_cast<std::size_t>(delaySeconds * static_cast<float>(sampleRate));
    if (delay == 0 || samples.empty() || (looping && delay >= samples.size()))
        return;
    // The delay line holds dry plus echoes; a looping buffer runs through twice so the echoes of its end
    // are already in the line when its start is written.
    std::vector<float> line(delay, 0.0f);
    std::size_t head = 0;
    std::vector<float> dry = samples;
    int laps = looping ? 2 : 1;
    // The head and the line carry over between laps. Only the last lap writes to the buffer; an
    // earlier one just fills the line.
    for (int lap = 0; lap < laps; ++lap)
    {
        bool write = lap == laps - 1;
        for (std::size_t n = 0; n < dry.size(); ++n)
        {
            // The slot at the head was written one delay ago. With a feedback of 0.5 and a mix of
            // 1, a single sample of 1 returns as 0.5, then 0.25.
            float echo = line[head] * feedback;
            line[head] = dry[n] + echo;
            head = head + 1 == delay ? 0 : head + 1;
            if (write)
                samples[n] = dry[n] + mix * echo;
        }
    }
}

// The fade covers at most the whole buffer and ends on exact zero: four samples get 0.75, 0.5,
// 0.25 and 0.
void SynthBuffer::FadeTail(float seconds)
{
    auto count = std::min(samples.size(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    std::size_t first = samples.size() - count;
    for (std::size_t i = 0; i < count; ++i)
        samples[first + i] *= static_cast<float>(count - 1 - i) / static_cast<float>(count);
}

void SynthBuffer::Normalize(float peak)
{
    float current = Peak();
    // Silence has no peak to scale from, and dividing by it would fill the buffer with invalid
    // values.
    if (current <= 0)
        return;
    float scale = peak / current;
    for (float& s : samples)
        s *= scale;
}

float SynthBuffer::Peak() const
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

std::shared_ptr<AudioClip> SynthBuffer::TakeClip(std::string name)
{
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

} // namespace swirl
