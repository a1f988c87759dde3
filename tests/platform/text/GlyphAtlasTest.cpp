/*
 * Checks how a GlyphAtlas turns characters into cached rectangles of distance-field texels on its
 * pages. Tests build their own atlas over one font library shared by the suite, ask for glyphs,
 * and compare the returned records with the page pixels, dirty rectangles and version counters. A
 * character that has no font, or no room left, comes back as the common BOX glyph. The tests that
 * expect real letters rely on the system search having found fonts for them.
 */
#include "platform/text/GlyphAtlas.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{
// One library serves the whole suite, made before the first test and released after the last. The
// atlases are built from it as locals of the tests, so they are gone before it is.
class GlyphAtlasTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fonts = std::make_unique<FontLibrary>();
        fonts->DiscoverSystemFonts();
    }
    static void TearDownTestSuite() { fonts.reset(); }
    static std::unique_ptr<FontLibrary> fonts;
};
std::unique_ptr<FontLibrary> GlyphAtlasTest::fonts;

// Coordinates count from the glyph's own top-left corner, padding included, and must stay inside
// its rectangle. Pages are stored row by row: for a rectangle at (10, 5) on a page 128 wide, x = 2
// and y = 1 read index 6 * 128 + 12 = 780.
int Texel(const GlyphAtlas& atlas, const AtlasGlyph& g, int x, int y)
{
    const AtlasPage& page = atlas.Page(g.page);
    return page.pixels[static_cast<std::size_t>((g.rect.y + y) * page.width + g.rect.x + x)];
}

TEST_F(GlyphAtlasTest, RasterisesOnceAndReusesTheGlyph)
{
    GlyphAtlas atlas(*fonts);
    // Counting from a baseline keeps the test independent of what a new atlas already holds.
    std::size_t before = atlas.GlyphCount();
    AtlasGlyph first = atlas.Glyph(U'能', false);
    std::uint64_t version = atlas.Version();
    ASSERT_TRUE(first.Drawn());
    EXPECT_FALSE(first.missing);
    EXPECT_EQ(atlas.GlyphCount(), before + 1);

    AtlasGlyph again = atlas.Glyph(U'能', false);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(atlas.GlyphCount(), before + 1);
    EXPECT_EQ(atlas.Version(), version) << "a cached glyph writes nothing";

    // The style is part of what identifies a cached glyph, so the bold form gets an id of its own.
    AtlasGlyph bold = atlas.Glyph(U'能', true);
    EXPECT_NE(bold.id, first.id);
}

TEST_F(GlyphAtlasTest, NewGlyphsMarkTheirTexelsDirtyForTheRenderer)
{
    GlyphAtlas atlas(*fonts);
    atlas.Glyph(U'A', false);
    ASSERT_EQ(atlas.PageCount(), 1);
    // Emptying the dirty rectangle first means it afterwards holds only what the next glyph
    // writes, which is why it can be compared exactly with that glyph's rectangle.
    atlas.MarkUploaded(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());

    std::uint64_t version = atlas.Version(), pageVersion = atlas.Page(0).version;
    AtlasGlyph g = atlas.Glyph(U'g', false);
    EXPECT_GT(atlas.Version(), version);
    EXPECT_GT(atlas.Page(0).version, pageVersion);
    EXPECT_EQ(atlas.Page(0).dirty, g.rect);
    // UVs are the texel rectangle over the page size.
    EXPECT_FLOAT_EQ(g.uvTopLeft.x * static_cast<float>(atlas.Page(0).width), static_cast<float>(g.rect.x));
    EXPECT_FLOAT_EQ(g.uvBottomRight.y * static_cast<float>(atlas.Page(0).height),
                    static_cast<float>(g.rect.Bottom()));
}

TEST_F(GlyphAtlasTest, StoresADistanceFieldAroundTheInk)
{
    GlyphAtlas atlas(*fonts);
    AtlasGlyph l = atlas.Glyph(U'l', false);
    ASSERT_TRUE(l.Drawn());
    int pad = atlas.GetSettings().spread;
    // The spread is added on both sides, so the width grows by twice the padding while the left
    // edge moves out by it once.
    EXPECT_FLOAT_EQ(l.width, l.inkWidth + 2.0f * static_cast<float>(pad));
    EXPECT_FLOAT_EQ(l.left, l.inkLeft - static_cast<float>(pad));
    // Across the stem, half-way up: far outside at the padding, rising past the edge value (128) to
    // about two pixels inside in the stem's middle, and back.
    int row = l.rect.height / 2, peak = 0, crossings = 0;
    for (int x = 0; x < l.rect.width; ++x)
    {
        peak = std::max(peak, Texel(atlas, l, x, row));
        // Counts neighbours that lie on different sides of 128. A row of 0, 90, 170, 90 gives two:
        // one going into the stem, one coming out.
        if (x > 0 && (Texel(atlas, l, x - 1, row) < 128) != (Texel(atlas, l, x, row) < 128))
            ++crossings;
    }
    EXPECT_GT(peak, 150);
    EXPECT_EQ(crossings, 2) << "one stem: in once, out once";
    EXPECT_LT(Texel(atlas, l, 0, 0), 10);
    EXPECT_NEAR(atlas.OutlineEdge(0), 0.5f, 1e-6f);
    // A wider outline lowers the threshold so that texels farther from the ink pass it. It has to
    // stay above 0, or the far outside would pass as well.
    EXPECT_LT(atlas.OutlineEdge(0.1f), 0.5f);
    EXPECT_GT(atlas.OutlineEdge(0.1f), 0.0f);
}

TEST_F(GlyphAtlasTest, AddsPagesWhenFullAndDrawsBoxesPastTheCap)
{
    GlyphAtlas::Settings settings;
    // Small pages and a low cap let the 75 different characters below overflow the atlas.
    settings.pageSize = 128;
    settings.maxPages = 3;
    GlyphAtlas atlas(*fonts, settings);
    std::vector<std::string> warnings;
    Log::SetSink(
        [&](LogLevel level, std::string_view line)
        {
            if (level == LogLevel::Warning)
                warnings.emplace_back(line);
        });

    std::u32string text =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789能量耗尽重来一次开关钱不够";
    std::vector<AtlasGlyph> glyphs;
    for (char32_t c : text)
        glyphs.push_back(atlas.Glyph(c, false));
    // The sink refers to the local vector, so it must be removed before this test ends; nothing
    // between the two SetSink calls may return early.
    Log::SetSink({});

    EXPECT_EQ(atlas.PageCount(), 3);
    EXPECT_TRUE(glyphs.front().Drawn());
    EXPECT_EQ(glyphs.back().id, GlyphAtlas::BOX) << "the last ones no longer fit";
    EXPECT_EQ(warnings.size(), 1u) << "one warning, not one per glyph";
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const AtlasGlyph& a = glyphs[i];
        // Boxes share one glyph and so one rectangle, which would count as an overlap with itself.
        if (a.id == GlyphAtlas::BOX)
            continue;
        EXPECT_LE(a.rect.Right(), 128);
        EXPECT_LE(a.rect.Bottom(), 128);
        for (std::size_t j = 0; j < i; ++j)
        {
            const AtlasGlyph& b = glyphs[j];
            if (b.id == GlyphAtlas::BOX || b.page != a.page)
                continue;
            // Two rectangles are apart if one ends where the other starts, or earlier, on either
            // axis. Touching is allowed: x from 0 to 10 beside x from 10 to 20.
            bool apart = a.rect.Right() <= b.rect.x || b.rect.Right() <= a.rect.x ||
                         a.rect.Bottom() <= b.rect.y || b.rect.Bottom() <= a.rect.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap on page " << a.page;
        }
    }
}

TEST_F(GlyphAtlasTest, ACharacterNoFontHasIsTheBox)
{
    GlyphAtlas atlas(*fonts);
    AtlasGlyph box = atlas.Glyph(0x10FFFD, false);
    EXPECT_EQ(box.id, GlyphAtlas::BOX);
    EXPECT_TRUE(box.missing);
    EXPECT_TRUE(box.Drawn()) << "a box, not nothing";
    EXPECT_GT(box.advance, 0);
    // Asking for bold makes no difference here: the box is the same glyph in both styles.
    EXPECT_EQ(atlas.Glyph(0x10FFFE, true).id, GlyphAtlas::BOX);
}

// A space is found in the font but has no ink, so it is neither drawn nor missing, and only its
// advance moves the text on.
TEST_F(GlyphAtlasTest, ABlankTakesRoomButNoTexels)
{
    GlyphAtlas atlas(*fonts);
    AtlasGlyph space = atlas.Glyph(U' ', false);
    EXPECT_FALSE(space.Drawn());
    EXPECT_FALSE(space.missing);
    EXPECT_GT(space.advance, 0);
}
} // namespace
} // namespace swirl
