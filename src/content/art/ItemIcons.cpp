/*
 * Paints each shop icon in layers from back to front, with shapes given as signed distances in
 * pixels that are negative inside. The hat and badge painters place their shapes by fractions of
 * the icon's side and mostly hand them to one toon-style helper, while skins are shaded pixel by
 * pixel from a recipe's colours and pattern. One list pairs resource names with painting
 * functions, and naming, painting and registering all walk it, so a path and its picture cannot
 * drift apart. Installing paints the set if its last picture is not in the atlas yet, then
 * registers the sprites found there.
 */
#include "content/art/ItemIcons.h"

#include "content/art/SpritePalette.h"
#include "content/looks/ItemLooks.h"
#include "platform/math/Mathf.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace swirl
{

namespace
{

using P = SpritePainter;
using namespace SpritePalette;
using Sdf = std::function<float(Vector2)>;

constexpr float W = ItemIcons::SIZE;
// In pixels, not a fraction of the side. Shapes need about this much room to the icon's border:
// the crown's outer points start at 0.05 of 128, 6.4 px, which leaves 1.9 px beyond the outline.
constexpr float OUTLINE = 4.5f;

// Alpha is kept, so darkening a translucent colour does not change how much it covers.
Color Shade(Color c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A shape drawn as the game's toon models are: an ink-dark outline of its own colour, the colour lit from
// the upper left and a shaded crescent at the lower right.
void Toon(P& p, const Sdf& shape, Color base, float crescent = 7)
{
    // Subtracting from a signed distance grows the shape, so this larger silhouette has to go down
    // first; the next two fills leave just its 4.5 px border showing.
    p.Fill([&](Vector2 q) { return shape(q) - OUTLINE; }, Shade(base, 0.42f));
    p.Fill(shape, Shade(base, 0.8f));
    // Adding {7, -7} to the sample point moves the shape 7 px left and 7 px up. The larger of the
    // two distances is their overlap, so the base colour misses a strip at the lower right, where
    // the 0.8 shade stays visible.
    p.Fill([&](Vector2 q) { return std::max(shape(q), shape(q + Vector2{crescent, -crescent})); }, base);
}

// A stroke along a quadratic curve from a to b pulled towards c, its radius going from r0 to r1: the
// curve is cut into short capsules once, and points far from all of it answer from its bounding box.
class Taper
{
public:
    Taper(Vector2 a, Vector2 c, Vector2 b, float r0, float r1)
    {
        for (int k = 0; k <= STEPS; ++k)
        {
            float t = static_cast<float>(k) / STEPS;
            points[k] = a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t);
            // There is one radius fewer than there are points, each taken at the middle of its
            // piece. Going from 12 to 0, the first capsule gets 11.5 and the last 0.5.
            if (k < STEPS)
                radii[k] = r0 + (r1 - r0) * (t + 0.5f / STEPS);
            // The box holds the bare centre line; the thickness is added later through `reach`.
            lo = {std::min(lo.x, points[k].x), std::min(lo.y, points[k].y)};
            hi = {std::max(hi.x, points[k].x), std::max(hi.y, points[k].y)};
        }
        reach = std::max(r0, r1);
    }

    float operator()(Vector2 q) const
    {
        // Outside the box by more than any caller grows a shape: the box's distance is a safe answer.
        Vector2 out{std::max({lo.x - q.x, q.x - hi.x, 0.0f}), std::max({lo.y - q.y, q.y - hi.y, 0.0f})};
        // The curve lies inside the box and is nowhere thicker than `reach`, so this never exceeds
        // the true distance. With a reach of 15.36, a point 40 px outside the box gets 24.64 and
        // skips the loop; inside the box the value is -reach, so the capsules are measured.
        float far = out.Magnitude() - reach;
        if (far > FAR)
            return far;
        float d = 1e9f;
        for (int k = 0; k < STEPS; ++k)
            d = std::min(d, P::Segment(q, points[k], points[k + 1], radii[k]));
        return d;
    }

private:
    static constexpr int STEPS = 12;
    // Has to stay above the most a caller grows the shape, which is OUTLINE in Toon; a smaller
    // value would let the box's corners show up in the outline.
    static constexpr float FAR = 16;
    Vector2 points[STEPS + 1];
    float radii[STEPS] = {};
    // Starts inside out, so the first point sets both corners.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    float reach = 0;
};

Vector2 At(float x, float y)
{
    return {W * x, W * y};
}

// The upper half of an ellipse standing on y = `floor`.
float DomeShape(Vector2 q, Vector2 centre, Vector2 radii)
{
    // The second term is negative above centre.y, so the flat foot runs through the ellipse's
    // centre, and radii.y is the dome's full height.
    return P::Intersect(P::Ellipse(q, centre, radii), centre.y - q.y);
}

// ---- Hats ------------------------------------------------------------------------------------------

void CapIcon(P& p)
{
    Color red = Hex("#EE4540");
    // The peak goes first: it starts at x = 0.44, well under the dome, which ends at 0.75 and
    // hides the inner end.
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.66f, 0.33f), {W * 0.22f, W * 0.045f}, W * 0.045f);
        },
        Hex("#CC2E33"), 3);
    Toon(
        p,
        [](Vector2 q) {
            return DomeShape(q, At(0.42f, 0.34f), {W * 0.33f, W * 0.36f});
        },
        red);
    p.Fill([](Vector2 q) { return P::Segment(q, At(0.42f, 0.69f), At(0.42f, 0.36f), 1.6f); },
           Shade(red, 0.7f));
    // The dome's top is at 0.34 + 0.36 = 0.70, so a button centred at 0.72 sits astride it.
    Toon(
        p,
        [](Vector2 q) {
            return P::Ellipse(q, At(0.42f, 0.72f), {W * 0.06f, W * 0.04f});
        },
        Hex("#FFF7E6"), 2);
    p.Fill(
        [](Vector2 q) {
            return P::Ellipse(q, At(0.3f, 0.55f), {W * 0.06f, W * 0.09f});
        },
        WHITE.WithAlpha(0.35f));
}

void TopHatIcon(P& p)
{
    Color black = Hex("#403D54");
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.22f), {W * 0.42f, W * 0.05f}, W * 0.05f);
        },
        black, 3);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.55f), {W * 0.25f, W * 0.32f}, W * 0.04f);
        },
        black);
    // As wide as the crown itself and filled without an outline, so the band ends exactly where
    // the crown's ink begins.
    p.Fill(
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.33f), {W * 0.25f, W * 0.06f}, 0);
        },
        Hex("#E6384D"));
    p.Fill(
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.36f, 0.62f), {W * 0.035f, W * 0.18f}, W * 0.03f);
        },
        WHITE.WithAlpha(0.22f));
}

void CrownIcon(P& p)
{
    // Band and points are joined into one distance before drawing, so the ink runs round the whole
    // crown and not between its parts.
    auto shape = [](Vector2 q)
    {
        float band = P::RoundedBox(q, At(0.5f, 0.3f), {W * 0.36f, W * 0.1f}, 4);
        float points = 1e9f;
        for (int k = 0; k < 5; ++k)
        {
            // Centres are 0.17 apart and each triangle is 0.22 wide, so neighbours overlap by
            // 0.05. The tops run 0.72, 0.64, 0.8, 0.64, 0.72, and the bases at 0.32 are buried in
            // the band, which reaches up to 0.4.
            float x = 0.16f + 0.17f * static_cast<float>(k);
            float top = k == 2 ? 0.8f : (k % 2 == 0 ? 0.72f : 0.64f);
            points = std::min(points, P::Triangle(q, At(x - 0.11f, 0.32f), At(x + 0.11f, 0.32f), At(x, top)));
        }
        return std::min(band, points);
    };
    Toon(p, shape, GOLD);
    for (int k = 0; k < 5; ++k)
    {
        // Repeats the x and top of the shape above; change both together or the balls leave their
        // points.
        float x = 0.16f + 0.17f * static_cast<float>(k);
        float top = k == 2 ? 0.8f : (k % 2 == 0 ? 0.72f : 0.64f);
        Toon(
            p, [&](Vector2 q) { return P::Circle(q, At(x, top + 0.02f), W * 0.04f); }, Hex("#FFF3D6"), 2);
    }
    const char* gems[] = {"#E0245E", "#3D8BFF", "#36C46E"};
    for (int k = 0; k < 3; ++k)
    {
        Vector2 c = At(0.3f + 0.2f * static_cast<float>(k), 0.3f);
        Toon(
            p,
            [&](Vector2 q) {
                return P::Ellipse(q, c, {W * 0.05f, W * 0.06f});
            },
            Hex(gems[k]), 3);
    }
}

void HornsIcon(P& p)
{
    Color red = Hex("#E52B3A");
    for (float side : {-1.0f, 1.0f})
    {
        // `side` mirrors the horn about x = 0.5. The control point lies further out than both
        // ends, which bows the horn: the left one goes from x = 0.3 through 0.16 at half way to
        // 0.22 at the tip.
        Taper horn(At(0.5f + side * 0.2f, 0.2f), At(0.5f + side * 0.44f, 0.45f),
                   At(0.5f + side * 0.28f, 0.86f), W * 0.12f, W * 0.015f);
        Toon(p, horn, red, 5);
    }
}

void HaloIcon(P& p)
{
    Color light = Hex("#FFEB73");
    p.Fill(
        [](Vector2 q) {
            // The absolute distance to an ellipse's edge, less a half width, gives a band along
            // that edge. This one is twice as wide as the ring below and translucent, so it shows
            // as a glow on both sides of it.
            return std::fabs(P::Ellipse(q, At(0.5f, 0.5f), {W * 0.42f, W * 0.2f})) - W * 0.09f;
        },
        light.WithAlpha(0.3f));
    auto ring = [](Vector2 q) {
        return std::fabs(P::Ellipse(q, At(0.5f, 0.5f), {W * 0.38f, W * 0.17f})) - W * 0.045f;
    };
    // The ring is hollow, so growing it puts ink along the inside of the hole as well as outside.
    Toon(p, ring, light, 3);
    p.Fill([](Vector2 q) { return P::Star(q, At(0.82f, 0.74f), W * 0.08f, 0.35f); }, WHITE);
}

void PropellerIcon(P& p)
{
    Color blue = Hex("#4C93FF"), yellow = Hex("#FFD440"), red = Hex("#F2454D");
    Toon(
        p,
        [](Vector2 q) {
            return DomeShape(q, At(0.5f, 0.22f), {W * 0.36f, W * 0.34f});
        },
        blue);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.2f), {W * 0.38f, W * 0.05f}, W * 0.05f);
        },
        yellow, 3);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.63f), {W * 0.025f, W * 0.09f}, 2);
        },
        yellow, 2);
    // The blades cover x from 0.08 to 0.5 and from 0.5 to 0.92. They meet in the middle, where the
    // hub drawn last covers the joint and the top of the stem.
    Toon(
        p,
        [](Vector2 q) {
            return P::Ellipse(q, At(0.29f, 0.76f), {W * 0.21f, W * 0.06f});
        },
        red, 3);
    Toon(
        p,
        [](Vector2 q) {
            return P::Ellipse(q, At(0.71f, 0.76f), {W * 0.21f, W * 0.06f});
        },
        yellow, 3);
    Toon(
        p, [](Vector2 q) { return P::Circle(q, At(0.5f, 0.76f), W * 0.05f); }, red, 2);
}

void BeanieIcon(P& p)
{
    Color wool = Hex("#6BCC9E");
    Toon(
        p,
        [](Vector2 q) {
            return DomeShape(q, At(0.5f, 0.28f), {W * 0.34f, W * 0.42f});
        },
        wool);
    // Knit ribs down the dome.
    for (float x : {0.34f, 0.5f, 0.66f})
        p.Fill(
            [&](Vector2 q)
            {
                // The ribs lean inwards, the one at x = 0.34 ending at 0.42, and are cut by a dome
                // slightly smaller than the hat's, which keeps them off its ink.
                return P::Intersect(P::Segment(q, At(x, 0.32f), At(0.5f + (x - 0.5f) * 0.5f, 0.62f), 1.4f),
                                    DomeShape(q, At(0.5f, 0.28f), {W * 0.31f, W * 0.39f}));
            },
            Shade(wool, 0.82f));
    // Reaches from 0.17 to 0.33, so it hides both the dome's flat foot at 0.28 and the lower ends
    // of the ribs at 0.32. It has to follow them.
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.25f), {W * 0.38f, W * 0.08f}, W * 0.06f);
        },
        Hex("#55AD88"), 3);
    Toon(
        p, [](Vector2 q) { return P::Circle(q, At(0.5f, 0.77f), W * 0.11f); }, Hex("#FFF8EE"), 4);
}

void CowboyIcon(P& p)
{
    Color leather = Hex("#C6843F");
    // Built once here and not inside the lambda, which runs for each sampled point and would cut
    // the curves anew every time.
    const Taper left(At(0.22f, 0.27f), At(0.08f, 0.27f), At(0.06f, 0.4f), W * 0.045f, W * 0.02f);
    const Taper right(At(0.78f, 0.27f), At(0.92f, 0.27f), At(0.94f, 0.4f), W * 0.045f, W * 0.02f);
    auto brim = [&](Vector2 q)
    {
        // A wide brim whose ends turn up.
        float flat = P::RoundedBox(q, At(0.5f, 0.27f), {W * 0.32f, W * 0.04f}, W * 0.04f);
        return std::min({flat, left(q), right(q)});
    };
    auto crown = [](Vector2 q)
    {
        float body = P::RoundedBox(q, At(0.5f, 0.45f), {W * 0.22f, W * 0.2f}, W * 0.08f);
        // The body's top is at 0.65 and the ellipse reaches down to 0.62, so the dent is 0.03 of
        // the side deep, just under 4 px.
        return P::Subtract(body, P::Ellipse(q, At(0.5f, 0.68f), {W * 0.07f, W * 0.06f}));
    };
    Toon(p, crown, leather);
    p.Fill(
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.33f), {W * 0.22f, W * 0.04f}, 0);
        },
        Hex("#6B3F22"));
    // Drawn last, so the brim lies in front of the crown's foot and the lower edge of the band.
    Toon(p, brim, Shade(leather, 0.95f), 3);
}

void ChefIcon(P& p)
{
    Color cotton = Hex("#FAFAFF");
    auto puff = [](Vector2 q)
    {
        return std::min({P::Circle(q, At(0.32f, 0.6f), W * 0.17f), P::Circle(q, At(0.68f, 0.6f), W * 0.17f),
                         P::Circle(q, At(0.5f, 0.7f), W * 0.2f),
                         P::RoundedBox(q, At(0.5f, 0.47f), {W * 0.3f, W * 0.1f}, W * 0.05f)});
    };
    // The same three layers as in Toon, with outline and shade colours of their own: Toon would
    // take its ink from 0.42 of the near-white cotton, a neutral dark grey.
    p.Fill([&](Vector2 q) { return puff(q) - OUTLINE; }, Hex("#8C93B0"));
    p.Fill(puff, Hex("#D5DAEE"));
    p.Fill([&](Vector2 q) { return std::max(puff(q), puff(q + Vector2{7, -7})); }, cotton);
    auto band = [](Vector2 q) {
        return P::RoundedBox(q, At(0.5f, 0.27f), {W * 0.27f, W * 0.12f}, W * 0.03f);
    };
    p.Fill([&](Vector2 q) { return band(q) - OUTLINE; }, Hex("#8C93B0"));
    p.Fill(band, Hex("#D5DAEE"));
    p.Fill([&](Vector2 q) { return std::max(band(q), band(q + Vector2{5, -5})); }, cotton);
    for (float x : {0.38f, 0.5f, 0.62f})
        p.Fill([&](Vector2 q) { return P::Segment(q, At(x, 0.19f), At(x, 0.35f), 1.3f); }, Hex("#C4CAE2"));
}

void VikingIcon(P& p)
{
    Color horn = Hex("#FFF2D6"), steel = Hex("#B3BCCC"), bronze = Hex("#DB9A42");
    // The horns go first so that the dome covers the inner part of their thick roots, which are
    // centred close to its edge.
    for (float side : {-1.0f, 1.0f})
        Toon(p,
             Taper(At(0.5f + side * 0.28f, 0.38f), At(0.5f + side * 0.5f, 0.42f),
                   At(0.5f + side * 0.44f, 0.84f), W * 0.075f, W * 0.015f),
             horn, 4);
    Toon(
        p,
        [](Vector2 q) {
            return DomeShape(q, At(0.5f, 0.28f), {W * 0.32f, W * 0.36f});
        },
        steel);
    p.Fill([](Vector2 q) { return P::RoundedBox(q, At(0.5f, 0.46f), {W * 0.035f, W * 0.18f}, 2); }, bronze);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.27f), {W * 0.36f, W * 0.06f}, W * 0.05f);
        },
        bronze, 3);
    for (float x : {0.28f, 0.5f, 0.72f})
        p.Fill([&](Vector2 q) { return P::Circle(q, At(x, 0.27f), W * 0.02f); }, Hex("#FFE3A8"));
}

void PartyIcon(P& p)
{
    Color pink = Hex("#FF73AD");
    auto cone = [](Vector2 q) { return P::Triangle(q, At(0.26f, 0.14f), At(0.74f, 0.14f), At(0.52f, 0.8f)); };
    Toon(p, cone, pink, 6);
    // Each stripe is a level band 0.08 of the side high, intersected with the cone so that it
    // stops at the slanted edges.
    for (float y : {0.24f, 0.44f, 0.64f})
        p.Fill([&](Vector2 q) { return P::Intersect(std::fabs(q.y - W * y) - W * 0.04f, cone(q)); },
               Hex("#59BFFF"));
    // Unlike the stripes, the dots are not cut to the cone, so their centres have to be chosen
    // inside it.
    for (Vector2 d : {At(0.45f, 0.34f), At(0.58f, 0.54f), At(0.43f, 0.16f)})
        p.Fill([&](Vector2 q) { return P::Circle(q, d, W * 0.025f); }, Hex("#FFF299"));
    Toon(
        p, [](Vector2 q) { return P::Circle(q, At(0.52f, 0.84f), W * 0.08f); }, Hex("#FFD940"), 3);
}

void WizardIcon(P& p)
{
    Color cloth = Hex("#5C4CC7");
    // The control point is straight above the foot, so the cone rises upright before its tip bends
    // over to the right.
    const Taper cone(At(0.5f, 0.3f), At(0.5f, 0.72f), At(0.78f, 0.88f), W * 0.21f, W * 0.01f);
    Toon(p, cone, cloth);
    Toon(
        p,
        [](Vector2 q) {
            return P::Ellipse(q, At(0.5f, 0.2f), {W * 0.44f, W * 0.08f});
        },
        Shade(cloth, 0.95f), 3);
    Color gold = Hex("#FFD940");
    // The star grown by 2.5 px serves as a border, so it has to come before the gold one.
    p.Fill([](Vector2 q) { return P::Star(q, At(0.46f, 0.46f), W * 0.09f, 0.45f) - 2.5f; }, Hex("#9C7400"));
    p.Fill([](Vector2 q) { return P::Star(q, At(0.46f, 0.46f), W * 0.09f, 0.45f); }, gold);
    p.Fill([](Vector2 q) { return P::Star(q, At(0.6f, 0.64f), W * 0.045f, 0.45f, 15); }, gold);
    p.Fill([](Vector2 q) { return P::Circle(q, At(0.36f, 0.62f), W * 0.02f); }, gold);
}

// ---- Skins -----------------------------------------------------------------------------------------

// A repeatable value in [0, 1) for a grid cell.
float Hash(float x, float y, std::uint32_t salt)
{
    // The cast goes through a signed integer because cells left of or below the centre are
    // negative, and converting a negative float straight to unsigned is undefined.
    auto h = static_cast<std::uint32_t>(static_cast<std::int32_t>(x)) * 0x8da6b343u ^
             static_cast<std::uint32_t>(static_cast<std::int32_t>(y)) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // never rounds up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Distances to the nearest and second-nearest point of a jittered grid, as the body's marks use.
Vector2 Cells(Vector2 p)
{
    // Floor, not truncation, keeps cells the same size on both sides of zero.
    float ix = std::floor(p.x), iy = std::floor(p.y);
    float d1 = 8, d2 = 8;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
        {
            float cx = ix + static_cast<float>(x), cy = iy + static_cast<float>(y);
            // Salts 0 and 1 give x and y independent offsets. The point stays between 0.1 and 0.9
            // of its cell, so points in neighbouring cells cannot coincide.
            Vector2 point{cx + 0.1f + 0.8f * Hash(cx, cy, 0), cy + 0.1f + 0.8f * Hash(cx, cy, 1)};
            float d = (point - p).Magnitude();
            // A new nearest point pushes the old one into second place. Distances 0.5, 0.9, 0.3
            // leave the pair at (0.5, 8), (0.5, 0.9) and then (0.3, 0.5).
            if (d < d1)
            {
                d2 = d1;
                d1 = d;
            }
            else
                d2 = std::min(d2, d);
        }
    return {d1, d2};
}

// Expects h from 0 up to 1. At h = 0 the channels come out as 1, 0, 0, a pure red, which is then
// softened by going only 62 % of the way from WHITE.
Color Hue(float h)
{
    auto channel = [&](float offset)
    { return std::clamp(std::fabs(std::fmod(h + offset, 1.0f) * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f); };
    Color c{channel(0), channel(2.0f / 3.0f), channel(1.0f / 3.0f), 1};
    return Color::Lerp(WHITE, c, 0.62f);
}

// How much of the mark covers a point of the icon (in cells), with `aa` cells of softness, and its colour.
// `edge` is how far out the point is on the ball, 0 at its centre to 1 at its rim.
float MarkAt(const SkinRecipe& skin, Vector2 p, float aa, float edge, Color& tint)
{
    // Set before the switch so that `tint` is valid on each path; Rainbow alone replaces it.
    tint = skin.patternColor;
    float size = skin.patternSize;
    // Turns a signed distance into coverage: 1 at -aa/2, one half on the edge, 0 at aa/2. It
    // divides by `aa`, which must be above zero.
    auto inside = [&](float d) { return Mathf::Clamp01(0.5f - d / aa); };
    switch (skin.pattern)
    {
    case SurfacePattern::Stripes:
    {
        float v = p.y + 0.35f * std::sin(p.x * 2.1f);
        float f = v - std::floor(v);
        // `size` is the share of each period that is filled: 0.4 covers f from 0.3 to 0.7. The
        // sine above only bends the stripes.
        return inside(std::fabs(f - 0.5f) - 0.5f * size);
    }
    case SurfacePattern::Dots:
    {
        Vector2 f{p.x - std::floor(p.x) - 0.5f, p.y - std::floor(p.y) - 0.5f};
        // Here `size` is the dot's diameter in cells, whereas for Spots it is a radius around the
        // jittered point.
        return inside(f.Magnitude() - 0.5f * size);
    }
    case SurfacePattern::Spots:
        return inside(Cells(p).x - size);
    case SurfacePattern::Cracks:
    {
        Vector2 c = Cells(p);
        // The two distances are equal on the border between two points' regions, so a small
        // difference traces a net of lines. A size of 0.2 marks differences below 0.06.
        return inside(c.y - c.x - size * 0.3f);
    }
    case SurfacePattern::Rainbow:
    {
        // The colours repeat every two cells of height, and the mark covers the whole body.
        float h = p.y * 0.5f;
        tint = Hue(h - std::floor(h));
        return 1;
    }
    case SurfacePattern::Sparkles:
        return inside(Cells(p).x - size * 0.25f);
    case SurfacePattern::Rim:
    {
        // The facing part of a unit ball's normal: 1 at the centre, 0 at the rim. Softened edge
        // pixels can lie slightly beyond 1, hence the max before the root.
        float facing = std::sqrt(std::max(0.0f, 1.0f - edge * edge));
        // Works out as (size - facing) / size, so the mark starts where facing drops to `size` and
        // is full at the rim. With size 0.5 and edge 0.9, facing is 0.436, t is 0.128 and the
        // smoothed result about 0.045. `size` must be above zero.
        float t = Mathf::Clamp01((1.0f - facing - (1.0f - size)) / size);
        return t * t * (3 - 2 * t);
    }
    case SurfacePattern::Hazard:
    {
        float v = (p.x + p.y) * 0.5f;
        return inside(std::fabs(v - std::floor(v) - 0.5f) - 0.5f * size);
    }
    case SurfacePattern::None:
        break;
    }
    return 0;
}

// The character's round body in the skin, with its eyes, so a skin reads as "the character, dressed".
void SkinIcon(P& p, const SkinRecipe& skin)
{
    const Vector2 centre = At(0.5f, 0.47f);
    const float radius = W * 0.4f;
    p.Fill([&](Vector2 q) { return P::Circle(q, centre, radius + OUTLINE); }, skin.outline);
    // The marks are laid out as on a body about 0.75 m across.
    const float cellsPerPixel = skin.patternScale * 0.75f / (2 * radius);
    // One pixel of margin is kept round the disc for its soft edge, clamped to the picture. In y
    // the disc spans 8.96 to 111.36, so rows 7 to 112 are visited.
    const int j0 = std::max(0, static_cast<int>(centre.y - radius) - 1),
              j1 = std::min(p.Height(), static_cast<int>(centre.y + radius) + 2);
    const int i0 = std::max(0, static_cast<int>(centre.x - radius) - 1),
              i1 = std::min(p.Width(), static_cast<int>(centre.x + radius) + 2);
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            // Samples pixel centres, which keeps the disc's edge symmetrical.
            Vector2 q{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f};
            float d = P::Circle(q, centre, radius);
            float coverage = Mathf::Clamp01(0.5f - d);
            if (coverage <= 0)
                continue;
            // Lit towards the upper left, a soft-edged shade on the far side.
            float lit =
                Mathf::Clamp01(0.5f - (P::Circle(q, centre + Vector2{-10, 10}, radius + 2) + 0) / 1.5f);
            // Copies, because the mark recolours them for this pixel alone.
            Color base = skin.base, dim = skin.dim;
            if (skin.pattern != SurfacePattern::None)
            {
                Color tint;
                Vector2 cell = (q - centre) * cellsPerPixel;
                // The softness is 1.2 pixels expressed in cells. Its lower limit keeps MarkAt from
                // dividing by zero when the pattern scale is tiny or zero.
                float mark = MarkAt(skin, cell, std::max(cellsPerPixel * 1.2f, 1e-3f),
                                    (q - centre).Magnitude() / radius, tint) *
                             skin.patternColor.a;
                // The brightness of the dim colour relative to the base, at most 1. It must be
                // taken before `base` is mixed with the tint below.
                float shade =
                    Mathf::Clamp01((dim.r * 0.3f + dim.g * 0.59f + dim.b * 0.11f) /
                                   std::max(base.r * 0.3f + base.g * 0.59f + base.b * 0.11f, 1e-3f));
                // Glow lifts the mark out of the shadow: shade 0.6 with glow 0.5 gives 0.8, and
                // glow 1 keeps the full tint on the dark side.
                float k = shade + (1 - shade) * skin.patternGlow;
                // The pattern's alpha is already part of `mark`, so the tint goes in opaque and
                // the body stays opaque too.
                base = Color::Lerp(base, tint.WithAlpha(1), mark);
                dim = Color::Lerp(dim, Color{tint.r * k, tint.g * k, tint.b * k, 1}, mark);
            }
            // The lit circle is 2 px larger and shifted about 14 px, so the dim crescent at the
            // lower right is some 12 px thick.
            p.Blend(i, j, Color::Lerp(dim, base, lit), coverage);
        }
    // A highlight, the eyes with their glints, and the blush.
    p.Fill(
        [&](Vector2 q) {
            return P::Ellipse(q, centre + Vector2{-W * 0.2f, W * 0.2f}, {W * 0.07f, W * 0.045f});
        },
        WHITE.WithAlpha(0.35f));
    Color eye = Hex("#211C33");
    for (float side : {-1.0f, 1.0f})
    {
        Vector2 e = centre + Vector2{side * W * 0.12f, W * 0.05f};
        // The white ellipse is 2 px larger than the dark one painted over it, which leaves a thin
        // white rim round the eye.
        p.Fill([&](Vector2 q) { return P::Ellipse(q, e, {W * 0.055f, W * 0.08f}) - 2.0f; }, WHITE);
        p.Fill([&](Vector2 q) { return P::Ellipse(q, e, {W * 0.055f, W * 0.08f}); }, eye);
        p.Fill(
            [&](Vector2 q) {
                // This offset is not multiplied by `side`, so both glints sit at the upper left,
                // as if from one light.
                return P::Circle(q, e + Vector2{-W * 0.015f, W * 0.03f}, W * 0.02f);
            },
            WHITE);
        p.Fill(
            [&](Vector2 q) {
                return P::Ellipse(q, centre + Vector2{side * W * 0.23f, -W * 0.08f}, {W * 0.05f, W * 0.025f});
            },
            Hex("#FF8CA0").WithAlpha(0.8f));
    }
}

// ---- Badges ----------------------------------------------------------------------------------------

void LockedIcon(P& p)
{
    Color steel = Hex("#9AA5B8");
    auto shackle = [](Vector2 q) {
        // The second term cuts the ring off below y = 0.5, leaving an arch.
        return P::Intersect(std::fabs(P::Circle(q, At(0.5f, 0.58f), W * 0.19f)) - W * 0.055f, W * 0.5f - q.y);
    };
    auto legs = [](Vector2 q)
    {
        // The legs stand at 0.5 - 0.19 and 0.5 + 0.19, on the ring's centre line and with its
        // thickness, so they continue the arch down behind the body. Change the radius and these
        // together.
        return std::min(P::RoundedBox(q, At(0.31f, 0.5f), {W * 0.055f, W * 0.08f}, 0),
                        P::RoundedBox(q, At(0.69f, 0.5f), {W * 0.055f, W * 0.08f}, 0));
    };
    auto whole = [&](Vector2 q) { return std::min(shackle(q), legs(q)); };
    Toon(p, whole, steel, 4);
    auto body = [](Vector2 q) {
        return P::RoundedBox(q, At(0.5f, 0.33f), {W * 0.32f, W * 0.25f}, W * 0.07f);
    };
    Toon(p, body, GOLD);
    p.Fill(
        [](Vector2 q)
        {
            return std::min(P::Circle(q, At(0.5f, 0.37f), W * 0.06f),
                            P::Triangle(q, At(0.5f, 0.37f), At(0.45f, 0.2f), At(0.55f, 0.2f)));
        },
        Shade(GOLD_DARK, 0.6f));
}

void RewardedIcon(P& p)
{
    Color box = Hex("#F2454D"), ribbon = Hex("#FFD440");
    // The bow's two loops and its knot, then the box, its lid and the ribbon round them.
    for (float side : {-1.0f, 1.0f})
        Toon(
            p,
            [&](Vector2 q) {
                return std::fabs(P::Ellipse(q, At(0.5f + side * 0.14f, 0.74f), {W * 0.13f, W * 0.09f})) -
                       W * 0.035f;
            },
            ribbon, 3);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.3f), {W * 0.32f, W * 0.22f}, W * 0.04f);
        },
        box);
    Toon(
        p,
        [](Vector2 q) {
            return P::RoundedBox(q, At(0.5f, 0.57f), {W * 0.38f, W * 0.08f}, W * 0.04f);
        },
        box, 4);
    // Filled after the box and the lid so that it crosses both; it comes before the knot, which
    // covers its upper end and the gap between the loops.
    p.Fill([](Vector2 q) { return P::RoundedBox(q, At(0.5f, 0.4f), {W * 0.065f, W * 0.26f}, 0); }, ribbon);
    Toon(
        p, [](Vector2 q) { return P::Circle(q, At(0.5f, 0.7f), W * 0.065f); }, ribbon, 2);
    p.Fill([](Vector2 q) { return P::Star(q, At(0.84f, 0.86f), W * 0.08f, 0.4f); }, WHITE);
    p.Fill([](Vector2 q) { return P::Star(q, At(0.14f, 0.62f), W * 0.05f, 0.4f, 20); }, WHITE);
}

// Ties a resource path to the function that paints it.
struct Picture
{
    std::string name;
    std::function<void(P&)> paint;
};

// Builds the list afresh on each call. The order matters at the end: Install takes the last entry
// as the sign that the whole set has been painted.
std::vector<Picture> Pictures()
{
    // In HatLooks() order.
    const std::function<void(P&)> hats[] = {CapIcon,  TopHatIcon,    CrownIcon,  HornsIcon,
                                            HaloIcon, PropellerIcon, BeanieIcon, CowboyIcon,
                                            ChefIcon, VikingIcon,    PartyIcon,  WizardIcon};
    std::vector<Picture> out;
    // Looks and painters are matched by position, so HatLooks() may not hold more than the twelve
    // entries above, and a new hat needs its painter at the same index.
    for (std::size_t i = 0; i < HatLooks().size(); ++i)
        out.push_back({"Canvas/Items/Hats/" + HatLooks()[i], hats[i]});
    // The painter keeps a reference to the recipe, so SkinRecipes() has to return storage that
    // outlives the list.
    for (const SkinRecipe& skin : SkinRecipes())
        out.push_back({"Canvas/Items/Skins/" + skin.look, [&skin](P& p) { SkinIcon(p, skin); }});
    out.push_back({"Canvas/Shop/Locked", LockedIcon});
    out.push_back({"Canvas/Shop/Rewarded", RewardedIcon});
    return out;
}

} // namespace

std::vector<std::string> ItemIcons::Names()
{
    std::vector<std::string> names;
    for (const Picture& picture : Pictures())
        names.push_back(picture.name);
    return names;
}

void ItemIcons::Paint(SpriteAtlas& atlas)
{
    for (const Picture& picture : Pictures())
        atlas.Add(picture.name, SIZE, SIZE, picture.paint);
}

void ItemIcons::Install(ResourceStore& store)
{
    SpriteAtlas& atlas = store.Atlas();
    // Paint adds this picture last, so finding it means the earlier ones were added too. A picture
    // appended after it would break that test.
    if (!atlas.Find("Canvas/Shop/Rewarded"))
        Paint(atlas);
    // Runs even when nothing was painted, since another store may still need the sprites; names
    // the atlas cannot find are skipped.
    for (const std::string& name : Names())
        if (auto sprite = atlas.Find(name))
            store.RegisterData<Sprite>(name, sprite);
}

} // namespace swirl
