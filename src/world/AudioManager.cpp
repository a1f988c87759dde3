#include "world/AudioManager.h"

#include "core/AnimationManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace swirl
{
namespace
{
// How fast the music follows PitchMusic: quick enough to track gameplay, slow enough not to click.
constexpr float PITCH_MUSIC_SECONDS = 0.035f;

/// Stops every animation running on a source, leaving its volume and pitch where they are.
void StopSourceTweens(AudioSource& source)
{
    source.GetScene().Tweens().KillByTarget(&source);
}

// Both tweens target the source, so they die with it and never write to a destroyed one.
void TweenVolume(AudioSource& source, float to, float seconds)
{
    AudioSource* s = &source;
    Tween::To(
        source.GetScene().Tweens(), [s] { return s->GetVolume(); }, [s](float v) { s->SetVolume(v); }, to,
        seconds)
        .SetTarget(s);
}

void TweenPitch(AudioSource& source, float to, float seconds)
{
    AudioSource* s = &source;
    Tween::To(
        source.GetScene().Tweens(), [s] { return s->GetPitch(); }, [s](float v) { s->SetPitch(v); }, to,
        seconds)
        .SetTarget(s);
}
} // namespace

AudioManager::AudioManager(std::vector<SfxClipsClass> effects, std::vector<MainSoundsClass> music)
    : sfxClips(std::move(effects)), mainSounds(std::move(music))
{
}

void AudioManager::Awake()
{
    RootManager::audioManager = this;
    SetupSources();
}

void AudioManager::SetupSources()
{
    GameObject& host = GetGameObject();
    AudioSource& shared = host.AddComponent<AudioSource>();
    _mainSfxSource = shared;
    for (SfxClipsClass& designed : sfxClips)
    {
        // Effects that change their pitch get a source of their own, so the shared one keeps pitch 1.
        if (designed.randomizePitch || designed.usingPitch)
        {
            AudioSource& own = host.AddComponent<AudioSource>();
            own.SetPlayOnAwake(false);
            own.SetClip(designed.audioClip);
            own.SetVolume(designed.clipVolume);
            designed.mySource = own;
        }
        else
            designed.mySource = _mainSfxSource;
        SfxSources[designed.clipName] = designed; // a later entry of the same name replaces the earlier
    }

    AudioSource& music = host.AddComponent<AudioSource>();
    music.SetLoop(true);
    music.SetPlayOnAwake(false);
    mainMusicSource = music;
    for (const MainSoundsClass& track : mainSounds)
        MusicSources[track.clipName] = track;

    AudioSource& steps = host.AddComponent<AudioSource>();
    footStepSource = steps;
    auto footsteps = SfxSources.find(FOOTSTEPS);
    if (footsteps == SfxSources.end())
        throw std::runtime_error(
            "the sound list has no \"Footsteps\" entry, so the footstep source has no clip");
    steps.SetClip(footsteps->second.audioClip);
    steps.SetVolume(footsteps->second.clipVolume);
}

void AudioManager::PlaySfx(const std::string& clipName, float pitch, bool fadeIn, float fadeInDuration)
{
    if (PlayerPreferences::Instance().IsSoundMuted())
        return;
    auto found = SfxSources.find(clipName);
    if (found == SfxSources.end())
        return;
    SfxClipsClass& entry = found->second;
    if (entry.usingDelay)
    {
        if (entry.isOnDelay)
            return;
        // The cool-down runs in real time, so it also ends while the game is paused.
        if (AnimationManager* anim = RootManager::animManager.Get())
        {
            entry.isOnDelay = true;
            Ref<AudioManager> self(this);
            anim->CallAfterNonScaled(
                [self, clipName]
                {
                    if (AudioManager* manager = self.Get())
                        manager->ClearDelay(clipName);
                },
                entry.delayTimer);
        }
    }

    AudioSource* source = entry.mySource.Get();
    if (!source)
        return;
    StopSourceTweens(*source);
    source->SetClip(entry.audioClip);
    source->SetVolume(entry.clipVolume);
    if (fadeIn)
    {
        source->SetVolume(0);
        TweenVolume(*source, entry.clipVolume, fadeInDuration);
    }
    if (entry.randomizePitch)
        source->SetPitch(
            GetScene().Engine().GetRandom().Range(1 - entry.randomizeRange, 1 + entry.randomizeRange));
    else if (entry.usingPitch)
        source->SetPitch(pitch);

    if (entry.shouldNotSpam)
        source->Play();
    else
        source->PlayOneShot(entry.audioClip);
}

void AudioManager::ClearDelay(const std::string& clipName)
{
    if (auto found = SfxSources.find(clipName); found != SfxSources.end())
        found->second.isOnDelay = false;
}

void AudioManager::StopSfx(const std::string& clipName)
{
    auto found = SfxSources.find(clipName);
    if (found == SfxSources.end())
        return;
    if (AudioSource* source = found->second.mySource.Get())
    {
        StopSourceTweens(*source);
        source->Stop();
    }
}

void AudioManager::PlayMusic(const std::string& musicName, float /*fadeInDuration*/, bool changeMusic)
{
    if (PlayerPreferences::Instance().IsMusicMuted())
        return;
    AudioSource* music = mainMusicSource.Get();
    if (!music)
        return;
    if (changeMusic)
        music->Stop();
    auto found = MusicSources.find(musicName);
    if (found == MusicSources.end())
        return;
    // A track already playing goes on; only a silent music source starts the named one.
    if (!music->IsPlaying())
    {
        music->SetVolume(found->second.clipVolume);
        music->SetClip(found->second.soundClip);
        music->Play();
    }
}

void AudioManager::StopMusic(const std::string& /*musicName*/, float /*fadeOutDuration*/)
{
    if (AudioSource* music = mainMusicSource.Get())
        music->Stop();
}

void AudioManager::PitchMusic(float pitch, float volume)
{
    // Guarded by the effects switch, not the music one, as the game has always done; nothing calls it.
    if (PlayerPreferences::Instance().IsSoundMuted())
        return;
    AudioSource* music = mainMusicSource.Get();
    if (!music)
        return;
    for (const MainSoundsClass& track : mainSounds)
    {
        if (!track.pitchAffected || !music->IsPlaying())
            continue;
        StopSourceTweens(*music);
        TweenPitch(*music, pitch, PITCH_MUSIC_SECONDS);
        TweenVolume(*music, track.clipVolume * volume, PITCH_MUSIC_SECONDS);
    }
}

void AudioManager::OnMainMenu()
{
    StopSfx("Woo");
    PlayMusic("Music-1", 0, true);
}

void AudioManager::StopFootSteps()
{
    if (AudioSource* steps = footStepSource.Get(); steps && steps->IsPlaying())
        steps->Stop();
}

void AudioManager::Inspect(nlohmann::json& out) const
{
    AudioSource* music = mainMusicSource.Get();
    out["music"] = music && music->IsPlaying() && music->GetClip() ? music->GetClip()->Name() : std::string();
    out["effects"] = SfxSources.size();
}

} // namespace swirl
