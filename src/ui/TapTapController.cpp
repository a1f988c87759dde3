/*
 * Starts three independent animations on the prompt: a pop-in of the whole module, a pulse of the
 * text and a looping finger tap. A missing widget drops only the animation that needs it.
 */
#include "ui/TapTapController.h"

#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"

namespace swirl
{

void TapTapController::Start()
{
    TransformTweens::Scale(GetTransform(), 1, 0.15f).From(Vector3::Zero());
    // The flash starts invisible, so it first appears with the tap.
    if (UiImage* fx = fingerFxImg.Get())
        fx->SetAlpha(0);
    // Grows from 1 to 1.25 in 0.75 s and shrinks back the same way, endlessly.
    if (Label* label = text.Get())
        TransformTweens::Scale(label->GetTransform(), 1.25f, 0.75f)
            .From(Vector3::One())
            .SetLoops(-1, LoopType::Yoyo);
    UiImage* finger = fingerImg.Get();
    UiImage* fx = fingerFxImg.Get();
    if (!finger || !fx)
        return;
    // One tap: the finger comes down upright, the flash lights and holds a moment, then the finger
    // tilts away while the flash fades.
    Transform& fingerT = finger->GetTransform();
    // Join runs the fade beside the tilt, so a round lasts 0.1 + 0.1 + 0.05 + 0.25 = 0.5 s.
    tapSequence = Sequence::Create(GetScene().Tweens())
                      .Append(TransformTweens::LocalRotate(fingerT, Vector3{0, 0, 0}, 0.1f))
                      .Append(UiTweens::Fade(*fx, 1, 0.1f))
                      .AppendInterval(0.05f)
                      .Append(TransformTweens::LocalRotate(fingerT, Vector3{0, 0, -45}, 0.1f))
                      .Join(UiTweens::Fade(*fx, 0, 0.25f));
    tapSequence.SetLoops(-1, LoopType::Restart).SetTarget(GetGameObject());
}

void TapTapController::OnDestroy()
{
    // The loop has no end of its own and must stop with the prompt.
    tapSequence.Kill();
}

} // namespace swirl
