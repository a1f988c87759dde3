/*
 * Plays generated sine clips through the OpenAL backend and measures the samples it renders. The
 * backend renders only when a test asks for frames, so sound moves on by frame count and not by
 * the clock. Tests change a source, often render a short stretch that they throw away, and then
 * judge the next one by its loudness or by the strength of single frequencies.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace swirl
{
namespace
{
constexpr int RATE = 44100;

std::shared_ptr<AudioClip> Sine(const char* name, float hz, float seconds, float amplitude = 0.5f)
{
    std::vector<float> s(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / RATE);
    return std::make_shared<AudioClip>(name, std::move(s), RATE);
}

// Renders through OpenAL Soft's loopback device: what the tests measure is what a speaker would get.
class OpenAlLoopbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        auto backend = OpenAlAudioBackend::OpenLoopback(RATE, &error);
        ASSERT_TRUE(backend) << error;
        // The pointer is taken before the system takes over the backend; Render needs it to draw
        // samples by hand.
        device = backend.get();
        AudioSystem::Install(scene, std::move(backend));
    }
    AudioSource& MakeSource() { return scene.CreateGameObject("Speaker").AddComponent<AudioSource>(); }
    /// Left channel of the next `frames` frames.
    std::vector<float> Render(int frames)
    {
        // The device writes left and right samples in turn, so the buffer holds two per frame and
        // the left channel sits at the even indices.
        std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
        device->RenderSamples(stereo.data(), frames);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            left[i] = stereo[2 * i];
        return left;
    }
    static float Rms(const std::vector<float>& s)
    {
        double sum = 0;
        for (float v : s)
            sum += static_cast<double>(v) * v;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    }
    /// Strength of one frequency in the signal (Goertzel), normalised so a full-scale sine reads about 0.5.
    static float Strength(const std::vector<float>& s, float hz)
    {
        // a and b hold the filter's last two outputs. The result grows with amplitude, so the
        // default sine of 0.5 reads about 0.25 at its own frequency when it plays at full volume.
        double w = 2 * std::numbers::pi * hz / RATE, c = 2 * std::cos(w), a = 0, b = 0;
        for (float v : s)
        {
            double next = v + c * a - b;
            b = a;
            a = next;
        }
        double power = a * a + b * b - c * a * b;
        return static_cast<float>(std::sqrt(power) / static_cast<double>(s.size()));
    }

    Scene scene;
    OpenAlAudioBackend* device = nullptr;
};

TEST_F(OpenAlLoopbackTest, APlayedClipReachesTheMixAndStopSilencesIt)
{
    AudioSource& source = MakeSource();
    source.SetClip(Sine("A", 440, 2));
    EXPECT_EQ(Rms(Render(2048)), 0.0f);
    source.Play();
    std::vector<float> playing = Render(8192);
    EXPECT_GT(Rms(playing), 0.1f);
    // 660 Hz is not in the clip and serves as the yardstick: loudness alone would not prove that
    // the right tone is playing.
    EXPECT_GT(Strength(playing, 440), 10 * Strength(playing, 660));
    source.Stop();
    Render(1024); // OpenAL Soft may fade the cut over a few samples
    EXPECT_LT(Rms(Render(2048)), 1e-4f);
}

TEST_F(OpenAlLoopbackTest, VolumeAndPitchChangeWhatIsHeard)
{
    AudioSource& source = MakeSource();
    source.SetClip(Sine("A", 440, 3));
    source.SetLoop(true);
    source.Play();
    // These frames are thrown away so that the start of the sound, and later each change of volume
    // or pitch, has settled before the measurement.
    Render(1024);
    float full = Rms(Render(8192));
    source.SetVolume(0.5f);
    Render(1024);
    // Comparing with the earlier loudness cancels any fixed gain of the device.
    EXPECT_NEAR(Rms(Render(8192)) / full, 0.5f, 0.05f);
    source.SetPitch(1.5f);
    Render(1024);
    std::vector<float> raised = Render(8192);
    // Pitch 1.5 moves the tone from 440 to 660 Hz.
    EXPECT_GT(Strength(raised, 660), 10 * Strength(raised, 440));
}

TEST_F(OpenAlLoopbackTest, OneShotsSoundTogetherWithTheMainClip)
{
    AudioSource& source = MakeSource();
    source.SetClip(Sine("A", 440, 1));
    source.Play();
    source.PlayOneShot(Sine("E", 660, 1));
    std::vector<float> mix = Render(8192);
    float a = Strength(mix, 440), e = Strength(mix, 660);
    EXPECT_GT(a, 0.05f);
    // Both clips have the same amplitude and volume, so their strengths must be about equal.
    EXPECT_NEAR(e / a, 1.0f, 0.2f);
}

TEST_F(OpenAlLoopbackTest, AClipStopsAtItsEndUnlessItLoopsAndSixteenBitClipsPlayToo)
{
    // 44100 / 20 makes 2205 samples, a clip of 50 milliseconds.
    std::vector<std::int16_t> pcm(RATE / 20);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(
            12000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / RATE));
    auto shortClip = std::make_shared<AudioClip>("Short", std::move(pcm), RATE);
    AudioSource& once = MakeSource();
    once.SetClip(shortClip);
    AudioSource& looped = MakeSource();
    looped.SetClip(shortClip);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    EXPECT_GT(Rms(Render(1024)), 0.1f);
    // Together with the 1024 frames above this makes 5434, well past the clip's 2205: the single
    // play has ended and the loop has wrapped around.
    Render(RATE / 10);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    looped.Stop();
}

} // namespace
} // namespace swirl
