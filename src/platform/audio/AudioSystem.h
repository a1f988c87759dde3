#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/scene/SceneSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

class Scene;

/// One sound started by the audio system: a channel and the generation that channel had when the sound
/// started. Once the channel is reused the handle reads as stopped, so a source can never stop or retune
/// somebody else's sound.
struct AudioVoice
{
    int channel = -1;
    std::uint32_t generation = 0;

    bool IsNone() const { return channel < 0; }
};

// The scene's audio output: owns the backend (a device or the null output), hands out its channels as
// voices and advances the backend's clock once a frame with real time (sound ignores the game's time
// scale). When every channel is busy a new sound takes the channel of the oldest sound that does not loop;
// when all of them loop the new sound is dropped.
class AudioSystem : public SceneSystem
{
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    /// Installs an audio system with the given backend on the scene (replacing the backend of one that is
    /// already there, after stopping its sounds).
    static AudioSystem& Install(Scene& scene, std::unique_ptr<AudioBackend> backend);
    /// The scene's audio system; when none was installed, one with the default output is installed.
    static AudioSystem& Of(Scene& scene);
    /// The default output: the system's playback device through OpenAL Soft, or the null output when there
    /// is none. A missing device writes one log line per process and never stops the game.
    static std::unique_ptr<AudioBackend> OpenDefaultBackend();

    AudioBackend& Backend() { return *backend; }
    const AudioBackend& Backend() const { return *backend; }

    /// While muted nothing starts (a launch without sound); what already plays goes on.
    void SetMuted(bool muted) { mute = muted; }
    bool Muted() const { return mute; }

    /// Starts a clip on a free channel (see the class comment); an empty handle when nothing could play
    /// (also whenever the output is muted).
    AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings);
    void Stop(AudioVoice voice);
    bool IsPlaying(AudioVoice voice) const;
    void SetGain(AudioVoice voice, float gain);
    void SetPitch(AudioVoice voice, float pitch);
    void SetLoop(AudioVoice voice, bool loop);

    /// Sounds started since the system was made (a counter for tests and the automation driver).
    std::uint64_t StartedCount() const { return started; }
    /// Channels sounding right now.
    int PlayingCount() const;

    void LateStep(Scene& scene) override;
    void Shutdown(Scene& scene) override;

private:
    bool Owns(AudioVoice voice) const;
    int PickChannel() const;

    struct ChannelState
    {
        std::uint32_t generation = 0;
        std::uint64_t startOrder = 0;
        bool loop = false;
    };
    std::unique_ptr<AudioBackend> backend;
    std::vector<ChannelState> channels;
    std::uint64_t started = 0;
    std::uint32_t lastGeneration = 0;
    bool mute = false;
};

} // namespace swirl
