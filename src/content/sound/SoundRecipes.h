#pragma once

#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

// The game's sounds, synthesised from code at start-up: no audio files ship with the game. Every sound
// shares one voice: soft sine and triangle tones with quick envelopes, notes of the C major pentatonic
// scale, a touch of bell overtone and a short room echo; crunches and drums are filtered noise.
class SoundRecipes
{
public:
    static constexpr int SFX_RATE = 44100;
    /// The menu music is long and soft, so half the rate keeps it cheap to make and to hold.
    static constexpr int MUSIC_RATE = 22050;

    /// Every recipe name, in a fixed order.
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    /// Synthesises one sound; throws std::out_of_range for a name that is not a recipe.
    static std::shared_ptr<AudioClip> Synthesize(std::string_view name);
    /// Synthesises every recipe.
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> SynthesizeAll();
};

} // namespace swirl
