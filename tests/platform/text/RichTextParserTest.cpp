/*
 * Feeds markup to RichTextParser::Parse and checks the characters and styles that come out.
 * Describe turns a parsed text back into one string with a mark at every change of style, so most
 * tests are tables of markup beside the expected description. Markup that is not well formed has
 * to survive as literal characters without disturbing the valid tags around it. The last tests
 * look at byte offsets into the source and at sizes resolved against a label.
 */
#include "platform/text/RichTextParser.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{
// Builds what stands between the braces, in the fixed order bold, size, colour, bounce, which the
// expected strings rely on. Bold at 5 pixels gives "b,5px". A style with nothing set gives an
// empty string, so a return to plain text shows as "{}".
std::string DescribeStyle(const RichTextStyle& s)
{
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : ",") + part; };
    if (s.bold)
        add("b");
    if (s.sizeUnit == SizeUnit::Pixels)
        add(Str(s.size, "px"));
    else if (s.sizeUnit == SizeUnit::Percent)
        add(Str(s.size, "%"));
    else if (s.sizeUnit == SizeUnit::Em)
        add(Str(s.size, "em"));
    if (s.hasColor)
    {
        // The mark, eight hex digits and the terminator take 10 bytes, so the buffer has room to
        // spare.
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%08X", static_cast<unsigned>(s.color.ToRGBA8()));
        add(hex);
    }
    // Run 0 is the first bouncing stretch, so only a negative number means none.
    if (s.bounceRun >= 0)
        add(Str("bounce", s.bounceRun));
    return out;
}

// The characters with a {style} mark wherever the style changes: "{b}Hi{} there".
std::string Describe(const RichText& text)
{
    std::string out;
    // The first style is the starting point, so a text that opens with a tag gets its mark before
    // the first character. The list must hold at least one style even when there are no
    // characters.
    const RichTextStyle* last = &text.styles.front();
    for (const RichChar& c : text.chars)
    {
        const RichTextStyle& style = text.StyleOf(c);
        if (!(style == *last))
            out += "{" + DescribeStyle(style) + "}";
        last = &style;
        Utf8::Append(out, c.codepoint);
    }
    return out;
}

struct MarkupCase
{
    const char* markup;
    const char* expected;
};

TEST(RichTextParser, ReadsTheTagsTheGameWrites)
{
    // Marks appear per character, not per tag: where two tags close before the same character, as
    // in the colour and bold case, one "{}" covers both. A six-digit colour comes out with FF as
    // its alpha, while an eight-digit one keeps its own.
    const MarkupCase cases[] = {
        {"plain text", "plain text"},
        {"<b>Hi</b> there", "{b}Hi{} there"},
        {"<size=55>1</size><size=9> </size>st", "{55px}1{9px} {}st"},
        {"YOU BEAT <size=50>48%</size> OF PLAYERS!", "YOU BEAT {50px}48%{} OF PLAYERS!"},
        {"LEVEL <bounce>12</bounce>", "LEVEL {bounce0}12"},
        {"<color=#EED202><b>AnimManager Safe Mode: </b></color> oops",
         "{b,#EED202FF}AnimManager Safe Mode: {} oops"},
        {"<color=#FF000080>half</color>", "{#FF000080}half"},
        {"重来<b>一次</b>", "重来{b}一次"},
        {"two\nlines", "two\nlines"},
        {"a<br>b", "a\nb"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
}

TEST(RichTextParser, NestsEachKindOnItsOwn)
{
    // Closing a tag brings back the previous value of that kind alone, so kinds may overlap. In
    // the third case bold ends while the size goes on, giving "{b,5px}" and then "{5px}". Bounce
    // runs are numbered in order, and a percentage is kept as written, not worked out against the
    // size around it.
    const MarkupCase cases[] = {
        {"<size=40>a<size=150%>b</size>c</size>d", "{40px}a{150%}b{40px}c{}d"},
        {"<size=2em>x</size><size=12px>y</size>", "{2em}x{12px}y"},
        {"<b>x<size=5>y</b>z</size>", "{b}x{b,5px}y{5px}z"},
        {"<color=red>r<color=#00F>b</color>r</color>", "{#FF0000FF}r{#0000FFFF}b{#FF0000FF}r"},
        {"<b><b>x</b>y</b>z", "{b}xy{}z"},
        {"<bounce>ab</bounce> <bounce>c</bounce>", "{bounce0}ab{} {bounce1}c"},
        {"<B>x</B><SIZE=10>y</Size>", "{b}x{10px}y"},
        {"<color=\"yellow\">y</color><#00FF00>g</color>", "{#FFFF00FF}y{#00FF00FF}g"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
}

TEST(RichTextParser, DrawsMalformedMarkupAsTheLiteralCharacters)
{
    // When an opening tag is refused, for its name, its value or the lack of a partner, its
    // closing tag stays as text too. Full-width digits do not count as digits, and a number too
    // large to use is refused like a zero or negative one.
    const char* const plain[] = {
        "<b>never closed",
        "closed only</b>",
        "<unknown>x</unknown>",
        "<size=>x</size>",
        "<size=abc>x</size>",
        "<size=-5>x</size>",
        "<size=0>x</size>",
        "<size=10pt>x</size>",
        "<color=#12345>x</color>",
        "<color=nothing>x</color>",
        "<b=1>x</b>",
        "<bounce=2>x</bounce>",
        "a < b > c",
        "<",
        ">",
        "<>",
        "</>",
        "<<b>>",
        "text <b",
        "<size=10\n>x</size>",
        "<size=５５>x</size>",
        "<size=1000000000000000000000000000000>x</size>",
    };
    for (const char* markup : plain)
    {
        RichText text = RichTextParser::Parse(markup);
        // Comparing the plain text shows that no character was lost; the description would also
        // reveal a style applied by mistake.
        EXPECT_EQ(text.PlainText(), markup);
        EXPECT_EQ(Describe(text), markup) << "no style applied to " << markup;
    }
    // A tag longer than any real one is not read as markup, so a stray '<' cannot swallow a label.
    std::string longTag = "<size=" + std::string(80, '1') + ">x</size>";
    // The opening tag is 87 characters long: 6 up to the equals sign, 80 digits and the bracket.
    EXPECT_EQ(RichTextParser::Parse(longTag).PlainText(), longTag);
}

TEST(RichTextParser, KeepsTheWellFormedPartsAroundMalformedOnes)
{
    // Closing tags pair only with an earlier opening one. In the second case the unclosed size tag
    // becomes bold text itself, because the bold pair around it is still valid.
    const MarkupCase cases[] = {
        {"<b>a</b></b>", "{b}a{}</b>"},
        {"<b><size=20>x</b>", "{b}<size=20>x"},
        {"</b><b>x</b>", "</b>{b}x"},
        {"<<b>x</b>", "<{b}x"},
        {"<foo><b>x</b></foo>", "<foo>{b}x{}</foo>"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Describe(RichTextParser::Parse(c.markup)), c.expected) << c.markup;
}

TEST(RichTextParser, ReplacesInvalidBytesAndKeepsSourceOffsets)
{
    // FF can never occur in UTF-8 and becomes one replacement character, while the next three
    // bytes form 能. Offsets count bytes of the markup, tags included: 3 after the opening tag, 4
    // after the bad byte, then 4 + 3 + 4 = 11 for the exclamation mark.
    RichText text = RichTextParser::Parse("<b>\xFF\xE8\x83\xBD</b>!");
    ASSERT_EQ(text.chars.size(), 3u);
    EXPECT_EQ(text.chars[0].codepoint, Utf8::REPLACEMENT);
    EXPECT_EQ(text.chars[1].codepoint, U'能');
    EXPECT_EQ(text.chars[2].codepoint, U'!');
    EXPECT_EQ(text.chars[0].sourceOffset, 3u);
    EXPECT_EQ(text.chars[1].sourceOffset, 4u);
    EXPECT_EQ(text.chars[2].sourceOffset, 11u);
    EXPECT_TRUE(text.StyleOf(text.chars[1]).bold);
}

TEST(RichTextParser, ResolvesSizesAgainstTheLabelSize)
{
    RichText text = RichTextParser::Parse("a<size=55>b</size><size=150%>c</size><size=0.5em>d</size>");
    ASSERT_EQ(text.chars.size(), 4u);
    // With a label size of 40, untagged text stays at 40, pixels ignore the label, 150% gives 60
    // and 0.5em gives 20.
    EXPECT_FLOAT_EQ(text.StyleOf(text.chars[0]).Resolve(40), 40);
    EXPECT_FLOAT_EQ(text.StyleOf(text.chars[1]).Resolve(40), 55);
    EXPECT_FLOAT_EQ(text.StyleOf(text.chars[2]).Resolve(40), 60);
    EXPECT_FLOAT_EQ(text.StyleOf(text.chars[3]).Resolve(40), 20);
}
} // namespace
} // namespace swirl
