/*
 * Runs markup strings through one TextEngine and checks the TextLayout that comes back: its box,
 * lines, characters and quads. Expected values are mostly derived from the font's own metrics or
 * from a second layout, so the tests don't depend on one font's exact widths. Characters, lines
 * and quads are linked by index: a line names a range of chars, and a char names its quad or -1.
 * Coordinates have y growing upward, so a box's top is YMax and later lines have smaller
 * baselines.
 */
#include "platform/text/TextLayouter.h"

#include "platform/text/TextEngine.h"
#include "platform/text/TextStyle.h"

#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{
class TextLayouterTest : public ::testing::Test
{
protected:
    // The engine is created before the first test of the suite and destroyed after the last, so
    // whatever state one test leaves in it is there for the next.
    static void SetUpTestSuite() { engine = std::make_unique<TextEngine>(); }
    static void TearDownTestSuite() { engine.reset(); }

    static TextLayout Layout(std::string_view markup, TextLayoutSettings settings = {})
    {
        return engine->Layout(markup, settings);
    }
    static TextLayoutSettings Sized(float size)
    {
        // Everything but the size keeps its default: no wrapping, no auto size and a line spacing
        // factor of 1.
        TextLayoutSettings s;
        s.fontSize = size;
        return s;
    }
    static std::unique_ptr<TextEngine> engine;
};
// Static members need a definition outside the class. The pointer stays null until SetUpTestSuite
// runs, so nothing may lay out text during static initialisation.
std::unique_ptr<TextEngine> TextLayouterTest::engine;

TEST_F(TextLayouterTest, BoundsGrowWithTheTextAndScaleWithTheSize)
{
    TextLayout one = Layout("LEVEL", Sized(20));
    TextLayout two = Layout("LEVEL 12", Sized(20));
    TextLayout big = Layout("LEVEL", Sized(40));
    EXPECT_GT(one.Width(), 0);
    EXPECT_GT(two.Width(), one.Width());
    EXPECT_NEAR(big.Width(), 2 * one.Width(), 0.01f);
    EXPECT_NEAR(big.Height(), 2 * one.Height(), 0.01f);
    EXPECT_EQ(two.lines.size(), 1u);
    TextLayout twoLines = Layout("LEVEL\n12", Sized(20));
    EXPECT_EQ(twoLines.lines.size(), 2u);
    // The second line adds one line advance, which need not equal the height of a single line's
    // box, so the bound is 1.9 rather than an exact 2.
    EXPECT_GT(twoLines.Height(), one.Height() * 1.9f);
    // The box spans the ascent and descent of the font at that size.
    const FontFace* font = engine->Fonts().Primary();
    // An assertion that stops the test, because the next check dereferences the font.
    ASSERT_NE(font, nullptr);
    // The metrics are per unit of font size and the descender counts as a positive depth, so the
    // two are added and then scaled by 20.
    EXPECT_NEAR(one.Height(), (font->Ascender() + font->Descender()) * 20, 0.01f);
    // Ink sits inside the box.
    EXPECT_GE(one.inkBounds.x, one.bounds.x - 0.5f);
    // Ink may stick out by half a unit on the left or right, where glyph shapes can pass their
    // advance box, but not above the top.
    EXPECT_LE(one.inkBounds.XMax(), one.bounds.XMax() + 0.5f);
    EXPECT_LE(one.inkBounds.YMax(), one.bounds.YMax());
}

TEST_F(TextLayouterTest, EmitsOneQuadPerPaintedGlyphWithAtlasCoordinates)
{
    TextLayout layout = Layout("A B", Sized(30));
    ASSERT_EQ(layout.chars.size(), 3u);
    ASSERT_EQ(layout.quads.size(), 2u) << "the space paints nothing";
    // The space keeps its entry in chars but has no quad, so the two indices drift apart: B is
    // chars[2] but quads[1].
    EXPECT_EQ(layout.chars[1].quad, -1);
    const GlyphQuad& a = layout.quads[0];
    AtlasGlyph glyph = engine->Atlas().Glyph(U'A', false);
    EXPECT_EQ(a.glyph, glyph.id);
    EXPECT_EQ(a.uvTopLeft, glyph.uvTopLeft);
    EXPECT_EQ(a.uvBottomRight, glyph.uvBottomRight);
    EXPECT_EQ(a.page, glyph.page);
    // Atlas glyphs are stored at the atlas's base size, so a quad at size 30 is the stored width
    // times 30 / BaseSize. A base size of 60, for example, would halve it.
    float scale = 30.0f / static_cast<float>(engine->Atlas().BaseSize());
    EXPECT_NEAR(a.rect.width, glyph.width * scale, 1e-3f);
    // The quad holds the ink plus the distance field's padding.
    const Rect& ink = layout.chars[0].ink;
    EXPECT_LT(a.rect.x, ink.x);
    EXPECT_GT(a.rect.XMax(), ink.XMax());
    EXPECT_GT(layout.chars[2].ink.x, ink.XMax()) << "padded quads may overlap, the letters do not";
}

TEST_F(TextLayouterTest, AlignsInsideTheRectangle)
{
    struct Case
    {
        HorizontalAlignment h;
        VerticalAlignment v;
    };
    // Given as x, y, width, height, so it spans -150 to 150 across and -50 to 50 upward, with its
    // centre at the origin.
    const Rect rect(-150, -50, 300, 100); // a label 300 x 100 with its pivot in the middle
    for (auto h : {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right})
        for (auto v : {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom})
        {
            TextLayoutSettings s = Sized(24);
            s.rect = rect;
            s.horizontal = h;
            s.vertical = v;
            TextLayout layout = Layout("SKIP LEVEL?", s);
            const Rect& b = layout.bounds;
            // With a box 100 wide the expected left edges are -150 for Left, 0 - 50 = -50 for
            // Center and 150 - 100 = 50 for Right.
            float expectedX = h == HorizontalAlignment::Left     ? rect.x
                              : h == HorizontalAlignment::Center ? rect.Center().x - b.width / 2
                                                                 : rect.XMax() - b.width;
            // This is where the top edge should be, not the bottom. A box 30 high aligned to the
            // bottom has its top at -50 + 30 = -20, and in the middle at 0 + 15 = 15.
            float expectedTop = v == VerticalAlignment::Top      ? rect.YMax()
                                : v == VerticalAlignment::Middle ? rect.Center().y + b.height / 2
                                                                 : rect.YMin() + b.height;
            EXPECT_NEAR(b.x, expectedX, 1e-3f) << static_cast<int>(h) << "," << static_cast<int>(v);
            EXPECT_NEAR(b.YMax(), expectedTop, 1e-3f) << static_cast<int>(h) << "," << static_cast<int>(v);
            EXPECT_TRUE(layout.fits);
        }
}

TEST_F(TextLayouterTest, CentresEachLineOnItsOwnAndIgnoresTrailingSpaces)
{
    TextLayoutSettings s = Sized(20);
    // No rectangle is set, so the centre line is x = 0.
    s.horizontal = HorizontalAlignment::Center;
    TextLayout layout = Layout("HATS   \nSKINS", s);
    ASSERT_EQ(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines)
        EXPECT_NEAR(line.rect.Center().x, 0, 1e-3f);
    // The three spaces before the break add nothing to the line's width. If they did, HATS would
    // sit left of the centre.
    EXPECT_NEAR(layout.lines[0].width, Layout("HATS", Sized(20)).Width(), 1e-3f);
}

TEST_F(TextLayouterTest, WrapsAtSpacesKeepingWordsWhole)
{
    TextLayoutSettings s = Sized(24);
    // Lines may be at most 160 wide, and the 200 of height is enough for all of them, which the
    // fits check below relies on.
    s.rect = Rect(0, -200, 160, 200);
    s.wrap = true;
    const std::string text = "YOU BEAT 48% OF PLAYERS! TAP TO START";
    TextLayout layout = Layout(text, s);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string rebuilt;
    for (const TextLine& line : layout.lines)
    {
        EXPECT_LE(line.width, 160.0f + 1e-3f);
        std::string words;
        // The range counts spaces too, since each character has an entry in chars. Narrowing to
        // char loses nothing here because the text is plain ASCII.
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i)
            words.push_back(static_cast<char>(layout.chars[static_cast<std::size_t>(i)].codepoint));
        // Lines start at a word; the break's space stays at the end of the line before.
        EXPECT_NE(words.front(), ' ');
        rebuilt += words;
    }
    EXPECT_EQ(rebuilt, text) << "every character lands on exactly one line";
    EXPECT_TRUE(layout.fits);
    // Each line lies below the one before, which means a smaller baseline.
    for (std::size_t l = 1; l < layout.lines.size(); ++l)
        EXPECT_LT(layout.lines[l].baseline, layout.lines[l - 1].baseline);
}

TEST_F(TextLayouterTest, WrapsChineseBetweenCharactersAndBreaksAnOverlongWord)
{
    TextLayoutSettings s = Sized(30);
    // A height of 0 doesn't cut the text off: every line is still laid out.
    s.rect = Rect(0, 0, 65, 0);
    s.wrap = true;
    // Two ideographs take 60 of the 65 units and a third would need 90, so eight characters give 8
    // / 2 = 4 lines. There is no space in the text, so the breaks must fall between the characters
    // themselves.
    TextLayout chinese = Layout("能量耗尽重来一次", s);
    EXPECT_EQ(chinese.lines.size(), 4u) << "two ideographs of 30 px per 65 px line";
    for (const TextLine& line : chinese.lines)
        EXPECT_EQ(line.charCount, 2);

    // Ten letters without a space don't fit, so the word is broken inside. How many fit on a line
    // depends on the font, hence only a lower bound on the line count.
    TextLayout word = Layout("WWWWWWWWWW", s);
    EXPECT_GT(word.lines.size(), 1u);
    for (const TextLine& line : word.lines)
    {
        EXPECT_GE(line.charCount, 1) << "a line always takes at least one character";
        EXPECT_LE(line.width, 65.0f + 1e-3f);
    }
}

TEST_F(TextLayouterTest, StacksLinesByTheLineHeightTimesTheSpacing)
{
    TextLayout single = Layout("a\nb", Sized(20));
    TextLayoutSettings s = Sized(20);
    // The spacing is a factor on the line height, not an added distance: 2 doubles the gap between
    // baselines.
    s.lineSpacing = 2;
    TextLayout doubled = Layout("a\nb", s);
    float gap = single.lines[0].baseline - single.lines[1].baseline;
    EXPECT_NEAR(gap, engine->Fonts().Primary()->LineHeight() * 20, 1e-3f);
    EXPECT_NEAR(doubled.lines[0].baseline - doubled.lines[1].baseline, 2 * gap, 1e-3f);
    // A line break at the end makes an empty last line of the same height.
    TextLayout trailing = Layout("a\n", Sized(20));
    // An assertion, since a missing second line would make the height comparison meaningless.
    ASSERT_EQ(trailing.lines.size(), 2u);
    EXPECT_NEAR(trailing.Height(), single.Height(), 1e-3f);
}

TEST_F(TextLayouterTest, TheLargestSizeOnALineSetsItsHeight)
{
    // Tags produce no characters, so chars holds the 1 at 55, the space at 9, then s and t at 20,
    // the size from the settings, which returns once a tag closes.
    TextLayout place = Layout("<size=55>1</size><size=9> </size>st", Sized(20));
    ASSERT_EQ(place.lines.size(), 1u);
    // The line takes the tallest ascent among its characters, here the one at 55, even though most
    // of its letters are smaller.
    EXPECT_NEAR(place.lines[0].ascent, engine->Fonts().Primary()->Ascender() * 55, 1e-3f);
    EXPECT_FLOAT_EQ(place.chars[0].fontSize, 55);
    EXPECT_FLOAT_EQ(place.chars[1].fontSize, 9);
    EXPECT_FLOAT_EQ(place.chars[2].fontSize, 20);
    // All on one baseline.
    EXPECT_FLOAT_EQ(place.chars[0].origin.y, place.chars[3].origin.y);
}

TEST_F(TextLayouterTest, MarksBouncingLettersAndColoursFromMarkup)
{
    TextLayout layout = Layout("LEVEL <bounce>12</bounce> <color=#FF0000>x</color>", Sized(30));
    // Five quads for LEVEL, two for 12 and one for x, as the spaces have none. The bouncing digits
    // are therefore quads 5 and 6 and the red x is quad 7.
    ASSERT_EQ(layout.quads.size(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(layout.quads[static_cast<std::size_t>(i)].Bounces());
    // bounceIndex counts letters within a run, starting at 0, while bounceRun tells which run they
    // belong to.
    EXPECT_EQ(layout.quads[5].bounceIndex, 0);
    EXPECT_EQ(layout.quads[6].bounceIndex, 1);
    EXPECT_EQ(layout.quads[5].bounceRun, 0);
    EXPECT_TRUE(layout.quads[7].hasColor);
    EXPECT_EQ(layout.quads[7].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(layout.quads[0].hasColor);

    BounceEffect bounce;
    // A letter outside a bounce run has no offset at this time, so it can share a label with
    // bouncing ones.
    EXPECT_EQ(bounce.Offset(layout.quads[0], 0.3f), 0);
    float a = bounce.Offset(layout.quads[5], 0.3f), b = bounce.Offset(layout.quads[6], 0.3f);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b) << "letters bounce out of phase";
    // The amplitude is relative to the letter's font size, so at size 30 the offset can reach
    // amplitude * 30.
    EXPECT_LE(a, bounce.amplitude * 30 + 1e-3f);

    TextStyle style;
    style.color = Color(0, 0, 1, 0.5f);
    // A quad without a markup colour takes the style's colour whole, alpha included.
    EXPECT_EQ(style.FillColor(layout.quads[0]), Color(0, 0, 1, 0.5f));
    // Markup replaces the colour channels, while the alphas multiply: 1 * 0.5 = 0.5.
    EXPECT_EQ(style.FillColor(layout.quads[7]), Color(1, 0, 0, 0.5f))
        << "the label's alpha fades markup colours";
}

TEST_F(TextLayouterTest, AMissingCharacterIsDrawnAsTheBox)
{
    // The literal is split because b is a hex digit, and without the split it would be read as
    // part of the \xBD escape.
    TextLayout layout = Layout("a\xF4\x8F\xBF\xBD"
                               "b",
                               Sized(20)); // U+10FFFD between two letters
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.quads[1].glyph, GlyphAtlas::BOX);
    EXPECT_NE(layout.quads[0].glyph, GlyphAtlas::BOX);
    // The box takes up room like any glyph, so the following b moves right instead of being drawn
    // over it.
    EXPECT_GT(layout.chars[1].advance, 0);
    EXPECT_GT(layout.chars[2].origin.x, layout.chars[1].origin.x);
}

TEST_F(TextLayouterTest, InvalidBytesDrawAsReplacementCharactersAndControlsTakeNoRoom)
{
    TextLayout invalid = Layout("a\xFF"
                                "b",
                                Sized(20));
    ASSERT_EQ(invalid.chars.size(), 3u);
    EXPECT_EQ(invalid.chars[1].codepoint, 0xFFFDu);
    EXPECT_NE(invalid.chars[1].quad, -1) << "drawn as a visible mark";
    // A carriage return, a control character and a byte order mark between the letters. The checks
    // look at quads and width, so they don't say whether such characters get an entry in chars.
    TextLayout controls = Layout("a\r\x01\xEF\xBB\xBF"
                                 "b",
                                 Sized(20));
    EXPECT_EQ(controls.quads.size(), 2u);
    EXPECT_NEAR(controls.Width(), Layout("ab", Sized(20)).Width(), 1e-3f);
}

TEST_F(TextLayouterTest, AutoSizePicksTheLargestSizeThatFits)
{
    // The font size is left unset, since with autoSize the result is sought between minFontSize
    // and maxFontSize.
    TextLayoutSettings s;
    s.rect = Rect(0, -40, 120, 40);
    s.autoSize = true;
    s.minFontSize = 8;
    s.maxFontSize = 72;
    TextLayout layout = Layout("TAP TO START", s);
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(layout.fontSize, 72);
    EXPECT_GE(layout.fontSize, 8);
    EXPECT_LE(layout.Width(), 120.0f + 0.01f);
    // Equal limits leave a single size to try, which shows that the size found before was the
    // largest to within half a pixel.
    s.minFontSize = layout.fontSize + 0.5f;
    s.maxFontSize = layout.fontSize + 0.5f;
    EXPECT_FALSE(Layout("TAP TO START", s).fits) << "half a pixel more no longer fits";

    // Here the rectangle has room to spare, so the maximum is what stops the growth.
    s.rect = Rect(0, -400, 4000, 400);
    s.minFontSize = 8;
    s.maxFontSize = 72;
    EXPECT_FLOAT_EQ(Layout("MAX", s).fontSize, 72);
    // Nothing fits in 1 x 1. The minimum size is still used to lay the text out, and fits reports
    // the overflow.
    s.rect = Rect(0, -1, 1, 1);
    TextLayout tiny = Layout("MAX", s);
    EXPECT_FLOAT_EQ(tiny.fontSize, 8);
    EXPECT_FALSE(tiny.fits);
}

TEST_F(TextLayouterTest, ReportsTheFirstCharactersTopLeftForPlacingAnIcon)
{
    TextLayoutSettings s = Sized(40);
    s.horizontal = HorizontalAlignment::Center;
    TextLayout price = Layout("1,250", s);
    // The first character is reached through the line rather than as chars[0], which also holds
    // for later lines.
    const TextChar& first = price.chars[static_cast<std::size_t>(price.lines[0].firstChar)];
    EXPECT_NEAR(first.TopLeft().x, first.ink.x, 1e-6f);
    EXPECT_GE(first.TopLeft().x, price.bounds.x);
    // At size 40 the allowed gap is 40 * 0.2 = 8 units.
    EXPECT_LT(first.TopLeft().x, price.bounds.x + 40 * 0.2f) << "the digit's ink starts near the pen";
    // The corner lies above the baseline, where the origin is.
    EXPECT_GT(first.TopLeft().y, first.origin.y);
}

TEST_F(TextLayouterTest, EmptyTextHasOneEmptyLineAndNoQuads)
{
    TextLayout empty = Layout("", Sized(20));
    EXPECT_TRUE(empty.quads.empty());
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.Width(), 0);
    // With no ink to enclose, the ink box must come out zero wide rather than keep the start
    // values of a minimum and maximum search.
    EXPECT_EQ(empty.inkBounds.width, 0);
}
} // namespace
} // namespace swirl
