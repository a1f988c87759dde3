#pragma once

#include <vector>

namespace swirl
{

// A rectangle in whole pixels; (x, y) is the top-left corner, rows grow downward as in a bitmap.
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    /// The smallest rectangle holding both (an empty one counts as nothing).
    static PixelRect Union(const PixelRect& a, const PixelRect& b);
    bool operator==(const PixelRect&) const = default;
};

// Packs rectangles into a fixed-size page by keeping the skyline, the lowest free height of every
// column span, and placing each new rectangle where its bottom lands highest up (the least wasted
// space below it). Glyphs are packed once and never freed, which is what a skyline is good at.
class SkylinePacker
{
public:
    SkylinePacker(int width, int height);

    /// Finds room for a width x height rectangle; false (and `out` untouched) when the page is full.
    bool Pack(int width, int height, PixelRect& out);
    /// Forgets everything packed.
    void Reset();

    int Width() const { return pageWidth; }
    int Height() const { return pageHeight; }
    /// Pixels covered by packed rectangles.
    long long UsedArea() const { return usedArea; }

private:
    struct Segment
    {
        int x, y, width; // a span of columns whose free space starts at row y
    };
    /// Row where a rectangle starting at segment `index` would sit, or -1 when it does not fit there.
    int Fit(std::size_t index, int width, int height) const;

    int pageWidth, pageHeight;
    long long usedArea = 0;
    std::vector<Segment> skyline;
};

} // namespace swirl
