#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

// Plays every sound of the game by name. The designer's tables (effects and music, loaded from
// data/audio/sounds.json) are handed over at creation; the creation step registers the manager and makes
// its sources: one shared source for plain effects, one of its own for each effect whose pitch changes,
// one for music and one for footsteps. Muted sound or music (saved settings) silences the matching calls.
class AudioManager : public Behaviour
{
public:
    /// One sound effect of the designer's list.
    struct SfxClipsClass
    {
        std::string clipName = "SFX Name";
        std::shared_ptr<AudioClip> audioClip;
        float clipVolume = 1;
        bool randomizePitch = false;
        bool usingPitch = false;
        float randomizeRange = 0.15f;
        Ref<AudioSource> mySource;
        bool shouldNotSpam = false;
        bool usingDelay = false;
        bool isOnDelay = false;
        float delayTimer = 0;
    };

    /// One music track. Only pitchAffected is read by an operation; the other flags are the designer's notes.
    struct MainSoundsClass
    {
        std::string clipName = "Music Name";
        std::shared_ptr<AudioClip> soundClip;
        float clipVolume = 1;
        Ref<AudioSource> mySource;
        bool autoPlay = true;
        bool loop = true;
        bool alwaysOn = true;
        bool mainMenuOnly = false;
        bool pitchAffected = false;
    };

    AudioManager() = default;
    AudioManager(std::vector<SfxClipsClass> effects, std::vector<MainSoundsClass> music);

    const char* TypeName() const override { return "AudioManager"; }
    void Inspect(nlohmann::json& out) const override;

    /// Plays an effect by name (unknown names are ignored). `pitch` counts only for effects that use the
    /// caller's pitch; `fadeIn` raises the volume from 0 over `fadeInDuration` seconds.
    void PlaySfx(const std::string& clipName, float pitch = 1, bool fadeIn = false,
                 float fadeInDuration = 0.5f);
    /// Stops the effect's source (for effects on the shared source, every effect playing there).
    void StopSfx(const std::string& clipName);
    /// Starts a track unless music is muted or a track already plays; `changeMusic` stops the running one
    /// first, so the named track starts from its beginning. The fade-in duration has no effect.
    void PlayMusic(const std::string& musicName, float fadeInDuration = 0, bool changeMusic = false);
    /// Stops the music source at once; the arguments have no effect.
    void StopMusic(const std::string& musicName = {}, float fadeOutDuration = 0);
    /// Bends the pitch and volume of the playing music for tracks marked pitchAffected.
    void PitchMusic(float pitch, float volume);
    /// The main menu was entered (or music switched back on): restarts the menu music from its beginning.
    void OnMainMenu();
    void OnLevelStart() {}
    void OnLevelEnd() {}
    void PlayFootSteps() {}
    void StopFootSteps();

    void Awake() override;

    // The designer's tables, as handed over at creation.
    std::vector<SfxClipsClass> sfxClips;
    std::vector<MainSoundsClass> mainSounds;
    Ref<AudioSource> footStepSource;
    // The run-time tables by name, filled by the set-up.
    std::map<std::string, SfxClipsClass> SfxSources;
    std::map<std::string, MainSoundsClass> MusicSources;
    Ref<AudioSource> _mainSfxSource;
    Ref<AudioSource> mainMusicSource;

    /// The name of the one effect whose clip and volume the footstep source takes.
    static constexpr const char* FOOTSTEPS = "Footsteps";

private:
    void SetupSources();
    void ClearDelay(const std::string& clipName);
};

} // namespace swirl
