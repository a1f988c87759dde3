#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace swirl
{

// UTF-8 for text the game shows. Labels receive strings from saved data and from the player's name
// input, so decoding never trusts its input: every malformed sequence (stray continuation byte,
// truncated sequence, overlong form, surrogate, value past U+10FFFF) becomes one U+FFFD per maximal
// invalid subpart, the way browsers count them, and decoding always moves forward.
class Utf8
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    /// Decodes the code point starting at text[pos] and moves pos past it (at least one byte).
    /// pos must be below text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    /// The whole string as code points.
    static std::u32string Decode(std::string_view text);
    /// Appends the UTF-8 form of a code point (invalid values append U+FFFD).
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(std::u32string_view text);
};

} // namespace swirl
