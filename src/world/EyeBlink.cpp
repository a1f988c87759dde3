#include "world/EyeBlink.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "world/CosmeticRandom.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void EyeBlink::Inspect(nlohmann::json& out) const
{
    out["blinks"] = blinks;
}

void EyeBlink::Start()
{
    // Seeded by where and when the face appears: faces made together blink together first, then part
    // ways, and a run (or a relaunch on the same saved data) blinks the same way every time.
    auto ms = static_cast<std::uint64_t>(GetScene().Time().Time() * 1000.0);
    pauses = CosmeticRandom(GetTransform().GetPosition(), 0xB11E5EEDull ^ (ms << 20));
    StartRoutine(BlinkAfter(FIRST_BLINK));
}

void EyeBlink::Blink()
{
    ++blinks;
    for (const Ref<GameObject>& eye : {eye1, eye2})
        if (GameObject* e = eye.Get())
            TransformTweens::ScaleY(e->GetTransform(), CLOSED, CLOSE_TIME).SetLoops(2, LoopType::Yoyo);
    StartRoutine(BlinkAfter(static_cast<float>(pauses.Range(MIN_PAUSE, MAX_PAUSE + 1))));
}

Routine EyeBlink::BlinkAfter(float seconds)
{
    co_await WaitSeconds{seconds};
    Blink();
}

} // namespace swirl
