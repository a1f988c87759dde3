/*
 * Plays the demo's effects on call and times them frame by frame. Shake and Celebrate start the
 * effects and count themselves; Update then ends the close-up and turns the ring. An empty
 * reference skips its own effect, while the counts still go up.
 */
#include "demo/DemoDirector.h"

#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void DemoDirector::Shake()
{
    ++shakes;
    if (ParticleSystem* p = sparkles.Get())
        p->Emit(16);
    CameraNoise* noise = shake.Get();
    if (!noise)
        return;
    // A hand-held jolt: the noise swells at once and dies away over most of a second.
    GetScene().Tweens().KillByTarget(noise);
    noise->frequencyGain = 0.05f;
    // The tween may outlive the noise, so its callback looks the noise up at each step. Naming the
    // noise as target lets the next shake kill this tween first, so two never write the gain
    // together.
    Ref<CameraNoise> ref(noise);
    Tween::Value(GetScene().Tweens(), 1.4f, 0.0f, 0.7f,
                 [ref](float gain)
                 {
                     if (CameraNoise* n = ref.Get())
                         n->amplitudeGain = gain;
                 })
        .SetEase(Ease::OutQuad)
        .SetTarget(noise);
}

void DemoDirector::Celebrate()
{
    ++celebrations;
    Shake();
    if (ParticleSystem* p = sparkles.Get())
        p->Emit(24);
    if (VirtualCamera* c = closeUp.Get())
    {
        c->SetEnabled(true);
        // Set rather than added to, so a second celebration during a close-up restarts its time.
        closeUpLeft = closeUpSeconds;
    }
}

void DemoDirector::Update()
{
    float dt = GetScene().Time().DeltaTime();
    clock += dt;
    if (closeUpLeft > 0)
    {
        closeUpLeft -= dt;
        if (closeUpLeft <= 0)
            if (VirtualCamera* c = closeUp.Get())
                c->SetEnabled(false);
    }
    if (Material* m = ring.Get())
    {
        // Fills over four seconds, then starts again.
        float t = static_cast<float>(std::fmod(clock / 4.0, 1.0));
        // At a clock of 5 seconds t is 0.25 and the arc 90 degrees.
        m->SetFloat("_Arc2", 360.0f * t);
    }
}

void DemoDirector::Inspect(nlohmann::json& out) const
{
    out["shakes"] = shakes;
    out["celebrations"] = celebrations;
    out["closeUp"] = closeUpLeft > 0;
}

} // namespace swirl
