#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"

#include <string>

namespace swirl
{

// The device side of rendering. The OpenGL backend draws into the window; the null backend (headless runs
// and tests) draws nothing and reports the draw calls the list would take.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    /// True when nothing reaches a screen (no window, no graphics context).
    virtual bool IsHeadless() const = 0;
    /// Draws one frame (without presenting it) and returns the draw calls it took.
    virtual int Execute(const DrawList& list) = 0;
    /// Draws the list again into the back buffer and reads it back; false with a reason when it can't.
    virtual bool Capture(const DrawList& list, Image& out, std::string& error) = 0;
    /// Draws the list again off screen, counting the fragments each pass shades; false with a reason when
    /// it can't. The window's picture is left as it was.
    virtual bool CountFragments(const DrawList& list, FragmentCounts& out, std::string& error)
    {
        (void)list, (void)out;
        error = std::string(Name()) + " rendering counts no fragments";
        return false;
    }
};

class NullRenderBackend : public RenderBackend
{
public:
    const char* Name() const override { return "null"; }
    bool IsHeadless() const override { return true; }
    int Execute(const DrawList& list) override { return list.DrawCallCount(); }
    bool Capture(const DrawList&, Image&, std::string& error) override
    {
        error = "screenshots need a window; this run is headless and draws nothing";
        return false;
    }
    bool CountFragments(const DrawList&, FragmentCounts&, std::string& error) override
    {
        error = "fragments are counted only where frames are drawn; this run is headless";
        return false;
    }
};

} // namespace swirl
