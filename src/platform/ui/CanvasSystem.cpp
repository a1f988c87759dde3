/*
 * Carries a scene's canvases through each frame and routes the pointer and keyboard to them.
 * BeginFrame lays the canvases out, then passes one pointer sample and the typed text on; LateStep
 * and the drawing calls lay them out again. Drawing goes up the sorting order and Raycast comes
 * down it, so what is painted last is hit first. The press target and gestureOnUi last from press
 * to release, tying the frames of one gesture together. Device access goes through input, which is
 * either the engine-backed default or a source set by the caller.
 */
#include "platform/ui/CanvasSystem.h"

#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Screen.h"

#include <algorithm>

namespace swirl
{

namespace
{
// The engine's services: the screen's drawable pixels, the primary pointer and the keyboard.
class ServicesUiInput : public UiInput
{
public:
    explicit ServicesUiInput(EngineContext& engine) : screen(engine.GetScreen()), in(engine.GetInput()) {}
    Vector2 ScreenSize() override
    {
        return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    }
    UiPointerSample Pointer() override
    {
        return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.PointerPosition()};
    }
    std::string TakeTypedText() override { return in.TypedText(); }
    bool BackspacePressed() override { return in.KeyPressed(Key::Backspace); }
    bool SubmitPressed() override { return in.KeyPressed(Key::Return); }
    void SetPointerConsumed(bool consumed) override { in.SetPointerConsumed(consumed); }
    void SetTextEntryActive(bool active) override { in.SetTextEntryWanted(active); }

private:
    const Screen& screen;
    swirl::Input& in;
};
} // namespace

// The initialiser of input reads defaultInput, so defaultInput has to stay declared before it in
// the class.
CanvasSystem::CanvasSystem(EngineContext& engine)
    : defaultInput(std::make_unique<ServicesUiInput>(engine)), input(defaultInput.get())
{
}

CanvasSystem::~CanvasSystem() = default;

// A field that is inactive or disabled keeps the focus reference but is not returned here, so it
// gets no text; HoldsFocus still answers true for it.
TextInput* CanvasSystem::FocusedField() const
{
    TextInput* t = focusedField.Get();
    return t && t->IsActiveAndEnabled() ? t : nullptr;
}

bool CanvasSystem::HoldsFocus(const TextInput& field) const
{
    return focusedField == &field;
}

void CanvasSystem::SetFocusedField(TextInput* field)
{
    if (field)
        focusedField = field;
    else
        focusedField.Reset();
}

CanvasSystem& CanvasSystem::Of(Scene& scene)
{
    if (auto* s = scene.GetSystem<CanvasSystem>())
        return *s;
    return scene.AddSystem(std::make_unique<CanvasSystem>(scene.Engine()));
}

void CanvasSystem::SetInput(UiInput* source)
{
    input = source ? source : defaultInput.get();
}

void CanvasSystem::Register(Canvas& canvas)
{
    // A second registration is ignored, otherwise the canvas would be laid out and drawn twice.
    for (const auto& c : canvases)
        if (c == &canvas)
            return;
    canvases.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas)
{
    // Drops references whose canvas is gone in the same pass.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [&](const Ref<Canvas>& c) { return !c || c == &canvas; }),
                   canvases.end());
}

std::vector<Canvas*> CanvasSystem::Canvases() const
{
    std::vector<Canvas*> out;
    OrderCanvases(out);
    return out;
}

void CanvasSystem::OrderCanvases(std::vector<Canvas*>& out) const
{
    // A handful of canvases, sorted in place by insertion (stable, and without the scratch buffer a
    // library stable sort takes from the heap): the frame loop orders them twice a frame.
    out.clear();
    for (const auto& c : canvases)
        if (Canvas* canvas = c.Get())
        {
            out.push_back(canvas);
            // With orders 0 and 5 already placed, a canvas of order 2 swaps past 5 and stops at 0,
            // giving 0, 2, 5. The strict comparison leaves equal orders as they were registered.
            for (std::size_t i = out.size() - 1; i > 0 && out[i - 1]->sortingOrder > out[i]->sortingOrder;
                 --i)
                std::swap(out[i - 1], out[i]);
        }
}

Selectable* CanvasSystem::PressTarget() const
{
    return pressTarget.Get();
}

void CanvasSystem::BeginFrame(Scene& /*scene*/)
{
    Vector2 screen = input->ScreenSize();
    // Layout comes before the pointer so that hits are tested against this frame's screen size and
    // rectangles.
    for (Canvas* c : Canvases())
    {
        c->SetScreenSize(screen);
        c->UpdateLayout();
    }
    ProcessPointer(input->Pointer());
    ProcessText();
}

void CanvasSystem::ProcessPointer(const UiPointerSample& pointer)
{
    if (pointer.pressed)
    {
        UiHit hit = Raycast(pointer.position);
        // A hit without a selectable still claims the gesture: a plain raycast target keeps the
        // press from gameplay although pressTarget is null.
        gestureOnUi = static_cast<bool>(hit);
        pressTarget = hit.selectable;
        // A press anywhere but on the focused field ends its edit.
        if (TextInput* field = FocusedField(); field && field != hit.selectable)
            field->Unfocus();
        if (Selectable* s = pressTarget.Get())
            s->PointerDown(pointer.position);
    }
    else if (pointer.held)
    {
        if (Selectable* s = pressTarget.Get())
        {
            auto* rt = RectTransform::Of(s->GetGameObject());
            s->PointerHeld(rt && rt->ContainsScreenPoint(pointer.position));
        }
    }
    // Worked out before the release branch clears gestureOnUi, so the release frame still counts
    // as consumed and the frame after it does not.
    consumed = gestureOnUi && (pointer.pressed || pointer.held || pointer.released);
    // Tested apart from the press, so a tap that begins and ends within one sample gets both
    // PointerDown and PointerUp.
    if (pointer.released)
    {
        if (Selectable* s = pressTarget.Get())
        {
            auto* rt = RectTransform::Of(s->GetGameObject());
            // The release counts only if the pointer is still over the element and the element can
            // still take it, which may have changed since the press.
            s->PointerUp(rt && rt->ContainsScreenPoint(pointer.position) && s->CanTakePointer());
        }
        pressTarget.Reset();
        gestureOnUi = false;
    }
    input->SetPointerConsumed(consumed);
}

void CanvasSystem::ProcessText()
{
    TextInput* field = FocusedField();
    // Fetched even when no field has the focus; the text is then dropped.
    std::string typed = input->TakeTypedText();
    if (field)
    {
        // Text goes in before Submit is looked at, so letters arriving in the same frame as Return
        // reach the field before it loses the focus.
        if (!typed.empty())
            field->InsertText(typed);
        if (input->BackspacePressed())
            field->Backspace();
        if (input->SubmitPressed())
            field->Unfocus();
    }
    // The focus is looked up again because Submit may just have ended the edit.
    input->SetTextEntryActive(FocusedField() != nullptr);
}

void CanvasSystem::LateStep(Scene& /*scene*/)
{
    // frameOrder holds raw pointers, so it is refilled before each use rather than trusted from an
    // earlier pass.
    OrderCanvases(frameOrder);
    for (Canvas* c : frameOrder)
        c->UpdateLayout();
}

void CanvasSystem::Shutdown(Scene& /*scene*/)
{
    canvases.clear();
    pressTarget.Reset();
    focusedField.Reset();
    gestureOnUi = consumed = false;
    // The input source keeps its own flags, so they are lowered here; this system will not reset
    // them in a later frame.
    input->SetPointerConsumed(false);
    input->SetTextEntryActive(false);
}

void CanvasSystem::BuildDrawList(UiDrawList& list, float time) const
{
    list.Clear();
    for (Canvas* c : Canvases())
    {
        c->UpdateLayout();
        c->BuildDrawList(list, time);
    }
}

// Adds to what the list already holds, where BuildDrawList clears it first.
void CanvasSystem::AppendOverlay(const Scene& scene, UiDrawList& list)
{
    auto time = static_cast<float>(scene.Time().UnscaledTime());
    OrderCanvases(frameOrder);
    for (Canvas* c : frameOrder)
    {
        c->UpdateLayout();
        c->BuildDrawList(list, time);
    }
}

UiHit CanvasSystem::Raycast(Vector2 screenPoint) const
{
    std::vector<Canvas*> order = Canvases();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (UiHit hit = (*it)->Raycast(screenPoint))
            return hit;
    return {};
}

} // namespace swirl
