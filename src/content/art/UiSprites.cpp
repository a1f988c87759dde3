/*
 * Paints the common interface pictures, namely national flags, icons, panels and level faces, into
 * a sprite atlas and registers them with the resource store. Two tables, one of flags and one of
 * icons, pair a name with a paint function; the public methods walk them to list names or to add
 * pictures. The painters combine signed distances, negative inside a shape: the minimum joins
 * shapes, Intersect clips and Subtract cuts. Later fills cover earlier ones, so outlines and
 * backgrounds come first, and y grows upwards. Icon entries without a name are the emoji, numbered
 * by their order in the table.
 */
#include "content/art/UiSprites.h"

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
using namespace SpritePalette;
constexpr float PI = 3.14159265f;

// ---- Flags ---------------------------------------------------------------------------------------
constexpr int FLAG_W = 96, FLAG_H = 64;

// Both edges of a stripe come from the same integer formula, so each stripe starts exactly where
// the previous one ended and rounding leaves no gap. Three colours on a 96-pixel flag give edges
// at 0, 32, 64 and 96.
void VerticalStripes(P& p, std::initializer_list<Color> colors)
{
    int n = static_cast<int>(colors.size()), i = 0;
    for (Color c : colors)
    {
        p.FillRect(p.Width() * i / n, 0, p.Width() * (i + 1) / n, p.Height(), c);
        ++i;
    }
}

// The list reads from the top while y grows upwards, so the index is reversed. With three colours
// on 64 pixels the first covers y 42 to 64, the second 21 to 42 and the third 0 to 21; the uneven
// division makes the first one pixel taller.
void HorizontalStripes(P& p, std::initializer_list<Color> topToBottom)
{
    int n = static_cast<int>(topToBottom.size()), i = 0;
    for (Color c : topToBottom)
    {
        p.FillRect(0, p.Height() * (n - i - 1) / n, p.Width(), p.Height() * (n - i) / n, c);
        ++i;
    }
}

/// A Nordic cross: the upright sits left of centre.
void NordicCross(P& p, Color field, Color cross, float thickness, Color inner = {}, float innerThickness = 0)
{
    p.Clear(field);
    float cx = p.Width() * 0.36f, cy = p.Height() * 0.5f;
    auto bar = [&](float t, Color c)
    {
        // On a 96 by 64 flag the bars cross at (34.56, 32). A thickness of 12 then gives an
        // upright from x 28 to 40 and a level bar from y 26 to 38, after truncation to whole
        // pixels.
        p.FillRect(static_cast<int>(cx - t / 2), 0, static_cast<int>(cx + t / 2), p.Height(), c);
        p.FillRect(0, static_cast<int>(cy - t / 2), p.Width(), static_cast<int>(cy + t / 2), c);
    };
    bar(thickness, cross);
    // The narrower inner cross goes on top of the wide one, whose uncovered sides become its
    // border. Zero thickness means the flag has no inner cross.
    if (innerThickness > 0)
        bar(innerThickness, inner);
}

void UnionJack(P& p)
{
    p.Clear(Hex("#012169"));
    Vector2 a{0, 0}, b{static_cast<float>(p.Width()), static_cast<float>(p.Height())};
    Vector2 c{0, b.y}, d{b.x, 0};
    // The white diagonals are laid down first and wider than the red ones, 7 against 2.5 pixels
    // either side of the line, which leaves white edging. The upright crosses follow because they
    // must cover the middle of the diagonals.
    p.Fill([&](Vector2 q) { return std::min(P::Segment(q, a, b, 7), P::Segment(q, c, d, 7)); }, WHITE);
    p.Fill([&](Vector2 q) { return std::min(P::Segment(q, a, b, 2.5f), P::Segment(q, c, d, 2.5f)); },
           Hex("#C8102E"));
    int cx = p.Width() / 2, cy = p.Height() / 2;
    // White reaches 9 pixels either side of the centre and red 5, so 4 pixels of white stay
    // visible along each side of the red cross.
    p.FillRect(cx - 9, 0, cx + 9, p.Height(), WHITE);
    p.FillRect(0, cy - 9, p.Width(), cy + 9, WHITE);
    p.FillRect(cx - 5, 0, cx + 5, p.Height(), Hex("#C8102E"));
    p.FillRect(0, cy - 5, p.Width(), cy + 5, Hex("#C8102E"));
}

void Usa(P& p)
{
    Color red = Hex("#B22234");
    // Stripes are counted from the bottom. Because 13 is odd, the even indices put red on both the
    // lowest and the highest stripe.
    for (int i = 0; i < 13; ++i)
        p.FillRect(0, p.Height() * i / 13, p.Width(), p.Height() * (i + 1) / 13, i % 2 == 0 ? red : WHITE);
    // Same formula as the lower edge of stripe 6, so the canton ends exactly on a stripe boundary:
    // 64 * 6 / 13 is 29, and the canton covers the upper seven stripes.
    int cantonTop = p.Height(), cantonBottom = p.Height() * 6 / 13;
    p.FillRect(0, cantonBottom, p.Width() * 2 / 5, cantonTop, Hex("#3C3B6E"));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
        {
            // Odd rows shift by 3.5, half the column step of 7, which staggers the stars. The box
            // passed to Fill extends 3 pixels from the centre, enough for the star's radius of
            // 2.6.
            Vector2 c{4.5f + col * 7.0f + (row % 2) * 3.5f, cantonBottom + 4.0f + row * 7.5f};
            p.Fill([&](Vector2 q) { return P::Star(q, c, 2.6f); }, WHITE, c.x - 3, c.y - 3, c.x + 3, c.y + 3);
        }
}

void Greece(P& p)
{
    Color blue = Hex("#0D5EAF");
    for (int i = 0; i < 9; ++i)
        p.FillRect(0, p.Height() * i / 9, p.Width(), p.Height() * (i + 1) / 9, i % 2 == 0 ? blue : WHITE);
    int size = p.Height() * 5 / 9;
    p.FillRect(0, p.Height() - size, size, p.Height(), blue);
    int t = p.Height() / 9;
    // On a 64-pixel flag the canton is 35 pixels and t is 7. Halving 7 drops a pixel, and the + 1
    // restores it: the upright runs from x 14 to 21, the full 7 pixels.
    p.FillRect(size / 2 - t / 2, p.Height() - size, size / 2 + t / 2 + 1, p.Height(), WHITE);
    p.FillRect(0, p.Height() - size / 2 - t / 2, size, p.Height() - size / 2 + t / 2 + 1, WHITE);
}

void Brazil(P& p)
{
    p.Clear(Hex("#009C3B"));
    Vector2 c = p.Center();
    float hw = p.Width() * 0.42f, hh = p.Height() * 0.38f;
    p.Fill(
        [&](Vector2 q)
        {
            // A rhombus: |x|/hw + |y|/hh <= 1, distance scaled to pixels.
            float k = std::fabs(q.x - c.x) / hw + std::fabs(q.y - c.y) / hh - 1;
            // The ratio k has no unit, and this factor turns it into the perpendicular distance to
            // a side. On a 96 by 64 flag the half axes are 40.32 and 24.32, so the centre, where k
            // is -1, lies about 20.8 pixels inside.
            return k * hw * hh / std::sqrt(hw * hw + hh * hh);
        },
        Hex("#FFDF00"));
    p.Fill([&](Vector2 q) { return P::Circle(q, c, p.Height() * 0.22f); }, Hex("#002776"));
    p.Fill(
        [&](Vector2 q)
        {
            // Taking the absolute distance to a circle and subtracting 1.5 leaves a 3-pixel band
            // along its outline. The large circle is centred below the flag's middle, so only its
            // upper arc crosses the blue disc, and the intersection trims the band to that disc.
            return P::Intersect(std::fabs(P::Circle(q, c + Vector2{-6, -22}, 30)) - 1.5f,
                                P::Circle(q, c, p.Height() * 0.22f));
        },
        WHITE);
}

void Canada(P& p)
{
    Color red = Hex("#D52B1E");
    p.Clear(WHITE);
    p.FillRect(0, 0, p.Width() / 4, p.Height(), red);
    p.FillRect(p.Width() * 3 / 4, 0, p.Width(), p.Height(), red);
    Vector2 c = p.Center();
    // A stylised maple leaf: a broad star over a short stem.
    p.Fill(
        [&](Vector2 q)
        {
            return std::min(P::Star(q, c + Vector2{0, 3}, 17, 0.55f),
                            P::Segment(q, c + Vector2{0, -4}, c + Vector2{0, -18}, 1.8f));
        },
        red);
}

void China(P& p)
{
    p.Clear(Hex("#EE1C25"));
    Color yellow = Hex("#FFFF00");
    float h = static_cast<float>(p.Height());
    Vector2 big{16, h - 16};
    p.Fill([&](Vector2 q) { return P::Star(q, big, 10); }, yellow, 4, h - 28, 28, h - 4);
    // The four small stars curve around the right side of the big one, the middle two standing 6
    // pixels further out than the first and last.
    const Vector2 small[4] = {{32, h - 6}, {38, h - 12}, {38, h - 21}, {32, h - 27}};
    for (Vector2 s : small)
        p.Fill([&](Vector2 q) { return P::Star(q, s, 3.3f, 0.4f, 20); }, yellow, s.x - 4, s.y - 4, s.x + 4,
               s.y + 4);
}

void Korea(P& p)
{
    p.Clear(WHITE);
    Vector2 c = p.Center();
    float r = p.Height() * 0.25f;
    Color red = Hex("#CD2E3A"), blue = Hex("#0047A0");
    // Two halves of the disc with the swirl's small circles.
    p.Fill(
        [&](Vector2 q)
        {
            // c.y - q.y is negative above the centre, so the intersection keeps the upper half of
            // the disc. Adding the small left circle and cutting the small right one bends the
            // straight boundary into an S.
            float upper = P::Intersect(P::Circle(q, c, r), c.y - q.y);
            float swirl = P::Circle(q, c + Vector2{-r / 2, 0}, r / 2);
            return P::Subtract(P::Union(upper, swirl), P::Circle(q, c + Vector2{r / 2, 0}, r / 2));
        },
        red);
    p.Fill(
        [&](Vector2 q)
        {
            // The mirror of the red shape: the lower half gains the right circle and loses the
            // left one. The two must use the same circles with their roles swapped, otherwise the
            // halves would overlap or leave white between them.
            float lower = P::Intersect(P::Circle(q, c, r), q.y - c.y);
            float swirl = P::Circle(q, c + Vector2{r / 2, 0}, r / 2);
            return P::Subtract(P::Union(lower, swirl), P::Circle(q, c + Vector2{-r / 2, 0}, r / 2));
        },
        blue);
    // Four trigram bars, one at each corner, turned towards the centre.
    const Vector2 corners[4] = {{18, 14}, {78, 14}, {18, 50}, {78, 50}};
    for (Vector2 k : corners)
    {
        // d points from the corner to the centre and n is d turned by a quarter. The bars are
        // stacked along d and drawn along n, so each group faces the disc whichever corner it is
        // in.
        Vector2 d = (c - k).Normalized();
        Vector2 n{-d.y, d.x};
        for (int bar = -1; bar <= 1; ++bar)
        {
            // Bars are 3.2 pixels apart and 2.2 thick, which leaves a gap of about one pixel
            // between neighbours.
            Vector2 mid = k + d * (bar * 3.2f);
            p.Fill([&](Vector2 q) { return P::Segment(q, mid - n * 6, mid + n * 6, 1.1f); }, INK);
        }
    }
}

void India(P& p)
{
    HorizontalStripes(p, {Hex("#FF9933"), WHITE, Hex("#138808")});
    Vector2 c = p.Center();
    Color navy = Hex("#000080");
    p.Fill([&](Vector2 q) { return std::fabs(P::Circle(q, c, 8.5f)) - 1; }, navy);
    // Twelve spokes, 30 degrees apart, start at the hub. They end at 8 pixels, inside the ring
    // that spans 7.5 to 9.5, so no gap shows at their tips.
    for (int k = 0; k < 12; ++k)
    {
        float a = k * PI / 6;
        p.Fill(
            [&](Vector2 q) {
                return P::Segment(q, c, c + Vector2{std::cos(a), std::sin(a)} * 8, 0.5f);
            },
            navy, c.x - 9, c.y - 9, c.x + 9, c.y + 9);
    }
}

void Turkey(P& p)
{
    p.Clear(Hex("#E30A17"));
    Vector2 c{p.Width() * 0.38f, p.Height() * 0.5f};
    p.Fill(
        [&](Vector2 q) {
            // The cutting circle is smaller but shifted right, reaching 17.5 pixels from c against
            // the disc's 16, so it breaks through the right edge and leaves a crescent. On the
            // left 16 - 8.5, or 7.5 pixels, remain at the thickest point.
            return P::Subtract(P::Circle(q, c, 16), P::Circle(q, c + Vector2{4.5f, 0}, 13));
        },
        WHITE);
    Vector2 s = c + Vector2{20, 0};
    p.Fill([&](Vector2 q) { return P::Star(q, s, 7, 0.4f, -90); }, WHITE, s.x - 8, s.y - 8, s.x + 8, s.y + 8);
}

void Switzerland(P& p)
{
    p.Clear(Hex("#DA291C"));
    Vector2 c = p.Center();
    p.Fill(
        [&](Vector2 q) {
            return std::min(P::RoundedBox(q, c, {6, 19}, 0), P::RoundedBox(q, c, {19, 6}, 0));
        },
        WHITE);
}

void Japan(P& p)
{
    p.Clear(WHITE);
    p.Fill([&](Vector2 q) { return P::Circle(q, p.Center(), p.Height() * 0.3f); }, Hex("#BC002D"));
}

// One row of the flag table. The country doubles as the last part of the sprite's path, so
// renaming it changes the name under which the flag is found.
struct Flag
{
    const char* country;
    std::function<void(P&)> paint;
};

// Built once, on the first call, and kept for the life of the process. Its order is the order in
// which countries are listed and flags are painted.
const std::vector<Flag>& Flags()
{
    static const std::vector<Flag> flags = {
        {"France",
         [](P& p) {
             VerticalStripes(p, {Hex("#0055A4"), WHITE, Hex("#EF4135")});
         }},
        {"Germany",
         [](P& p) {
             HorizontalStripes(p, {Color::Black(), Hex("#DD0000"), Hex("#FFCE00")});
         }},
        {"Italy",
         [](P& p) {
             VerticalStripes(p, {Hex("#009246"), WHITE, Hex("#CE2B37")});
         }},
        {"Japan", Japan},
        {"UnitedKingdom", UnionJack},
        {"Sweden", [](P& p) { NordicCross(p, Hex("#006AA7"), Hex("#FECC00"), 12); }},
        {"Norway", [](P& p) { NordicCross(p, Hex("#BA0C2F"), WHITE, 16, Hex("#00205B"), 8); }},
        {"Finland", [](P& p) { NordicCross(p, WHITE, Hex("#002F6C"), 14); }},
        {"Denmark", [](P& p) { NordicCross(p, Hex("#C8102E"), WHITE, 10); }},
        {"Switzerland", Switzerland},
        {"Netherlands",
         [](P& p) {
             HorizontalStripes(p, {Hex("#AE1C28"), WHITE, Hex("#21468B")});
         }},
        {"Belgium",
         [](P& p) {
             VerticalStripes(p, {Color::Black(), Hex("#FDDA24"), Hex("#EF3340")});
         }},
        {"Poland",
         [](P& p) {
             HorizontalStripes(p, {WHITE, Hex("#DC143C")});
         }},
        {"Ukraine",
         [](P& p) {
             HorizontalStripes(p, {Hex("#0057B7"), Hex("#FFD700")});
         }},
        {"Austria",
         [](P& p) {
             HorizontalStripes(p, {Hex("#ED2939"), WHITE, Hex("#ED2939")});
         }},
        {"Ireland",
         [](P& p) {
             VerticalStripes(p, {Hex("#169B62"), WHITE, Hex("#FF883E")});
         }},
        {"Russia",
         [](P& p) {
             HorizontalStripes(p, {WHITE, Hex("#0039A6"), Hex("#D52B1E")});
         }},
        {"Spain",
         [](P& p) {
             // Yellow is listed twice to get a band of double height: four equal stripes of 16
             // pixels read as 16 red, 32 yellow and 16 red.
             HorizontalStripes(p, {Hex("#AA151B"), Hex("#F1BF00"), Hex("#F1BF00"), Hex("#AA151B")});
         }},
        {"Brazil", Brazil},
        {"Canada", Canada},
        {"China", China},
        {"Korea", Korea},
        {"India", India},
        {"Turkey", Turkey},
        {"Greece", Greece},
        {"UnitedStates", Usa},
        {"Hungary",
         [](P& p) {
             HorizontalStripes(p, {Hex("#CE2939"), WHITE, Hex("#477050")});
         }},
        {"Estonia",
         [](P& p) {
             HorizontalStripes(p, {Hex("#0072CE"), Color::Black(), WHITE});
         }},
        {"Nigeria",
         [](P& p) {
             VerticalStripes(p, {Hex("#008751"), WHITE, Hex("#008751")});
         }},
        {"Romania",
         [](P& p) {
             VerticalStripes(p, {Hex("#002B7F"), Hex("#FCD116"), Hex("#CE1126")});
         }},
    };
    return flags;
}

// ---- Icons -----------------------------------------------------------------------------------------

void Coin(P& p)
{
    Vector2 c = p.Center();
    float r = p.Width() * 0.46f;
    p.Fill([&](Vector2 q) { return P::Circle(q, c, r); }, GOLD_DARK);
    // The face is 6 pixels smaller in radius and raised by 3, so the dark rim is 3 pixels thick at
    // the top and 9 at the bottom, which gives the coin its depth.
    p.Fill([&](Vector2 q) { return P::Circle(q, c + Vector2{0, 3}, r - 6); }, GOLD);
    p.Stroke(
        [&](Vector2 q) {
            return P::Circle(q, c + Vector2{0, 3}, r - 18);
        },
        5, GOLD_DARK.WithAlpha(0.6f));
    p.Fill(
        [&](Vector2 q) {
            return P::Ellipse(q, c + Vector2{-r * 0.35f, r * 0.4f}, {r * 0.22f, r * 0.12f});
        },
        GOLD_LIGHT.WithAlpha(0.9f));
}

void Key(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 head{w * 0.3f, w * 0.68f};
    // One function describes the silhouette at two sizes. A positive grow thickens every part, so
    // painting it at 4 in the dark colour and then at 0 in gold leaves an outline of about 4
    // pixels around the whole key, including inside the ring.
    auto shape = [&](Vector2 q, float grow)
    {
        float ring = std::fabs(P::Circle(q, head, w * 0.17f)) - w * 0.065f - grow;
        Vector2 a = head + Vector2{w * 0.12f, -w * 0.12f}, b{w * 0.84f, w * 0.16f};
        float shaft = P::Segment(q, a, b, w * 0.05f + grow);
        float tooth1 = P::Segment(q, {w * 0.70f, w * 0.30f}, {w * 0.78f, w * 0.38f}, w * 0.045f + grow);
        float tooth2 = P::Segment(q, {w * 0.58f, w * 0.42f}, {w * 0.66f, w * 0.50f}, w * 0.045f + grow);
        return std::min({ring, shaft, tooth1, tooth2});
    };
    p.Fill([&](Vector2 q) { return shape(q, 4); }, GOLD_DARK);
    p.Fill([&](Vector2 q) { return shape(q, 0); }, GOLD);
}

void Skull(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 c{w * 0.5f, w * 0.55f};
    // Skull and jaw are joined before filling, and the outline pass uses the same union. No dark
    // line therefore appears where the round head overlaps the box.
    auto head = [&](Vector2 q, float grow)
    {
        return std::min(
            P::Circle(q, c, w * 0.36f + grow),
            P::RoundedBox(q, {w * 0.5f, w * 0.24f}, {w * 0.2f + grow, w * 0.14f + grow}, w * 0.06f));
    };
    p.Fill([&](Vector2 q) { return head(q, 4); }, INK);
    p.Fill([&](Vector2 q) { return head(q, 0); }, Hex("#F4F1E8"));
    p.Fill([&](Vector2 q) { return P::Circle(q, c + Vector2{-w * 0.15f, -w * 0.02f}, w * 0.1f); }, INK);
    p.Fill([&](Vector2 q) { return P::Circle(q, c + Vector2{w * 0.15f, -w * 0.02f}, w * 0.1f); }, INK);
    p.Fill(
        [&](Vector2 q) {
            return P::Triangle(q, {w * 0.5f, w * 0.4f}, {w * 0.45f, w * 0.31f}, {w * 0.55f, w * 0.31f});
        },
        INK);
    // Three thin strokes at -0.08, 0 and 0.08 of the width from the middle mark the gaps between
    // the teeth.
    for (int k = -1; k <= 1; ++k)
        p.Fill(
            [&](Vector2 q)
            {
                float x = w * 0.5f + k * w * 0.08f;
                return P::Segment(q, {x, w * 0.13f}, {x, w * 0.22f}, w * 0.012f);
            },
            INK);
}

void Chest(P& p)
{
    float w = static_cast<float>(p.Width());
    Color wood = Hex("#A0522D"), woodDark = Hex("#6B3419");
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, w * 0.36f}, {w * 0.42f, w * 0.24f}, 6);
        },
        woodDark);
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, w * 0.36f}, {w * 0.38f, w * 0.2f}, 4);
        },
        wood);
    // The lid: the top half of a wide ellipse over the box.
    p.Fill(
        [&](Vector2 q) {
            // w * 0.6 - q.y is negative above that height, so the intersection keeps only the
            // upper half of the ellipse. Its flat side lies on the top edge of the box, which also
            // ends at 0.6 of the width.
            return P::Intersect(P::Ellipse(q, {w * 0.5f, w * 0.6f}, {w * 0.42f, w * 0.26f}), w * 0.6f - q.y);
        },
        woodDark);
    p.Fill(
        [&](Vector2 q) {
            return P::Intersect(P::Ellipse(q, {w * 0.5f, w * 0.6f}, {w * 0.38f, w * 0.22f}), w * 0.6f - q.y);
        },
        wood);
    // The metal band spans 0.55 to 0.62 of the width and so hides the seam at 0.6 between box and
    // lid. It has to follow both of them and come before the clasp and keyhole that sit on it.
    p.FillRect(static_cast<int>(w * 0.08f), static_cast<int>(w * 0.55f), static_cast<int>(w * 0.92f),
               static_cast<int>(w * 0.62f), GOLD_DARK);
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, w * 0.55f}, {w * 0.08f, w * 0.1f}, 3);
        },
        GOLD);
    p.Fill([&](Vector2 q) { return P::Circle(q, {w * 0.5f, w * 0.57f}, w * 0.025f); }, INK);
}

void Lock(P& p)
{
    float w = static_cast<float>(p.Width());
    Color steel = Hex("#B8C2CC"), steelDark = Hex("#6C7A89");
    p.Fill(
        [&](Vector2 q)
        {
            float ring = std::fabs(P::Circle(q, {w * 0.5f, w * 0.58f}, w * 0.2f)) - w * 0.06f;
            // Keeps the part of the ring above 0.45 of the width as the shackle. The body painted
            // next reaches up to 0.56, so the cut ends disappear behind it.
            return P::Intersect(ring, w * 0.45f - q.y);
        },
        steelDark);
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, w * 0.32f}, {w * 0.32f, w * 0.24f}, 10);
        },
        GOLD_DARK);
    p.Fill(
        [&](Vector2 q) {
            return P::RoundedBox(q, {w * 0.5f, w * 0.33f}, {w * 0.28f, w * 0.2f}, 8);
        },
        GOLD);
    p.Fill(
        [&](Vector2 q)
        {
            return std::min(
                P::Circle(q, {w * 0.5f, w * 0.37f}, w * 0.055f),
                P::Triangle(q, {w * 0.5f, w * 0.37f}, {w * 0.45f, w * 0.22f}, {w * 0.55f, w * 0.22f}));
        },
        INK);
    (void)steel;
}

void Finger(P& p)
{
    // A hand pointing up: the index finger raised, the others folded into the palm, the thumb at the side.
    float w = static_cast<float>(p.Width());
    Color skin = Hex("#FFD7B0"), outline = Hex("#5A3A2A");
    // Finger, palm and thumb overlap and are joined into one silhouette, so the outline pass at
    // grow 4 surrounds the hand without drawing lines between its parts.
    auto hand = [&](Vector2 q, float grow)
    {
        float index = P::Segment(q, {w * 0.46f, w * 0.5f}, {w * 0.46f, w * 0.86f}, w * 0.085f + grow);
        float palm = P::RoundedBox(q, {w * 0.54f, w * 0.36f}, {w * 0.2f + grow, w * 0.2f + grow}, w * 0.1f);
        float thumb = P::Segment(q, {w * 0.34f, w * 0.34f}, {w * 0.24f, w * 0.5f}, w * 0.07f + grow);
        return std::min({index, palm, thumb});
    };
    p.Fill([&](Vector2 q) { return hand(q, 4); }, outline);
    p.Fill([&](Vector2 q) { return hand(q, 0); }, skin);
    // Three short creases on the palm, at 0.44, 0.35 and 0.26 of the width from top to bottom,
    // suggest the folded fingers.
    for (int k = 0; k < 3; ++k)
    {
        float y = w * (0.44f - k * 0.09f);
        p.Fill([&](Vector2 q) { return P::Segment(q, {w * 0.58f, y}, {w * 0.7f, y}, 1.5f); }, outline);
    }
}

void Arrow(P& p)
{
    float w = static_cast<float>(p.Width());
    auto shape = [&](Vector2 q)
    {
        float head = P::Triangle(q, {w * 0.5f, w * 0.94f}, {w * 0.12f, w * 0.52f}, {w * 0.88f, w * 0.52f});
        // The shaft rises to 0.56 of the width, past the head's base at 0.52, and this overlap
        // keeps the two pieces joined without a seam.
        float shaft = P::RoundedBox(q, {w * 0.5f, w * 0.32f}, {w * 0.16f, w * 0.24f}, 4);
        return std::min(head, shaft);
    };
    p.Fill(shape, WHITE);
}

void Crown(P& p)
{
    float w = static_cast<float>(p.Width());
    // Here grow acts twice: it moves the corners outwards and is also subtracted from the joined
    // distance. With grow 3 the sides of the base therefore move out by 6 pixels, giving a heavier
    // outline than the number alone suggests.
    auto shape = [&](Vector2 q, float grow)
    {
        float base = P::RoundedBox(q, {w * 0.5f, w * 0.3f}, {w * 0.36f + grow, w * 0.1f + grow}, 3);
        float left =
            P::Triangle(q, {w * 0.14f - grow, w * 0.3f}, {w * 0.5f, w * 0.3f}, {w * 0.14f, w * 0.75f + grow});
        float mid = P::Triangle(q, {w * 0.28f, w * 0.3f}, {w * 0.72f, w * 0.3f}, {w * 0.5f, w * 0.8f + grow});
        float right =
            P::Triangle(q, {w * 0.5f, w * 0.3f}, {w * 0.86f + grow, w * 0.3f}, {w * 0.86f, w * 0.75f + grow});
        return std::min({base, left, mid, right}) - grow;
    };
    p.Fill([&](Vector2 q) { return shape(q, 3); }, GOLD_DARK);
    p.Fill([&](Vector2 q) { return shape(q, 0); }, GOLD);
    const Vector2 balls[3] = {{w * 0.14f, w * 0.77f}, {w * 0.5f, w * 0.82f}, {w * 0.86f, w * 0.77f}};
    // The balls are centred slightly above the points, 0.77 over 0.75 at the sides, and painted
    // last so that they cap the sharp tips.
    for (Vector2 b : balls)
        p.Fill([&](Vector2 q) { return P::Circle(q, b, w * 0.06f); }, GOLD_LIGHT);
    p.Fill([&](Vector2 q) { return P::Circle(q, {w * 0.5f, w * 0.3f}, w * 0.05f); }, Hex("#E0245E"));
}

void ShineRays(P& p)
{
    // Twelve soft white rays fading out towards the rim; the canvas spins it behind a prize.
    Vector2 c = p.Center();
    float rim = p.Width() * 0.5f;
    // The fade needs a different opacity at each pixel, so this painter visits the pixels itself
    // and blends them instead of filling a shape with one colour.
    for (int j = 0; j < p.Height(); ++j)
        for (int i = 0; i < p.Width(); ++i)
        {
            Vector2 q{i + 0.5f, j + 0.5f};
            float r = (q - c).Magnitude();
            if (r >= rim)
                continue;
            // Angular distance to the nearest ray's axis, as arc length at this radius.
            float a = std::atan2(q.y - c.y, q.x - c.x);
            // Rounding to the nearest multiple of 30 degrees finds the closest axis. A pixel at 50
            // degrees gives 50 / 30 = 1.67, rounds to 2 and so measures 10 degrees from the axis
            // at 60.
            float off = std::fabs(a - std::round(a / (PI / 6)) * (PI / 6));
            // PI / 28 is the half width of a ray, about 6.4 degrees, so rays take up a little
            // under half of each 30-degree step. Multiplying by r turns the angle into pixels,
            // which keeps the soft edge one pixel wide while the ray itself widens outwards.
            float d = (off - PI / 28) * r;
            // The first factor softens the ray's sides and the second fades it linearly, from full
            // strength at the centre through one half at half the radius to nothing at the rim.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * (1 - r / rim);
            if (coverage > 0)
                p.Blend(i, j, WHITE, coverage);
        }
}

// Shared by the three level states, which differ in colours, tick and halo. The layers go from
// back to front: halo, dark edge, coloured face, then the tick.
void LevelBox(P& p, Color fill, Color edge, bool check, bool glow)
{
    Vector2 c = p.Center();
    float half = p.Width() * 0.42f;
    if (glow)
        p.Fill(
            [&](Vector2 q) {
                return P::RoundedBox(q, c, {half + 6, half + 6}, 26);
            },
            WHITE.WithAlpha(0.55f));
    // Edge and face are shifted in opposite directions to make a raised button. At width 128 the
    // edge reaches 57.76 below the centre and the face only 47.76, so a dark lip of 10 pixels
    // shows at the bottom.
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, -4}, {half, half}, 22); }, edge);
    p.Fill([&](Vector2 q) { return P::RoundedBox(q, c + Vector2{0, 2}, {half - 4, half - 4}, 18); }, fill);
    if (check)
    {
        float w = static_cast<float>(p.Width());
        p.Fill(
            [&](Vector2 q)
            {
                return std::min(P::Segment(q, {w * 0.3f, w * 0.52f}, {w * 0.44f, w * 0.36f}, w * 0.055f),
                                P::Segment(q, {w * 0.44f, w * 0.36f}, {w * 0.72f, w * 0.66f}, w * 0.055f));
            },
            WHITE);
    }
}

// step must lie between 0 and 5, since it indexes the colour table unchecked. The last step paints
// its own features and returns early; the others share eyes and mouth, with brows added from 3 on.
void Emoji(P& p, int step)
{
    // 0 beaming ... 5 exhausted: the face goes from sunny yellow to a tired orange-red.
    static const char* FACE[6] = {"#FFD93B", "#FFD23A", "#FFC53A", "#FFAE3A", "#FF8F3A", "#F2663A"};
    float w = static_cast<float>(p.Width());
    Vector2 c = p.Center();
    p.Fill([&](Vector2 q) { return P::Circle(q, c, w * 0.46f); }, Hex("#C77800"));
    p.Fill([&](Vector2 q) { return P::Circle(q, c + Vector2{0, 1.5f}, w * 0.44f); }, Hex(FACE[step]));
    Vector2 le{w * 0.35f, w * 0.6f}, re{w * 0.65f, w * 0.6f};
    // The exhausted face has crossed-out eyes, an open mouth and a pale blue drop. It must return
    // before the mouth code below, because BEND has entries only for steps 0 to 4.
    if (step == 5)
    {
        for (Vector2 e : {le, re})
            p.Fill(
                [&](Vector2 q)
                {
                    float s = w * 0.06f;
                    return std::min(P::Segment(q, e - Vector2{s, s}, e + Vector2{s, s}, 3),
                                    P::Segment(q, e - Vector2{s, -s}, e + Vector2{s, -s}, 3));
                },
                INK);
        p.Fill([&](Vector2 q) { return P::Ellipse(q, {w * 0.5f, w * 0.3f}, {w * 0.12f, w * 0.09f}); }, INK);
        p.Fill(
            [&](Vector2 q) {
                return P::Ellipse(q, {w * 0.78f, w * 0.74f}, {w * 0.05f, w * 0.08f});
            },
            Hex("#7FC8FF"));
        return;
    }
    float eyeH = step >= 4 ? w * 0.035f : w * 0.06f; // tired eyes droop half shut
    for (Vector2 e : {le, re})
        p.Fill([&](Vector2 q) { return P::Ellipse(q, e, {w * 0.05f, eyeH}); }, INK);
    if (step >= 3)
        for (int s : {-1, 1})
        {
            Vector2 e = s < 0 ? le : re;
            p.Fill(
                [&](Vector2 q)
                {
                    // The sign of s tilts the two brows in opposite directions, raising the end
                    // nearer the nose by 2 pixels and lowering the outer end by 2, which gives a
                    // worried look.
                    return P::Segment(q, e + Vector2{-w * 0.07f, w * 0.1f + s * 2.0f},
                                      e + Vector2{w * 0.07f, w * 0.1f - s * 2.0f}, 2);
                },
                INK);
        }
    // The mouth: an arc whose bend goes from a wide smile (0) through flat (2) to a frown (4).
    static const float BEND[5] = {1.0f, 0.6f, 0.0f, -0.4f, -0.7f};
    float bend = BEND[step];
    Vector2 mouth{w * 0.5f, w * 0.32f};
    float halfWidth = w * (step == 0 ? 0.2f : 0.16f);
    // A flat mouth is drawn as a straight line. It cannot go through the arc code, where a bend of
    // 0 would make sag 0 and the radius a division by zero.
    if (std::fabs(bend) < 1e-3f)
    {
        p.Fill(
            [&](Vector2 q) {
                return P::Segment(q, mouth - Vector2{halfWidth, 0}, mouth + Vector2{halfWidth, 0}, 3.5f);
            },
            INK);
        return;
    }
    float sag = halfWidth * 0.6f * bend; // how far the middle dips (smile) or rises
    // Radius of the circle through both mouth corners and the dipped middle, from half the chord
    // and its sag. For step 1 at width 128 these are 20.48 and 7.37, giving a radius of about
    // 32.1.
    float radius = (halfWidth * halfWidth + sag * sag) / (2 * std::fabs(sag));
    // Places the arc so that its height is centred on the mouth position. In the step 1 example
    // the centre lies 28.4 above, the middle of the mouth dips 3.7 below and the corners rise 3.7
    // above. A frown puts the centre underneath instead.
    Vector2 centre = mouth + Vector2{0, bend > 0 ? radius - sag * 0.5f : -radius - sag * 0.5f};
    // Half the angle the mouth spans as seen from the circle's centre, about 0.69 radians for step
    // 1. The cap at 1 keeps rounding from pushing the argument outside the range of asin.
    float reach = std::asin(std::min(1.0f, halfWidth / radius));
    // A smile is the bottom of its circle and a frown the top, so the wedge points down or up
    // accordingly.
    float dir = bend > 0 ? -PI / 2 : PI / 2;
    if (step == 0)
    {
        // A beaming open smile: the lower half of a disc.
        Vector2 m{w * 0.5f, w * 0.38f};
        p.Fill([&](Vector2 q) { return P::Intersect(P::Circle(q, m, w * 0.2f), q.y - m.y); }, INK);
        return;
    }
    p.Fill(
        [&](Vector2 q) {
            // The circle's outline becomes a 7-pixel band, and the wedge keeps just the part
            // between the mouth's corners.
            return P::Intersect(std::fabs(P::Circle(q, centre, radius)) - 3.5f,
                                P::Wedge(q, centre, dir, reach));
        },
        INK);
}

void Gear(P& p)
{
    Vector2 c = p.Center();
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            float body = P::Circle(q, c, w * 0.3f);
            // Starts larger than any distance on the canvas, so the first tooth always replaces
            // it.
            float teeth = 1e9f;
            for (int k = 0; k < 8; ++k)
            {
                float a = k * PI / 4;
                Vector2 d{std::cos(a), std::sin(a)};
                // Each tooth starts on the body's edge, where it overlaps the disc, and ends with
                // a round cap at 0.465 of the width, just inside the picture's border of 0.5.
                teeth = std::min(teeth, P::Segment(q, c + d * (w * 0.3f), c + d * (w * 0.4f), w * 0.065f));
            }
            // The hole is cut from the finished union of body and teeth and leaves the background
            // visible through the axle.
            return P::Subtract(std::min(body, teeth), P::Circle(q, c, w * 0.13f));
        },
        WHITE);
}

void Music(P& p)
{
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            float heads = std::min(P::Ellipse(q, {w * 0.3f, w * 0.24f}, {w * 0.12f, w * 0.09f}),
                                   P::Ellipse(q, {w * 0.7f, w * 0.32f}, {w * 0.12f, w * 0.09f}));
            // Each stem stands 0.1 of the width right of its head's centre, within the head's half
            // width of 0.12, so they touch. The right note is 0.08 higher throughout, and the beam
            // slopes by the same amount to meet both stems.
            float stems = std::min(P::Segment(q, {w * 0.4f, w * 0.26f}, {w * 0.4f, w * 0.8f}, 4),
                                   P::Segment(q, {w * 0.8f, w * 0.34f}, {w * 0.8f, w * 0.88f}, 4));
            float beam = P::Segment(q, {w * 0.4f, w * 0.78f}, {w * 0.8f, w * 0.86f}, 7);
            return std::min({heads, stems, beam});
        },
        WHITE);
}

void Sound(P& p)
{
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            float box = P::RoundedBox(q, {w * 0.24f, w * 0.5f}, {w * 0.09f, w * 0.12f}, 3);
            float cone = P::Triangle(q, {w * 0.2f, w * 0.5f}, {w * 0.52f, w * 0.82f}, {w * 0.52f, w * 0.18f});
            float waves = 1e9f;
            // Two arcs of circles around the picture's middle, limited to 45 degrees either side
            // of the rightward direction. They cross the middle line at 0.66 and 0.8 of the width,
            // clear of the cone that ends at 0.52.
            for (float r : {w * 0.16f, w * 0.3f})
                waves = std::min(waves, P::Intersect(std::fabs(P::Circle(q, {w * 0.5f, w * 0.5f}, r)) - 3.5f,
                                                     P::Wedge(q, {w * 0.5f, w * 0.5f}, 0, PI / 4)));
            return std::min({box, cone, waves});
        },
        WHITE);
}

void Vibration(P& p)
{
    float w = static_cast<float>(p.Width());
    Vector2 c = p.Center();
    p.Fill(
        [&](Vector2 q)
        {
            // Cutting a smaller box from a larger one leaves the phone's frame with a see-through
            // screen.
            float phone = P::Subtract(P::RoundedBox(q, c, {w * 0.17f, w * 0.3f}, 8),
                                      P::RoundedBox(q, c, {w * 0.11f, w * 0.22f}, 3));
            float marks = 1e9f;
            // The sign mirrors the marks, giving two upright strokes on each side at 0.28 and 0.38
            // of the width from the centre, outside the phone's half width of 0.17.
            for (float s : {-1.0f, 1.0f})
                for (float k : {0.28f, 0.38f})
                    marks = std::min(marks, P::Segment(q, c + Vector2{s * w * k, -w * 0.1f},
                                                       c + Vector2{s * w * k, w * 0.1f}, 3));
            return std::min(phone, marks);
        },
        WHITE);
}

void Infinity(P& p)
{
    float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    Vector2 a{w * 0.3f, h * 0.5f}, b{w * 0.7f, h * 0.5f};
    float r = w * 0.2f;
    // The centres are 0.4 of the width apart, exactly two radii, so the rings touch in the middle
    // and read as a figure eight lying down. Each line is 8 pixels thick. Filling the union in one
    // pass keeps the translucent white even where the rings meet.
    p.Fill([&](Vector2 q)
           { return std::min(std::fabs(P::Circle(q, a, r)), std::fabs(P::Circle(q, b, r))) - 4; },
           WHITE.WithAlpha(0.85f));
}

void Check(P& p)
{
    float w = static_cast<float>(p.Width());
    p.Fill(
        [&](Vector2 q)
        {
            return std::min(P::Segment(q, {w * 0.2f, w * 0.5f}, {w * 0.42f, w * 0.28f}, w * 0.08f),
                            P::Segment(q, {w * 0.42f, w * 0.28f}, {w * 0.8f, w * 0.72f}, w * 0.08f));
        },
        WHITE);
}

// One row of the icon table: the picture's path, its size, its painter and the border for
// stretching, left empty for pictures that are not sliced.
struct Icon
{
    // Null marks an emoji, whose path is made from its position among the nameless entries.
    const char* name;
    int width, height;
    std::function<void(P&)> paint;
    SpriteBorder border;
};

// Returns a freshly built table on each call, unlike the flags. Names and Paint both depend on its
// order being the same every time, because that order numbers the emoji.
std::vector<Icon> Icons()
{
    std::vector<Icon> icons = {
        {"Canvas/White", 8, 8, [](P& p) { p.Clear(WHITE); }, {}},
        {"Canvas/Panel",
         64,
         64,
         [](P& p) {
             // The corners must fit in the slice border or stretching would distort them: a
             // 1-pixel margin plus radius 24 stays within 28.
             p.Fill([&](Vector2 q) { return P::RoundedBox(q, p.Center(), {31, 31}, 24); }, WHITE);
         },
         {28, 28, 28, 28}},
        {"Canvas/PanelSmall",
         32,
         32,
         [](P& p) {
             p.Fill([&](Vector2 q) { return P::RoundedBox(q, p.Center(), {15, 15}, 10); }, WHITE);
         },
         {12, 12, 12, 12}},
        {"Canvas/PanelOutline",
         64,
         64,
         [](P& p) {
             // The outline runs 4 pixels in from the picture's edge, leaving room for the outer
             // half of the 5-pixel stroke. Its corners end at 4 + 22 = 26, within the border of
             // 28.
             p.Stroke([&](Vector2 q) { return P::RoundedBox(q, p.Center(), {28, 28}, 22); }, 5, WHITE);
         },
         {28, 28, 28, 28}},
        {"Canvas/Circle",
         128,
         128,
         [](P& p) { p.Fill([&](Vector2 q) { return P::Circle(q, p.Center(), 62); }, WHITE); },
         {}},
        {"Canvas/Ring",
         128,
         128,
         [](P& p) { p.Stroke([&](Vector2 q) { return P::Circle(q, p.Center(), 56); }, 10, WHITE); },
         {}},
        {"Canvas/Coin", 128, 128, Coin, {}},
        {"Canvas/Key", 128, 128, Key, {}},
        {"Canvas/Skull", 128, 128, Skull, {}},
        {"Canvas/Chest", 128, 128, Chest, {}},
        {"Canvas/Lock", 128, 128, Lock, {}},
        {"Canvas/Finger", 128, 128, Finger, {}},
        {"Canvas/Arrow", 128, 128, Arrow, {}},
        {"Canvas/Crown", 128, 128, Crown, {}},
        {"Canvas/Star",
         128,
         128,
         [](P& p) { p.Fill([&](Vector2 q) { return P::Star(q, p.Center(), 60, 0.45f); }, WHITE); },
         {}},
        {"Canvas/Check", 128, 128, Check, {}},
        {"Canvas/ShineRays", 256, 256, ShineRays, {}},
        {"Canvas/levelCompleted",
         128,
         128,
         [](P& p) { LevelBox(p, Hex("#5BD35B"), Hex("#2E9E3A"), true, false); },
         {}},
        {"Canvas/levelCurrent",
         128,
         128,
         [](P& p) { LevelBox(p, Hex("#FFB52E"), Hex("#E07B00"), false, true); },
         {}},
        {"Canvas/levelNext",
         128,
         128,
         [](P& p) { LevelBox(p, Hex("#C9CED6"), Hex("#8E96A3"), false, false); },
         {}},
        {"Canvas/Gear", 128, 128, Gear, {}},
        {"Canvas/Music", 128, 128, Music, {}},
        {"Canvas/Sound", 128, 128, Sound, {}},
        {"Canvas/Vibration", 128, 128, Vibration, {}},
        {"Canvas/Infinity", 256, 128, Infinity, {}},
    };
    // The emoji must be appended in ascending step, since the counters in Names and Paint number
    // them by position. Each lambda copies step, as it runs after this loop has ended.
    for (int step = 0; step < 6; ++step)
        icons.push_back({nullptr, 128, 128, [step](P& p) { Emoji(p, step); }, {}});
    return icons;
}

} // namespace

// Builds the path that both the painting and the name list use, for example "Canvas/Emoji3" for
// step 3. The range is not checked, and only steps 0 to 5 are painted.
std::string UiSprites::EmojiName(int step)
{
    return "Canvas/Emoji" + std::to_string(step);
}

// Copies the countries out of the flag table on the first call. The list is static, so the
// returned reference stays valid between calls.
const std::vector<std::string>& UiSprites::FlagCountries()
{
    static const std::vector<std::string> countries = []
    {
        std::vector<std::string> out;
        for (const Flag& f : Flags())
            out.emplace_back(f.country);
        return out;
    }();
    return countries;
}

// Lists the icons first and then the flags, in the order in which Paint adds them. Both must build
// the paths in the same way, or a listed name would have no picture.
std::vector<std::string> UiSprites::Names()
{
    std::vector<std::string> names;
    int emoji = 0;
    // The counter advances only for nameless entries, because the conditional evaluates just the
    // chosen branch. Named icons therefore do not disturb the emoji numbers.
    for (const Icon& icon : Icons())
        names.push_back(icon.name ? std::string(icon.name) : EmojiName(emoji++));
    for (const std::string& country : FlagCountries())
        names.push_back("Canvas/Flags/" + country);
    return names;
}

// Adds every icon and flag without checking whether it is already there; Install makes that check
// before calling. Flags share one size and have no slice border.
void UiSprites::Paint(SpriteAtlas& atlas)
{
    int emoji = 0;
    for (const Icon& icon : Icons())
        atlas.Add(icon.name ? std::string(icon.name) : EmojiName(emoji++), icon.width, icon.height,
                  icon.paint, icon.border);
    for (const Flag& flag : Flags())
        atlas.Add("Canvas/Flags/" + std::string(flag.country), FLAG_W, FLAG_H, flag.paint);
}

void UiSprites::Install(ResourceStore& store)
{
    SpriteAtlas& atlas = store.Atlas();
    // The plain white picture stands for the whole set, as Paint adds everything in one go.
    // Removing or renaming it in the icon table would make each call paint again.
    if (!atlas.Find("Canvas/White"))
        Paint(atlas);
    // Runs on every call, even when painting was skipped, so that the store passed in gets its
    // entries too.
    atlas.RegisterAll(store);
}

} // namespace swirl
