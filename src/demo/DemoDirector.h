#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class CameraNoise;
class Material;
class ParticleSystem;
class VirtualCamera;

// Keeps the proof scene lively: fills and empties the progress ring over the character's head. Shake
// (the wall breaking) jolts the camera, its virtual camera's noise swelling and dying away, and throws a
// burst of sparkles; Celebrate (the button) does the same and also cuts in close for a moment: the camera
// brain blends to the close-up camera and back.
class DemoDirector : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoDirector"; }
    void Inspect(nlohmann::json& out) const override;

    Ref<CameraNoise> shake;
    Ref<VirtualCamera> closeUp;
    Ref<ParticleSystem> sparkles;
    /// The ring's material ("_Arc2" in degrees).
    Ref<Material> ring;
    /// How long a celebration keeps the close-up camera live.
    float closeUpSeconds = 1.6f;

    /// A shake and a burst of sparkles.
    void Shake();
    /// A shake, a bigger burst and the close-up (the demo's button does this).
    void Celebrate();
    int Shakes() const { return shakes; }
    int Celebrations() const { return celebrations; }

    void Update() override;

private:
    float clock = 0;
    float closeUpLeft = 0;
    int shakes = 0;
    int celebrations = 0;
};

} // namespace swirl
