#include "content/art/EndLevelSprites.h"

#include "content/art/PaintedSprites.h"
#include "content/art/SpritePalette.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace swirl
{
namespace
{
using P = SpritePainter;
constexpr float PI = 3.14159265f;

using SpritePalette::Hex;
using SpritePalette::INK;
using SpritePalette::WHITE;

// The arc: a wide ring whose centre lies far below the picture, so the band bows upwards like the path
// the arrow swings along.
constexpr int ARC_W = 512, ARC_H = 176;
const Vector2 ARC_CENTRE{256, -500};
constexpr float ARC_OUTER = 660, ARC_INNER = 598;

float ArcBand(Vector2 q, float shrink)
{
    float outer = P::Circle(q, ARC_CENTRE, ARC_OUTER - shrink);
    float inner = P::Circle(q, ARC_CENTRE, ARC_INNER + shrink);
    return P::Subtract(outer, inner);
}

// One zone piece between the fractions [u0, u1] of the width, with rounded corners and a small gap to its
// neighbours; `dark` rims it and `light` is its face.
void ArcZone(P& p, float u0, float u1, Color dark, Color light)
{
    constexpr float ROUND = 10, GAP = 3;
    float x0 = u0 * ARC_W + (u0 > 0 ? GAP : 4), x1 = u1 * ARC_W - (u1 < 1 ? GAP : 4);
    auto piece = [&](Vector2 q, float inset)
    {
        float slab = std::max(x0 + ROUND + inset - q.x, q.x - (x1 - ROUND - inset));
        return P::Intersect(ArcBand(q, ROUND + inset), slab) - ROUND;
    };
    p.Fill([&](Vector2 q) { return piece(q, 0); }, dark);
    p.Fill([&](Vector2 q) { return piece(q, 5); }, light);
    // A soft highlight along the top edge of the face.
    p.Fill([&](Vector2 q) { return P::Intersect(piece(q, 5), -P::Circle(q, ARC_CENTRE, ARC_OUTER - 22)); },
           Color::Lerp(light, WHITE, 0.35f));
}

void Zones(P& p, const std::vector<std::pair<float, float>>& spans, Color dark, Color light)
{
    for (auto [u0, u1] : spans)
        ArcZone(p, u0, u1, dark, light);
}

void Pointer(P& p)
{
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    auto shape = [&](Vector2 q, float grow)
    {
        float head = P::Triangle(q, {w * 0.5f, h * 0.96f}, {w * 0.1f, h * 0.5f}, {w * 0.9f, h * 0.5f});
        float shaft = P::RoundedBox(q, {w * 0.5f, h * 0.3f}, {w * 0.15f, h * 0.24f}, 6);
        return std::min(head, shaft) - grow;
    };
    p.Fill([&](Vector2 q) { return shape(q, 0); }, INK);
    p.Fill([&](Vector2 q) { return shape(q, -6); }, WHITE);
}

void Glow(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 c = p.Center();
    // Rings of falling alpha make a soft halo (each fill lays over the last).
    for (int i = 0; i < 8; ++i)
    {
        float r = w * (0.48f - 0.05f * static_cast<float>(i));
        p.Fill([&](Vector2 q) { return P::Circle(q, c, r); }, WHITE.WithAlpha(0.12f));
    }
}

void Retry(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 c = p.Center();
    float r = w * 0.3f;
    // A ring open at the top right, its upper end carrying an arrow head that points round clockwise.
    constexpr float GAP_DIRECTION = PI / 4, GAP_HALF = 0.6f;
    auto ring = [&](Vector2 q) {
        return P::Subtract(std::fabs(P::Circle(q, c, r)) - w * 0.07f,
                           P::Wedge(q, c, GAP_DIRECTION, GAP_HALF));
    };
    float end = GAP_DIRECTION + GAP_HALF;
    Vector2 normal{std::cos(end), std::sin(end)};
    Vector2 tangent{normal.y, -normal.x};
    Vector2 base = c + normal * r;
    auto head = [&](Vector2 q)
    {
        return P::Triangle(q, base + tangent * (w * 0.17f), base + normal * (w * 0.16f),
                           base - normal * (w * 0.16f));
    };
    p.Fill([&](Vector2 q) { return std::min(ring(q), head(q)) - 5; }, INK);
    p.Fill([&](Vector2 q) { return std::min(ring(q), head(q)); }, WHITE);
}

void Confetti(P& p)
{
    // A fixed scatter of little ribbons and dots in the game's party colours.
    static const char* COLORS[] = {"#FF5A7A", "#FFC928", "#5BD35B", "#5AB8FF", "#A37CFF", "#FF9A3A"};
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    for (int i = 0; i < 42; ++i)
    {
        float fx = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        float fy = std::fmod(static_cast<float>(i) * 0.381966f + static_cast<float>(i % 5) * 0.13f, 1.0f);
        Vector2 c{w * (0.04f + 0.92f * fx), h * (0.04f + 0.92f * fy)};
        Color color = Hex(COLORS[i % 6]);
        if (i % 3 == 0)
        {
            p.Fill([&](Vector2 q) { return P::Circle(q, c, 6); }, color);
            continue;
        }
        float a = static_cast<float>(i) * 0.9f;
        Vector2 d{std::cos(a) * 11, std::sin(a) * 11};
        p.Fill([&](Vector2 q) { return P::Segment(q, c - d, c + d, 4.5f); }, color);
    }
}

void Rain(P& p)
{
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    for (int i = 0; i < 30; ++i)
    {
        float fx = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        float fy = std::fmod(static_cast<float>(i) * 0.754877f, 1.0f);
        Vector2 c{w * (0.04f + 0.92f * fx), h * (0.05f + 0.9f * fy)};
        p.Fill(
            [&](Vector2 q) {
                return P::Segment(q, c, c + Vector2{-5, 22}, 3.5f);
            },
            Hex("#9FB4D9").WithAlpha(0.8f));
    }
}

void Gift(P& p)
{
    float w = static_cast<float>(p.Width());
    auto box = [&](Vector2 q) { return P::RoundedBox(q, {w * 0.5f, w * 0.36f}, {w * 0.34f, w * 0.26f}, 8); };
    auto lid = [&](Vector2 q) { return P::RoundedBox(q, {w * 0.5f, w * 0.66f}, {w * 0.4f, w * 0.08f}, 6); };
    auto bow = [&](Vector2 q)
    {
        return std::min(P::Ellipse(q, {w * 0.38f, w * 0.8f}, {w * 0.12f, w * 0.08f}),
                        P::Ellipse(q, {w * 0.62f, w * 0.8f}, {w * 0.12f, w * 0.08f}));
    };
    p.Fill([&](Vector2 q) { return std::min({box(q), lid(q), bow(q)}); }, Hex("#FF5A7A"));
    // The ribbon crosses the box and the lid.
    p.Fill([&](Vector2 q)
           { return P::Intersect(std::min(box(q), lid(q)), std::fabs(q.x - w * 0.5f) - w * 0.07f); },
           Hex("#FFC928"));
    p.Fill([&](Vector2 q) { return P::Circle(q, {w * 0.5f, w * 0.78f}, w * 0.06f); }, Hex("#FFC928"));
}

std::vector<PaintedSprite> Pictures()
{
    const std::vector<float>& e = EndLevelSprites::ZoneEdges();
    return {
        {EndLevelSprites::ZONE_RED, ARC_W, ARC_H,
         [e](P& p) {
             Zones(p, {{0, e[0]}, {e[3], 1}}, Hex("#B8323F"), Hex("#FF5A5F"));
         }},
        {EndLevelSprites::ZONE_YELLOW, ARC_W, ARC_H,
         [e](P& p) {
             Zones(p, {{e[0], e[1]}, {e[2], e[3]}}, Hex("#D98E04"), Hex("#FFC928"));
         }},
        {EndLevelSprites::ZONE_GREEN, ARC_W, ARC_H,
         [e](P& p) {
             Zones(p, {{e[1], e[2]}}, Hex("#2E9E3A"), Hex("#5BD35B"));
         }},
        {EndLevelSprites::POINTER, 96, 128, Pointer},
        {EndLevelSprites::GLOW, 128, 128, Glow},
        {EndLevelSprites::RETRY, 128, 128, Retry},
        {EndLevelSprites::CONFETTI, 256, 256, Confetti},
        {EndLevelSprites::RAIN, 256, 256, Rain},
        {EndLevelSprites::GIFT, 128, 128, Gift},
    };
}

} // namespace

const std::vector<float>& EndLevelSprites::ZoneEdges()
{
    // The arrow's path spans the middle 336 of the arc's 440 units; eased in and out, at a fraction t of a
    // pass by time it has covered (1 - cos(pi t)) / 2 of the way.
    static const std::vector<float> edges = []
    {
        std::vector<float> out;
        for (float t : {0.25f, 0.45f, 0.55f, 0.75f})
        {
            float along = (1 - std::cos(PI * t)) / 2;
            out.push_back((52 + 336 * along) / 440);
        }
        return out;
    }();
    return edges;
}

void EndLevelSprites::Paint(SpriteAtlas& atlas)
{
    PaintedSprites::Paint(atlas, Pictures());
}

void EndLevelSprites::Install(ResourceStore& store)
{
    PaintedSprites::Install(store, Pictures());
}

std::vector<std::string> EndLevelSprites::Names()
{
    return PaintedSprites::Names(Pictures());
}

} // namespace swirl
