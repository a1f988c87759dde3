#include "content/sound/SoundRecipes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace swirl
{
namespace
{
// Start-up cost of the game's sounds: every recipe, as BuildGameScene makes them. Target: under 100 ms.
void BM_SynthesizeAllSounds(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto clips = SoundRecipes::SynthesizeAll();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// The menu loop alone: by far the longest sound.
void BM_SynthesizeMenuMusic(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto clip = SoundRecipes::Synthesize("Music-1");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_SynthesizeMenuMusic)->Unit(benchmark::kMillisecond);

// Everything but the music.
void BM_SynthesizeEffects(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& name : SoundRecipes::Names())
            if (name != "Music-1")
            {
                auto clip = SoundRecipes::Synthesize(name);
                benchmark::DoNotOptimize(clip);
            }
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

// The bookkeeping of one layered effect: a one-shot started on a busy source (null output).
void BM_PlayOneShot(benchmark::State& state)
{
    Scene scene;
    AudioSystem::Install(scene, std::make_unique<NullAudioBackend>());
    auto& source = scene.CreateGameObject("Speaker").AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>("Ping", std::vector<float>(800, 0.1f), 8000);
    for (auto _ : state)
        source.PlayOneShot(clip);
}
BENCHMARK(BM_PlayOneShot);

} // namespace
} // namespace swirl

BENCHMARK_MAIN();
