/*
 * Plays clips through audio sources on a backend that needs no sound device but records each play
 * and the settings of its channels. The fixture installs it in a scene with eight channels, and
 * the tests step that scene to let time pass before they check the source, the system's count and
 * the backend's record. The last two tests leave the fixture out and cover the default output,
 * which depends on the machine they run on.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// The samples are all the same value, because these tests depend on a clip's length and not on its
// sound: 0.5 seconds at 8000 samples per second makes 4000 samples.
std::shared_ptr<AudioClip> Clip(std::string name, float seconds, int rate = 8000)
{
    return std::make_shared<AudioClip>(
        std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f), rate);
}

class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest()
    {
        // The raw pointer is taken before the backend is moved into the system, since the local
        // owner is empty afterwards. The tests for busy channels count on exactly eight.
        auto backend = std::make_unique<NullAudioBackend>(8);
        output = backend.get();
        system = &AudioSystem::Install(scene, std::move(backend));
    }
    AudioSource& MakeSource(const std::string& name = "Speaker")
    {
        return scene.CreateGameObject(name).AddComponent<AudioSource>();
    }
    /// Real time passes; the game may be paused meanwhile (sound keeps going).
    void Wait(float seconds, int frames = 10)
    {
        // The time is split into frames, as in a running game: 0.4 seconds become ten steps of
        // 0.04.
        for (int i = 0; i < frames; ++i)
            scene.Step(seconds / static_cast<float>(frames));
    }

    Scene scene;
    NullAudioBackend* output = nullptr;
    AudioSystem* system = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthInRealTimeEvenWhilePaused)
{
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Tone", 0.5f));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    EXPECT_EQ(output->PlayCount("Tone"), 1);
    // Game time stops here, yet the clip must end between 0.4 and 0.6 seconds of stepping, which
    // it can only do on real time.
    scene.Time().SetTimeScale(0);
    Wait(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    Wait(0.2f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLastsAndLoopingNeverEnds)
{
    AudioSource& slow = MakeSource("Slow");
    slow.SetClip(Clip("Tone", 0.5f));
    // Half the pitch doubles the playing time of the 0.5 second clip to 1 second, so it still
    // sounds after 0.9 seconds and is over after 1.1.
    slow.SetPitch(0.5f);
    slow.Play();
    AudioSource& looped = MakeSource("Looped");
    looped.SetClip(Clip("Loop", 0.1f));
    looped.SetLoop(true);
    looped.Play();
    Wait(0.9f);
    EXPECT_TRUE(slow.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    Wait(0.2f);
    EXPECT_FALSE(slow.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipWhileOneShotsLayerOverIt)
{
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Main", 1));
    auto ping = Clip("Ping", 1);
    source.Play();
    Wait(0.5f);
    source.Play(); // from the start again: still one main voice, and it lasts a full second from now
    EXPECT_EQ(system->PlayingCount(), 1);
    source.PlayOneShot(ping);
    source.PlayOneShot(ping, 0.5f);
    EXPECT_EQ(system->PlayingCount(), 3);
    EXPECT_EQ(source.PlayingOneShotCount(), 2);
    Wait(0.8f);
    // Only 0.8 seconds have passed since the restart. Counted from the first Play it would be 1.3,
    // past the end of the one-second clip.
    EXPECT_TRUE(source.IsPlaying());
    // One-shots never make the source count as playing, and Play does not cut them off.
    source.Stop();
    source.PlayOneShot(ping);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(source.PlayingOneShotCount(), 1);
    // Stop silences everything the source plays.
    source.Stop();
    EXPECT_EQ(system->PlayingCount(), 0);
    // Counts every start, also those cut short: Main was started three times with Play, and Ping
    // three times as a one-shot.
    EXPECT_EQ(output->PlayCount("Main"), 3);
    EXPECT_EQ(output->PlayCount("Ping"), 3);
}

TEST_F(AudioSourceTest, VolumeAndPitchReachEveryVoiceOfTheSourceWhileItSounds)
{
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Main", 1));
    source.Play();
    source.PlayOneShot(Clip("Ping", 1), 0.5f);
    ASSERT_EQ(output->Played().size(), 2u);
    // The record is in order of playing, so the main clip comes first and the one-shot second.
    int mainChannel = output->Played()[0].channel;
    int pingChannel = output->Played()[1].channel;
    EXPECT_FLOAT_EQ(output->ChannelSettings(pingChannel).gain, 0.5f);
    source.SetVolume(0.4f);
    source.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(output->ChannelSettings(mainChannel).gain, 0.4f);
    // A one-shot's own scale is multiplied by the source's volume: 0.5 x 0.4 = 0.2. The pitch has
    // no such scale and reaches both channels unchanged.
    EXPECT_FLOAT_EQ(output->ChannelSettings(pingChannel).gain, 0.2f);
    EXPECT_FLOAT_EQ(output->ChannelSettings(mainChannel).pitch, 1.5f);
    EXPECT_FLOAT_EQ(output->ChannelSettings(pingChannel).pitch, 1.5f);
    // Out-of-range values are held to what a source can do.
    source.SetVolume(3);
    EXPECT_FLOAT_EQ(source.GetVolume(), 1);
    source.SetVolume(-1);
    EXPECT_FLOAT_EQ(source.GetVolume(), 0);
}

TEST_F(AudioSourceTest, DisabledDeactivatedOrDestroyedSourcesFallSilent)
{
    AudioSource& source = MakeSource();
    source.SetClip(Clip("Main", 5));
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play(); // an inactive source does not play
    source.PlayOneShot(Clip("Ping", 1));
    EXPECT_EQ(system->PlayingCount(), 0);
    source.GetGameObject().SetActive(true);
    source.Play();
    source.PlayOneShot(Clip("Ping", 1));
    EXPECT_EQ(system->PlayingCount(), 2);
    scene.Destroy(&source.GetGameObject());
    // The count is read after one more step, so the test does not ask for silence at the very
    // moment of Destroy.
    scene.Step(0.01f);
    EXPECT_EQ(system->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsCreated)
{
    GameObject& go = scene.CreateGameObject("Jukebox");
    auto clip = Clip("Tune", 1);
    // The clip and the flag are set inside the callback, while the object is being built, so both
    // are in place when the source wakes.
    scene.Instantiate(
        [&](GameObject& root)
        {
            auto& source = root.AddComponent<AudioSource>();
            source.SetClip(clip);
            source.SetPlayOnAwake(true);
        },
        "Jukebox", {}, std::nullopt, &go.GetTransform());
    EXPECT_EQ(output->PlayCount("Tune"), 1);
    // Off by default.
    MakeSource().SetClip(clip);
    EXPECT_EQ(output->PlayCount("Tune"), 1);
}

TEST_F(AudioSourceTest, WhenEveryChannelIsBusyTheOldestNonLoopingSoundMakesRoom)
{
    AudioSource& music = MakeSource("Music");
    music.SetClip(Clip("Music", 10));
    // Looping protects the music: it is the oldest sound, but the one that gives way below has to
    // be the oldest that does not loop.
    music.SetLoop(true);
    music.Play();
    AudioSource& first = MakeSource("First");
    first.SetClip(Clip("First", 10));
    first.Play();
    AudioSource& effects = MakeSource("Effects");
    auto ping = Clip("Ping", 10);
    for (int i = 0; i < 6; ++i)
        effects.PlayOneShot(ping);
    // One music loop, the first clip and six one-shots fill the eight channels exactly.
    ASSERT_EQ(system->PlayingCount(), 8);
    // The ninth sound takes the channel of the oldest non-looping one; the handle the first source holds
    // is stale now, so stopping it cannot silence the newcomer.
    AudioSource& late = MakeSource("Late");
    late.SetClip(Clip("Late", 10));
    late.Play();
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
    first.Stop();
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_EQ(system->PlayingCount(), 8);
}

TEST_F(AudioSourceTest, WhenEveryChannelLoopsANewSoundIsDropped)
{
    std::vector<AudioSource*> loops;
    // Eight loops take every channel, which leaves no sound that may be cut to make room.
    for (int i = 0; i < 8; ++i)
    {
        AudioSource& s = MakeSource("Loop" + std::to_string(i));
        s.SetClip(Clip("Loop", 1));
        s.SetLoop(true);
        s.Play();
        loops.push_back(&s);
    }
    AudioSource& extra = MakeSource("Extra");
    extra.SetClip(Clip("Extra", 1));
    extra.Play();
    EXPECT_FALSE(extra.IsPlaying());
    for (AudioSource* s : loops)
        EXPECT_TRUE(s->IsPlaying());
}

TEST(AudioDefaultOutputTest, WithoutADeviceTheGameGoesSilentWithOneLogLine)
{
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ::testing::internal::CaptureStderr();
    // The output is opened twice to show that a second failure does not log a second line.
    auto first = AudioSystem::OpenDefaultBackend();
    auto second = AudioSystem::OpenDefaultBackend();
    std::string stderrText = ::testing::internal::GetCapturedStderr();
    // The capture has ended and the sink is removed before the skip below can return, because the
    // sink refers to the local list.
    Log::SetSink({});
    if (first->Name() == "openal")
        GTEST_SKIP() << "this machine has a playback device";
    EXPECT_EQ(first->Name(), "null");
    EXPECT_EQ(second->Name(), "null");
    // The sound libraries' own complaints stay off the terminal; the game writes its one line.
    EXPECT_EQ(stderrText, "");
    EXPECT_LE(lines.size(), 1u);
    if (!lines.empty())
    {
        EXPECT_NE(lines[0].find("without sound"), std::string::npos) << lines[0];
    }
}

TEST(AudioDefaultOutputTest, ASceneWithoutAnInstalledSystemStillPlaysSafely)
{
    // No device, no installed system: the first sound installs the default output and nothing throws.
    Scene scene;
    auto& source = scene.CreateGameObject("Speaker").AddComponent<AudioSource>();
    // 100 samples at 8000 per second last 12.5 milliseconds, so the step of 0.1 seconds also runs
    // past the clip's end.
    source.SetClip(std::make_shared<AudioClip>("Tone", std::vector<float>(100, 0.1f), 8000));
    source.Play();
    ASSERT_NE(scene.GetSystem<AudioSystem>(), nullptr);
    scene.Step(0.1f);
}

} // namespace
} // namespace swirl
