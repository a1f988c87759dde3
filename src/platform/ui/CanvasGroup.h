#pragma once

#include "platform/scene/Component.h"

namespace swirl
{

// Fades and locks a whole subtree of the interface: its alpha multiplies every graphic below it, and
// with interactable or blocksRaycasts off nothing below it takes the pointer.
class CanvasGroup : public Component
{
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    void Inspect(nlohmann::json& out) const override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
};

} // namespace swirl
