#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace swirl
{

// Paints anti-aliased shapes into one sprite's pixels from signed distance functions: a shape is any
// callable giving, for a point, its distance in pixels to the shape's edge (negative inside). The pixel
// coverage is 0.5 - distance, clamped, so edges are one pixel soft at any size. Coordinates are the
// sprite's own pixels with the origin at its bottom-left corner and y up; pixel (i, j) has its centre at
// (i + 0.5, j + 0.5). Colours are composited over what is there with straight alpha.
class SpritePainter
{
public:
    /// Paints into `width` x `height` RGBA pixels starting at `bottomLeft`, rows `strideBytes` apart,
    /// bottom row first (the atlas page's layout).
    SpritePainter(std::uint8_t* bottomLeft, int strideBytes, int width, int height)
        : origin(bottomLeft), stride(strideBytes), w(width), h(height)
    {
    }

    int Width() const { return w; }
    int Height() const { return h; }
    Vector2 Center() const { return {w * 0.5f, h * 0.5f}; }

    /// Every pixel set to `color` (no blending).
    void Clear(Color color);

    /// Composites `color` over the pixels where `sdf` is inside, within the box [x0, x1] x [y0, y1]
    /// (sprite pixels; the box only bounds the work, it should hold the whole shape).
    template <class Sdf> void Fill(const Sdf& sdf, Color color, float x0, float y0, float x1, float y1)
    {
        int i0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
        int i1 = std::min(w, static_cast<int>(std::ceil(x1 + 1)));
        int j0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
        int j1 = std::min(h, static_cast<int>(std::ceil(y1 + 1)));
        // Distances change by at most one pixel per pixel, so one sample at a block's centre tells
        // whether the whole block lies outside (skipped) or deep inside (filled without sampling).
        for (int bj = j0; bj < j1; bj += BLOCK)
            for (int bi = i0; bi < i1; bi += BLOCK)
            {
                int ei = std::min(bi + BLOCK, i1), ej = std::min(bj + BLOCK, j1);
                float d = sdf(Vector2{(bi + ei) * 0.5f, (bj + ej) * 0.5f});
                if (d > BLOCK_MARGIN)
                    continue;
                bool inside = d < -BLOCK_MARGIN;
                for (int j = bj; j < ej; ++j)
                    for (int i = bi; i < ei; ++i)
                    {
                        float coverage = 1;
                        if (!inside)
                        {
                            float dp =
                                sdf(Vector2{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f});
                            coverage = std::clamp(0.5f - dp, 0.0f, 1.0f);
                        }
                        if (coverage > 0)
                            Blend(i, j, color, coverage);
                    }
            }
    }
    /// Fills over the whole sprite.
    template <class Sdf> void Fill(const Sdf& sdf, Color color)
    {
        Fill(sdf, color, 0, 0, static_cast<float>(w), static_cast<float>(h));
    }
    /// A band `width` pixels wide centred on the shape's edge.
    template <class Sdf> void Stroke(const Sdf& sdf, float width, Color color)
    {
        Fill([&](Vector2 p) { return std::fabs(sdf(p)) - width * 0.5f; }, color);
    }
    /// A hard-edged rectangle of whole pixels (flag stripes): no distance evaluation.
    void FillRect(int x0, int y0, int x1, int y1, Color color);
    /// Fills the sprite with a vertical blend from `bottom` to `top` (no blending with what is there).
    void VerticalGradient(Color bottom, Color top);

    /// Composites `color` at `coverage` (0..1) over pixel (i, j), row j counted from the bottom.
    void Blend(int i, int j, Color color, float coverage);
    /// The pixel (i, j), row j counted from the bottom, as a colour.
    Color At(int i, int j) const;

    // ---- Distance functions (pixels; negative inside) -------------------------------------------
    static float Circle(Vector2 p, Vector2 centre, float radius) { return (p - centre).Magnitude() - radius; }
    /// An axis-aligned box of half size `half` around `centre` with corners rounded by `radius`.
    static float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius)
    {
        Vector2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }
    /// A capsule: the segment a-b thickened by `radius`.
    static float Segment(Vector2 p, Vector2 a, Vector2 b, float radius)
    {
        Vector2 pa = p - a, ba = b - a;
        float t = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return (pa - ba * t).Magnitude() - radius;
    }
    /// A triangle (any winding).
    static float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);
    /// An ellipse (approximate distance, exact on the axes; fine for anti-aliasing).
    static float Ellipse(Vector2 p, Vector2 centre, Vector2 radii)
    {
        Vector2 d = p - centre;
        float k = std::sqrt((d.x * d.x) / (radii.x * radii.x) + (d.y * d.y) / (radii.y * radii.y));
        float r = std::min(radii.x, radii.y);
        return (k - 1.0f) * r;
    }
    /// A five-pointed star of outer radius `radius`, one point up, rotated by `turnDegrees`.
    static float Star(Vector2 p, Vector2 centre, float radius, float innerRatio = 0.4f,
                      float turnDegrees = 0);
    /// A regular polygon's sector wedge: points whose angle about `centre` is within `halfAngle` radians of
    /// `direction` radians (distance across the wedge's edges, for rays).
    static float Wedge(Vector2 p, Vector2 centre, float direction, float halfAngle);

    static float Union(float a, float b) { return std::min(a, b); }
    static float Subtract(float a, float b) { return std::max(a, -b); }
    static float Intersect(float a, float b) { return std::max(a, b); }

    /// A closed polygon (any winding, may be concave): distance to its nearest edge, negative inside.
    static float Polygon(Vector2 p, const Vector2* points, int count);

private:
    static constexpr int BLOCK = 8;
    // Half the block's diagonal with room for distance functions that stretch a little (ellipses).
    static constexpr float BLOCK_MARGIN = 5.66f * 1.5f + 1.0f;

    std::uint8_t* Pixel(int i, int j) const
    {
        return origin + static_cast<std::ptrdiff_t>(j) * stride + static_cast<std::ptrdiff_t>(i) * 4;
    }

    std::uint8_t* origin;
    int stride;
    int w, h;
};

} // namespace swirl
