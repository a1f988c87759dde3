/*
 * Copies the drawing figures into JSON objects. FragmentCounts writes its own totals, then has
 * Passes fill a nested object for the shaded and the rasterised tallies.
 */
#include "platform/render/RenderStats.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void RenderStats::ToJson(nlohmann::json& out) const
{
    out["frames"] = frameCount;
    out["drawCalls"] = drawCalls;
    out["objects"] = objectsDrawn;
    out["passes"] = passes;
    out["view"] = {viewWidth, viewHeight};
    out["simulationMs"] = simulationMs;
    out["renderMs"] = renderMs;
}

void FragmentCounts::ToJson(nlohmann::json& out) const
{
    out["total"] = Total();
    out["perPixel"] = PerPixel();
    out["pixels"] = pixels;
    out["saturated"] = saturated;
    shaded.ToJson(out["passes"]);
    nlohmann::json& all = out["rasterised"];
    all["total"] = rasterised.Total();
    // Zero pixels gives 0 instead of a division by zero; 300 fragments over 200 pixels gives 1.5.
    all["perPixel"] = pixels > 0 ? static_cast<double>(rasterised.Total()) / static_cast<double>(pixels) : 0;
    rasterised.ToJson(all["passes"]);
}

void FragmentCounts::Passes::ToJson(nlohmann::json& out) const
{
    // Replaces the whole value, unlike the other two, which only set their own keys in it.
    out = {{"sky", sky},
           {"fills", fills},
           {"outlines", outlines},
           {"shadows", shadows},
           {"transparent", transparent},
           {"text", text},
           {"stretch", stretch},
           {"still", still},
           {"canvas", canvas}};
}

} // namespace swirl
