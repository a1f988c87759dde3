/*
 * Places rectangles on a page by tracking how far down each span of columns is filled. The skyline
 * is a list of segments ordered by x that together cover the page width without gaps or overlaps.
 * Pack asks Fit for the resting row at each segment, takes the best one and then repairs the list
 * so that this rule holds again.
 */
#include "platform/text/SkylinePacker.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace swirl
{

PixelRect PixelRect::Union(const PixelRect& a, const PixelRect& b)
{
    // Without these tests an empty rectangle at (0, 0) would stretch the result to the page
    // corner.
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.Right(), b.Right()), y1 = std::max(a.Bottom(), b.Bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

SkylinePacker::SkylinePacker(int width, int height) : pageWidth(width), pageHeight(height)
{
    Reset();
}

void SkylinePacker::Reset()
{
    skyline.assign(1, Segment{0, 0, pageWidth});
    usedArea = 0;
}

int SkylinePacker::Fit(std::size_t index, int width, int height) const
{
    int x = skyline[index].x;
    if (x + width > pageWidth)
        return -1;
    int y = 0;
    int remaining = width;
    for (std::size_t i = index; remaining > 0; ++i)
    {
        if (i >= skyline.size())
            return -1;
        // The rectangle rests on the lowest-reaching segment it spans: across rows 5 and 3 it sits
        // at row 5, and the space under it beside that segment is lost.
        y = std::max(y, skyline[i].y);
        if (y + height > pageHeight)
            return -1;
        remaining -= skyline[i].width;
    }
    return y;
}

bool SkylinePacker::Pack(int width, int height, PixelRect& out)
{
    if (width <= 0 || height <= 0 || width > pageWidth || height > pageHeight)
        return false;
    std::size_t best = SIZE_MAX;
    int bestBottom = INT_MAX, bestWidth = INT_MAX, bestY = 0;
    for (std::size_t i = 0; i < skyline.size(); ++i)
    {
        int y = Fit(i, width, height);
        if (y < 0)
            continue;
        int bottom = y + height;
        // On equal bottoms the narrower segment wins, which leaves wide ones for wide rectangles.
        if (bottom < bestBottom || (bottom == bestBottom && skyline[i].width < bestWidth))
        {
            best = i;
            bestBottom = bottom;
            bestWidth = skyline[i].width;
            bestY = y;
        }
    }
    if (best == SIZE_MAX)
        return false;

    out = {skyline[best].x, bestY, width, height};
    usedArea += static_cast<long long>(width) * height;

    // The new segment covers the rectangle's columns; the segments it overlaps shrink or go.
    Segment added{out.x, out.Bottom(), width};
    // On an empty page 100 wide, a 40 x 20 rectangle adds the segment {0, 20, 40}, and the old {0,
    // 0, 100} shrinks to {40, 0, 60}.
    skyline.insert(skyline.begin() + static_cast<std::ptrdiff_t>(best), added);
    for (std::size_t i = best + 1; i < skyline.size();)
    {
        Segment& s = skyline[i];
        int end = added.x + added.width;
        if (s.x >= end)
            break;
        int overlap = end - s.x;
        if (overlap >= s.width)
        {
            // The next segment slides into this index, so i stays put.
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.x += overlap;
        s.width -= overlap;
        break;
    }
    // Neighbours at the same height become one segment, which keeps the search short.
    for (std::size_t i = 0; i + 1 < skyline.size();)
    {
        // After a merge i does not advance, so a third segment at the same row joins as well.
        if (skyline[i].y == skyline[i + 1].y)
        {
            skyline[i].width += skyline[i + 1].width;
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
        else
            ++i;
    }
    return true;
}

} // namespace swirl
