#pragma once

#include "platform/math/Vector2.h"

#include <memory>
#include <string>

namespace swirl
{

class Texture;

// The edges of a sprite that stay unstretched when it is drawn sliced (nine-slice), in sprite pixels.
struct SpriteBorder
{
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture in a sprite atlas: the page texture it sits on, where, its size in pixels and its nine-slice
// border. Sprites are registered in the resource store under their names ("Canvas/Coin") and shared by
// every image that shows them; a world-space sprite renderer can show one too (texture + uv rectangle).
struct Sprite
{
    std::string name;
    std::shared_ptr<Texture> texture; ///< the atlas page
    int page = 0;
    int x = 0, y = 0;          ///< lower-left corner on the page, in pixels (rows counted from the bottom)
    int width = 0, height = 0; ///< size in pixels
    Vector2 uvMin, uvMax;      ///< texture coordinates of the lower-left and upper-right corners
    SpriteBorder border;

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    float Aspect() const
    {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    /// Texture coordinates of a point given as fractions of the sprite, (0, 0) lower-left to (1, 1)
    /// upper-right.
    Vector2 Uv(float fx, float fy) const
    {
        return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
    }
};

} // namespace swirl
