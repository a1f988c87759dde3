/*
 * Paints seven interface pictures from layered shapes and hands them to the shared painting code.
 * Each painter works from back to front: a dark ink shape first, then smaller coloured shapes over
 * it, so the ink left uncovered becomes the outline and the order of the fills matters. A shape is
 * a lambda giving a point's signed distance to its edge, so taking the minimum joins two shapes
 * and subtracting a number grows one. Pictures() ties each resource path to a size, a painter and
 * slice borders, and the three public methods all read that table.
 */
#include "content/art/UpgradeSprites.h"

#include "content/art/PaintedSprites.h"
#include "content/art/SpritePalette.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <cmath>
#include <functional>

namespace swirl
{
namespace
{
using P = SpritePainter;

using SpritePalette::GOLD;
using SpritePalette::GOLD_DARK;
using SpritePalette::GOLD_LIGHT;
using SpritePalette::Hex;
using SpritePalette::WHITE;

// The panel's own ink and cream.
const Color INK = Hex("#2E2950");
const Color CREAM = Hex("#FFFBF0");

// ---- Card and price buttons ----------------------------------------------------------------------

// The card: a cream panel with a dark ink rim and a soft lilac floor, sliced so it stretches cleanly.
void Card(P& p)
{
    // The sizes here are fixed pixels for a 64 by 64 picture, not fractions of the width, so a new
    // size in Pictures() needs new numbers here too.
    Vector2 c = p.Center();
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, {31, 31}, 20); }, INK);
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, c + Vector2{0, 1.5f}, {27.5f, 27.5f}, 17);
        },
        Hex("#E6DEFA"));
    // The lilac runs from 26 below the centre to 29 above it, the cream from 23 below to 29 above.
    // They share a top edge, and 3 pixels of lilac stay visible as the floor.
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, 3}, {27.5f, 26}, 16); }, CREAM);
}

// A pill-shaped button with a darker lip below and a light shine on top.
void PriceButton(P& p, Color face, Color lip, Color shine)
{
    Vector2 c = p.Center();
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, {31, 31}, 18); }, INK);
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, {28, 28}, 15); }, lip);
    // The lip spans 28 either way from the centre, the face 22 below to 28 above, which leaves 6
    // pixels of lip along the bottom.
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, 3}, {28, 25}, 15); }, face);
    // The shine lies 13 to 21 above the centre, at heights 45 to 53 of 64. That is inside the 22
    // pixel top border, which starts at 42, so a taller button doesn't stretch it.
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, c + Vector2{0, 17}, {20, 4}, 4);
        },
        shine.WithAlpha(0.55f));
}

// ---- Icons -----------------------------------------------------------------------------------------

// An upward arrow; the card tints it green while the upgrade is affordable.
void Arrow(P& p)
{
    float w = static_cast<float>(p.Width());
    auto shape = [&](Vector2 q, float grow)
    {
        // The head's base is at 0.48 of the width and the shaft reaches up to 0.52, so the two
        // overlap and join without a seam.
        float head =
            P::Triangle(q, {w * 0.5f, w * 0.92f}, {w * 0.1f, w * 0.48f}, {w * 0.9f, w * 0.48f}) - grow;
        float shaft = P::RoundedBox(q, {w * 0.5f, w * 0.3f}, {w * 0.17f + grow, w * 0.22f + grow}, 4);
        return std::min(head, shaft);
    };
    p.Fill([&](Vector2 q) { return shape(q, 6); }, INK);
    // White takes on whatever tint is multiplied in, while the dark ink stays dark.
    p.Fill([&](Vector2 q) { return shape(q, 0); }, WHITE);
}

// The hole growing: a dark vortex with a violet rim and four arrows pushing outwards.
void SizeIcon(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 c = p.Center();
    p.Fill([&](Vector2 q) { return P::Circle(q, c, w * 0.3f); }, INK);
    p.Fill([&](Vector2 q) { return P::Circle(q, c, w * 0.26f); }, Hex("#8E5CF5"));
    p.Fill([&](Vector2 q) { return P::Circle(q, c, w * 0.19f); }, Hex("#1B1530"));
    // A swirl inside: two arcs of lighter violet.
    p.Fill(
        [&](Vector2 q)
        {
            // The absolute distance to a circle, less half a thickness, gives a ring: at 128
            // pixels it spans radius 10.9 to 17.3, inside the dark disc of 24.3. The wedge then
            // cuts an arc out of it.
            float ring = std::fabs(P::Circle(q, c, w * 0.11f)) - w * 0.025f;
            return P::Intersect(ring, P::Wedge(q, c, 0.8f, 1.1f));
        },
        Hex("#B89CFF"));
    p.Fill(
        [&](Vector2 q)
        {
            float ring = std::fabs(P::Circle(q, c, w * 0.11f)) - w * 0.025f;
            // The same arc turned by half a circle (3.14159), so the two face each other.
            return P::Intersect(ring, P::Wedge(q, c, 0.8f + 3.14159f, 1.1f));
        },
        Hex("#B89CFF"));
    for (int k = 0; k < 4; ++k)
    {
        // Starts at 45 degrees and steps by 90, so the arrows point into the corners, where a
        // square picture has the most room.
        float a = 0.785398f + k * 1.570796f;
        Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // The base sits at 0.34 of the width, clear of the vortex's edge at 0.3: a gap of about 5
        // pixels at 128, enough for the arrow's 3 pixel outline.
        Vector2 tip = c + d * (w * 0.48f), base = c + d * (w * 0.34f);
        auto arrow = [&](Vector2 q, float grow)
        { return P::Triangle(q, tip, base + n * (w * 0.09f), base - n * (w * 0.09f)) - grow; };
        p.Fill([&](Vector2 q) { return arrow(q, 3); }, INK);
        p.Fill([&](Vector2 q) { return arrow(q, 0); }, Hex("#7DDB6F"));
    }
}

// A stack of three coins seen from the side, with one coin face-on leaning at the front.
void IncomeIcon(P& p)
{
    float w = static_cast<float>(p.Width());
    // Painted from the bottom coin up, so each coin covers the upper edge of the one below: the
    // centres are 16.6 pixels apart at 128 but a coin is 23 high.
    for (int k = 0; k < 3; ++k)
    {
        Vector2 c{w * 0.4f, w * (0.26f + 0.13f * static_cast<float>(k))};
        Vector2 r{w * 0.27f, w * 0.09f};
        p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, {r.x + 3, r.y + 3}, r.y + 3); }, INK);
        p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, r, r.y); }, GOLD_DARK);
        // Raised by 3 and 3 less in half height, the bright part keeps the coin's top edge and
        // bares 6 pixels of dark gold below as its thickness.
        p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, 3}, {r.x, r.y - 3}, r.y - 3); }, GOLD);
    }
    Vector2 c{w * 0.68f, w * 0.38f};
    float r = w * 0.24f;
    // Comes after the stack so that its ink rim cuts the coin out from the ones behind.
    p.Fill([&](Vector2 q) { return P::Circle(q, c, r + 3); }, INK);
    p.Fill([&](Vector2 q) { return P::Circle(q, c, r); }, GOLD_DARK);
    p.Fill([&](Vector2 q) { return P::Circle(q, c + Vector2{0, 2}, r - 4); }, GOLD);
    p.Stroke(
        [&](Vector2 q) {
            return P::Circle(q, c + Vector2{0, 2}, r * 0.62f);
        },
        3, GOLD_DARK.WithAlpha(0.6f));
    p.Fill(
        [&](Vector2 q) {
            return P::Ellipse(q, c + Vector2{-r * 0.35f, r * 0.4f}, {r * 0.2f, r * 0.11f});
        },
        GOLD_LIGHT);
}

// A lightning bolt with speed lines behind it.
void SpeedIcon(P& p)
{
    float w = static_cast<float>(p.Width());
    const Vector2 bolt[] = {{w * 0.62f, w * 0.94f}, {w * 0.28f, w * 0.48f}, {w * 0.5f, w * 0.48f},
                            {w * 0.38f, w * 0.06f}, {w * 0.78f, w * 0.56f}, {w * 0.55f, w * 0.56f}};
    // The lines go down before the bolt, which covers them where they meet. The middle one starts
    // 0.04 of the width further right (k % 2) to break up the column.
    for (int k = 0; k < 3; ++k)
    {
        float y = w * (0.34f + 0.16f * static_cast<float>(k));
        float x0 = w * (0.06f + 0.04f * static_cast<float>(k % 2));
        p.Fill(
            [&](Vector2 q) {
                return P::Segment(q, {x0, y}, {x0 + w * 0.18f, y}, w * 0.035f);
            },
            Hex("#8FD3FF"));
    }
    // The corners run in order around the outline, and the count passed must match the array's
    // length.
    p.Fill([&](Vector2 q) { return P::Polygon(q, bolt, 6) - 4; }, INK);
    p.Fill([&](Vector2 q) { return P::Polygon(q, bolt, 6); }, Hex("#FFD43B"));
    const Vector2 light[] = {{w * 0.58f, w * 0.86f}, {w * 0.36f, w * 0.54f}, {w * 0.45f, w * 0.54f}};
    p.Fill([&](Vector2 q) { return P::Polygon(q, light, 3); }, Hex("#FFF3B0"));
}

// The one list of this panel's pictures; a row added here reaches Names, Paint and Install alike.
// The slice borders must cover the rounded corners: the card's corner ends 21 pixels in (1 of
// margin and a radius of 20), within its border of 24. The two price buttons differ only in
// colour, so switching between them keeps the outline in place. Empty braces leave a picture
// unsliced.
std::vector<PaintedSprite> Pictures()
{
    return {
        {UpgradeSprites::CARD, 64, 64, Card, {24, 24, 24, 24}},
        {UpgradeSprites::PRICE_ACTIVE,
         64,
         64,
         [](P& p) { PriceButton(p, Hex("#5BD35B"), Hex("#2E9E3A"), WHITE); },
         {22, 22, 22, 22}},
        {UpgradeSprites::PRICE_DISABLED,
         64,
         64,
         [](P& p) { PriceButton(p, Hex("#C9CED6"), Hex("#8E96A3"), WHITE); },
         {22, 22, 22, 22}},
        {UpgradeSprites::ARROW, 64, 64, Arrow, {}},
        {UpgradeSprites::SIZE_ICON, 128, 128, SizeIcon, {}},
        {UpgradeSprites::INCOME_ICON, 128, 128, IncomeIcon, {}},
        {UpgradeSprites::SPEED_ICON, 128, 128, SpeedIcon, {}},
    };
}

} // namespace

std::vector<std::string> UpgradeSprites::Names()
{
    return PaintedSprites::Names(Pictures());
}

void UpgradeSprites::Paint(SpriteAtlas& atlas)
{
    PaintedSprites::Paint(atlas, Pictures());
}

void UpgradeSprites::Install(ResourceStore& store)
{
    PaintedSprites::Install(store, Pictures());
}

} // namespace swirl
