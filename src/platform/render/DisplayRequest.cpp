#include "platform/render/DisplayRequest.h"

#include <algorithm>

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
bool DisplayRequest::VSync()
{
    return Current().vsync;
}
void DisplayRequest::Reset()
{
    Current() = Request{};
}

} // namespace swirl
