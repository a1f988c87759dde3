/*
 * Converts between UTF-8 bytes and code points. Decode steps Next along the string until pos
 * reaches the end, and Encode passes each code point to Append. Both directions put REPLACEMENT in
 * place of bad input, so callers get no error to check.
 */
#include "platform/text/Utf8.h"

namespace swirl
{

char32_t Utf8::Next(std::string_view text, std::size_t& pos)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and upset the range
    // tests.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;

    int extra;
    char32_t value;
    // The allowed range of the first continuation byte rules out overlong forms, surrogates and
    // values past U+10FFFF before any later byte is read.
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms. Like stray continuation bytes and leads above
    // 0xF4, they end in the last branch with one byte consumed.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        extra = 1;
        value = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        extra = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        extra = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return REPLACEMENT;

    for (int i = 0; i < extra; ++i)
    {
        if (pos >= text.size())
            return REPLACEMENT;
        unsigned char next = byte(pos);
        if (next < low || next > high)
            return REPLACEMENT; // the offending byte starts the next sequence
        // Only the first continuation byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++pos;
    }
    return value;
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    // Every code point uses at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        out.push_back(Next(text, pos));
    return out;
}

void Utf8::Append(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT;
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text)
{
    std::string out;
    // A lower bound only; text beyond ASCII needs more and lets the string grow.
    out.reserve(text.size());
    for (char32_t c : text)
        Append(out, c);
    return out;
}

} // namespace swirl
