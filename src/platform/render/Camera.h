#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace swirl
{

// A perspective camera looking along its transform's forward (+z). The one tagged "MainCamera"
// draws the 3D pass; the camera brain moves it.
class Camera : public Component
{
public:
    const char* TypeName() const override { return "Camera"; }

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 300.0f;
    Color backgroundTop{0.55f, 0.78f, 1.0f, 1.0f};
    Color backgroundBottom{0.93f, 0.96f, 1.0f, 1.0f};
};

} // namespace swirl
