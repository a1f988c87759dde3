/*
 * Poses the character from two counters: phase places it on the course and stride drives the
 * limbs. Update advances both and Place then sets the whole pose from them, so no error builds up
 * in the transforms.
 */
#include "content/DemoWalker.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

// Phase 0 is the near end, (0, 0, 0.8) with the defaults, and 0.25 is the +x side. Values past 1
// wrap by themselves, which Place relies on when looking ahead.
Vector3 DemoWalker::PointAt(float at) const
{
    float a = at * 2.0f * Mathf::PI;
    return center + Vector3{std::sin(a) * radiusX, 0, -std::cos(a) * radiusZ};
}

void DemoWalker::Start()
{
    Place();
}

void DemoWalker::Update()
{
    float dt = GetScene().Time().DeltaTime();
    phase = static_cast<float>(std::fmod(phase + dt * lapsPerSecond, 1.0f));
    // Half a turn of the sine is one step, so left and right alternate.
    stride += dt * stepsPerSecond * Mathf::PI;
    Place();
}

void DemoWalker::Place()
{
    Vector3 here = PointAt(phase);
    Vector3 ahead = PointAt(phase + 0.01f);
    Transform& t = GetTransform();
    t.SetPosition(here);
    Vector3 heading = ahead - here;
    // With x first, a heading along +z gives yaw 0 and one along +x gives 90.
    float yaw = std::atan2(heading.x, heading.z) / Mathf::DEG2RAD;
    t.SetEulerAngles({0, yaw, 0});

    float swing = std::sin(stride);
    float hop = std::fabs(std::cos(stride));
    if (Transform* b = body.Get())
        b->SetLocalPosition({0, 0.75f + 0.06f * hop, 0});
    if (Transform* l = armLeft.Get())
        l->SetLocalEulerAngles({35 * swing, 0, -35});
    if (Transform* r = armRight.Get())
        r->SetLocalEulerAngles({-35 * swing, 0, 35});
    // The foot lifts only while forward of its rest point; the right one uses the opposite sign.
    if (Transform* l = footLeft.Get())
        l->SetLocalPosition({-0.22f, 0.12f + 0.08f * std::fmax(0.0f, swing), 0.05f + 0.16f * swing});
    if (Transform* r = footRight.Get())
        r->SetLocalPosition({0.22f, 0.12f + 0.08f * std::fmax(0.0f, -swing), 0.05f - 0.16f * swing});
}

void DemoWalker::Inspect(nlohmann::json& out) const
{
    out["phase"] = phase;
}

} // namespace swirl
