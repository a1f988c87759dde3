#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

enum class Waveform
{
    Sine,
    Triangle,
    Saw,
    Square,
};

/// Loudness over a note: a linear rise over `attack`, a fall towards `sustain` with time constant `decay`
/// (the level above sustain shrinks by e every `decay` seconds), held until the note ends, then a linear
/// fade over `release`. All in seconds; sustain is a level in [0, 1].
struct Envelope
{
    float attack = 0.004f;
    float decay = 0.2f;
    float sustain = 0;
    float release = 0.03f;
};

/// One oscillator note.
struct Tone
{
    float start = 0;       // seconds from the start of the buffer
    float duration = 0.1f; // until the release begins
    float frequency = 440;
    float endFrequency = 0; // glides exponentially to this over the note (0 = steady)
    float amplitude = 0.5f;
    Waveform wave = Waveform::Sine;
    Envelope envelope;
    float overtone = 0;     // level of a sine one octave up, for a bell-like colour
    float vibratoDepth = 0; // semitones
    float vibratoRate = 5;  // Hz
    float lowPass = 0;      // one-pole low-pass cutoff in Hz (0 = none)
};

/// One burst of filtered white noise.
struct NoiseBurst
{
    float start = 0;
    float duration = 0.1f;
    float amplitude = 0.5f;
    Envelope envelope;
    float lowPass = 4000;   // cutoff at the start of the burst (Hz)
    float lowPassEnd = 0;   // cutoff at its end (0 = the same)
    float highPass = 0;     // one-pole high-pass cutoff (0 = none)
    std::uint64_t seed = 1; // each burst draws from its own generator, so sounds never vary between runs
};

// A mono buffer that sounds are drawn into at start-up: oscillator tones with envelopes, glides and
// vibrato, filtered noise bursts, a feedback echo, normalisation. A looping buffer wraps everything that
// runs past its end back to its start (notes and echoes alike), so the clip loops without a seam.
class SynthBuffer
{
public:
    SynthBuffer(int sampleRate, float seconds, bool looping = false);

    int SampleRate() const { return sampleRate; }
    std::size_t Size() const { return samples.size(); }
    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
    bool IsLooping() const { return looping; }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

    void AddTone(const Tone& tone);
    void AddNoise(const NoiseBurst& burst);
    /// Feedback echo: each repeat `delaySeconds` later and `feedback` times quieter, mixed in at `mix`.
    void AddEcho(float delaySeconds, float feedback, float mix);
    /// Fades the last `seconds` down to silence, so a one-shot cut at the end of its buffer never clicks.
    void FadeTail(float seconds);
    /// Scales the buffer so that its largest absolute sample is `peak` (a silent buffer stays silent).
    void Normalize(float peak);
    float Peak() const;

    /// Hands the samples over to a new clip; the buffer is empty afterwards.
    std::shared_ptr<AudioClip> TakeClip(std::string name);

    /// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteFrequency(float midiNote);

private:
    /// Index of sample `offset` after `first`, wrapped for a looping buffer; -1 past the end otherwise.
    std::ptrdiff_t Slot(std::ptrdiff_t first, std::ptrdiff_t offset) const;
    /// The sample after `slot`, wrapped the same way.
    std::ptrdiff_t Next(std::ptrdiff_t slot) const;

    int sampleRate;
    bool looping;
    std::vector<float> samples;
};

} // namespace swirl
