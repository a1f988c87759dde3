#include "platform/render/DisplayRequest.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace swirl
{

namespace
{
struct Request
{
    int width = 0;
    int height = 0;
    int frameRate = 0;
    bool vsync = true;
    std::optional<bool> playerVSync;
};
Request& Current()
{
    static Request request;
    return request;
}
} // namespace

void DisplayRequest::SetRenderResolution(int width, int height)
{
    Current().width = std::max(0, width);
    Current().height = std::max(0, height);
}
int DisplayRequest::RenderWidth()
{
    return Current().width;
}
int DisplayRequest::RenderHeight()
{
    return Current().height;
}
void DisplayRequest::SetTargetFrameRate(int framesPerSecond)
{
    Current().frameRate = std::max(0, framesPerSecond);
}
int DisplayRequest::TargetFrameRate()
{
    return Current().frameRate;
}
void DisplayRequest::SetVSync(bool enabled)
{
    Current().vsync = enabled;
}
void DisplayRequest::SetPlayerVSync(bool enabled)
{
    Current().playerVSync = enabled;
}
bool DisplayRequest::VSync()
{
    return Current().playerVSync.value_or(Current().vsync);
}
PixelSize DisplayRequest::RenderSizeFor(int windowWidth, int windowHeight)
{
    PixelSize window{std::max(windowWidth, 1), std::max(windowHeight, 1)};
    const Request& r = Current();
    if (r.width <= 0 || r.height <= 0 || r.width >= window.width)
        return window;
    double scale = static_cast<double>(r.width) / static_cast<double>(window.width);
    int height = static_cast<int>(std::lround(static_cast<double>(window.height) * scale));
    return {r.width, std::clamp(height, 1, window.height)};
}

void DisplayRequest::Reset()
{
    Current() = Request{};
}

} // namespace swirl
