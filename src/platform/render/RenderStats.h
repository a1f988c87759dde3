#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace swirl
{

// What the automation command {"op":"stats"} reports about drawing.
struct RenderStats
{
    /// Frames drawn so far (headless runs count them too: the null backend "draws").
    std::uint64_t frameCount = 0;
    /// Draw calls of the last frame.
    int drawCalls = 0;
    /// Objects drawn in the last frame (meshes, sprites, particles, trails), after culling.
    int objectsDrawn = 0;
    /// Passes over the picture the last frame took: the sky, the opaque fills, their outlines, blob
    /// shadows, transparent things, world text, the stretch of a smaller view, the canvas (those with
    /// anything to draw).
    int passes = 0;
    /// The 3D view's resolution in the last frame (the canvas is at the window's).
    int viewWidth = 0;
    int viewHeight = 0;
    /// Milliseconds the last frame's simulation (scene step) took, as the frame loop measured it.
    double simulationMs = 0;
    /// Milliseconds the last frame's drawing took: collecting, the 3D and canvas passes (not the present).
    double renderMs = 0;

    /// {"frames":N,"drawCalls":N,"objects":N,"passes":N,"view":[W,H],"simulationMs":x,"renderMs":x}
    void ToJson(nlohmann::json& out) const;
};

} // namespace swirl
