#pragma once

// Pixel checks the screen tests share: colour distance, boxes of a picture (rows from the top) and
// rectangles of the window (from the bottom-left, as the automation reports them), counters over them,
// and keeping a picture under screen-shots/ for a person to look at.

#include "platform/render/Image.h"
#include "platform/render/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

namespace swirl::test
{

inline float Distance(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A box of the picture; its rows count from the top.
struct Box
{
    int x0, y0, x1, y1;
};

// Pixels within `tolerance` of any of the colours, inside a box of the picture.
inline int PixelsLike(const Image& img, std::initializer_list<Color> colours, Box box, float tolerance = 0.1f)
{
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x)
        {
            Color c = img.At(x, y);
            for (Color want : colours)
                if (Distance(c, want) < tolerance)
                {
                    ++n;
                    break;
                }
        }
    return n;
}

// Pixels within `tolerance` of one colour, inside a box of the picture.
inline int CountNear(const Image& img, Color c, Box box, float tolerance = 0.08f)
{
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x)
            n += Distance(img.At(x, y), c) < tolerance;
    return n;
}

// Pixels of a box that differ between two pictures of the same size.
inline int CountChanged(const Image& a, const Image& b, Box box)
{
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.height); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.width); ++x)
            n += Distance(a.At(x, y), b.At(x, y)) > 0.1f;
    return n;
}

// A rectangle in window pixels from the bottom-left, as the automation reports "screenRect".
struct ScreenRect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool Overlaps(const ScreenRect& o) const
    {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// Counts the pixels inside a window rectangle (shrunk or grown by `grow` pixels) that pass a test.
inline int Count(const Image& img, ScreenRect r, const std::function<bool(Color)>& pass, float grow = 0)
{
    int n = 0;
    int x0 = std::max(0, static_cast<int>(r.x - grow));
    int x1 = std::min(img.width, static_cast<int>(r.x + r.width + grow));
    int y0 = std::max(0, static_cast<int>(r.y - grow));
    int y1 = std::min(img.height, static_cast<int>(r.y + r.height + grow));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += pass(img.At(x, img.height - 1 - y));
    return n;
}

// The folder the screen tests leave their pictures in, made on first use.
inline std::filesystem::path ShotsFolder()
{
    auto dir = std::filesystem::current_path() / "screen-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

// Keeps a picture under screen-shots/ so a person can look at what the test saw.
inline void Keep(const Image& img, const std::string& name)
{
    std::string error;
    PngWriter::Write((ShotsFolder() / name).string(), img, error);
}

} // namespace swirl::test
