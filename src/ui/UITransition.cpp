/*
 * Plays a curtain over the screen. Awake gathers the images and labels below the object;
 * TransitionStart grows the images and fades the labels in from those lists, so Awake has to run
 * first. Each image that finishes growing runs the caller's work and then calls TransitionDone,
 * where isCalledOnce lets a single outro through, which also schedules the object's destruction.
 */
#include "ui/UITransition.h"

#include "core/GameTexts.h"
#include "core/TextKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// The shapes end wider than tall: at this scale they cover a portrait screen edge to edge.
const Vector3 COVER_SCALE{2, 1.2f, 2};
} // namespace

void UITransition::Inspect(nlohmann::json& out) const
{
    out["images"] = uiImages.size();
    out["texts"] = uiTexts.size();
    out["isCalledOnce"] = isCalledOnce;
}

void UITransition::Awake()
{
    std::vector<UiImage*> images;
    GetGameObject().GetComponentsInChildren<UiImage>(images, true);
    for (UiImage* image : images)
        uiImages.emplace_back(image);
    std::vector<Label*> labels;
    GetGameObject().GetComponentsInChildren<Label>(labels, true);
    for (Label* label : labels)
        uiTexts.emplace_back(label);
}

void UITransition::TransitionStart(Transform* canvas, float duration, std::function<void()> callAfter,
                                   std::optional<std::string> setHeaderText,
                                   std::optional<std::string> setMiddleText)
{
    if (canvas)
        GetTransform().SetParent(canvas, false);
    // A duration of 5 gives 0.5 s for growing and a 2.5 s hold before the outro moves.
    float transDur = duration / 10;
    float transDelay = transDur * 5;
    // Only nullopt falls back on the GameTexts entry; an empty string from the caller is shown as
    // given.
    if (Label* label = headerText.Get())
        label->SetText(setHeaderText ? *setHeaderText
                                     : GameTexts::For(GetScene()).Get(TextKeys::TRANSITION_HEADER));
    if (Label* label = middleText.Get())
        label->SetText(setMiddleText ? *setMiddleText
                                     : GameTexts::For(GetScene()).Get(TextKeys::TRANSITION_MIDDLE));

    Ref<UITransition> self = this;
    // One callable is shared by the completion callbacks of all images, so state it keeps carries
    // over from one run to the next.
    auto shared = std::make_shared<std::function<void()>>(std::move(callAfter));
    for (const Ref<UiImage>& ref : uiImages)
        if (UiImage* image = ref.Get())
            TransformTweens::Scale(image->GetTransform(), COVER_SCALE, transDur)
                .From(Vector3::Zero())
                .OnComplete(
                    [self, shared, transDur, transDelay]
                    {
                        // Every shape that lands runs the work behind the curtain; the outro plays once.
                        if (*shared)
                            (*shared)();
                        // Looked up after the work has run, since that work may have destroyed the
                        // transition.
                        if (UITransition* transition = self.Get())
                            transition->TransitionDone(transDur, transDelay, *shared);
                    });
    for (const Ref<Label>& ref : uiTexts)
        if (Label* label = ref.Get())
            UiTweens::Fade(*label, 1, transDur).From(0.0f);
}

void UITransition::TransitionDone(float transDur, float transDelay, std::function<void()>)
{
    // Each grown image arrives here; a second pass would start the shrinking and the destruction
    // again.
    if (isCalledOnce)
        return;
    isCalledOnce = true;
    for (const Ref<UiImage>& ref : uiImages)
        if (UiImage* image = ref.Get())
            TransformTweens::Scale(image->GetTransform(), 0, transDur).SetDelay(transDelay);
    for (const Ref<Label>& ref : uiTexts)
        if (Label* label = ref.Get())
            UiTweens::Fade(*label, 0, transDur).SetDelay(transDelay);
    // Counted from the start of the outro: for a duration of 5 that is 0.5 + 2.5 + 0.1 = 3.1 s, so
    // the tweens end just before their targets go.
    GetScene().Destroy(&GetGameObject(), transDur + transDelay + 0.1f);
}

} // namespace swirl
