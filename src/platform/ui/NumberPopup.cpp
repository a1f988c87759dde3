/*
 * Writes a prefixed number into a label and, on Start, sets off its rise, pop and fade together
 * with the object's delayed removal.
 */
#include "platform/ui/NumberPopup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void NumberPopup::Inspect(nlohmann::json& out) const
{
    out["number"] = number;
}

void NumberPopup::SetNumber(int value)
{
    number = value;
    if (Label* l = label.Get())
        l->SetText(prefix + std::to_string(value));
}

void NumberPopup::Start()
{
    Transform& t = GetTransform();
    TransformTweens::LocalMoveY(t, t.GetLocalPosition().y + rise, lifetime).SetEase(Ease::OutCubic);
    if (Label* l = label.Get())
    {
        TransformTweens::Scale(l->GetTransform(), 1, lifetime * 0.2f)
            .From(Vector3::One() * 0.5f)
            .SetEase(Ease::OutBack);
        // With a lifetime of 0.9 the fade waits 0.54 seconds and runs for 0.36, ending as the
        // object is due to go.
        UiTweens::Fade(*l, 0, lifetime * 0.4f).SetDelay(lifetime * 0.6f);
    }
    GetScene().Destroy(&GetGameObject(), lifetime);
}

} // namespace swirl
