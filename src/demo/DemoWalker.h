#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// Walks the demo's character round an oval course at a steady pace, facing where it goes (its model's
// animator plays the run).
class DemoWalker : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoWalker"; }
    void Inspect(nlohmann::json& out) const override;

    Vector3 center{0, 0, 4};
    float radiusX = 2.3f;
    float radiusZ = 3.3f;
    /// Laps a second.
    float lapsPerSecond = 0.07f;

    /// Where on the course the character stands at a phase (0..1 a lap).
    Vector3 PointAt(float phase) const;

    void Start() override;
    void Update() override;

private:
    void Place();
    float phase = 0;
};

} // namespace swirl
