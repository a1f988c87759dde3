/*
 * Checks the grid and list helpers by comparing them with small tables of known results. The
 * spiral and the shuffle are also checked as a whole: no cell may repeat, and no element may be
 * lost.
 */
#include "ui/MathUtil.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace swirl
{
namespace
{

// Negative indices give the origin, and index 0 starts the first ring. Ring r starts at (1 - r,
// -r) and ends at (-r, -r): ring 2 runs from index 8 at (-1, -2) to index 23 at (-2, -2).
TEST(MathUtil, SpiralPosWalksRingsAroundTheOrigin)
{
    struct Case
    {
        int i;
        Vector2 cell;
    };
    const Case cases[] = {
        {-1, {0, 0}},  {-5, {0, 0}},   {0, {0, -1}},   {1, {1, -1}},   {2, {1, 0}},
        {3, {1, 1}},   {4, {0, 1}},    {5, {-1, 1}},   {6, {-1, 0}},   {7, {-1, -1}},
        {8, {-1, -2}}, {23, {-2, -2}}, {24, {-2, -3}}, {47, {-3, -3}}, {48, {-3, -4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::SpiralPos(c.i), c.cell) << c.i;

    // Each ring r covers its 8 r cells exactly once.
    std::set<std::pair<int, int>> seen;
    // 48 is 8 + 16 + 24, exactly three full rings.
    for (int i = 0; i < 48; ++i)
    {
        Vector2 p = MathUtil::SpiralPos(i);
        EXPECT_TRUE(seen.insert({static_cast<int>(p.x), static_cast<int>(p.y)}).second) << i;
        float ring = std::max(std::fabs(p.x), std::fabs(p.y));
        EXPECT_EQ(ring, i < 8 ? 1.0f : (i < 24 ? 2.0f : 3.0f)) << i;
    }
}

TEST(MathUtil, AngularPosIsThePointOnTheUnitCircle)
{
    struct Case
    {
        float angle;
        Vector2 p;
    };
    const Case cases[] = {{0, {1, 0}},    {90, {0, 1}},   {180, {-1, 0}},
                          {270, {0, -1}}, {-90, {0, -1}}, {45, {0.70710678f, 0.70710678f}}};
    for (const Case& c : cases)
    {
        Vector2 p = MathUtil::AngularPos(c.angle);
        EXPECT_NEAR(p.x, c.p.x, 1e-6f) << c.angle;
        EXPECT_NEAR(p.y, c.p.y, 1e-6f) << c.angle;
    }
}

// An empty list needs its own case, because count - 1 would wrap around in an unsigned type.
TEST(MathUtil, ShuffleMakesCountMinusOneDraws)
{
    struct Case
    {
        std::size_t count;
        std::uint64_t draws;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{10, 9}})
    {
        std::vector<int> list(c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            list[i] = static_cast<int>(i);
        Random random(3);
        MathUtil::Shuffle(list, random);
        EXPECT_EQ(random.DrawCount(), c.draws) << c.count;
        // Sorting must give back 0 to count - 1, which shows that the shuffle only reorders.
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(list[i], static_cast<int>(i));
    }
}

} // namespace
} // namespace swirl
