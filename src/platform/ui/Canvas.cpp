/*
 * Sizes the root rectangle to the screen, then walks the tree below it to draw and to find what
 * the pointer is over. A size change runs through SetScreenSize, UpdateLayout and ApplyScreen, and
 * the children are laid out again after the root. Paint and Cast are mirror images: one goes
 * parent first and siblings forwards, the other children first and siblings backwards, so the
 * element drawn last is hit first. A change to the order or skipping rules of one usually needs
 * the same change in the other.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <nlohmann/json.hpp>

namespace swirl
{

Canvas& Canvas::Create(Scene& scene, std::string name, Vector2 screenPixels)
{
    GameObject& go = scene.CreateGameObject(std::move(name), nullptr, std::make_unique<RectTransform>());
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.SetScreenSize(screenPixels);
    return canvas;
}

void Canvas::Awake()
{
    if (!RectTransform::Of(GetGameObject()))
    {
        Log::Error(
            Str("Canvas on \"", Name(),
                "\" needs a RectTransform (make the object with RectTransform::Create); it draws nothing"));
        return;
    }
    Root().drivenByCanvas = true;
    ApplyScreen();
    UpdateLayout();
    CanvasSystem::Of(GetScene()).Register(*this);
}

void Canvas::OnDestroy()
{
    if (auto* system = GetScene().GetSystem<CanvasSystem>())
        system->Unregister(*this);
}

RectTransform& Canvas::Root() const
{
    return static_cast<RectTransform&>(GetTransform());
}

void Canvas::SetScreenSize(Vector2 pixels)
{
    // At least one pixel each way keeps the scale factor above zero, which Size divides by.
    Vector2 clean{std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
    // An unchanged size is skipped only once the root is driven by the canvas, so a first call
    // with the default size still does the layout.
    if (clean == screen && RectTransform::Of(GetGameObject()) && Root().drivenByCanvas)
        return;
    screen = clean;
    scaleFactor = screen.x / REFERENCE_WIDTH;
    UpdateLayout();
}

Vector2 Canvas::Size() const
{
    // A 450 x 800 screen has a scale factor of 0.625, which gives 720 x 1280 canvas units.
    return {REFERENCE_WIDTH, screen.y / scaleFactor};
}

void Canvas::ApplyScreen()
{
    RectTransform* root = RectTransform::Of(GetGameObject());
    if (!root)
        return;
    root->drivenByCanvas = true;
    Vector2 size = Size();
    root->anchorMin = root->anchorMax = {0, 0};
    // With a centred pivot the position is the middle of the screen: (225, 400) for 450 x 800. The
    // size stays in canvas units and the local scale turns it into pixels, 720 * 0.625 = 450.
    root->pivot = {0.5f, 0.5f};
    root->sizeDelta = size;
    root->size = size;
    root->anchorRef = {};
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vector3 scale{scaleFactor, scaleFactor, 1};
    if (!(root->GetPosition() == centre))
        root->SetPosition(centre);
    if (!(root->GetLocalScale() == scale))
        root->SetLocalScale(scale);
    if (!(root->GetLocalRotation() == Quaternion{}))
        root->SetRotation(Quaternion{});
}

void Canvas::UpdateLayout()
{
    RectTransform* root = RectTransform::Of(GetGameObject());
    if (!root)
        return;
    ApplyScreen();
    RectTransform::RelayoutChildren(*root);
}

namespace
{
void Paint(const Transform& t, CanvasPaint& paint)
{
    const GameObject& go = t.GetGameObject();
    if (!go.ActiveSelf() || go.IsPendingDestroy())
        return;
    // One paint state is shared by the whole walk, so each element saves what it may change and
    // puts it back for its next sibling.
    float alpha = paint.alpha, scale = paint.scale;
    Vector2 offset = paint.offset;
    if (auto* rt = dynamic_cast<const RectTransform*>(&t))
    {
        const UiParts& parts = rt->Parts();
        if (parts.group && parts.group->IsUsable())
        {
            paint.alpha *= parts.group->alpha;
            // Only alpha has changed by this point, so it alone is restored before leaving.
            if (paint.alpha <= 0)
            {
                paint.alpha = alpha;
                return; // nothing below a fully faded group shows
            }
        }
        if (Selectable* s = parts.selectable; s && s->IsUsable() && s->PressAmount() > 0)
        {
            // The layout position knows nothing of press feedback, so it is first mapped through
            // the scale and offset left by pressed ancestors. That way a pressed element inside
            // another shrinks about its pivot as drawn.
            Vector3 p = rt->GetPosition();
            paint.ScaleAbout({p.x * paint.scale + paint.offset.x, p.y * paint.scale + paint.offset.y},
                             s->PressScale());
        }
        if (Graphic* g = parts.graphic; g && g->IsUsable())
            g->Populate(paint);
    }
    // Children are painted before the state is restored, so they inherit this element's fade and
    // press scale.
    for (const Transform* c : t.Children())
        Paint(*c, paint);
    paint.alpha = alpha;
    paint.scale = scale;
    paint.offset = offset;
}

// The nearest usable selectable decides. If it can't take the pointer the search ends with null
// and does not go on to one further out.
Selectable* InteractableAbove(const Transform* t)
{
    for (; t; t = t->GetParent())
        if (auto* rt = dynamic_cast<const RectTransform*>(t))
            if (Selectable* s = rt->Parts().selectable; s && s->IsUsable())
                return s->CanTakePointer() ? s : nullptr;
    return nullptr;
}

bool Cast(const Transform& t, Vector2 point, bool interactable, UiHit& hit)
{
    const GameObject& go = t.GetGameObject();
    if (!go.ActiveSelf() || go.IsPendingDestroy())
        return false;
    auto* rt = dynamic_cast<const RectTransform*>(&t);
    const UiParts* parts = rt ? &rt->Parts() : nullptr;
    if (parts && parts->group && parts->group->IsUsable())
    {
        // Rejects the whole subtree, so the search goes on with what lies behind it.
        if (!parts->group->blocksRaycasts)
            return false;
        // Combined with the value from above: a group can switch interaction off for its subtree,
        // but a deeper group can't switch it on again.
        interactable = interactable && parts->group->interactable;
    }
    // Later siblings and children draw over this element, so they are asked first.
    const auto& children = t.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Cast(**it, point, interactable, hit))
            return true;
    if (!parts)
        return false;
    Selectable* own = parts->selectable && parts->selectable->IsUsable() ? parts->selectable : nullptr;
    bool selectableHere = own && own->CanTakePointer() && interactable;
    Graphic* g = parts->graphic && parts->graphic->IsUsable() && parts->graphic->IsRaycastTarget()
                     ? parts->graphic
                     : nullptr;
    // A switched-off selectable lets the press through to what is below, graphic and all.
    bool candidate = selectableHere || (g && !own);
    // The rectangle is tested only after the children, so a child that sticks out of its parent
    // can still be hit.
    if (!candidate || !rt->ContainsScreenPoint(point))
        return false;
    hit.object = &rt->GetGameObject();
    // Under a non-interactable group a graphic still counts as hit, but the selectable stays null:
    // the press is stopped here and goes to no element.
    if (selectableHere)
        hit.selectable = own;
    else if (interactable)
        hit.selectable = InteractableAbove(rt->GetParent());
    return true;
}
} // namespace

void Canvas::BuildDrawList(UiDrawList& list, float time) const
{
    if (!RectTransform::Of(GetGameObject()) || !GetGameObject().ActiveInHierarchy())
        return;
    CanvasPaint paint{list, 1, {}, 1, {}, time};
    Paint(GetTransform(), paint);
}

UiHit Canvas::Raycast(Vector2 screenPoint) const
{
    UiHit hit;
    if (RectTransform::Of(GetGameObject()) && GetGameObject().ActiveInHierarchy())
        Cast(GetTransform(), screenPoint, true, hit);
    return hit;
}

bool Canvas::PointerOverUi(Scene& scene)
{
    const CanvasSystem* system = scene.GetSystem<CanvasSystem>();
    // A scene with no canvas system reports false.
    return system && system->PointerConsumed();
}

void Canvas::Inspect(nlohmann::json& out) const
{
    out["screen"] = {screen.x, screen.y};
    out["scaleFactor"] = scaleFactor;
    out["sortingOrder"] = sortingOrder;
}

} // namespace swirl
