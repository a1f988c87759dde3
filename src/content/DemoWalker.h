#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class Transform;

// Walks the demo's character round an oval course at a steady pace, facing where it goes, with a bob in
// its step and its arms and feet swinging.
class DemoWalker : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoWalker"; }
    void Inspect(nlohmann::json& out) const override;

    Vector3 center{0, 0, 4};
    float radiusX = 2.2f;
    float radiusZ = 3.2f;
    /// Laps a second.
    float lapsPerSecond = 0.06f;
    /// Steps a second (each foot once).
    float stepsPerSecond = 2.2f;

    /// The swinging parts (optional).
    Ref<Transform> body, armLeft, armRight, footLeft, footRight;

    /// Where on the course the character stands at a phase (0..1 a lap).
    Vector3 PointAt(float phase) const;

    void Start() override;
    void Update() override;

private:
    void Place();
    float phase = 0;
    float stride = 0;
};

} // namespace swirl
