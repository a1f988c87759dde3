#include "platform/ui/CanvasSystem.h"

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Screen.h"

#include <algorithm>

namespace swirl
{

bool CanvasSystem::lastConsumed = false;

namespace
{
// The application's services: the screen's drawable pixels, the primary pointer and the keyboard.
class ServicesUiInput : public UiInput
{
public:
    Vector2 ScreenSize() override
    {
        const Screen& s = Screen::Current();
        return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
    }
    UiPointerSample Pointer() override
    {
        const swirl::Input& in = swirl::Input::Current();
        return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.PointerPosition()};
    }
    std::string TakeTypedText() override { return swirl::Input::Current().TypedText(); }
    bool BackspacePressed() override { return swirl::Input::Current().KeyPressed(Key::Backspace); }
    bool SubmitPressed() override { return swirl::Input::Current().KeyPressed(Key::Return); }
    void SetPointerConsumed(bool consumed) override { swirl::Input::Current().SetPointerConsumed(consumed); }
    void SetTextEntryActive(bool active) override { swirl::Input::Current().SetTextEntryWanted(active); }
};
} // namespace

CanvasSystem::CanvasSystem() : defaultInput(std::make_unique<ServicesUiInput>()), input(defaultInput.get()) {}

CanvasSystem::~CanvasSystem()
{
    lastConsumed = false;
}

CanvasSystem& CanvasSystem::Of(Scene& scene)
{
    if (auto* s = scene.GetSystem<CanvasSystem>())
        return *s;
    return scene.AddSystem(std::make_unique<CanvasSystem>());
}

void CanvasSystem::SetInput(UiInput* source)
{
    input = source ? source : defaultInput.get();
}

void CanvasSystem::Register(Canvas& canvas)
{
    for (const auto& c : canvases)
        if (c == &canvas)
            return;
    canvases.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas)
{
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [&](const Ref<Canvas>& c) { return !c || c == &canvas; }),
                   canvases.end());
}

std::vector<Canvas*> CanvasSystem::Canvases() const
{
    std::vector<Canvas*> out;
    for (const auto& c : canvases)
        if (Canvas* canvas = c.Get())
            out.push_back(canvas);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Selectable* CanvasSystem::PressTarget() const
{
    return pressTarget.Get();
}

void CanvasSystem::BeginFrame(Scene& /*scene*/)
{
    Vector2 screen = input->ScreenSize();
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
        gestureOnUi = static_cast<bool>(hit);
        pressTarget = hit.selectable;
        // A press anywhere but on the focused field ends its edit.
        if (TextInput* field = TextInput::Focused(); field && field != hit.selectable)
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
    consumed = gestureOnUi && (pointer.pressed || pointer.held || pointer.released);
    if (pointer.released)
    {
        if (Selectable* s = pressTarget.Get())
        {
            auto* rt = RectTransform::Of(s->GetGameObject());
            s->PointerUp(rt && rt->ContainsScreenPoint(pointer.position) && s->CanTakePointer());
        }
        pressTarget.Reset();
        gestureOnUi = false;
    }
    lastConsumed = consumed;
    input->SetPointerConsumed(consumed);
}

void CanvasSystem::ProcessText()
{
    TextInput* field = TextInput::Focused();
    std::string typed = input->TakeTypedText();
    if (field)
    {
        if (!typed.empty())
            field->InsertText(typed);
        if (input->BackspacePressed())
            field->Backspace();
        if (input->SubmitPressed())
            field->Unfocus();
    }
    input->SetTextEntryActive(TextInput::Focused() != nullptr);
}

void CanvasSystem::LateStep(Scene& /*scene*/)
{
    for (Canvas* c : Canvases())
        c->UpdateLayout();
}

void CanvasSystem::Shutdown(Scene& /*scene*/)
{
    canvases.clear();
    pressTarget.Reset();
    gestureOnUi = consumed = lastConsumed = false;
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

void CanvasSystem::AppendDrawList(const Scene& scene, UiDrawList& list)
{
    auto* s = scene.GetSystem<CanvasSystem>();
    if (!s)
        return;
    auto time = static_cast<float>(scene.Time().UnscaledTime());
    for (Canvas* c : s->Canvases())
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
