#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace swirl
{

/// How one voice is heard: its gain (source volume times any one-shot scale), pitch and looping.
struct VoiceSettings
{
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

// The output device behind the audio system: a fixed number of mixing channels, each playing at most one
// clip. The system hands out channels and keeps the voice bookkeeping; a backend only starts, stops and
// adjusts what a channel plays. Two implementations exist: OpenAL Soft (a real or a loopback device) and a
// null output that only keeps time, for machines without a sound device and for tests.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    /// Short name for logs and the automation tree ("openal", "openal-loopback", "null").
    virtual std::string_view Name() const = 0;
    /// Number of channels; the system never passes a channel outside [0, ChannelCount()).
    virtual int ChannelCount() const = 0;

    /// Starts the clip from its beginning on the channel, replacing whatever it played.
    virtual void Start(int channel, const std::shared_ptr<const AudioClip>& clip,
                       const VoiceSettings& settings) = 0;
    virtual void Stop(int channel) = 0;
    /// Whether the channel still sounds (a non-looping clip stops by itself at its end).
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetGain(int channel, float gain) = 0;
    virtual void SetPitch(int channel, float pitch) = 0;
    virtual void SetLoop(int channel, bool loop) = 0;

    /// Called once a frame with the real time that passed (the null output advances its clocks here).
    virtual void Advance(float /*realSeconds*/) {}
};

} // namespace swirl
