#include "platform/ui/UiTweens.h"

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace swirl
{

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration)
{
    Ref<Graphic> ref(graphic);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetAlpha() : 0.0f;
               },
               [ref](float a)
               {
                   if (Graphic* g = ref.Get())
                       g->SetAlpha(a);
               },
               endAlpha, duration)
        .SetTarget(graphic);
}

Tween UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration)
{
    Ref<CanvasGroup> ref(group);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->alpha : 0.0f;
               },
               [ref](float a)
               {
                   if (CanvasGroup* g = ref.Get())
                       g->alpha = a;
               },
               endAlpha, duration)
        .SetTarget(group);
}

Tween UiTweens::Color(Graphic& graphic, swirl::Color end, float duration)
{
    Ref<Graphic> ref(graphic);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetColor() : swirl::Color{};
               },
               [ref](swirl::Color c)
               {
                   if (Graphic* g = ref.Get())
                       g->SetColor(c);
               },
               end, duration)
        .SetTarget(graphic);
}

Tween UiTweens::FillAmount(UiImage& image, float end, float duration)
{
    Ref<UiImage> ref(image);
    return Tween::FillAmount(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetFillAmount() : 0.0f;
               },
               [ref](float v)
               {
                   if (UiImage* i = ref.Get())
                       i->SetFillAmount(v);
               },
               end, duration)
        .SetTarget(image);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration)
{
    Ref<RectTransform> ref(rect);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetAnchoredPosition() : Vector2{};
               },
               [ref](Vector2 v)
               {
                   if (RectTransform* r = ref.Get())
                       r->SetAnchoredPosition(v);
               },
               end, duration)
        .SetTarget(rect);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration)
{
    Ref<RectTransform> ref(rect);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetAnchoredPosition().x : 0.0f;
               },
               [ref](float x)
               {
                   if (RectTransform* r = ref.Get())
                       r->SetAnchoredPosition({x, r->GetAnchoredPosition().y});
               },
               end, duration)
        .SetTarget(rect);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration)
{
    Ref<RectTransform> ref(rect);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetAnchoredPosition().y : 0.0f;
               },
               [ref](float y)
               {
                   if (RectTransform* r = ref.Get())
                       r->SetAnchoredPosition({r->GetAnchoredPosition().x, y});
               },
               end, duration)
        .SetTarget(rect);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration)
{
    Ref<RectTransform> ref(rect);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetSizeDelta() : Vector2{};
               },
               [ref](Vector2 v)
               {
                   if (RectTransform* r = ref.Get())
                       r->SetSizeDelta(v);
               },
               end, duration)
        .SetTarget(rect);
}

Tween UiTweens::Value(Slider& slider, float end, float duration)
{
    Ref<Slider> ref(slider);
    return Tween::To(
               [ref]
               {
                   auto* o = ref.Get();
                   return o ? o->GetValue() : 0.0f;
               },
               [ref](float v)
               {
                   if (Slider* s = ref.Get())
                       s->SetValue(v);
               },
               end, duration)
        .SetTarget(slider);
}

} // namespace swirl
