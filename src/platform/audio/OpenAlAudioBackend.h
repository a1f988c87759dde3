#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

// Output through OpenAL Soft. Either the system's default playback device, or a loopback device that mixes
// only when asked (ALC_SOFT_loopback): tests render its samples and measure them, which proves a clip
// really reached the mix. Sounds are non-positional: every channel is a listener-relative source at the
// listener, so a mono clip is heard centred.
class OpenAlAudioBackend : public AudioBackend
{
public:
    static constexpr int DEFAULT_CHANNELS = 32;

    /// Opens the default playback device; null (with the reason in *error) when there is none. The
    /// libraries' own complaints about missing devices are kept off standard error (they go to the debug
    /// log).
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string* error = nullptr);
    /// Opens a loopback device mixing stereo float samples at sampleRate; null when OpenAL Soft lacks the
    /// loopback extension.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate = 44100,
                                                            std::string* error = nullptr);

    ~OpenAlAudioBackend() override;

    std::string_view Name() const override { return loopback ? "openal-loopback" : "openal"; }
    int ChannelCount() const override { return static_cast<int>(sources.size()); }
    void Start(int channel, const std::shared_ptr<const AudioClip>& clip,
               const VoiceSettings& settings) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetGain(int channel, float gain) override;
    void SetPitch(int channel, float pitch) override;
    void SetLoop(int channel, bool loop) override;

    /// Loopback only: mixes the next `frames` stereo frames into `interleaved` (2 floats a frame).
    void RenderSamples(float* interleaved, int frames);
    bool IsLoopback() const { return loopback; }
    /// Clips currently uploaded as OpenAL buffers.
    std::size_t BufferCount() const { return buffers.size(); }

private:
    // OpenAL's device and context, kept opaque so that no game header sees the C API (whose handle types
    // differ between OpenAL Soft versions).
    OpenAlAudioBackend(void* device, void* context, bool loopback);
    void MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();

    struct Buffer
    {
        std::shared_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    void* device = nullptr;
    void* context = nullptr;
    bool loopback = false;
    bool floatBuffers = false;
    std::vector<unsigned> sources;
    std::vector<std::shared_ptr<const AudioClip>> channelClips; // what each channel's buffer holds
    std::map<std::uint64_t, Buffer> buffers;                    // by clip id (index and generation)
    void* renderSamples = nullptr;                              // alcRenderSamplesSOFT
};

} // namespace swirl
