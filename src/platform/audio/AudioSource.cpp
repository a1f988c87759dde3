/*
 * Turns a component's play, stop and tuning calls into operations on the scene's AudioSystem,
 * keeping one voice handle for the main clip and a list of handles for one-shots. Volume, pitch
 * and loop are stored here first, so values set while silent take effect at the next Play.
 * Starting a sound goes through System, which may open a device; stopping and retuning go through
 * FindSystem, which may find none.
 */
#include "platform/audio/AudioSource.h"

#include "platform/scene/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

AudioSystem& AudioSource::System() const
{
    return AudioSystem::Of(GetScene());
}

AudioSystem* AudioSource::FindSystem() const
{
    // Before the first sound of the scene there is nothing to stop or retune, and no device is opened.
    return GetScene().GetSystem<AudioSystem>();
}

void AudioSource::Inspect(nlohmann::json& out) const
{
    out["clip"] = clip ? clip->Name() : std::string();
    out["volume"] = volume;
    out["pitch"] = pitch;
    out["loop"] = loop;
    out["playing"] = IsPlaying();
}

void AudioSource::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioSystem* system = FindSystem();
    if (!system)
        return;
    system->SetGain(mainVoice, volume);
    // A one-shot keeps its own scale, so volume 0.5 with scale 0.4 gives gain 0.2.
    for (const OneShot& s : oneShots)
        system->SetGain(s.voice, volume * s.volumeScale);
}

void AudioSource::SetPitch(float value)
{
    pitch = std::clamp(value, -3.0f, 3.0f);
    AudioSystem* system = FindSystem();
    if (!system)
        return;
    system->SetPitch(mainVoice, pitch);
    for (const OneShot& s : oneShots)
        system->SetPitch(s.voice, pitch);
}

void AudioSource::SetLoop(bool value)
{
    loop = value;
    if (AudioSystem* system = FindSystem())
        system->SetLoop(mainVoice, loop);
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
        return;
    AudioSystem& system = System();
    // Stopping first frees the old channel for the new sound, and silences the old clip even when
    // the clip is now null.
    system.Stop(mainVoice);
    mainVoice = clip ? system.Play(clip, {volume, pitch, loop}) : AudioVoice{};
}

void AudioSource::Stop()
{
    if (AudioSystem* system = FindSystem())
    {
        system->Stop(mainVoice);
        for (const OneShot& s : oneShots)
            system->Stop(s.voice);
    }
    // Handles are dropped even without a system, so a repeated Stop has nothing left to act on.
    mainVoice = {};
    oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    AudioSystem* system = FindSystem();
    return system && system->IsPlaying(mainVoice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    if (!oneShot || !IsActiveAndEnabled())
        return;
    // Pruning at each new one-shot keeps the list from growing with finished voices.
    ForgetFinishedOneShots();
    float scale = std::max(0.0f, volumeScale);
    AudioVoice voice = System().Play(oneShot, {volume * scale, pitch, false});
    // An empty handle means nothing started, for example while muted, so there is nothing to
    // track.
    if (!voice.IsNone())
        oneShots.push_back({voice, scale});
}

int AudioSource::PlayingOneShotCount() const
{
    AudioSystem* system = FindSystem();
    if (!system)
        return 0;
    return static_cast<int>(std::count_if(oneShots.begin(), oneShots.end(),
                                          [&](const OneShot& s) { return system->IsPlaying(s.voice); }));
}

void AudioSource::ForgetFinishedOneShots()
{
    AudioSystem& system = System();
    std::erase_if(oneShots, [&](const OneShot& s) { return !system.IsPlaying(s.voice); });
}

void AudioSource::Awake()
{
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace swirl
