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
    out["rasterised"] = rasterised;
    out["passes"] = {{"sky", sky},
                     {"fills", fills},
                     {"outlines", outlines},
                     {"shadows", shadows},
                     {"transparent", transparent},
                     {"text", text},
                     {"stretch", stretch},
                     {"canvas", canvas}};
}

} // namespace swirl
