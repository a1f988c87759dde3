#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <memory>

namespace swirl
{

// A flat quad in the world: a flag on a pole, a name tag's badge, the progress ring. It lies in its
// object's local x-y plane (seen from -z, as a camera looking along +z sees it) unless it faces the
// camera. The colour is `color` times the material's "_BaseColor"; a Ring material draws a circular band
// filled clockwise from the top over "_Arc2" degrees, with "_InnerRadius" (0..1 of the outer radius,
// 0.72 when unset) and the unfilled part in "_BackColor" (clear when unset).
class SpriteRenderer : public Renderer
{
public:
    const char* TypeName() const override { return "SpriteRenderer"; }

    /// Picture drawn on the quad; none draws plain colour.
    std::shared_ptr<Texture> texture;
    /// Part of the texture shown: x, y, width, height in texture coordinates.
    float uvRect[4] = {0, 0, 1, 1};
    /// Size in local units (before the transform's scale).
    Vector2 size{1, 1};
    /// The point of the quad placed on the object's position, (0,0) bottom-left, (1,1) top-right.
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    /// Turns the quad to the camera every frame, keeping it upright.
    bool faceCamera = false;
    /// Adds light instead of covering (glows).
    bool additive = false;
    /// Drawn after other sprites at the same depth (larger is later).
    int sortingOrder = 0;

    SpriteRenderer() : Renderer(RendererKind::Sprite) { castsOutline = false; }
};

} // namespace swirl
