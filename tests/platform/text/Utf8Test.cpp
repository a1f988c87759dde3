/*
 * Decodes byte strings to code points and encodes them back, checking that malformed input becomes
 * U+FFFD and never an invalid value.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
constexpr char32_t R = Utf8::REPLACEMENT;

struct DecodeCase
{
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesValidTextAndReplacesEachMaximalInvalidSubpart)
{
    // E8 83 is a valid start cut short, so it yields one replacement; E0 80 80 already fails at
    // its second byte, so each byte gets its own. Literals are split where a following hex digit
    // would join the escape, and the NUL case passes its length, as the text would otherwise end
    // after a.
    const DecodeCase cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"two bytes", "\xC3\xA9", U"\u00E9"},
        {"three bytes", "\xE8\x83\xBD\xE9\x87\x8F", U"能量"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"truncated then ascii",
         "\xE8\x83"
         "A",
         {R, U'A'}},
        {"truncated at the end", "\xF0\x9F\x98", {R}},
        {"overlong two-byte lead", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\x80", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead bytes", "\xFF\xFE", {R, R}},
        {"lead byte eats no ascii",
         "\xE8"
         "<b>",
         {R, U'<', U'b', U'>'}},
        {"nul is a character", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
}

TEST(Utf8, EncodeRoundTripsAndNeverWritesInvalidValues)
{
    const std::u32string text = U"LEVEL 能量耗尽 \u00E9\U0001F600";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}
} // namespace
} // namespace swirl
