/*
 * Simulates playback with a clock instead of a device. Start puts a clip on a channel and logs it,
 * Advance moves the positions of playing channels and ends or wraps those that reach the clip's
 * length, and IsPlaying reports the result. Channel numbers are checked by at(), which throws
 * std::out_of_range for a bad one.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

// At least one channel is made, even for a count of 0 or below.
NullAudioBackend::NullAudioBackend(int channelCount)
    : channels(static_cast<std::size_t>(std::max(1, channelCount)))
{
}

void NullAudioBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip,
                             const VoiceSettings& settings)
{
    Channel& c = channels.at(channel);
    c.clip = clip;
    c.settings = settings;
    c.position = 0;
    // A playing channel therefore has a clip with samples, which Advance relies on when it reads
    // the length and divides by it.
    c.playing = clip && clip->SampleCount() > 0;
    if (clip)
        played.push_back({clip->Name(), channel, settings.gain, settings.pitch, settings.loop, clock});
}

void NullAudioBackend::Stop(int channel)
{
    Channel& c = channels.at(channel);
    c.playing = false;
    c.clip.reset();
}

bool NullAudioBackend::IsPlaying(int channel) const
{
    return channels.at(channel).playing;
}

void NullAudioBackend::SetGain(int channel, float gain)
{
    channels.at(channel).settings.gain = gain;
}

void NullAudioBackend::SetPitch(int channel, float pitch)
{
    channels.at(channel).settings.pitch = pitch;
}

void NullAudioBackend::SetLoop(int channel, bool loop)
{
    channels.at(channel).settings.loop = loop;
}

void NullAudioBackend::Advance(float realSeconds)
{
    clock += realSeconds;
    for (Channel& c : channels)
    {
        if (!c.playing)
            continue;
        double length = c.clip->Length();
        c.position += static_cast<double>(realSeconds) * std::max(0.0f, c.settings.pitch);
        if (c.position < length)
            continue;
        // The overshoot is kept so that loops stay in time: a 2 second clip at 1.9 that advances
        // 0.5 reaches 2.4 and continues at 0.4.
        if (c.settings.loop)
            c.position = std::fmod(c.position, length);
        else
            Stop(static_cast<int>(&c - channels.data()));
    }
}

int NullAudioBackend::PlayCount(std::string_view clipName) const
{
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

std::string NullAudioBackend::ChannelClip(int channel) const
{
    const Channel& c = channels.at(channel);
    return c.playing && c.clip ? c.clip->Name() : std::string();
}

} // namespace swirl
