#pragma once

#include "platform/math/Vector2.h"

#include <string>

namespace swirl
{

// The edges of a sprite that stay unstretched when it is drawn sliced (nine-slice), in sprite pixels.
struct SpriteBorder
{
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture in a sprite atlas: where it sits on which page, its size in pixels and its nine-slice border.
// Sprites are registered in the resource store under their names ("Canvas/Coin") and shared by every
// image that shows them.
struct Sprite
{
    std::string name;
    int page = 0;              ///< page of the atlas that holds it
    int x = 0, y = 0;          ///< top-left corner on the page, in pixels (rows grow downwards)
    int width = 0, height = 0; ///< size in pixels
    Vector2 uvTopLeft, uvBottomRight;
    SpriteBorder border;

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    float Aspect() const
    {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    /// Texture coordinates of a point given as fractions of the sprite (0, 0) = bottom-left, (1, 1) =
    /// top-right.
    Vector2 Uv(float fx, float fy) const
    {
        return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * fx,
                uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * fy};
    }
};

} // namespace swirl
