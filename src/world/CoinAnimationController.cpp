#include "world/CoinAnimationController.h"

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "world/CosmeticRandom.h"
#include "world/Rotate.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void CoinAnimationController::Inspect(nlohmann::json& out) const
{
    out["phase"] = phase;
}

void CoinAnimationController::Start()
{
    const Rotate* spin = GetComponent<Rotate>();
    if (!spin)
        return;
    // Seeded by the coin's place, so a level's coins turn the same way in every run.
    Random random = CosmeticRandom(GetTransform().GetPosition(), 0xC01DC01Dull);
    phase = random.Value();
    // One whole turn of the fastest axis is the spin's cycle; the others turn in proportion.
    Vector3 rate = spin->eulerAngles * spin->speed;
    float fastest = std::max({std::fabs(rate.x), std::fabs(rate.y), std::fabs(rate.z)});
    if (fastest <= 0)
        return;
    Transform& t = GetTransform();
    t.SetLocalRotation(t.GetLocalRotation() * Quaternion::Euler(rate * (phase * 360.0f / fastest)));
}

} // namespace swirl
