// Markup and layout of arbitrary bytes: labels show saved names and designer-written markup, so no
// input may crash, hang or trip the sanitizers. The first bytes choose the layout settings.
#include "platform/core/Log.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextLayouter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace swirl;

namespace
{
GlyphAtlas::Settings FuzzAtlas()
{
    Log::SetMinimumLevel(LogLevel::Error);
    GlyphAtlas::Settings settings;
    settings.pageSize = 512; // small pages: reaching the page cap is part of what is fuzzed
    settings.maxPages = 2;
    return settings;
}

TextEngine& Engine()
{
    static TextEngine engine(FuzzAtlas(), true);
    return engine;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    TextLayoutSettings settings;
    settings.fontSize = static_cast<float>(data[0] % 120);
    settings.wrap = (data[1] & 1) != 0;
    settings.autoSize = (data[1] & 2) != 0;
    settings.horizontal = static_cast<HorizontalAlignment>((data[1] >> 2) % 3);
    settings.vertical = static_cast<VerticalAlignment>((data[1] >> 4) % 3);
    settings.rect = Rect(-100, -50, static_cast<float>(data[2]) * 2.0f, static_cast<float>(data[3]));
    settings.lineSpacing = 0.5f + static_cast<float>(data[1] >> 6) * 0.5f;
    settings.minFontSize = 4;
    settings.maxFontSize = 96;
    std::string_view markup(reinterpret_cast<const char*>(data + 4), size - 4);

    RichText text = RichTextParser::Parse(markup);
    TextLayout layout = TextLayouter::Layout(Engine().Atlas(), text, settings);

    // What the label and the renderer rely on.
    if (layout.lines.empty() || layout.chars.size() != text.chars.size())
        __builtin_trap();
    int atlasPages = Engine().Atlas().PageCount();
    for (const GlyphQuad& quad : layout.quads)
    {
        if (quad.page < 0 || quad.page >= atlasPages || quad.charIndex < 0 ||
            static_cast<std::size_t>(quad.charIndex) >= layout.chars.size())
            __builtin_trap();
        if (!std::isfinite(quad.rect.x) || !std::isfinite(quad.rect.y) || quad.rect.width < 0 ||
            quad.rect.height < 0)
            __builtin_trap();
    }
    if (!std::isfinite(layout.bounds.width) || !std::isfinite(layout.bounds.height))
        __builtin_trap();
    return 0;
}
