#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

namespace swirl
{

class CanvasGroup;
class Graphic;
class UiImage;
class RectTransform;
class Slider;

// Tweens of interface widgets. Each targets the widget (SetTarget), so it dies quietly with it and
// TweenManager::KillByTarget(widget) stops it; getters and setters hold the widget by weak reference.
class UiTweens
{
public:
    /// The alpha of an image or label (its colour channels are left as they are at each update).
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    /// The whole colour, alpha included.
    static Tween Color(Graphic& graphic, swirl::Color end, float duration);
    /// An image's fill amount, kept within [0, 1].
    static Tween FillAmount(UiImage& image, float end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
    static Tween Value(Slider& slider, float end, float duration);
};

} // namespace swirl
