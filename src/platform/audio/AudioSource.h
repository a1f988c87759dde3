#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace swirl
{

// Plays clips on its object: one main clip (Play restarts it from the beginning, Stop silences the source)
// and any number of one-shots layered over whatever already sounds (PlayOneShot). Volume and pitch apply
// to everything the source plays, at once and while it sounds, so tweening them fades or bends every
// voice of the source. Sounds are not positional. A source that is disabled, deactivated or destroyed
// falls silent.
class AudioSource : public Component
{
public:
    const char* TypeName() const override { return "AudioSource"; }
    void Inspect(nlohmann::json& out) const override;

    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
    /// The clip Play starts; changing it does not stop what already sounds.
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    float GetVolume() const { return volume; }
    /// Clamped to [0, 1].
    void SetVolume(float value);
    float GetPitch() const { return pitch; }
    /// Playback speed, 1 = as recorded; clamped to [-3, 3] as stored, heard at no less than 0.01.
    void SetPitch(float value);
    bool GetLoop() const { return loop; }
    void SetLoop(bool value);
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    /// Starts the clip from its beginning, cutting off the main clip if it was sounding (one-shots go on).
    void Play();
    /// Stops the main clip and every one-shot of the source.
    void Stop();
    /// Whether the main clip sounds (one-shots do not count).
    bool IsPlaying() const;
    /// Plays a clip once at volume x volumeScale, layered over whatever the source already plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// One-shots of this source still sounding.
    int PlayingOneShotCount() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        AudioVoice voice;
        float volumeScale = 1;
    };
    AudioSystem& System() const;
    AudioSystem* FindSystem() const;
    void ForgetFinishedOneShots();

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    AudioVoice mainVoice;
    std::vector<OneShot> oneShots;
};

} // namespace swirl
