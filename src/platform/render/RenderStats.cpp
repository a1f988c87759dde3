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

} // namespace swirl
