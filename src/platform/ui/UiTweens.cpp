/*
 * Builds tweens that move one property of an interface object from its current value to an
 * absolute end value. Each function supplies a getter and a setter, mostly through TweenOf, and
 * starts the tween in the tween set of the object's own scene. The tween's steps reach the object
 * through a Ref looked up on each call, so a tween may outlast its object. The object is also set
 * as the tween's target.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

#include <type_traits>

namespace swirl
{
namespace
{
// A tween of one value of a UI object, read and written through the object's handle: it stops touching
// the object as soon as the object is on its way out (the value then reads as V{}). Read and Write are
// captureless, so the tween's steps keep nothing but the handle.
template <class V, class T, class Read, class Write>
Tween TweenOf(T& object, V end, float duration, Read, Write)
{
    // Only the types of Read and Write are used: the steps build fresh ones with Read{} and
    // Write{}. A lambda with captures would lose its state that way, so it is refused at compile
    // time.
    static_assert(std::is_empty_v<Read> && std::is_empty_v<Write>);
    Ref<T> ref(object);
    return Tween::To(
               object.GetScene().Tweens(),
               [ref]
               {
                   T* o = ref.Get();
                   return o ? Read{}(*o) : V{};
               },
               [ref](V v)
               {
                   if (T* o = ref.Get())
                       Write{}(*o, v);
               },
               end, duration)
        .SetTarget(object);
}
} // namespace

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration)
{
    return TweenOf<float>(
        graphic, endAlpha, duration, [](const Graphic& g) { return g.GetAlpha(); },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

Tween UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration)
{
    // The group's alpha is written straight to its field, with no setter in between.
    return TweenOf<float>(
        group, endAlpha, duration, [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float a) { g.alpha = a; });
}

// Inside UiTweens the plain name Color means this function, so the type has to be written
// swirl::Color.
Tween UiTweens::Color(Graphic& graphic, swirl::Color end, float duration)
{
    return TweenOf<swirl::Color>(
        graphic, end, duration, [](const Graphic& g) { return g.GetColor(); },
        [](Graphic& g, swirl::Color c) { g.SetColor(c); });
}

Tween UiTweens::FillAmount(UiImage& image, float end, float duration)
{
    Ref<UiImage> ref(image);
    return Tween::FillAmount(
               image.GetScene().Tweens(),
               [ref]
               {
                   UiImage* i = ref.Get();
                   return i ? i->GetFillAmount() : 0.0f;
               },
               [ref](float v)
               {
                   // SetFillAmount clamps, so a tween towards 1.5 shows a full image from the
                   // moment its value passes 1.
                   if (UiImage* i = ref.Get())
                       i->SetFillAmount(v);
               },
               end, duration)
        .SetTarget(image);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration)
{
    return TweenOf<Vector2>(
        rect, end, duration, [](const RectTransform& r) { return r.GetAnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration)
{
    return TweenOf<float>(
        rect, end, duration, [](const RectTransform& r) { return r.GetAnchoredPosition().x; },
        [](RectTransform& r, float x) {
            // The other axis is read anew at each step, so an X and a Y tween can run together on
            // one object. If the Y tween has just moved the object to (10, 40), a step to x = 12
            // writes (12, 40). AnchorPos writes both axes and would overwrite either of them.
            r.SetAnchoredPosition({x, r.GetAnchoredPosition().y});
        });
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration)
{
    return TweenOf<float>(
        rect, end, duration, [](const RectTransform& r) { return r.GetAnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.GetAnchoredPosition().x, y});
        });
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration)
{
    return TweenOf<Vector2>(
        rect, end, duration, [](const RectTransform& r) { return r.GetSizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween UiTweens::Value(Slider& slider, float end, float duration)
{
    // Each step goes through SetValue, so whatever a value change sets off there can happen
    // throughout the tween, not just at its end.
    return TweenOf<float>(
        slider, end, duration, [](const Slider& s) { return s.GetValue(); },
        [](Slider& s, float v) { s.SetValue(v); });
}

} // namespace swirl
