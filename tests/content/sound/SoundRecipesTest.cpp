/*
 * Synthesizes the game's sounds and measures the samples, since a test cannot listen. The clips
 * are made once for the suite and shared, so the tests only read them. Small helpers reduce a clip
 * to one number, for loudness, largest jump or brightness, and the tests hold those against
 * limits. Effects and the looping menu music get different rules, and the last test writes the
 * clips to disk for a person to hear.
 */
#include "content/sound/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Every sound the game asks for by name.
const std::vector<std::string> GAME_SOUNDS = {
    "Button",   "Error",   "Upgraded",     "ShopBought", "CoinCollect", "LevelSuccess", "Death",  "LevelFail",
    "DrumRoll", "GoingUp", "FillComplete", "Bip",        "GreenWin",    "JumpPlayer",   "Break1", "Break2",
    "Break3",   "Break4",  "Break5",       "Woo",        "Footsteps",   "Music-1"};

// Root mean square of a window of samples. The window is cut at the clip's end but still divided
// by the full count, so missing samples weigh as silence: three samples of 0.5 in a window of four
// give sqrt(0.75 / 4), about 0.43. A count of zero gives 0.
float Rms(const AudioClip& clip, std::size_t first, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = first; i < first + count && i < clip.SampleCount(); ++i)
        sum += static_cast<double>(clip.SampleAt(i)) * clip.SampleAt(i);
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

// The biggest jump between neighbouring samples, which is what the ear hears as a click. Clips
// with fewer than two samples give 0.
float LargestStep(const AudioClip& clip)
{
    float step = 0;
    for (std::size_t i = 1; i < clip.SampleCount(); ++i)
        step = std::max(step, std::fabs(clip.SampleAt(i) - clip.SampleAt(i - 1)));
    return step;
}

class SoundRecipesTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { clips = SoundRecipes::SynthesizeAll(); }
    static void TearDownTestSuite() { clips.clear(); }
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> SoundRecipesTest::clips;

TEST_F(SoundRecipesTest, EverySoundTheGameNamesIsARecipe)
{
    for (const std::string& name : GAME_SOUNDS)
    {
        EXPECT_TRUE(SoundRecipes::Has(name)) << name;
        // Has to stop the test, because at() on the next line throws for an absent name.
        ASSERT_TRUE(clips.count(name)) << name;
        EXPECT_EQ(clips.at(name)->Name(), name);
    }
    // An unknown name is answered with false by Has but with an exception by Synthesize.
    EXPECT_FALSE(SoundRecipes::Has("Break6"));
    EXPECT_THROW(SoundRecipes::Synthesize("Break6"), std::out_of_range);
}

TEST_F(SoundRecipesTest, EffectsAreAudibleShortUnclippedAndStartAndEndQuietly)
{
    for (const auto& [name, clip] : clips)
    {
        // The music has its own sample rate and is far longer than the 2.5 seconds allowed here;
        // it has its own test.
        if (name == "Music-1")
            continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(clip->SampleRate(), SoundRecipes::SFX_RATE);
        EXPECT_GE(clip->Length(), 0.05f);
        EXPECT_LE(clip->Length(), 2.5f);
        EXPECT_LE(clip->Peak(), 1.0f);
        EXPECT_GE(clip->Peak(), 0.5f);
        EXPECT_GT(Rms(*clip, 0, clip->SampleCount()), 0.02f);
        // No click at either end: the first sample rises from silence, the last milliseconds are faded.
        EXPECT_LT(std::fabs(clip->SampleAt(0)), 0.05f);
        // The start index is an unsigned subtraction, so the clip needs at least 44 samples.
        EXPECT_LT(Rms(*clip, clip->SampleCount() - 44, 44), 0.01f);
    }
}

TEST_F(SoundRecipesTest, MenuMusicIsLongAndLoopsWithoutASeam)
{
    const AudioClip& music = *clips.at("Music-1");
    EXPECT_EQ(music.SampleRate(), SoundRecipes::MUSIC_RATE);
    EXPECT_GE(music.Length(), 20.0f);
    EXPECT_LE(music.Peak(), 1.0f);
    // Audible from start to end: no second of it is silent.
    for (std::size_t second = 0; second + 1 < static_cast<std::size_t>(music.Length()); ++second)
        EXPECT_GT(Rms(music, second * music.SampleRate(), music.SampleRate()), 0.02f) << "second " << second;
    // Looping joins the last sample to the first: that step must be no bigger than the tune's own steps.
    float seam = std::fabs(music.SampleAt(0) - music.SampleAt(music.SampleCount() - 1));
    EXPECT_LE(seam, LargestStep(music));
    EXPECT_LT(seam, 0.05f);
}

/// A rough centre frequency: how fast the signal changes against how loud it is (the RMS of the first
/// difference over the RMS, in Hz).
float Brightness(const AudioClip& clip)
{
    // Both sums run over the same samples, so their counts cancel in the ratio and no mean is
    // needed. A 100 Hz sine at 8000 samples a second has a ratio of about 0.0785, and 0.0785 x
    // 8000 / 6.283 gives about 100 again. Pure silence would divide zero by zero, so the clip must
    // be audible.
    double level = 0, change = 0;
    for (std::size_t i = 1; i < clip.SampleCount(); ++i)
    {
        double d = clip.SampleAt(i) - clip.SampleAt(i - 1);
        level += static_cast<double>(clip.SampleAt(i)) * clip.SampleAt(i);
        change += d * d;
    }
    return static_cast<float>(std::sqrt(change / level) * clip.SampleRate() / (2 * 3.14159265));
}

TEST_F(SoundRecipesTest, TheFiveBreaksDifferInLengthAndBrightness)
{
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
        {
            const AudioClip& x = *clips.at("Break" + std::to_string(a));
            const AudioClip& y = *clips.at("Break" + std::to_string(b));
            EXPECT_GT(std::fabs(x.Length() - y.Length()), 0.015f) << a << " vs " << b;
            // Larger over smaller makes the test independent of the pair's order: 1200 against
            // 1000 gives 1.2 and passes, 1100 against 1000 gives 1.1 and fails.
            float brighter = std::max(Brightness(x), Brightness(y));
            float darker = std::min(Brightness(x), Brightness(y));
            EXPECT_GT(brighter / darker, 1.15f) << a << " vs " << b;
        }
}

TEST_F(SoundRecipesTest, SynthesisIsTheSameEveryRun)
{
    auto again = SoundRecipes::Synthesize("Break3");
    const AudioClip& first = *clips.at("Break3");
    ASSERT_EQ(again->SampleCount(), first.SampleCount());
    // Compares the floats exactly, so a recipe's noise may not depend on the clock or on which
    // sounds were made before it.
    for (std::size_t i = 0; i < first.SampleCount(); ++i)
        ASSERT_EQ(again->SampleAt(i), first.SampleAt(i)) << i;
}

TEST_F(SoundRecipesTest, WritesEverySoundAsWavForListening)
{
    auto folder = std::filesystem::path(::testing::TempDir()) / "swirl-sounds";
    std::filesystem::create_directories(folder);
    for (const auto& [name, clip] : clips)
    {
        auto path = folder / (name + ".wav");
        ASSERT_TRUE(clip->WriteWav(path)) << path;
        // A 44-byte WAV header, then two bytes per sample: 1000 samples make 2044 bytes.
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * clip->SampleCount());
    }
    std::cout << "[ sounds   ] " << folder.string() << "\n";
}

} // namespace
} // namespace swirl
