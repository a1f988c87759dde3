/*
 * Drives an AudioManager in a sandboxed scene whose audio backend records each play, so counts,
 * gain, pitch and loop flags can be read back without a device. Make builds the manager over a
 * fixed effect table. The tests then call its play and stop methods and read the outcome from the
 * backend, from the AudioSystem's count of playing voices or from the manager's own sources. The
 * mute switches are reached through PlayerPreferences::Instance() rather than the scene, so the
 * fixture clears them before and after each test. The last test uses an OpenAL loopback device
 * instead and measures the rendered samples.
 */
#include "world/AudioManager.h"

#include "content/sound/SoundRecipes.h"
#include "core/AnimationManager.h"
#include "core/PlayerPreferences.h"
#include "core/RootManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "support/GameSandbox.h"
#include "support/LiveObject.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
using Sfx = AudioManager::SfxClipsClass;
using Music = AudioManager::MainSoundsClass;

// The sample count sets how long the clip plays: 1 s gives 8000 samples at 8000 Hz, 20 s gives
// 160000. The timing tests rely on that length.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds)
{
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.2f), 8000);
}

// The tune callback runs last, so it can override the name and clip as well as set flags. The
// default length of one second is what the restart test measures against.
Sfx Effect(const std::string& name, const std::function<void(Sfx&)>& tune = {}, float seconds = 1)
{
    Sfx e;
    e.clipName = name;
    e.audioClip = Clip(name, seconds);
    // Calling an empty std::function throws std::bad_function_call, hence the check before use.
    if (tune)
        tune(e);
    return e;
}

// Twenty seconds outlasts every wait in these tests, so a track found silent was stopped and did
// not run out. The volume 0.6 returns as the expected gain, and halved as 0.3 in the pitch test.
Music Track(const std::string& name, bool pitchAffected = false)
{
    Music m;
    m.clipName = name;
    m.soundClip = Clip(name, 20);
    m.clipVolume = 0.6f;
    m.pitchAffected = pitchAffected;
    return m;
}

class AudioManagerTest : public ::testing::Test
{
protected:
    // The audio system and the AnimationManager are in place before a test can call Make, and both
    // switches start unmuted.
    AudioManagerTest()
    {
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves backend empty. It owns
        // nothing and is good only while the audio system keeps the backend.
        output = backend.get();
        audio = &AudioSystem::Install(scene, std::move(backend));
        scene.CreateGameObject("AnimationManager").AddComponent<AnimationManager>();
        SetMuted(false, false);
    }
    ~AudioManagerTest() override { SetMuted(false, false); }
    // True means muted for both flags, although the preference calls speak of a sound state and a
    // music state.
    static void SetMuted(bool sound, bool music)
    {
        PlayerPreferences::Instance().SaveSoundState(sound);
        PlayerPreferences::Instance().SaveMusicState(music);
    }
    /// The usual table: one plain effect, one that takes the caller's pitch, one with a random pitch,
    /// the footsteps, plus whatever the test adds.
    AudioManager& Make(std::vector<Sfx> extra = {}, std::vector<Music> music = {Track("Music-1")})
    {
        std::vector<Sfx> effects = {Effect("Plain", [](Sfx& e) { e.clipVolume = 0.8f; }),
                                    Effect("Pitched", [](Sfx& e) { e.usingPitch = true; }),
                                    Effect("Random",
                                           [](Sfx& e)
                                           {
                                               e.randomizePitch = true;
                                               e.randomizeRange = 0.1f;
                                           }),
                                    Effect("Footsteps", [](Sfx& e) { e.clipVolume = 0.35f; })};
        // Extras go behind the fixed entries, so an extra that reuses a name such as "Plain" is
        // the later one and wins in the manager's table.
        effects.insert(effects.end(), extra.begin(), extra.end());
        return scene.CreateGameObject("AudioManager")
            .AddComponent<AudioManager>(std::move(effects), std::move(music));
    }
    /// Frames of 1/60 s of real time; the game may be paused meanwhile.
    void Wait(float seconds)
    {
        // Rounding keeps a product that lands just below a whole number from losing a frame. A
        // wait of 0.15 s is 9 frames; 0.07 s is 4.2 frames and becomes 4.
        for (int frames = static_cast<int>(std::lround(seconds * 60)); frames > 0; --frames)
            scene.Step(1.0f / 60.0f);
    }

    // Members initialise in declaration order, so the sandbox must stand before the scene
    // reference taken from it.
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    NullAudioBackend* output = nullptr;
    AudioSystem* audio = nullptr;
};

// Pitch belongs to a source, not to a single play. An effect that changes pitch therefore gets a
// private source, because bending the shared one would also bend whatever else sounds there.
TEST_F(AudioManagerTest, SetUpRegistersAndGivesEveryPitchChangingEffectASourceOfItsOwn)
{
    AudioManager& manager = Make({Effect("Plain", [](Sfx& e) { e.clipVolume = 0.5f; })});
    EXPECT_EQ(RootManager::audioManager.Get(), &manager);
    std::vector<AudioSource*> sources;
    manager.GetGameObject().GetComponents(sources);
    // Shared effects source, "Pitched", "Random", music, footsteps.
    EXPECT_EQ(sources.size(), 5u);
    EXPECT_EQ(manager.SfxSources.at("Plain").mySource, manager._mainSfxSource);
    // Footsteps played by name go through the shared source, while footStepSource is a separate
    // source holding the same clip and volume.
    EXPECT_EQ(manager.SfxSources.at("Footsteps").mySource, manager._mainSfxSource);
    AudioSource* pitched = manager.SfxSources.at("Pitched").mySource.Get();
    AudioSource* random = manager.SfxSources.at("Random").mySource.Get();
    // Stops the test here on a null source, since both pointers are dereferenced below.
    ASSERT_TRUE(pitched && random);
    EXPECT_NE(pitched, manager._mainSfxSource.Get());
    EXPECT_NE(pitched, random);
    EXPECT_EQ(pitched->GetClip(), manager.SfxSources.at("Pitched").audioClip);
    EXPECT_FALSE(pitched->GetPlayOnAwake());
    // A later entry of the same name replaces the earlier one.
    EXPECT_FLOAT_EQ(manager.SfxSources.at("Plain").clipVolume, 0.5f);
    EXPECT_TRUE(LiveObject(manager.mainMusicSource).GetLoop());
    EXPECT_FALSE(LiveObject(manager.mainMusicSource).GetPlayOnAwake());
    EXPECT_EQ(manager.MusicSources.count("Music-1"), 1u);
    EXPECT_EQ(LiveObject(manager.footStepSource).GetClip(), manager.SfxSources.at("Footsteps").audioClip);
    EXPECT_FLOAT_EQ(LiveObject(manager.footStepSource).GetVolume(), 0.35f);
    EXPECT_EQ(output->Played().size(), 0u);
}

// The missing entry is reported through the log, not by an exception: exactly one error naming
// "Footsteps", with the rest of the manager usable.
TEST_F(AudioManagerTest, AListWithoutFootstepsIsAConfigurationFault)
{
    std::vector<std::string> errors;
    // The sink captures the local vector by reference, so it must be removed before the test ends.
    Log::SetSink(
        [&](LogLevel level, std::string_view line)
        {
            if (level >= LogLevel::Error)
                errors.emplace_back(line);
        });
    // Built by hand because Make puts "Footsteps" into every table.
    auto& manager = scene.CreateGameObject("AudioManager")
                        .AddComponent<AudioManager>(std::vector<Sfx>{Effect("Plain")}, std::vector<Music>{});
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Footsteps"), std::string::npos) << errors[0];
    // What was set up still works, and stopping footsteps is harmless.
    manager.StopFootSteps();
    manager.PlaySfx("Plain");
    EXPECT_EQ(output->PlayCount("Plain"), 1);
}

// If a muted call started the cool-down, the first play after unmuting would be refused. No frame
// is stepped here, so such a cool-down would still be running at the last PlaySfx.
TEST_F(AudioManagerTest, MutedSoundNeitherPlaysNorStartsACoolDown)
{
    AudioManager& manager = Make({Effect("Coin",
                                         [](Sfx& e)
                                         {
                                             e.usingDelay = true;
                                             e.delayTimer = 0.3f;
                                         })});
    SetMuted(true, false);
    manager.PlaySfx("Coin");
    manager.PlaySfx("Plain");
    EXPECT_EQ(output->Played().size(), 0u);
    EXPECT_FALSE(manager.SfxSources.at("Coin").isOnDelay);
    SetMuted(false, false);
    manager.PlaySfx("Coin");
    EXPECT_EQ(output->PlayCount("Coin"), 1);
}

// Calls come at 0, 0.05, 0.10 and 0.25 s, and only the first sounds. Four more frames reach about
// 0.317 s, past the 0.3 s delay. The refused calls do not extend the cool-down; otherwise the one
// at 0.25 s would hold it until 0.55 s.
TEST_F(AudioManagerTest, ACoolDownRefusesReplaysForItsLengthOfRealTime)
{
    AudioManager& manager = Make({Effect("Coin",
                                         [](Sfx& e)
                                         {
                                             e.usingDelay = true;
                                             e.delayTimer = 0.3f;
                                         })});
    scene.Time().SetTimeScale(0); // paused: the cool-down runs on real time all the same
    manager.PlaySfx("Coin");
    Wait(0.05f);
    manager.PlaySfx("Coin");
    Wait(0.05f);
    manager.PlaySfx("Coin");
    EXPECT_EQ(output->PlayCount("Coin"), 1);
    EXPECT_TRUE(manager.SfxSources.at("Coin").isOnDelay);
    Wait(0.15f); // 0.25 s since the first play
    manager.PlaySfx("Coin");
    EXPECT_EQ(output->PlayCount("Coin"), 1);
    Wait(0.07f); // past 0.3 s
    EXPECT_FALSE(manager.SfxSources.at("Coin").isOnDelay);
    manager.PlaySfx("Coin");
    EXPECT_EQ(output->PlayCount("Coin"), 2);
}

// A shouldNotSpam effect replaces its own voice: two plays are recorded but one voice sounds. The
// clip lasts 1 s, so the first play would have ended at 1.0 s; finding it playing at 1.1 s proves
// the restart.
TEST_F(AudioManagerTest, ANoSpamEffectRestartsWhileAnOrdinaryOneLayers)
{
    AudioManager& manager = Make({Effect("Sting", [](Sfx& e) { e.shouldNotSpam = true; })});
    manager.PlaySfx("Sting");
    Wait(0.2f);
    manager.PlaySfx("Sting");
    EXPECT_EQ(output->PlayCount("Sting"), 2);
    EXPECT_EQ(audio->PlayingCount(), 1);
    EXPECT_TRUE(LiveObject(manager._mainSfxSource).IsPlaying());
    Wait(0.9f); // the restart runs a full second from the second call
    EXPECT_TRUE(LiveObject(manager._mainSfxSource).IsPlaying());
    // Clears the remaining voice so that the counts below belong to "Plain" alone.
    manager.StopSfx("Sting");

    manager.PlaySfx("Plain");
    manager.PlaySfx("Plain");
    EXPECT_EQ(output->PlayCount("Plain"), 2);
    EXPECT_EQ(audio->PlayingCount(), 2);
    EXPECT_EQ(LiveObject(manager._mainSfxSource).PlayingOneShotCount(), 2);
}

// The caller's pitch reaches effects with usingPitch only. "Plain" ignores the 2.0 and plays at 1,
// and "Random" ignores the 3.0 and draws within 1 ± 0.1.
TEST_F(AudioManagerTest, PitchComesFromTheCallerOrAtRandomAndTheSharedSourceKeepsItsOwn)
{
    AudioManager& manager = Make();
    manager.PlaySfx("Pitched", 1.35f);
    EXPECT_FLOAT_EQ(output->Played().back().pitch, 1.35f);
    manager.PlaySfx("Pitched", 0.5f);
    EXPECT_FLOAT_EQ(LiveObject(manager.SfxSources.at("Pitched").mySource).GetPitch(), 0.5f);
    manager.PlaySfx("Plain", 2.0f);
    EXPECT_FLOAT_EQ(output->Played().back().pitch, 1.0f);
    EXPECT_FLOAT_EQ(output->Played().back().gain, 0.8f);
    std::vector<float> pitches;
    // Twenty draws must spread over more than 0.02 of the possible 0.2. A pitch drawn once and
    // then reused would pass the range checks but fail that one.
    for (int i = 0; i < 20; ++i)
    {
        manager.PlaySfx("Random", 3.0f);
        pitches.push_back(output->Played().back().pitch);
    }
    for (float p : pitches)
    {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.1f);
    }
    EXPECT_GT(*std::max_element(pitches.begin(), pitches.end()) -
                  *std::min_element(pitches.begin(), pitches.end()),
              0.02f);
}

// The fade works on the volume of the source, from 0 up to the effect's clipVolume, here 0.8. Any
// later play on the same source has to end it, or the fade would go on overwriting the new volume.
TEST_F(AudioManagerTest, FadeInRisesFromSilenceAndTheNextPlayStopsARunningFade)
{
    AudioManager& manager = Make();
    AudioSource& shared = LiveObject(manager._mainSfxSource);
    manager.PlaySfx("Plain", 1, true, 0.5f);
    EXPECT_FLOAT_EQ(shared.GetVolume(), 0);
    Wait(0.25f);
    EXPECT_GT(shared.GetVolume(), 0.1f);
    EXPECT_LT(shared.GetVolume(), 0.8f);
    manager.PlaySfx("Footsteps");
    EXPECT_FLOAT_EQ(shared.GetVolume(), 0.35f);
    // The interrupted fade had 0.25 s left. Left running, it would have lifted the volume to 0.8
    // by now.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(shared.GetVolume(), 0.35f);
    manager.PlaySfx("Plain", 1, true, 0.5f);
    Wait(0.55f);
    EXPECT_FLOAT_EQ(shared.GetVolume(), 0.8f);
}

// A stop acts on the whole source the named effect uses, not on its clip. "Plain" and "Other"
// share one and fall silent together; "Pitched" has its own and remains as the single voice.
TEST_F(AudioManagerTest, StopSfxSilencesTheEffectsSourceOnly)
{
    AudioManager& manager = Make({Effect("Other")});
    manager.PlaySfx("Plain");
    manager.PlaySfx("Other");
    manager.PlaySfx("Pitched");
    manager.StopSfx("Plain"); // the shared source: "Other" goes with it
    EXPECT_EQ(LiveObject(manager._mainSfxSource).PlayingOneShotCount(), 0);
    EXPECT_EQ(audio->PlayingCount(), 1);
    manager.StopSfx("Pitched");
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioManagerTest, UnknownNamesAreIgnoredWithoutAWord)
{
    AudioManager& manager = Make();
    std::vector<std::string> lines;
    // Collects lines of every level, so even a debug message would fail the test.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    manager.PlaySfx("Kazoo");
    manager.StopSfx("Kazoo");
    manager.PlayMusic("Music-9");
    Log::SetSink({});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(output->Played().size(), 0u);
}

// With a last argument of false, PlayMusic keeps a track that is already running, so the play
// count stays at 1. OnMainMenu starts it afresh and the count becomes 2.
TEST_F(AudioManagerTest, PlayMusicLeavesARunningTrackAloneAndTheMainMenuRestartsIt)
{
    AudioManager& manager = Make({Effect("Woo", [](Sfx& e) { e.usingPitch = true; })});
    manager.PlayMusic("Music-1", 0, false);
    ASSERT_TRUE(LiveObject(manager.mainMusicSource).IsPlaying());
    EXPECT_FLOAT_EQ(output->Played().back().gain, 0.6f);
    EXPECT_TRUE(output->Played().back().loop);
    Wait(1);
    manager.PlayMusic("Music-1", 0, false);
    EXPECT_EQ(output->PlayCount("Music-1"), 1);
    // "Woo" sits on a private source and lasts a second. No frame passes before OnMainMenu, so its
    // silence afterwards shows that the menu stops private sources too.
    manager.PlaySfx("Woo");
    manager.OnMainMenu();
    EXPECT_EQ(output->PlayCount("Music-1"), 2);
    EXPECT_TRUE(LiveObject(manager.mainMusicSource).IsPlaying());
    EXPECT_FALSE(LiveObject(manager.SfxSources.at("Woo").mySource).PlayingOneShotCount());
    // A change of music to an unknown name stops the running track and starts nothing.
    manager.PlayMusic("Music-9", 0, true);
    EXPECT_FALSE(LiveObject(manager.mainMusicSource).IsPlaying());
    manager.PlayMusic("Music-1");
    // The source is already silent on the next line with no frame stepped, so this stop takes
    // effect at once.
    manager.StopMusic("Music-1", 1);
    EXPECT_FALSE(LiveObject(manager.mainMusicSource).IsPlaying());
}

// The music switch is read at the time of each call and blocks both PlayMusic and OnMainMenu.
TEST_F(AudioManagerTest, MutedMusicStartsNothing)
{
    AudioManager& manager = Make();
    SetMuted(false, true);
    manager.PlayMusic("Music-1");
    manager.OnMainMenu();
    EXPECT_FALSE(LiveObject(manager.mainMusicSource).IsPlaying());
    SetMuted(false, false);
    manager.OnMainMenu(); // the settings panel does this when music is switched back on
    EXPECT_TRUE(LiveObject(manager.mainMusicSource).IsPlaying());
}

// The second argument scales the track's volume: 0.6 × 0.5 gives the 0.3 expected below. Both
// values must be reached within three frames.
TEST_F(AudioManagerTest, PitchMusicBendsAPitchAffectedTrackQuickly)
{
    AudioManager& manager = Make({}, {Track("Music-1", true)});
    manager.PitchMusic(1.2f, 0.5f); // nothing plays: nothing to bend
    EXPECT_FLOAT_EQ(LiveObject(manager.mainMusicSource).GetPitch(), 1);
    manager.PlayMusic("Music-1");
    manager.PitchMusic(1.2f, 0.5f);
    Wait(0.05f);
    EXPECT_FLOAT_EQ(LiveObject(manager.mainMusicSource).GetPitch(), 1.2f);
    EXPECT_FLOAT_EQ(LiveObject(manager.mainMusicSource).GetVolume(), 0.3f);
    SetMuted(true, false); // the effects switch guards it
    // If this call were let through, the pitch would be back at 1 after the wait; it stays at 1.2.
    manager.PitchMusic(1, 1);
    Wait(0.05f);
    EXPECT_FLOAT_EQ(LiveObject(manager.mainMusicSource).GetPitch(), 1.2f);
}

TEST_F(AudioManagerTest, StopFootStepsStopsThePlayingFootsteps)
{
    AudioManager& manager = Make();
    manager.PlayFootSteps(); // no effect
    EXPECT_FALSE(LiveObject(manager.footStepSource).IsPlaying());
    // PlayFootSteps starts nothing, so the source is started directly. Looping keeps it from
    // ending by itself, which leaves StopFootSteps as the cause of the silence.
    LiveObject(manager.footStepSource).SetLoop(true);
    LiveObject(manager.footStepSource).Play();
    manager.StopFootSteps();
    EXPECT_FALSE(LiveObject(manager.footStepSource).IsPlaying());
    manager.OnLevelStart();
    manager.OnLevelEnd();
    // The one recorded play is the direct Play above; starting and ending a level add none.
    EXPECT_EQ(output->PlayCount("Footsteps"), 1);
}

// Runs the path from PlaySfx to real mixed samples, which the recording backend cannot show. It
// has no fixture, so it installs the audio system and unmutes sound by itself.
TEST(AudioManagerLoopbackTest, APlayedEffectReachesTheMix)
{
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
    std::string error;
    // An empty result means the device could not be opened; the reason is then in error.
    auto backend = OpenAlAudioBackend::OpenLoopback(44100, &error);
    ASSERT_TRUE(backend) << error;
    OpenAlAudioBackend* device = backend.get();
    AudioSystem::Install(scene, std::move(backend));
    PlayerPreferences::Instance().SaveSoundState(false);
    Sfx button;
    button.clipName = "Button";
    button.audioClip = SoundRecipes::Synthesize("Button");
    button.usingPitch = true;
    Sfx steps;
    steps.clipName = "Footsteps";
    steps.audioClip = SoundRecipes::Synthesize("Footsteps");
    auto& manager = scene.CreateGameObject("AudioManager")
                        .AddComponent<AudioManager>(std::vector<Sfx>{button, steps}, std::vector<Music>{});
    // Renders the next 2048 stereo frames, about 46 ms at 44100 Hz, and returns the sum of their
    // squares. Each call moves the mix forward, so two calls measure different stretches of time.
    auto energy = [&]
    {
        std::vector<float> mix(2 * 2048);
        device->RenderSamples(mix.data(), 2048);
        double sum = 0;
        for (float s : mix)
            sum += static_cast<double>(s) * s;
        return sum;
    };
    // Exact zero is expected because nothing has been played yet. It rules out background sound as
    // the source of the energy measured after the play.
    EXPECT_EQ(energy(), 0.0);
    manager.PlaySfx("Button", 0.8f);
    EXPECT_GT(energy(), 1.0);
}

} // namespace
} // namespace swirl
