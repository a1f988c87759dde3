/*
 * Starts the marker's tweens once and, if asked, ties the zone's removal to the end of the
 * circle's growth.
 */
#include "core/DangerZoneController.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace swirl
{

void DangerZoneController::Start()
{
    if (Transform* sign = warningSign.Get())
        TransformTweens::ShakePosition(*sign, 999.0f, 0.025f, 10, 90.0f);
    if (Transform* circle = groundCircle.Get())
    {
        circle->SetLocalScale({0.25f, 0.25f, 0.25f});
        // A handle, since the zone may be destroyed before the tween completes.
        Ref<GameObject> zone = GetGameObject();
        // Copied here, so a change to destroyWhenComplete after Start has no effect.
        bool destroy = destroyWhenComplete;
        TransformTweens::Scale(*circle, 1.0f, duration)
            .OnComplete(
                [zone, destroy]
                {
                    if (GameObject* go = zone.Get(); go && destroy)
                        go->GetScene().Destroy(go);
                });
    }
    if (Transform* cyl = groundCyl.Get())
    {
        // Flat at first, with no extent along z.
        cyl->SetLocalScale({0.25f, 0.25f, 0.0f});
        TransformTweens::Scale(*cyl, Vector3{1.0f, 1.0f, 0.5f}, duration);
    }
}

} // namespace swirl
