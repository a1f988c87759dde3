#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// Keeps an object turning: every frame it rotates by eulerAngles x speed x the frame's game time,
// about the object's own axes. Spinning coins and the bars of spinner traps use it.
class Rotate : public Behaviour
{
public:
    Rotate() = default;
    Rotate(float speed, Vector3 eulerAngles) : speed(speed), eulerAngles(eulerAngles) {}

    const char* TypeName() const override { return "Rotate"; }
    void Inspect(nlohmann::json& out) const override;
    void Update() override;

    float speed = 1;
    /// Degrees per second about each axis at speed 1.
    Vector3 eulerAngles{};
};

} // namespace swirl
