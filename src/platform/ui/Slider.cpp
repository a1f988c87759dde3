/*
 * Keeps a value within a range and shows it through the anchors or fill amount of linked interface
 * objects. Value changes go through SetValueWithoutNotify, which clamps, stores and redraws;
 * SetValue adds the event on top. UpdateVisuals works everything out from the current fields and
 * skips references that are null.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

float Slider::Clamp(float v) const
{
    if (std::isnan(v))
        v = minValue;
    // Sorted first, because std::clamp needs lo <= hi and a range may run backwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    return v;
}

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    SetValue(value);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v)
{
    wholeNumbers = v;
    SetValue(value);
}

void Slider::SetValue(float v)
{
    // Comparing stored values keeps a request that clamps to the current one silent: 5 on a 0..1
    // slider already at 1 raises nothing.
    float old = value;
    SetValueWithoutNotify(v);
    if (value != old)
        onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v)
{
    value = Clamp(v);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const
{
    // An empty range would divide by zero. A backwards one still works: 7 between 10 and 0 gives
    // -3 / -10 = 0.3.
    if (maxValue == minValue)
        return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(minValue + (maxValue - minValue) * (std::isnan(t) ? 0.0f : t));
}

void Slider::SetFillImage(UiImage* image)
{
    fillImage = image;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    float t = GetNormalizedValue();
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    UiImage* image = fillImage.Get();
    if (image && image->type == ImageType::Filled)
        image->SetFillAmount(t);
    else if (RectTransform* fill = fillRect.Get())
    {
        Vector2 mn = fill->GetAnchorMin(), mx = fill->GetAnchorMax();
        float& lo = axis == 0 ? mn.x : mn.y;
        float& hi = axis == 0 ? mx.x : mx.y;
        // At t = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed; the other axis keeps its
        // anchors.
        lo = reversed ? 1 - t : 0;
        hi = reversed ? 1 : t;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        Vector2 mn = handle->GetAnchorMin(), mx = handle->GetAnchorMax();
        float at = reversed ? 1 - t : t;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::Inspect(nlohmann::json& out) const
{
    out["value"] = value;
    out["min"] = minValue;
    out["max"] = maxValue;
    out["normalized"] = GetNormalizedValue();
}

} // namespace swirl
