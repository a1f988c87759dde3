#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <functional>

namespace swirl
{

// A pressable interface element. A press on it shows the press feedback (the button and everything on
// it drawn at 0.92 of its size about its pivot, the target graphic slightly darkened) and keeps the
// press from gameplay; releasing over it fires onClick. Releasing elsewhere cancels the click.
class Button : public Selectable
{
public:
    static constexpr float PRESSED_SCALE = 0.92f;
    static constexpr float PRESS_DURATION = 0.06f; ///< seconds the feedback takes to set in or go
    static constexpr Color PRESSED_TINT{0.82f, 0.82f, 0.82f, 1.0f};

    const char* TypeName() const override { return "Button"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    UiEvent<> onClick;
    int AddListener(std::function<void()> listener) { return onClick.AddListener(std::move(listener)); }
    bool RemoveListener(int id) { return onClick.RemoveListener(id); }
    void RemoveAllListeners() { onClick.RemoveAllListeners(); }
    /// Fires the click listeners now (as a tap would, whatever the interactable flag says).
    void Click() { onClick.Invoke(); }

    /// The graphic the press darkens (the object's own graphic unless set).
    Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    bool IsPressed() const { return pressed && pointerInside; }

    void PointerDown(Vector2 screenPoint) override;
    void PointerHeld(bool inside) override;
    void PointerUp(bool inside) override;
    float PressAmount() const override { return pressAmount; }
    float PressScale() const override { return 1.0f + (PRESSED_SCALE - 1.0f) * pressAmount; }

protected:
    void InteractableChanged() override;

private:
    void ApplyTint();

    Ref<Graphic> targetGraphic;
    bool pressed = false;
    bool pointerInside = false;
    float pressAmount = 0;
};

} // namespace swirl
