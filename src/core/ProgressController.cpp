#include "core/ProgressController.h"

#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{
// Every ring's arc tween gets an id of its own, so that ending one ring never stops another's.
int nextArcTweenId = 0x5200000;
} // namespace

void ProgressController::Start()
{
    GetTransform().SetLocalScale({0, 0, 0});
    if (SpriteRenderer* sprite = spriteRenderer.Get())
        fillMaterial = &sprite->GetMaterial();
    arcTweenId = ++nextArcTweenId;
    GetGameObject().SetActive(false);
}

float ProgressController::Arc() const
{
    return fillMaterial ? fillMaterial->GetFloat("_Arc2", 360.0f) : 360.0f;
}

void ProgressController::SetArc(float degrees)
{
    if (fillMaterial)
        fillMaterial->SetFloat("_Arc2", degrees);
}

void ProgressController::StartProgress(float duration, float from, float to, Action doWhenAllFinish,
                                       Action doWhenEveryRepeatFinish, int repeatTimes)
{
    GameObject& go = GetGameObject();
    go.SetActive(true);
    Transform& t = GetTransform();
    TransformTweens::Scale(t, 0.25f, 0.25f).SetEase(Ease::OutBounce);
    SetArc(from);
    Ref<ProgressController> self = this;
    Tween::To(
        GetScene().Tweens(),
        [self]
        {
            ProgressController* ring = self.Get();
            return ring ? ring->Arc() : 0.0f;
        },
        [self](float a)
        {
            if (ProgressController* ring = self.Get())
                ring->SetArc(a);
        },
        to, duration)
        .SetEase(Ease::Linear)
        .SetLoops(repeatTimes, LoopType::Restart)
        .SetId(arcTweenId)
        .SetTarget(this)
        .OnStepComplete(
            [doWhenEveryRepeatFinish]
            {
                if (doWhenEveryRepeatFinish)
                    doWhenEveryRepeatFinish();
            })
        .OnComplete(
            [self, doWhenAllFinish]
            {
                if (doWhenAllFinish)
                    doWhenAllFinish();
                if (ProgressController* ring = self.Get())
                {
                    ring->GetTransform().SetLocalScale({0, 0, 0});
                    ring->SetArc(360.0f);
                    ring->GetGameObject().SetActive(false);
                }
            });
}

void ProgressController::EndProgress()
{
    GameObject& go = GetGameObject();
    if (!go.ActiveSelf())
        return;
    GetScene().Tweens().KillById(arcTweenId, false);
    SetArc(360.0f);
    Transform& t = GetTransform();
    GetScene().Tweens().KillByTarget(&t, false);
    Ref<GameObject> ring = go;
    TransformTweens::Scale(t, 0.0f, 0.25f)
        .OnComplete(
            [ring]
            {
                if (GameObject* g = ring.Get())
                    g->SetActive(false);
            });
}

void ProgressController::Inspect(nlohmann::json& out) const
{
    out["arc"] = Arc();
    out["shown"] = GetGameObject().ActiveSelf();
}

} // namespace swirl
