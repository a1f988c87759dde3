/*
 * Writes RGBA bytes into a pixel block and measures shapes for painting. Clear and
 * VerticalGradient overwrite pixels, alpha included, while FillRect mixes through Blend. Triangle,
 * Polygon, Star and Wedge touch no pixels: they return a signed distance from a point to the
 * shape's edge, negative inside and positive outside.
 */
#include "platform/ui/SpritePainter.h"

namespace swirl
{
namespace
{
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}
} // namespace

void SpritePainter::Clear(Color color)
{
    std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            std::copy(px, px + 4, Pixel(i, j));
}

// The rectangle is half-open: x1 and y1 are excluded, so 0..4 fills four columns. Parts outside
// the picture are cut off, and reversed bounds draw nothing.
void SpritePainter::FillRect(int x0, int y0, int x1, int y1, Color color)
{
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w, x1);
    y1 = std::min(h, y1);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
            Blend(i, j, color, 1.0f);
}

void SpritePainter::VerticalGradient(Color bottom, Color top)
{
    for (int j = 0; j < h; ++j)
    {
        // Dividing by h - 1 makes the last row exactly the top colour; a single row takes the
        // bottom colour instead of dividing by zero.
        Color c = Color::Lerp(bottom, top, h > 1 ? static_cast<float>(j) / static_cast<float>(h - 1) : 0.0f);
        std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        for (int i = 0; i < w; ++i)
            std::copy(px, px + 4, Pixel(i, j));
    }
}

// Source-over mixing with colours not premultiplied by alpha. White at 0.5 over opaque black gives
// keep = 0.5, outA = 1 and channels of 0.5, stored as 128.
void SpritePainter::Blend(int i, int j, Color color, float coverage)
{
    std::uint8_t* px = Pixel(i, j);
    float srcA = color.a * coverage;
    if (srcA <= 0)
        return;
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (srcA >= 1 || px[3] == 0)
    {
        // Nothing shows through: the common case inside shapes and on fresh pixels.
        px[0] = byte(color.r);
        px[1] = byte(color.g);
        px[2] = byte(color.b);
        px[3] = byte(srcA);
        return;
    }
    constexpr float INV = 1.0f / 255.0f;
    float dstA = px[3] * INV;
    float keep = dstA * (1 - srcA);
    float outA = srcA + keep;
    // Dividing by outA undoes the alpha weighting. It cannot be zero, since srcA is above zero
    // here.
    float norm = 1.0f / outA;
    px[0] = byte((color.r * srcA + px[0] * INV * keep) * norm);
    px[1] = byte((color.g * srcA + px[1] * INV * keep) * norm);
    px[2] = byte((color.b * srcA + px[2] * INV * keep) * norm);
    px[3] = byte(outA);
}

Color SpritePainter::At(int i, int j) const
{
    const std::uint8_t* px = Pixel(i, j);
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

float SpritePainter::Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    // Distance to the nearest edge, signed by whether p is on the inner side of all three.
    Vector2 e0 = b - a, e1 = c - b, e2 = a - c;
    Vector2 v0 = p - a, v1 = p - b, v2 = p - c;
    auto edge = [](Vector2 v, Vector2 e)
    {
        // Clamping t keeps the nearest point on the segment, and the floor on the divisor covers
        // edges of zero length.
        float t = std::clamp(Vector2::Dot(v, e) / std::max(Vector2::Dot(e, e), 1e-6f), 0.0f, 1.0f);
        return (v - e * t).SqrMagnitude();
    };
    float d = std::min({edge(v0, e0), edge(v1, e1), edge(v2, e2)});
    // Lets the corners come in either order. For (0, 0), (1, 0), (0, 1) the cross product is -1,
    // so s is +1.
    float s = Cross(e0, e2) < 0 ? 1.0f : -1.0f; // winding: +1 counter-clockwise
    bool inside = s * Cross(v0, e0) <= 0 && s * Cross(v1, e1) <= 0 && s * Cross(v2, e2) <= 0;
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float SpritePainter::Polygon(Vector2 p, const Vector2* points, int count)
{
    float best = 1e18f;
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline without repeating a
    // corner. With no points, best keeps its start value and the result is a large positive
    // distance.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        Vector2 a = points[j], b = points[i];
        Vector2 e = b - a, v = p - a;
        float t = std::clamp(Vector2::Dot(v, e) / std::max(Vector2::Dot(e, e), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, (v - e * t).SqrMagnitude());
        // Even-odd crossing test along +x.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}

float SpritePainter::Star(Vector2 p, Vector2 centre, float radius, float innerRatio, float turnDegrees)
{
    constexpr float PI = 3.14159265f;
    float turn = turnDegrees * PI / 180.0f;
    Vector2 points[10];
    for (int k = 0; k < 10; ++k)
    {
        // Corners are 36 degrees apart, starting straight up at zero turn; even ones lie on the
        // outer radius, odd ones on the inner.
        float a = PI / 2 + turn + static_cast<float>(k) * PI / 5;
        float r = k % 2 == 0 ? radius : radius * innerRatio;
        points[k] = centre + Vector2{std::cos(a), std::sin(a)} * r;
    }
    return Polygon(p, points, 10);
}

float SpritePainter::Wedge(Vector2 p, Vector2 centre, float direction, float halfAngle)
{
    Vector2 d = p - centre;
    float r = d.Magnitude();
    // The angle means nothing at the tip, which counts as lying on the edge.
    if (r < 1e-4f)
        return 0;
    float a = std::atan2(d.y, d.x) - direction;
    constexpr float PI = 3.14159265f;
    // Wraps the difference into -PI..PI, so a wedge may straddle the atan2 seam: an angle of -3
    // against a direction of 3 gives about 0.28, not -6. Direction and halfAngle are in radians,
    // and the wedge has no outer limit.
    a = std::remainder(a, 2 * PI);
    // Distance from the wedge's straight edges, measured as arc length at this radius.
    return (std::fabs(a) - halfAngle) * r;
}

} // namespace swirl
