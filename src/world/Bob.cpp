/*
 * Moves an object along a sine added to the local position it had at Start.
 */
#include "world/Bob.h"

#include "platform/scene/Scene.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void Bob::Inspect(nlohmann::json& out) const
{
    out["height"] = height;
    out["period"] = period;
}

void Bob::Start()
{
    rest = GetTransform().GetLocalPosition();
}

void Bob::Update()
{
    if (period <= 0)
        return;
    // Wrapping at one period keeps elapsed small, so float precision does not degrade over time.
    elapsed = std::fmod(elapsed + GetScene().Time().DeltaTime(), period);
    constexpr float TWO_PI = 6.28318531f;
    GetTransform().SetLocalPosition(rest + Vector3{0, height * std::sin(elapsed / period * TWO_PI), 0});
}

} // namespace swirl
