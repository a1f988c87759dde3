#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <optional>

namespace swirl
{

// A perspective camera looking along its transform's forward (+z). The one tagged "MainCamera"
// draws the 3D pass; the camera brain moves it.
class Camera : public Component
{
public:
    const char* TypeName() const override { return "Camera"; }

    /// Where a world point shows on a view of the given width / height, as the renderer projects it: 0
    /// to 1 from the bottom-left corner (outside that range off the edges). None for a point level with
    /// the camera or behind it.
    std::optional<Vector2> WorldToViewport(Vector3 world, float aspect) const;

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 300.0f;
    /// The sky's gradient, overhead and at the horizon; far things fade into the horizon colour.
    Color backgroundTop{0.55f, 0.78f, 1.0f, 1.0f};
    Color backgroundBottom{0.93f, 0.96f, 1.0f, 1.0f};
    /// Metres from the camera where the haze begins and where it hides everything.
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    /// Towards the light that shades the solid shapes.
    Vector3 lightDirection{-0.35f, 0.85f, -0.4f};
    /// Tints of the sides turned to the light and away from it (white keeps the materials' colours).
    Color lightColor = Color::White();
    Color ambientColor = Color::White();
};

} // namespace swirl
