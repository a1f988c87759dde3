/*
 * Turns the object by an angle scaled with elapsed time.
 */
#include "world/Rotate.h"

#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace swirl
{

void Rotate::Inspect(nlohmann::json& out) const
{
    out["speed"] = speed;
    out["eulerAngles"] = {eulerAngles.x, eulerAngles.y, eulerAngles.z};
}

void Rotate::Update()
{
    // For example, 90 degrees at speed 2 over 0.02 s gives 3.6 degrees.
    GetTransform().Rotate(eulerAngles * speed * GetScene().Time().DeltaTime());
}

} // namespace swirl
