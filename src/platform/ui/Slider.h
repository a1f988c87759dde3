#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace swirl
{

class UiImage;
class RectTransform;

enum class SliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A bar showing a value between a minimum and a maximum (progress, energy). The game sets the value;
// the slider shows it by the fill image's fill amount when the fill image is a Filled image, otherwise
// by stretching the fill rectangle's anchors over that share of its parent, and it places the handle.
class Slider : public Component
{
public:
    const char* TypeName() const override { return "Slider"; }
    void Inspect(nlohmann::json& out) const override;

    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    /// Sets the range; the value is clamped into it.
    void SetRange(float min, float max);
    void SetMinValue(float value) { SetRange(value, maxValue); }
    void SetMaxValue(float value) { SetRange(minValue, value); }
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float GetValue() const { return value; }
    /// Clamps (and rounds with whole numbers), updates the visuals and raises onValueChanged when it moved.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);

    SliderDirection direction = SliderDirection::LeftToRight;
    void SetFillImage(UiImage* image);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    UiImage* GetFillImage() const { return fillImage.Get(); }

    UiEvent<float> onValueChanged;

    /// Shows the current value on the fill and the handle.
    void UpdateVisuals();

private:
    float Clamp(float v) const;

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    Ref<UiImage> fillImage;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

} // namespace swirl
