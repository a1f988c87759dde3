/*
 * Turns pointer events into clicks and a press amount between 0 and 1. The pointer methods only
 * set two flags; Update moves the amount towards them and ApplyTint colours the target graphic
 * from it.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

void Button::Awake()
{
    if (!targetGraphic)
        if (auto* g = GetGameObject().GetComponent<Graphic>())
            SetTargetGraphic(g);
}

void Button::SetTargetGraphic(Graphic* graphic)
{
    // ApplyTint reaches only the current graphic, so the old one must be reset before the swap or
    // it would stay darkened.
    if (Graphic* old = targetGraphic.Get())
        old->SetTint(Color::White());
    targetGraphic = graphic;
    ApplyTint();
}

void Button::PointerDown(Vector2 /*screenPoint*/)
{
    pressed = true;
    pointerInside = true;
}

void Button::PointerHeld(bool inside)
{
    pointerInside = inside;
}

void Button::PointerUp(bool inside)
{
    // Decided before the flags are cleared; the click comes last, so listeners already find the
    // button released.
    bool fire = pressed && inside && CanTakePointer();
    pressed = false;
    pointerInside = false;
    if (fire)
        Click();
}

void Button::Update()
{
    // The feedback eases in and out over a few frames, on real time so it works while the game is paused.
    float target = IsPressed() && IsInteractable() ? 1.0f : 0.0f;
    // A 0.015 s frame gives a step of 0.25, so a full press takes four frames.
    float step = GetScene().Time().UnscaledDeltaTime() / PRESS_DURATION;
    if (pressAmount < target)
        pressAmount = std::min(target, pressAmount + step);
    else if (pressAmount > target)
        pressAmount = std::max(target, pressAmount - step);
    ApplyTint();
}

void Button::ApplyTint()
{
    if (Graphic* g = targetGraphic.Get())
        g->SetTint(Color::LerpUnclamped(Color::White(), PRESSED_TINT, pressAmount));
}

void Button::OnDisable()
{
    pressed = false;
    pointerInside = false;
    pressAmount = 0;
    ApplyTint();
}

void Button::InteractableChanged()
{
    if (!IsInteractable())
    {
        // The amount is left for Update to ease out.
        pressed = false;
        pointerInside = false;
    }
}

void Button::Inspect(nlohmann::json& out) const
{
    out["interactable"] = IsInteractable();
    out["pressed"] = IsPressed();
}

} // namespace swirl
