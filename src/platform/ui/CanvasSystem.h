#pragma once

#include "platform/core/Object.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/SceneSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"

#include <memory>
#include <vector>

namespace swirl
{

class EngineContext;
class Scene;
class Selectable;
class TextInput;

// Runs the scene's canvases: at the start of every frame it sizes them to the screen, lays them out and
// hands the pointer to the interface before any behaviour runs, so gameplay already knows whether the
// press landed on a button (Canvas::PointerOverUi, and the input service's consumed flag through
// UiInput). After the late steps it lays the canvases out again for drawing; the renderer draws them as
// the scene's interface overlay. Added to a scene by its first canvas.
class CanvasSystem : public SceneSystem, public UiOverlay
{
public:
    /// Reads the screen and the pointer of `engine` unless given another source (SetInput).
    explicit CanvasSystem(EngineContext& engine);
    ~CanvasSystem() override;

    /// The scene's canvas system, added when missing.
    static CanvasSystem& Of(Scene& scene);

    /// Where the device comes from (not owned; null goes back to the engine's screen and input).
    void SetInput(UiInput* source);
    UiInput& Input() const { return *input; }

    void BeginFrame(Scene& scene) override;
    void LateStep(Scene& scene) override;
    void Shutdown(Scene& scene) override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Live canvases, in drawing order (ascending sortingOrder, then creation order).
    std::vector<Canvas*> Canvases() const;

    /// Lays out and draws every canvas into the list (cleared first). `time` drives animated text.
    void BuildDrawList(UiDrawList& list, float time) const;
    /// For the renderer: lays out and appends every canvas to its canvas list, timed by the scene's clock.
    void AppendOverlay(const Scene& scene, UiDrawList& list) override;
    /// The topmost element under a screen point over every canvas (highest sorting order first).
    UiHit Raycast(Vector2 screenPoint) const;

    /// The current press started on the interface (true from its press frame to its release frame).
    bool PointerConsumed() const { return consumed; }
    /// The element the current press went to, if it still exists.
    Selectable* PressTarget() const;

    /// The text field being edited, if it is still there, active and enabled.
    TextInput* FocusedField() const;
    /// Puts the edit in a field (null: none); the field that had it is not told.
    void SetFocusedField(TextInput* field);
    /// The edit was put in this field (active or not) and not taken away.
    bool HoldsFocus(const TextInput& field) const;

private:
    void ProcessPointer(const UiPointerSample& pointer);
    void ProcessText();

    std::vector<Ref<Canvas>> canvases;
    /// The canvases in drawing order, kept for the frame's passes so ordering them allocates nothing.
    std::vector<Canvas*> frameOrder;
    /// Fills `out` with the live canvases in drawing order.
    void OrderCanvases(std::vector<Canvas*>& out) const;
    std::unique_ptr<UiInput> defaultInput;
    UiInput* input = nullptr;
    Ref<Selectable> pressTarget;
    bool gestureOnUi = false;
    bool consumed = false;
    Ref<TextInput> focusedField;
};

} // namespace swirl
