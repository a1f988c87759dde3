#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

// How a <size=...> value reads: absolute pixels ("55", "55px"), a percentage of the label's font
// size ("150%") or ems of it ("1.5em"); Inherit means no size tag is open.
enum class SizeUnit : std::uint8_t
{
    Inherit,
    Pixels,
    Percent,
    Em,
};

// The style markup gives one stretch of characters.
struct RichTextStyle
{
    float size = 0;
    SizeUnit sizeUnit = SizeUnit::Inherit;
    Color color;
    bool hasColor = false; ///< false: the label's own colour
    bool bold = false;
    int bounceRun = -1; ///< which <bounce> run the characters belong to; -1 outside any

    /// The font size in pixels for a label whose own size is `labelSize`.
    float Resolve(float labelSize) const;
    bool operator==(const RichTextStyle&) const = default;
};

struct RichChar
{
    char32_t codepoint = 0;
    std::uint32_t sourceOffset = 0; ///< byte offset of the character in the markup
    std::uint32_t style = 0;        ///< index into RichText::styles
};

// Markup turned into characters with styles. Tags, with each kind nesting on its own:
//   <size=N> <size=Npx> <size=N%> <size=Nem> ... </size>
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> or <#RRGGBB> ... </color>  (names: black, white, red,
//       green, blue, yellow, orange, purple, grey/gray, cyan, magenta, pink; quotes allowed)
//   <b> ... </b>, <bounce> ... </bounce> (the letters bounce on a loop), <br> (a line break).
// Tag names ignore case. Anything that is not one of these, an opening tag never closed, a closing
// tag with nothing open, a bad value or a '<' with no '>' soon after is shown as the literal
// characters: text from a designer's typo or a player's name never disappears and never crashes.
struct RichText
{
    std::vector<RichChar> chars;
    std::vector<RichTextStyle> styles{RichTextStyle()};
    int bounceRuns = 0;

    const RichTextStyle& StyleOf(const RichChar& c) const { return styles[c.style]; }
    /// The characters as UTF-8, tags removed.
    std::string PlainText() const;
};

class RichTextParser
{
public:
    /// Longest tag, from '<' to '>', that is still read as markup.
    static constexpr std::size_t MAX_TAG_LENGTH = 64;

    static RichText Parse(std::string_view markup);
};

} // namespace swirl
