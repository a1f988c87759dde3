/*
 * Moves the camera after a smoothed copy of the target's position, with the shake added on top.
 * The shake never enters the smoothed point, so the camera settles back exactly on its trail when
 * the shake ends.
 */
#include "content/DemoCameraFollow.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

// A new call replaces a running shake. The duration is kept above zero because LateUpdate divides
// by it.
void DemoCameraFollow::Shake(float amplitude, float seconds)
{
    shakeAmplitude = amplitude;
    shakeDuration = seconds > 0 ? seconds : 0.01f;
    shakeLeft = shakeDuration;
}

void DemoCameraFollow::Start()
{
    if (Transform* t = target.Get())
        smoothed = t->GetPosition();
}

void DemoCameraFollow::LateUpdate()
{
    Transform* t = target.Get();
    if (!t)
        return;
    float dt = GetScene().Time().DeltaTime();
    // The exponential makes the lag independent of frame rate: at damping 4 and 1/60 s it closes
    // about 6.4% of the gap.
    float k = 1.0f - std::exp(-damping * dt);
    smoothed = smoothed + (t->GetPosition() - smoothed) * k;

    Vector3 shake{};
    if (shakeLeft > 0)
    {
        shakeLeft = std::fmax(0.0f, shakeLeft - dt);
        shakeClock += dt;
        // Three unrelated wobbles per axis read as a rough shake rather than a sway.
        float fade = shakeLeft / shakeDuration;
        // Squaring fades faster: with half the time left, a quarter of the strength remains.
        float a = shakeAmplitude * fade * fade;
        float c = shakeClock * 40.0f;
        shake = {a * (std::sin(c * 1.1f) + 0.5f * std::sin(c * 2.3f + 1.0f)),
                 a * (std::sin(c * 1.3f + 2.0f) + 0.5f * std::sin(c * 2.9f)),
                 a * 0.5f * std::sin(c * 1.7f + 4.0f)};
    }
    Transform& self = GetTransform();
    self.SetPosition(smoothed + offset + shake);
    // The look point takes half the shake, so the view turns a little as well as shifting.
    self.LookAt(smoothed + lookOffset + shake * 0.5f);
}

void DemoCameraFollow::Inspect(nlohmann::json& out) const
{
    out["shaking"] = Shaking();
}

} // namespace swirl
