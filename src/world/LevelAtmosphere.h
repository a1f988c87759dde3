#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <string>

namespace swirl
{

// The sky, haze and light a level is seen in. A level carries one on its root; as the level comes into
// the world it hands them to the main camera (the object tagged "MainCamera"), so every course shows its
// own theme from its first frame, the main menu over it included.
class LevelAtmosphere : public Behaviour
{
public:
    const char* TypeName() const override { return "LevelAtmosphere"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    /// Puts this atmosphere on the main camera; false when the scene has none.
    bool Apply() const;

    /// The theme's name, for people reading the scene.
    std::string theme;
    Color skyTop = Color::White();
    Color skyHorizon = Color::White();
    float fogStart = 40;
    float fogEnd = 140;
    /// Towards the light.
    Vector3 lightDirection{-0.35f, 0.85f, -0.4f};
    Color lightColor = Color::White();
    Color ambientColor = Color::White();
};

} // namespace swirl
