#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace swirl
{

class Label;
class Transform;
class UiImage;

// The full-screen passage between levels: coloured shapes grow over the screen with a header and a line
// of text, the work behind it runs while the screen is covered, then everything shrinks away and the
// module removes itself.
class UITransition : public Behaviour
{
public:
    const char* TypeName() const override { return "UITransition"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    std::vector<Ref<UiImage>> uiImages;
    std::vector<Ref<Label>> uiTexts;
    bool isCalledOnce = false;
    Ref<Label> headerText, middleText;

    /// Moves the module under `canvas` and plays the intro over duration / 10 seconds; `callAfter` runs
    /// when a shape has covered the screen, then the outro follows duration / 2 seconds later.
    void TransitionStart(Transform* canvas, float duration, std::function<void()> callAfter,
                         std::optional<std::string> setHeaderText = std::nullopt,
                         std::optional<std::string> setMiddleText = std::nullopt);
    /// The outro: only the first call acts.
    void TransitionDone(float transDur, float transDelay, std::function<void()> callAfter);
};

} // namespace swirl
