/*
 * Turns a clip's "FeetTouch" event into a fading footprint. OnAnimationEvent filters by function
 * name and hands the integer to FeetTouch, which places the template at the foot marker and tweens
 * its colour, the end of that tween destroying the print.
 */
#include "world/AnimationEventController.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace swirl
{

void AnimationEventController::OnAnimationEvent(const AnimationEvent& event)
{
    if (event.function == "FeetTouch")
        FeetTouch(event.intParameter);
}

void AnimationEventController::FeetTouch(int lOrR)
{
    if (!isPlayer)
        return;
    GameObject* foot = (lOrR == 1 ? leftF : rightF).Get();
    if (!foot)
        return;
    // The session's template table holds "fPrefab"; until it exists the store is read by its path.
    ResourceStore& store = GetScene().Engine().GetResources();
    if (!store.HasTemplate(FOOTPRINT_TEMPLATE))
    {
        // The flag is kept per controller, so a missing template is logged at the first step and
        // not at each one after it.
        if (!reportedMissing)
            Log::Error(
                Str("footprints: no template \"", FOOTPRINT_TEMPLATE, "\" - please check the configuration"));
        reportedMissing = true;
        return;
    }
    Scene& scene = GetScene();
    GameObject& print = scene.Instantiate(store.GetTemplate(FOOTPRINT_TEMPLATE), "fPrefab",
                                          foot->GetTransform().GetPosition(), Quaternion::Identity());
    Renderer* shape = print.GetComponentInChildren<Renderer>(true);
    if (!shape)
    {
        // The print is otherwise removed by the end of its fade; with no renderer there is no
        // fade, so it has to go here.
        scene.Destroy(&print);
        return;
    }
    Material* paint = &shape->GetMaterial();
    Ref<GameObject> printRef = print;
    Tween::To(
        GetScene().Tweens(), [paint] { return paint->GetMainColor(); },
        [paint](Color c) { paint->SetMainColor(c); }, Color{0, 0, 0, 0.05f}, FOOTPRINT_LIFETIME)
        .SetTarget(paint)
        .OnComplete(
            [printRef]
            {
                // The print may have been destroyed during the fade, in which case the Ref yields
                // null.
                if (GameObject* go = printRef.Get())
                    go->GetScene().Destroy(go);
            });
}

} // namespace swirl
