/*
 * Runs one copy routine at start and in every late update, by which time UISafeArea has moved the
 * "SafeArea" anchors in its own Update.
 */
#include "ui/SafeAreaMirror.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace swirl
{

void SafeAreaMirror::Start()
{
    Follow();
}

void SafeAreaMirror::LateUpdate()
{
    Follow();
}

void SafeAreaMirror::Follow()
{
    RectTransform* own = RectTransform::Of(&GetTransform());
    Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!own || !canvas)
        return;
    RectTransform* safe = RectTransform::Of(canvas->Root().Find("SafeArea"));
    // On the "SafeArea" object itself there is nothing to copy.
    if (!safe || safe == own)
        return;
    // Only a change re-lays the subtree out.
    if (own->GetAnchorMin() != safe->GetAnchorMin() || own->GetAnchorMax() != safe->GetAnchorMax())
        own->SetAnchors(safe->GetAnchorMin(), safe->GetAnchorMax());
    // Each offset is tested apart from the anchors, so a change in one leaves the others unset.
    if (own->GetOffsetMin() != safe->GetOffsetMin())
        own->SetOffsetMin(safe->GetOffsetMin());
    if (own->GetOffsetMax() != safe->GetOffsetMax())
        own->SetOffsetMax(safe->GetOffsetMax());
}

} // namespace swirl
