/*
 * Shares the backend's fixed set of channels among sounds and hands out handles made of a channel
 * number and a generation. Play picks a channel, stamps it with a new generation and starts the
 * backend; later calls pass through Owns, which ignores handles whose channel has since been
 * reused. The channel table must stay the same size as the backend's channel count, because one
 * index serves both.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace swirl
{

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> output) : backend(std::move(output))
{
    if (!backend)
        backend = std::make_unique<NullAudioBackend>();
    channels.resize(static_cast<std::size_t>(backend->ChannelCount()));
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Install(Scene& scene, std::unique_ptr<AudioBackend> output)
{
    if (AudioSystem* existing = scene.GetSystem<AudioSystem>())
    {
        // The old backend must be stopped while it still exists; Shutdown also renews the
        // generations, so voices held by sources become stale. The mute flag and the start counter
        // carry over.
        existing->Shutdown(scene);
        existing->backend = output ? std::move(output) : std::make_unique<NullAudioBackend>();
        // Generations keep counting, so handles from the old backend never match a new sound.
        existing->channels.resize(static_cast<std::size_t>(existing->backend->ChannelCount()));
        return *existing;
    }
    return scene.AddSystem(std::make_unique<AudioSystem>(std::move(output)));
}

AudioSystem& AudioSystem::Of(Scene& scene)
{
    if (AudioSystem* existing = scene.GetSystem<AudioSystem>())
        return *existing;
    return scene.AddSystem(std::make_unique<AudioSystem>(OpenDefaultBackend()));
}

std::unique_ptr<AudioBackend> AudioSystem::OpenDefaultBackend()
{
    // Looking for a device that was missing once in this process is not repeated: every later scene (a
    // relaunch, a test) goes silent at once and without another log line.
    static bool deviceMissing = false;
    const char* choice = std::getenv("SWIRL_AUDIO");
    // The forced null output returns before the device search, so it neither logs nor marks the
    // device as missing.
    if (choice && std::strcmp(choice, "null") == 0)
        return std::make_unique<NullAudioBackend>();
    if (!deviceMissing)
    {
        std::string error;
        if (auto device = OpenAlAudioBackend::OpenDevice(&error))
            return device;
        deviceMissing = true;
        Log::Info(Str("Audio: ", error, "; the game runs without sound"));
    }
    return std::make_unique<NullAudioBackend>();
}

bool AudioSystem::Owns(AudioVoice voice) const
{
    // The range check comes first because a replaced backend may have fewer channels than the one
    // the handle came from, and an empty handle has channel -1.
    return voice.channel >= 0 && voice.channel < static_cast<int>(channels.size()) &&
           channels[voice.channel].generation == voice.generation;
}

int AudioSystem::PickChannel() const
{
    int oldest = -1;
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
    {
        // A silent channel wins at once, so a sounding one is cut off only when all are busy. With
        // busy channels of start order 7 (looping), 9 and 8, the loop is skipped and channel 2 is
        // returned, as 8 is older than 9.
        if (!backend->IsPlaying(i))
            return i;
        if (!channels[i].loop && (oldest < 0 || channels[i].startOrder < channels[oldest].startOrder))
            oldest = i;
    }
    return oldest;
}

AudioVoice AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings)
{
    if (mute || !clip || clip->SampleCount() == 0)
        return {};
    int channel = PickChannel();
    if (channel < 0)
        return {};
    ChannelState& state = channels[channel];
    // The new generation cuts off the previous owner's handle before the channel changes hands.
    // Counting up before use makes the first generation 1, so 0 is left for channels that have not
    // been used.
    state.generation = ++lastGeneration;
    state.startOrder = ++started;
    state.loop = settings.loop;
    backend->Start(channel, clip, settings);
    return {channel, state.generation};
}

void AudioSystem::Stop(AudioVoice voice)
{
    if (Owns(voice))
        backend->Stop(voice.channel);
}

bool AudioSystem::IsPlaying(AudioVoice voice) const
{
    return Owns(voice) && backend->IsPlaying(voice.channel);
}

void AudioSystem::SetGain(AudioVoice voice, float gain)
{
    if (Owns(voice))
        backend->SetGain(voice.channel, gain);
}

void AudioSystem::SetPitch(AudioVoice voice, float pitch)
{
    if (Owns(voice))
        backend->SetPitch(voice.channel, pitch);
}

void AudioSystem::SetLoop(AudioVoice voice, bool loop)
{
    if (!Owns(voice))
        return;
    // The flag is kept here as well as in the backend because PickChannel reads it to decide which
    // sounds may be replaced.
    channels[voice.channel].loop = loop;
    backend->SetLoop(voice.channel, loop);
}

int AudioSystem::PlayingCount() const
{
    int count = 0;
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
        count += backend->IsPlaying(i) ? 1 : 0;
    return count;
}

void AudioSystem::LateStep(Scene& scene)
{
    backend->Advance(scene.Time().UnscaledDeltaTime());
}

void AudioSystem::Shutdown(Scene& /*scene*/)
{
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
    {
        backend->Stop(i);
        // Without a new generation, an old handle would still match its channel after the stop.
        channels[i].generation = ++lastGeneration;
    }
}

} // namespace swirl
