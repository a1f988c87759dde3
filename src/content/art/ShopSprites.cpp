/*
 * Paints the shop's pictures from distance shapes and lists them in one table that drives naming,
 * painting and installing. The public methods pass that table to the shared PaintedSprites
 * functions, so a picture added to it reaches all three. Each painter sizes itself from the canvas
 * it is given, and y grows upwards.
 */
#include "content/art/ShopSprites.h"

#include "content/art/PaintedSprites.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <functional>

namespace swirl
{
namespace
{
using P = SpritePainter;

const Color WHITE = Color::White();
const Color LILAC{0.62f, 0.52f, 0.95f, 1};
const Color LILAC_DARK{0.45f, 0.36f, 0.82f, 1};
const Color CELL_BOTTOM{0.92f, 0.91f, 0.99f, 1};

// A T-shirt with a little crown on its chest: the wardrobe of hats and skins.
void Shirt(P& p)
{
    float w = static_cast<float>(p.Width());
    auto shirt = [&](Vector2 q, float grow)
    {
        const Vector2 pts[] = {{w * 0.36f, w * 0.86f}, {w * 0.18f, w * 0.78f}, {w * 0.04f, w * 0.60f},
                               {w * 0.18f, w * 0.48f}, {w * 0.27f, w * 0.55f}, {w * 0.27f, w * 0.10f},
                               {w * 0.73f, w * 0.10f}, {w * 0.73f, w * 0.55f}, {w * 0.82f, w * 0.48f},
                               {w * 0.96f, w * 0.60f}, {w * 0.82f, w * 0.78f}, {w * 0.64f, w * 0.86f}};
        float body = P::Polygon(q, pts, 12) - grow;
        // The neckline is a disc centred just above the shoulders, at 0.88 against 0.86 of the
        // width, and cut out of the body. Its lowest point lies at 0.75.
        return P::Subtract(body, P::Circle(q, {w * 0.5f, w * 0.88f}, w * 0.13f - grow));
    };
    p.Fill([&](Vector2 q) { return shirt(q, 0); }, WHITE);
    // A small crown on the chest.
    auto crown = [&](Vector2 q)
    {
        float base = P::RoundedBox(q, {w * 0.5f, w * 0.34f}, {w * 0.13f, w * 0.04f}, 2);
        float l = P::Triangle(q, {w * 0.37f, w * 0.36f}, {w * 0.5f, w * 0.36f}, {w * 0.37f, w * 0.52f});
        float m = P::Triangle(q, {w * 0.42f, w * 0.36f}, {w * 0.58f, w * 0.36f}, {w * 0.5f, w * 0.55f});
        float r = P::Triangle(q, {w * 0.5f, w * 0.36f}, {w * 0.63f, w * 0.36f}, {w * 0.63f, w * 0.52f});
        // The smallest of several distances describes their union, so the four pieces fill as one
        // shape with no seams where they overlap.
        return std::min({base, l, m, r});
    };
    p.Fill(crown, Color{1, 0.79f, 0.16f, 1});
}

void Cross(P& p)
{
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            return std::min(P::Segment(q, {w * 0.27f, w * 0.27f}, {w * 0.73f, w * 0.73f}, w * 0.085f),
                            P::Segment(q, {w * 0.27f, w * 0.73f}, {w * 0.73f, w * 0.27f}, w * 0.085f));
        },
        WHITE);
}

void Chevron(P& p)
{
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            return std::min(P::Segment(q, {w * 0.38f, w * 0.22f}, {w * 0.66f, w * 0.5f}, w * 0.09f),
                            P::Segment(q, {w * 0.66f, w * 0.5f}, {w * 0.38f, w * 0.78f}, w * 0.09f));
        },
        WHITE);
}

// A tab: a lilac pill with a darker lip along its bottom, so it reads as a raised key.
void Tab(P& p)
{
    Vector2 c = p.Center();
    float hw = p.Width() * 0.5f - 1, hh = p.Height() * 0.5f - 1;
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c, {hw, hh}, 20); }, LILAC_DARK);
    // At 96 by 64 the dark box spans y 1 to 63. This one has half height 28 around y 35, so it
    // spans 7 to 63: the tops meet and a 6-pixel lip shows below.
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, 3}, {hw, hh - 3}, 19); }, LILAC);
}

// A cell's back: a rounded square shading from white at the top to a faint lilac at the bottom.
void CellBack(P& p)
{
    Vector2 c = p.Center();
    for (int j = 0; j < p.Height(); ++j)
    {
        // Row 0 is the bottom, so t runs from 0 there to 1 at the top row.
        float t = static_cast<float>(j) / static_cast<float>(p.Height() - 1);
        Color row = CELL_BOTTOM * (1 - t) + WHITE * t;
        row.a = 1;
        for (int i = 0; i < p.Width(); ++i)
        {
            float d = P::RoundedBox({i + 0.5f, j + 0.5f}, c, {c.x - 1, c.y - 1}, 18);
            // Distance is taken at the pixel's centre and turned into a one-pixel soft edge: half
            // a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0)
                p.Blend(i, j, row, coverage);
        }
    }
}

const std::vector<PaintedSprite>& Sprites()
{
    // Built on the first call and shared afterwards. The slice borders must contain the round
    // corners: the tab's 1-pixel margin plus radius 20 fits in 24, the cell's 1 plus 18 in 22.
    static const std::vector<PaintedSprite> sprites = {
        {"Canvas/Shop/Shirt", 128, 128, Shirt, {}},
        {"Canvas/Shop/Close", 128, 128, Cross, {}},
        {"Canvas/Shop/Chevron", 128, 128, Chevron, {}},
        {"Canvas/Shop/Tab", 96, 64, Tab, {24, 24, 24, 24}},
        {"Canvas/Shop/CellBack", 64, 64, CellBack, {22, 22, 22, 22}},
    };
    return sprites;
}

} // namespace

std::vector<std::string> ShopSprites::Names()
{
    return PaintedSprites::Names(Sprites());
}

void ShopSprites::Paint(SpriteAtlas& atlas)
{
    PaintedSprites::Paint(atlas, Sprites());
}

void ShopSprites::Install(ResourceStore& store)
{
    PaintedSprites::Install(store, Sprites());
}

} // namespace swirl
