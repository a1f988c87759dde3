#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swirl
{

// Output for machines without a sound device (and for headless tests): nothing is heard, but every channel
// keeps its play position in real time, so "is it still playing" answers as it would on a device, and
// every start is written to a log that tests read to check that a sound really played.
class NullAudioBackend : public AudioBackend
{
public:
    /// One start of a clip on a channel, as a test sees it.
    struct PlayRecord
    {
        std::string clip;
        int channel = 0;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        double time = 0; // real seconds since the backend was made
    };

    explicit NullAudioBackend(int channelCount = 32);

    std::string_view Name() const override { return "null"; }
    int ChannelCount() const override { return static_cast<int>(channels.size()); }
    void Start(int channel, const std::shared_ptr<const AudioClip>& clip,
               const VoiceSettings& settings) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetGain(int channel, float gain) override;
    void SetPitch(int channel, float pitch) override;
    void SetLoop(int channel, bool loop) override;
    void Advance(float realSeconds) override;

    /// Every start since the backend was made (or the log was cleared), in order.
    const std::vector<PlayRecord>& Played() const { return played; }
    /// Number of starts of the named clip in the log.
    int PlayCount(std::string_view clipName) const;
    void ClearLog() { played.clear(); }
    /// Current settings of a channel (for tests of volume and pitch changes while playing).
    const VoiceSettings& ChannelSettings(int channel) const { return channels.at(channel).settings; }
    /// Name of the clip a channel plays, or empty when it is silent.
    std::string ChannelClip(int channel) const;

private:
    struct Channel
    {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0; // seconds into the clip
        bool playing = false;
    };
    std::vector<Channel> channels;
    std::vector<PlayRecord> played;
    double clock = 0;
};

} // namespace swirl
