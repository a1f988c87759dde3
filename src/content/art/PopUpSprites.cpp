/*
 * Paints three interface pictures from distance shapes and makes them available through the
 * resource store. The install function hands each painter to the shared atlas under a path and a
 * pixel size, and the painters derive their geometry from that size. Shapes are layered in
 * painting order, later fills covering earlier ones, and y grows upwards.
 */
#include "content/art/PopUpSprites.h"

#include "platform/resources/ResourceStore.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpritePainter.h"

#include <cmath>

namespace swirl
{

namespace
{
using P = SpritePainter;
constexpr float PI = 3.14159265f;

void Ribbon(P& p)
{
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // The tails sit behind the band and lower, with a notch cut into their outer ends.
    const Color tail{0.78f, 0.78f, 0.8f, 1};
    const Color fold{0.6f, 0.6f, 0.64f, 1};
    for (float side : {-1.0f, 1.0f})
    {
        float cx = w * 0.5f + side * w * 0.38f;
        Vector2 outer{cx + side * w * 0.12f, h * 0.16f};
        Vector2 outerTop{cx + side * w * 0.12f, h * 0.62f};
        Vector2 inner{cx - side * w * 0.08f, h * 0.16f};
        Vector2 innerTop{cx - side * w * 0.08f, h * 0.62f};
        Vector2 notch{cx + side * w * 0.05f, h * 0.39f};
        // On the 256-pixel picture the right tail spans x 204.8 to 256 while the band ends near
        // 220, so the band, painted last, hides the tail's inner edge.
        const Vector2 shape[] = {inner, outer, notch, outerTop, innerTop};
        p.Fill([&](Vector2 q) { return P::Polygon(q, shape, 5); }, tail);
        // The fold where the tail tucks under the band.
        Vector2 a{cx - side * w * 0.08f, h * 0.28f};
        Vector2 b{cx - side * w * 0.08f - side * w * 0.06f, h * 0.28f};
        Vector2 c{cx - side * w * 0.08f - side * w * 0.06f, h * 0.4f};
        p.Fill([&](Vector2 q) { return P::Triangle(q, a, b, c); }, fold);
    }
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, h * 0.6f}, {w * 0.36f, h * 0.27f}, h * 0.1f);
        },
        Color::White());
}

void TapFlash(P& p)
{
    Vector2 c = p.Center();
    float r = static_cast<float>(p.Width()) * 0.5f;
    for (int i = 0; i < 8; ++i)
    {
        // The extra PI / 8 starts the rays at 22.5 degrees, which keeps them off the horizontal
        // and vertical axes.
        float a = static_cast<float>(i) * PI / 4 + PI / 8;
        Vector2 dir{std::cos(a), std::sin(a)};
        p.Fill([&](Vector2 q)
               { return P::Segment(q, c + dir * (r * 0.52f), c + dir * (r * 0.82f), r * 0.07f); },
               Color::White());
    }
    p.Stroke([&](Vector2 q) { return P::Circle(q, c, r * 0.34f); }, r * 0.08f, Color::White());
    p.Fill([&](Vector2 q) { return P::Circle(q, c, r * 0.16f); }, Color{1, 1, 1, 0.8f});
}

void Blob(P& p)
{
    Vector2 c = p.Center();
    float r = static_cast<float>(p.Width()) * 0.5f - 3;
    // A disc whose edge rolls in gentle waves, like a splash of paint.
    p.Fill(
        [&](Vector2 q)
        {
            Vector2 d = q - c;
            float angle = std::atan2(d.y, d.x);
            // A whole number of waves makes the edge meet itself where atan2 jumps from PI to -PI.
            // The radius swings between 0.86 and 1.0 of r, 107.5 to 125 pixels at width 256.
            float edge = r * (0.93f + 0.07f * std::sin(angle * 7));
            return d.Magnitude() - edge;
        },
        Color::White());
}
} // namespace

void InstallPopUpSprites(ResourceStore& store)
{
    SpriteAtlas& atlas = store.Atlas();
    if (!atlas.Find("Canvas/Ribbon"))
    {
        atlas.Add("Canvas/Ribbon", 256, 96, Ribbon);
        atlas.Add("Canvas/TapFlash", 128, 128, TapFlash);
        atlas.Add("Canvas/Blob", 256, 256, Blob);
    }
    // Registration sits outside the check, so a later call still registers the names even though
    // the painting is skipped.
    for (const char* name : {"Canvas/Ribbon", "Canvas/TapFlash", "Canvas/Blob"})
        store.RegisterData<Sprite>(name, atlas.Find(name));
}

} // namespace swirl
