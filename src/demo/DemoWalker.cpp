/*
 * Moves its object round an oval by a phase that wraps at 1, placing it at Start and again each
 * frame.
 */
#include "demo/DemoWalker.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

Vector3 DemoWalker::PointAt(float at) const
{
    float a = at * 2.0f * Mathf::PI;
    // With the default fields, phase 0 is (0, 0, 0.7) and phase 0.25 is (2.3, 0, 4).
    return center + Vector3{std::sin(a) * radiusX, 0, -std::cos(a) * radiusZ};
}

void DemoWalker::Start()
{
    Place();
}

void DemoWalker::Update()
{
    phase = std::fmod(phase + GetScene().Time().DeltaTime() * lapsPerSecond, 1.0f);
    Place();
}

void DemoWalker::Place()
{
    Vector3 here = PointAt(phase);
    // The heading comes from a point a hundredth of a lap ahead; passing 1 needs no wrap, as sine
    // and cosine repeat.
    Vector3 heading = PointAt(phase + 0.01f) - here;
    Transform& t = GetTransform();
    t.SetPosition(here);
    t.SetEulerAngles({0, std::atan2(heading.x, heading.z) / Mathf::DEG2RAD, 0});
}

void DemoWalker::Inspect(nlohmann::json& out) const
{
    out["phase"] = phase;
}

} // namespace swirl
