#include "world/HoverPlatformController.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "world/CharActor.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace swirl
{

void HoverPlatformController::Inspect(nlohmann::json& out) const
{
    out["gone"] = gone;
    out["riders"] = riders.size();
}

bool HoverPlatformController::IsRunner(const Collider& c)
{
    // A runner's body is the solid collider on its root, beside its CharActor; its hole's reach is a
    // trigger, and swirling parts and walls carry no actor.
    return !c.IsTrigger() && c.GetGameObject().GetComponent<CharActor>() != nullptr;
}

void HoverPlatformController::OnTriggerEnter(Collider& other)
{
    if (gone || !IsRunner(other))
        return;
    if (std::find(riders.begin(), riders.end(), &other) != riders.end())
        return;
    riders.emplace_back(other);
    // Under a runner's weight the platform stops bobbing, so the step across is steady.
    if (riders.size() == 1)
        PlatformFly(1);
}

void HoverPlatformController::OnTriggerExit(Collider& other)
{
    Leave(&other);
}

void HoverPlatformController::Update()
{
    if (!riders.empty())
        Leave(nullptr);
}

void HoverPlatformController::Leave(const Collider* rider)
{
    if (gone || riders.empty())
        return;
    std::erase_if(riders, [rider](const Ref<Collider>& r) { return r == rider || !r.Get(); });
    if (riders.empty())
        PlatformFly(0);
}

void HoverPlatformController::PlatformFly(int stop)
{
    if (gone)
        return;
    Transform& t = GetTransform();
    if (stop == 1)
    {
        if (Behaviour* h = hover.Get())
            h->SetEnabled(false);
        GetScene().Tweens().KillByTarget(&t);
        return;
    }
    gone = true;
    riders.clear();
    TransformTweens::ShakePosition(t, SHAKE_TIME, SHAKE_STRENGTH, SHAKE_VIBRATO, SHAKE_RANDOMNESS, false,
                                   false);
    Ref<GameObject> self = GetGameObject();
    TransformTweens::MoveY(t, FLY_HEIGHT, FLY_TIME)
        .SetEase(Ease::InExpo)
        .OnComplete(
            [self, &scene = GetScene()]
            {
                if (GameObject* go = self.Get())
                    scene.Destroy(go);
            });
}

} // namespace swirl
