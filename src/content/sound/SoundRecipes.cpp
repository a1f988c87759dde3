#include "content/sound/SoundRecipes.h"

#include "platform/audio/SynthBuffer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace swirl
{
namespace
{
using Recipe = std::function<std::shared_ptr<AudioClip>(const std::string& name)>;

constexpr int SFX = SoundRecipes::SFX_RATE;
// Effects are made a little below full scale; their table volumes balance them against each other.
constexpr float SFX_PEAK = 0.85f;

float Hz(float midi)
{
    return SynthBuffer::NoteFrequency(midi);
}

/// The house timbre: a sine with a soft octave overtone, quick attack, ringing decay.
Tone Bell(float start, float midi, float duration, float amplitude, float decay = 0.25f)
{
    Tone t;
    t.start = start;
    t.duration = duration;
    t.frequency = Hz(midi);
    t.amplitude = amplitude;
    t.overtone = 0.3f;
    t.envelope = {0.003f, decay, 0.0f, 0.06f};
    return t;
}

/// A rounder note for melodies and chords: a triangle through a gentle low-pass.
Tone Soft(float start, float midi, float duration, float amplitude,
          Envelope envelope = {0.01f, 0.3f, 0.4f, 0.12f})
{
    Tone t;
    t.start = start;
    t.duration = duration;
    t.frequency = Hz(midi);
    t.amplitude = amplitude;
    t.wave = Waveform::Triangle;
    t.envelope = envelope;
    t.lowPass = 2400;
    return t;
}

/// A low sine thump whose pitch falls, under drums and crunches.
Tone Thump(float start, float fromHz, float toHz, float duration, float amplitude)
{
    Tone t;
    t.start = start;
    t.duration = duration;
    t.frequency = fromHz;
    t.endFrequency = toHz;
    t.amplitude = amplitude;
    t.envelope = {0.002f, duration * 0.5f, 0.0f, 0.03f};
    return t;
}

/// The room every effect is heard in: one short echo.
void Room(SynthBuffer& b, float mix = 0.25f)
{
    b.AddEcho(0.085f, 0.3f, mix);
}

std::shared_ptr<AudioClip> Finish(SynthBuffer& b, const std::string& name, float peak = SFX_PEAK)
{
    b.FadeTail(0.02f);
    b.Normalize(peak);
    return b.TakeClip(name);
}

std::shared_ptr<AudioClip> Button(const std::string& name)
{
    // A short wooden pop: a falling sine blip with a tick of noise on top. Callers pitch it per button.
    SynthBuffer b(SFX, 0.16f);
    Tone pop = Thump(0, 1320, 700, 0.035f, 0.8f);
    pop.overtone = 0.15f;
    b.AddTone(pop);
    b.AddNoise({.start = 0,
                .duration = 0.004f,
                .amplitude = 0.25f,
                .envelope = {0.0005f, 0.003f, 0, 0.004f},
                .lowPass = 9000,
                .highPass = 2000,
                .seed = 11});
    Room(b, 0.15f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Error(const std::string& name)
{
    // Two low buzzy notes going down: a saw, softened by a low-pass, with a fast wobble.
    SynthBuffer b(SFX, 0.45f);
    for (auto [start, midi, length] : {std::array<float, 3>{0, 52, 0.11f}, {0.14f, 48, 0.17f}})
    {
        Tone t;
        t.start = start;
        t.duration = length;
        t.frequency = Hz(midi);
        t.amplitude = 0.6f;
        t.wave = Waveform::Saw;
        t.lowPass = 1100;
        t.vibratoDepth = 0.25f;
        t.vibratoRate = 28;
        t.envelope = {0.006f, 0.4f, 0.6f, 0.05f};
        b.AddTone(t);
    }
    Room(b, 0.15f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Bump(const std::string& name)
{
    // Running into a wall too strong to eat: a dull low thud that drops in pitch, with a muffled knock.
    SynthBuffer b(SFX, 0.3f);
    Tone thud;
    thud.duration = 0.08f;
    thud.frequency = 110;
    thud.endFrequency = 55;
    thud.amplitude = 0.8f;
    thud.envelope = {0.003f, 0.08f, 0.3f, 0.12f};
    b.AddTone(thud);
    b.AddNoise({.start = 0,
                .duration = 0.03f,
                .amplitude = 0.35f,
                .envelope = {0.002f, 0.03f, 0.0f, 0.03f},
                .lowPass = 900,
                .lowPassEnd = 300,
                .seed = 41});
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Upgraded(const std::string& name)
{
    // A rising chime: C E G C, sixty milliseconds apart, ringing out.
    SynthBuffer b(SFX, 0.95f);
    float start = 0;
    for (float midi : {84.0f, 88.0f, 91.0f, 96.0f})
    {
        b.AddTone(Bell(start, midi, 0.05f, 0.45f, 0.3f));
        start += 0.06f;
    }
    Room(b);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> ShopBought(const std::string& name)
{
    // A cheerful jingle: G C E, then G and C together with a sparkle an octave up.
    SynthBuffer b(SFX, 0.9f);
    b.AddTone(Bell(0.00f, 79, 0.05f, 0.4f, 0.12f));
    b.AddTone(Bell(0.07f, 84, 0.05f, 0.4f, 0.12f));
    b.AddTone(Bell(0.14f, 88, 0.05f, 0.4f, 0.15f));
    b.AddTone(Bell(0.22f, 91, 0.08f, 0.45f, 0.3f));
    b.AddTone(Bell(0.22f, 84, 0.08f, 0.3f, 0.3f));
    b.AddTone(Bell(0.26f, 103, 0.03f, 0.12f, 0.1f));
    Room(b);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> CoinCollect(const std::string& name)
{
    // The classic two-note coin: B then a ringing E.
    SynthBuffer b(SFX, 0.45f);
    b.AddTone(Bell(0.0f, 83, 0.05f, 0.45f, 0.06f));
    Tone ring = Bell(0.06f, 88, 0.05f, 0.5f, 0.18f);
    ring.overtone = 0.4f;
    b.AddTone(ring);
    Room(b, 0.2f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> LevelSuccess(const std::string& name)
{
    // A little fanfare: C E G up, then a held C major chord with the top C ringing.
    SynthBuffer b(SFX, 1.9f);
    float start = 0;
    for (float midi : {72.0f, 76.0f, 79.0f})
    {
        b.AddTone(Soft(start, midi, 0.09f, 0.35f, {0.005f, 0.15f, 0.3f, 0.05f}));
        b.AddTone(Bell(start, midi + 12, 0.05f, 0.15f, 0.12f));
        start += 0.11f;
    }
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f})
    {
        Tone t = Soft(0.34f, midi, 0.85f, 0.28f, {0.01f, 0.5f, 0.5f, 0.4f});
        t.vibratoDepth = 0.08f;
        t.vibratoRate = 5.5f;
        b.AddTone(t);
    }
    b.AddTone(Bell(0.34f, 96, 0.1f, 0.2f, 0.5f));
    Room(b);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Death(const std::string& name)
{
    // A falling sting: a triangle sliding from G down to a low C, over a dull thump.
    SynthBuffer b(SFX, 0.95f);
    Tone slide = Soft(0, 67, 0.55f, 0.5f, {0.005f, 0.6f, 0.5f, 0.2f});
    slide.endFrequency = Hz(48);
    slide.lowPass = 1800;
    b.AddTone(slide);
    b.AddTone(Thump(0, 130, 50, 0.2f, 0.6f));
    Room(b, 0.2f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> LevelFail(const std::string& name)
{
    // A sad little walk down the scale, the last note held.
    SynthBuffer b(SFX, 2.0f);
    const std::array<float, 5> notes = {69, 67, 64, 62, 60};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        bool last = i + 1 == notes.size();
        float start = 0.24f * static_cast<float>(i);
        b.AddTone(
            Soft(start, notes[i], last ? 0.7f : 0.18f, 0.4f, {0.01f, 0.35f, 0.35f, last ? 0.4f : 0.08f}));
        b.AddTone(Bell(start, notes[i] + 12, 0.05f, 0.1f, 0.15f));
    }
    Room(b, 0.3f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> DrumRoll(const std::string& name)
{
    // Soft snare taps every 45 ms, swelling: the wait before the reward.
    SynthBuffer b(SFX, 1.6f);
    int hits = 33;
    for (int i = 0; i < hits; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(hits - 1);
        b.AddNoise({.start = 0.045f * static_cast<float>(i),
                    .duration = 0.02f,
                    .amplitude = 0.25f + 0.6f * t,
                    .envelope = {0.001f, 0.018f, 0, 0.02f},
                    .lowPass = 5500,
                    .highPass = 700,
                    .seed = static_cast<std::uint64_t>(100 + i)});
    }
    Room(b, 0.15f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> GoingUp(const std::string& name)
{
    // A quick run up two octaves of the pentatonic scale.
    SynthBuffer b(SFX, 1.0f);
    const std::array<float, 10> notes = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    for (std::size_t i = 0; i < notes.size(); ++i)
        b.AddTone(Bell(0.065f * static_cast<float>(i), notes[i], 0.04f, 0.35f,
                       i + 1 == notes.size() ? 0.3f : 0.08f));
    Room(b);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> FillComplete(const std::string& name)
{
    // A flourish: a fast arpeggio up, then a shimmering chord.
    SynthBuffer b(SFX, 1.25f);
    float start = 0;
    for (float midi : {84.0f, 88.0f, 91.0f, 96.0f})
    {
        b.AddTone(Bell(start, midi, 0.03f, 0.35f, 0.08f));
        start += 0.04f;
    }
    for (float midi : {84.0f, 88.0f, 91.0f})
    {
        Tone t = Bell(0.18f, midi, 0.3f, 0.25f, 0.45f);
        t.vibratoDepth = 0.12f;
        t.vibratoRate = 7;
        b.AddTone(t);
    }
    Room(b, 0.3f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Bip(const std::string& name)
{
    SynthBuffer b(SFX, 0.12f);
    Tone t = Bell(0, 81, 0.05f, 0.5f, 0.04f);
    t.overtone = 0.1f;
    t.envelope.release = 0.02f;
    b.AddTone(t);
    return Finish(b, name, 0.7f);
}

std::shared_ptr<AudioClip> GreenWin(const std::string& name)
{
    // The big one: a wide C major chord with a rising whoosh under it and sparkles on top.
    SynthBuffer b(SFX, 2.0f);
    b.AddNoise({.start = 0,
                .duration = 0.35f,
                .amplitude = 0.25f,
                .envelope = {0.25f, 0.3f, 0.3f, 0.1f},
                .lowPass = 400,
                .lowPassEnd = 6000,
                .highPass = 200,
                .seed = 7});
    for (float midi : {48.0f, 55.0f, 60.0f, 64.0f, 67.0f, 72.0f})
        b.AddTone(Soft(0.3f, midi, 0.9f, 0.22f, {0.01f, 0.6f, 0.45f, 0.5f}));
    b.AddTone(Bell(0.3f, 84, 0.1f, 0.3f, 0.6f));
    float start = 0.45f;
    for (float midi : {96.0f, 100.0f, 103.0f, 108.0f})
    {
        b.AddTone(Bell(start, midi, 0.03f, 0.12f, 0.15f));
        start += 0.07f;
    }
    Room(b, 0.3f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> JumpPlayer(const std::string& name)
{
    // A boing: a sine bending up with a springy wobble.
    SynthBuffer b(SFX, 0.35f);
    Tone t;
    t.duration = 0.22f;
    t.frequency = 210;
    t.endFrequency = 620;
    t.amplitude = 0.6f;
    t.vibratoDepth = 1.2f;
    t.vibratoRate = 17;
    t.overtone = 0.15f;
    t.envelope = {0.004f, 0.15f, 0.3f, 0.08f};
    b.AddTone(t);
    Room(b, 0.12f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Break(const std::string& name, int variant)
{
    // A crunch: a few grains of filtered noise, each darker as it fades, over a thump. The five variants
    // differ in brightness, grain count, spacing, thump pitch and length, so a stream of breaking parts
    // never sounds like one sample repeated.
    struct Shape
    {
        float length, cutoff, thumpHz, spacing;
        int grains;
    };
    constexpr std::array<Shape, 5> shapes = {{{0.22f, 2600, 140, 0.030f, 3},
                                              {0.30f, 1700, 105, 0.045f, 4},
                                              {0.20f, 3600, 175, 0.022f, 3},
                                              {0.36f, 1200, 90, 0.055f, 5},
                                              {0.26f, 2900, 125, 0.035f, 4}}};
    const Shape& s = shapes[static_cast<std::size_t>(variant)];
    SynthBuffer b(SFX, s.length + 0.1f);
    for (int g = 0; g < s.grains; ++g)
    {
        float level = 1.0f - 0.15f * static_cast<float>(g);
        float jitter = 0.3f * static_cast<float>((g * 7 + variant * 3) % 5) / 5.0f;
        b.AddNoise({.start = s.spacing * (static_cast<float>(g) + jitter),
                    .duration = s.length * 0.25f,
                    .amplitude = 0.5f * level,
                    .envelope = {0.001f, s.length * 0.18f, 0, 0.04f},
                    .lowPass = s.cutoff * (1.0f + 0.1f * static_cast<float>(g % 2)),
                    .lowPassEnd = s.cutoff * 0.35f,
                    .highPass = 150,
                    .seed = static_cast<std::uint64_t>(1000 + variant * 16 + g)});
    }
    b.AddTone(Thump(0, s.thumpHz, s.thumpHz * 0.5f, s.length * 0.4f, 0.45f));
    Room(b, 0.12f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Woo(const std::string& name)
{
    // "Woo-hoo": a voice-like glide up, then down, with a singer's vibrato.
    SynthBuffer b(SFX, 0.85f);
    Tone up = Soft(0, 57, 0.3f, 0.45f, {0.03f, 0.4f, 0.7f, 0.06f});
    up.endFrequency = Hz(69);
    up.lowPass = 1600;
    up.vibratoDepth = 0.3f;
    up.vibratoRate = 6;
    b.AddTone(up);
    Tone down = up;
    down.start = 0.33f;
    down.duration = 0.32f;
    down.frequency = Hz(69);
    down.endFrequency = Hz(62);
    down.envelope = {0.03f, 0.4f, 0.6f, 0.15f};
    b.AddTone(down);
    Room(b, 0.2f);
    return Finish(b, name);
}

std::shared_ptr<AudioClip> Footsteps(const std::string& name)
{
    // Two soft steps on grass: dull noise taps with a low knock, half a second for a loop.
    SynthBuffer b(SFX, 0.5f);
    for (int step = 0; step < 2; ++step)
    {
        float start = 0.25f * static_cast<float>(step);
        b.AddNoise({.start = start,
                    .duration = 0.03f,
                    .amplitude = 0.5f,
                    .envelope = {0.002f, 0.025f, 0, 0.03f},
                    .lowPass = 900,
                    .lowPassEnd = 500,
                    .highPass = 80,
                    .seed = static_cast<std::uint64_t>(50 + step)});
        b.AddTone(Thump(start, 95, 60, 0.05f, 0.35f));
    }
    return Finish(b, name, 0.7f);
}

std::shared_ptr<AudioClip> MenuMusic(const std::string& name)
{
    // A gentle loop at 90 beats a minute: eight bars of C, Am, F, G twice, a soft triangle pad, a bass on
    // the half notes, a bell melody on the pentatonic scale, a light kick, rim and shaker, and a
    // dotted-eighth echo. The buffer loops, so every tail runs round to the start and the seam is silent.
    constexpr float BEAT = 60.0f / 90.0f;
    constexpr float BAR = 4 * BEAT;
    constexpr float EIGHTH = BEAT / 2;
    constexpr int BARS = 8;
    SynthBuffer b(SoundRecipes::MUSIC_RATE, BARS * BAR, true);

    const std::array<std::array<float, 3>, 4> chords = {
        {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    for (int bar = 0; bar < BARS; ++bar)
    {
        const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
        float start = BAR * static_cast<float>(bar);
        for (float midi : chord)
        {
            Tone pad = Soft(start, midi, BAR - 0.1f, 0.09f, {0.25f, 1.2f, 0.55f, 0.45f});
            pad.lowPass = 1300;
            b.AddTone(pad);
        }
        for (int half = 0; half < 2; ++half)
        {
            Tone bass = Soft(start + 2 * BEAT * static_cast<float>(half), chord[0] - 24, 2 * BEAT - 0.15f,
                             0.22f, {0.01f, 0.5f, 0.5f, 0.12f});
            bass.lowPass = 700;
            b.AddTone(bass);
        }
        for (int beat = 0; beat < 4; ++beat)
        {
            float at = start + BEAT * static_cast<float>(beat);
            if (beat % 2 == 0)
                b.AddTone(Thump(at, 110, 45, 0.1f, 0.3f));
            else
                b.AddNoise({.start = at,
                            .duration = 0.03f,
                            .amplitude = 0.07f,
                            .envelope = {0.001f, 0.03f, 0, 0.03f},
                            .lowPass = 3200,
                            .highPass = 700,
                            .seed = static_cast<std::uint64_t>(300 + bar * 4 + beat)});
            b.AddNoise({.start = at + EIGHTH,
                        .duration = 0.015f,
                        .amplitude = 0.04f,
                        .envelope = {0.001f, 0.012f, 0, 0.015f},
                        .lowPass = 10000,
                        .highPass = 5000,
                        .seed = static_cast<std::uint64_t>(600 + bar * 4 + beat)});
        }
    }

    // Melody: bar, start and length in eighths, MIDI note.
    struct Note
    {
        int bar, at, length;
        float midi;
    };
    constexpr std::array<Note, 38> melody = {{
        {0, 0, 2, 76}, {0, 2, 2, 79}, {0, 4, 1, 81}, {0, 5, 1, 79}, {0, 6, 2, 76}, {1, 0, 2, 72},
        {1, 2, 1, 74}, {1, 3, 1, 76}, {1, 4, 3, 69}, {1, 7, 1, 67}, {2, 0, 2, 69}, {2, 2, 2, 72},
        {2, 4, 2, 74}, {2, 6, 1, 72}, {2, 7, 1, 69}, {3, 0, 3, 67}, {3, 3, 1, 69}, {3, 4, 3, 74},
        {3, 7, 1, 72}, {4, 0, 2, 79}, {4, 2, 1, 76}, {4, 3, 1, 79}, {4, 4, 2, 81}, {4, 6, 2, 84},
        {5, 0, 2, 81}, {5, 2, 2, 79}, {5, 4, 2, 76}, {5, 6, 2, 74}, {6, 0, 2, 72}, {6, 2, 2, 74},
        {6, 4, 1, 76}, {6, 5, 1, 79}, {6, 6, 2, 76}, {7, 0, 3, 74}, {7, 3, 1, 72}, {7, 4, 2, 67},
        {7, 6, 1, 69}, {7, 7, 1, 72},
    }};
    for (const Note& n : melody)
    {
        float start = BAR * static_cast<float>(n.bar) + EIGHTH * static_cast<float>(n.at);
        Tone t = Bell(start, n.midi, EIGHTH * static_cast<float>(n.length) - 0.04f, 0.2f, 0.35f);
        t.overtone = 0.2f;
        t.envelope = {0.008f, 0.35f, 0.25f, 0.15f};
        b.AddTone(t);
    }
    b.AddEcho(0.75f * BEAT, 0.28f, 0.22f);
    b.Normalize(0.8f);
    return b.TakeClip(name);
}

const std::vector<std::pair<std::string, Recipe>>& Recipes()
{
    static const std::vector<std::pair<std::string, Recipe>> recipes = []
    {
        std::vector<std::pair<std::string, Recipe>> r = {
            {"Button", Button},
            {"Error", Error},
            {"Bump", Bump},
            {"Upgraded", Upgraded},
            {"ShopBought", ShopBought},
            {"CoinCollect", CoinCollect},
            {"LevelSuccess", LevelSuccess},
            {"Death", Death},
            {"LevelFail", LevelFail},
            {"DrumRoll", DrumRoll},
            {"GoingUp", GoingUp},
            {"FillComplete", FillComplete},
            {"Bip", Bip},
            {"GreenWin", GreenWin},
            {"JumpPlayer", JumpPlayer},
        };
        for (int v = 0; v < 5; ++v)
            r.emplace_back(Str("Break", v + 1), [v](const std::string& name) { return Break(name, v); });
        r.emplace_back("Woo", Woo);
        r.emplace_back("Footsteps", Footsteps);
        r.emplace_back("Music-1", MenuMusic);
        return r;
    }();
    return recipes;
}
} // namespace

const std::vector<std::string>& SoundRecipes::Names()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> n;
        for (const auto& [name, recipe] : Recipes())
            n.push_back(name);
        return n;
    }();
    return names;
}

bool SoundRecipes::Has(std::string_view name)
{
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::shared_ptr<AudioClip> SoundRecipes::Synthesize(std::string_view name)
{
    for (const auto& [recipeName, recipe] : Recipes())
        if (recipeName == name)
            return recipe(recipeName);
    throw std::out_of_range(Str("no sound recipe is called \"", name, "\""));
}

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> SoundRecipes::SynthesizeAll()
{
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    for (const auto& [name, recipe] : Recipes())
        clips.emplace(name, recipe(name));
    return clips;
}

} // namespace swirl
