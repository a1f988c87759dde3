#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace swirl
{

// The fragments one frame shaded, pass by pass: every fragment that passed its tests and was written (the
// depth test, the scissor, the shader's own discard), counted per pixel whatever the multisampling. A
// fragment hidden by the depth test counts nothing: a GPU rejects it before its shader runs, so drawing
// near things first is what makes a picture cheap.
struct FragmentCounts
{
    // One figure for each pass over the picture.
    struct Passes
    {
        std::int64_t sky = 0, fills = 0, outlines = 0, shadows = 0, transparent = 0, text = 0, stretch = 0,
                     canvas = 0;
        /// The picture kept under a still canvas cover, shown in place of everything it hides.
        std::int64_t still = 0;
        /// Every pass together.
        std::int64_t Total() const
        {
            return sky + fills + outlines + shadows + transparent + text + stretch + still + canvas;
        }
        /// {"sky":N,"fills":N,...}
        void ToJson(nlohmann::json& out) const;
    };

    /// The window's pixels, the yardstick of the figures.
    std::int64_t pixels = 0;
    /// The fragments written.
    Passes shaded;
    /// Every fragment rasterised, those the depth test then hid included: what a renderer without early
    /// depth rejection would shade.
    Passes rasterised;
    /// A pixel reached 255 fragments in one pass, where its tally stops: the figures are a floor.
    bool saturated = false;

    /// The fragments written, every pass together.
    std::int64_t Total() const { return shaded.Total(); }
    /// Total over pixels: how many times over the frame paints the screen.
    double PerPixel() const
    {
        return pixels > 0 ? static_cast<double>(Total()) / static_cast<double>(pixels) : 0;
    }
    /// {"total":N,"perPixel":x,"pixels":N,"saturated":b,"passes":{"sky":N,"fills":N,...},
    ///  "rasterised":{"total":N,"perPixel":x,"passes":{...}}}
    void ToJson(nlohmann::json& out) const;
};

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
