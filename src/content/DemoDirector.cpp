/*
 * Runs the demo's timed effects from one clock of summed frame times. Each of the three references
 * may be empty, and its effect is then skipped while the rest goes on.
 */
#include "content/DemoDirector.h"

#include "content/DemoCameraFollow.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void DemoDirector::Celebrate()
{
    ++celebrations;
    if (DemoCameraFollow* c = camera.Get())
        c->Shake(0.18f, 0.45f);
    if (ParticleSystem* p = sparkles.Get())
        p->Emit(24);
}

void DemoDirector::Update()
{
    float dt = GetScene().Time().DeltaTime();
    clock += dt;
    if (clock >= nextShake)
    {
        // Adding to the due time, not to the clock, avoids drift: 1.5, 5, 8.5 seconds.
        nextShake += shakeEvery;
        Celebrate();
    }
    if (Material* m = ring.Get())
    {
        // Fills over four seconds, then starts again.
        float t = std::fmod(clock / 4.0f, 1.0f);
        // At 5 seconds the fraction is 0.25, so the arc is 90 degrees.
        m->SetFloat("_Arc2", 360.0f * t);
    }
}

void DemoDirector::Inspect(nlohmann::json& out) const
{
    out["celebrations"] = celebrations;
}

} // namespace swirl
