/*
 * Reports a canvas group's alpha and its two pointer switches as JSON.
 */
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void CanvasGroup::Inspect(nlohmann::json& out) const
{
    out["alpha"] = alpha;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
}

} // namespace swirl
