/*
 * Finds a graphic's RectTransform through its object and reports its colour and raycast flag as
 * JSON; the tint is left out.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace swirl
{

RectTransform* Graphic::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

void Graphic::Inspect(nlohmann::json& out) const
{
    out["color"] = {color.r, color.g, color.b, color.a};
    out["alpha"] = color.a;
    out["raycastTarget"] = raycastTarget;
}

} // namespace swirl
