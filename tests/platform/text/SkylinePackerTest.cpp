/*
 * Fills a fixed page with rectangles until the packer refuses one, checking each against all those
 * placed before it. The loop has no other exit, so Pack has to return false once the page is full.
 */
#include "platform/text/SkylinePacker.h"

#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{
TEST(SkylinePacker, PacksWithoutOverlapInsideThePageUntilFull)
{
    SkylinePacker packer(128, 128);
    std::vector<PixelRect> placed;
    // Glyph-like sizes, varied so the skyline gets steps.
    for (int i = 0;; ++i)
    {
        // Since 7 and 23 share no factor, nor do 5 and 19, widths cover 9 to 31 and heights 12 to
        // 30: 9x12, 16x17, 23x22 and so on.
        int w = 9 + (i * 7) % 23, h = 12 + (i * 5) % 19;
        PixelRect r;
        if (!packer.Pack(w, h, r))
            break;
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.Right(), 128);
        EXPECT_LE(r.Bottom(), 128);
        for (const PixelRect& other : placed)
            EXPECT_TRUE(r.Right() <= other.x || other.Right() <= r.x || r.Bottom() <= other.y ||
                        other.Bottom() <= r.y)
                << "rect " << i << " overlaps";
        placed.push_back(r);
    }
    ASSERT_GT(placed.size(), 20u);
    // A skyline wastes little on glyph-like rectangles.
    EXPECT_GT(static_cast<double>(packer.UsedArea()) / (128.0 * 128.0), 0.6);
}

TEST(SkylinePacker, RejectsWhatCannotFitAndStartsOverAfterReset)
{
    SkylinePacker packer(64, 64);
    PixelRect r;
    EXPECT_FALSE(packer.Pack(65, 10, r));
    EXPECT_FALSE(packer.Pack(0, 10, r));
    EXPECT_TRUE(packer.Pack(64, 64, r));
    // The page is exactly full, so even one pixel is refused until Reset.
    EXPECT_FALSE(packer.Pack(1, 1, r));
    packer.Reset();
    EXPECT_TRUE(packer.Pack(1, 1, r));
    EXPECT_EQ(r, (PixelRect{0, 0, 1, 1}));
}
} // namespace
} // namespace swirl
