// Glyph atlas and text layout costs. The start-up figure is the time to rasterise, into a fresh
// atlas, every character the game's first screens show.
#include "platform/core/Log.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayouter.h"
#include "platform/text/Utf8.h"

#include <benchmark/benchmark.h>

namespace swirl
{
namespace
{
// Digits, both cases of Latin, ASCII punctuation, the Chinese texts and the interface words of the
// first screens (their letters are already in the set; kept so the set reads like the game).
const char* const STARTUP_TEXT =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"
    "能量耗尽重来一次开关钱不够能量"
    "LEVEL TAP TO START YOU BEAT 48% OF PLAYERS! SKIP LEVEL? HATS SKINS MAX Using Owned Watch";

FontLibrary& Fonts()
{
    static FontLibrary* fonts = []
    {
        Log::SetMinimumLevel(LogLevel::Warning);
        auto* library = new FontLibrary();
        library->DiscoverSystemFonts();
        return library;
    }();
    return *fonts;
}

// Registered first, before anything keeps fontconfig loaded: each run loads fontconfig's
// configuration and caches, queries, verifies with FreeType and unloads again (FcFini).
void BM_FontDiscoveryCold(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    for (auto _ : state)
    {
        FontLibrary fonts;
        benchmark::DoNotOptimize(fonts.DiscoverSystemFonts());
    }
}
BENCHMARK(BM_FontDiscoveryCold)->Unit(benchmark::kMillisecond);

void BM_StartupTextSet(benchmark::State& state)
{
    std::u32string text = Utf8::Decode(STARTUP_TEXT);
    bool bold = state.range(0) != 0;
    std::size_t glyphs = 0;
    for (auto _ : state)
    {
        GlyphAtlas atlas(Fonts());
        atlas.Prepare(text, false);
        if (bold)
            atlas.Prepare(text, true);
        glyphs = atlas.GlyphCount();
        benchmark::DoNotOptimize(atlas.Version());
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.SetLabel(bold ? "regular + bold" : "regular");
}
BENCHMARK(BM_StartupTextSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LayoutLabel(benchmark::State& state)
{
    static GlyphAtlas atlas(Fonts());
    TextLayoutSettings settings;
    settings.fontSize = 40;
    settings.rect = Rect(-200, -60, 400, 120);
    settings.wrap = true;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    const char* markup = "YOU BEAT <size=50>48%</size> OF PLAYERS! <b>LEVEL <bounce>12</bounce></b> 重来一次";
    for (auto _ : state)
    {
        TextLayout layout = TextLayouter::Layout(atlas, RichTextParser::Parse(markup), settings);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace swirl

BENCHMARK_MAIN();
