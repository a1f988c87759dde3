#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class DemoCameraFollow;
class Material;
class ParticleSystem;

// Keeps the proof scene lively: fills and empties the progress ring over the character's head, and every
// few seconds shakes the camera and throws a burst of sparkles.
class DemoDirector : public Behaviour
{
public:
    const char* TypeName() const override { return "DemoDirector"; }
    void Inspect(nlohmann::json& out) const override;

    Ref<DemoCameraFollow> camera;
    Ref<ParticleSystem> sparkles;
    /// The ring's own material ("_Arc2" in degrees).
    Ref<Material> ring;
    float shakeEvery = 3.5f;

    /// A shake and a burst now (the button does this too).
    void Celebrate();
    int Celebrations() const { return celebrations; }

    void Update() override;

private:
    float clock = 0;
    float nextShake = 1.5f;
    int celebrations = 0;
};

} // namespace swirl
