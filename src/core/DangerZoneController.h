#pragma once

#include "platform/scene/Behaviour.h"

namespace swirl
{

class Transform;

// A danger-zone marker on the ground: a trembling warning sign over a circle and a short cylinder that
// grow over `duration`; the zone removes itself at the end when asked to.
class DangerZoneController : public Behaviour
{
public:
    const char* TypeName() const override { return "DangerZoneController"; }
    void Start() override;

    Ref<Transform> warningSign;
    Ref<Transform> groundCircle;
    Ref<Transform> groundCyl;
    bool destroyWhenComplete = false;
    float duration = 3.0f;
};

} // namespace swirl
