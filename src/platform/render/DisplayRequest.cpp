/*
 * Clamps the game's display wishes so that zero stands for no request, and fits the requested
 * width to the window's shape.
 */
#include "platform/render/DisplayRequest.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

void DisplayRequest::SetRenderResolution(int w, int h)
{
    width = std::max(0, w);
    height = std::max(0, h);
}

void DisplayRequest::SetTargetFrameRate(int framesPerSecond)
{
    frameRate = std::max(0, framesPerSecond);
}

PixelSize DisplayRequest::RenderSizeFor(int windowWidth, int windowHeight) const
{
    PixelSize window{std::max(windowWidth, 1), std::max(windowHeight, 1)};
    if (width <= 0 || height <= 0 || width >= window.width)
        return window;
    double scale = static_cast<double>(width) / static_cast<double>(window.width);
    // Width 1280 in a 1920x1080 window scales by 2/3, giving height 720; the requested height only
    // has to be positive.
    int h = static_cast<int>(std::lround(static_cast<double>(window.height) * scale));
    return {width, std::clamp(h, 1, window.height)};
}

} // namespace swirl
