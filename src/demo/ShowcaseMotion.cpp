/*
 * Advances an angle by frame time and moves the object round a level circle, with two full bobs
 * per turn.
 */
#include "demo/ShowcaseMotion.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace swirl
{

void ShowcaseMotion::Update()
{
    phase += GetScene().Time().DeltaTime() * turnsPerSecond * 2.0f * Mathf::PI;
    GetTransform().SetPosition(
        center + Vector3{std::cos(phase) * radius, std::sin(phase * 2.0f) * bob, std::sin(phase) * radius});
}

} // namespace swirl
