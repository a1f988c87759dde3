#include "content/art/GameIcon.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{
bool IsPurple(Color c)
{
    return c.a > 0.9f && c.b > 0.5f && c.r > 0.3f && c.g < c.r && c.g < c.b;
}

// At every size the desktop asks for, the icon reads as the hole: a purple rim round a dark well, nothing
// in the corners, and swirl arms lighter than the well inside it.
TEST(GameIconTest, EverySizeShowsADarkWellInAPurpleRimOnClearCorners)
{
    for (int size : GameIcon::SIZES)
    {
        Image icon = GameIcon::Paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        int last = size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_LT(icon.At(x, y).a, 0.05f) << size << ": corner " << x << "," << y;
        // The middle of the rim band on each side.
        int rim = static_cast<int>(size * (0.5f - 0.4325f));
        for (auto [x, y] :
             {std::pair{rim, size / 2}, {last - rim, size / 2}, {size / 2, rim}, {size / 2, last - rim}})
            EXPECT_TRUE(IsPurple(icon.At(x, y))) << size << ": rim at " << x << "," << y;
        Color centre = icon.At(size / 2, size / 2);
        EXPECT_GT(centre.a, 0.95f);
        EXPECT_LT(centre.r + centre.g + centre.b, 1.2f) << size << ": the well is dark";
    }

    // The arms show: inside the well some pixels are lighter than the well itself.
    Image big = GameIcon::Paint(256);
    int lit = 0, dark = 0;
    for (int y = 60; y < 196; ++y)
        for (int x = 60; x < 196; ++x)
        {
            float blue = big.At(x, y).b;
            lit += blue > 0.4f;
            dark += blue < 0.15f;
        }
    EXPECT_GT(lit, 1000);
    EXPECT_GT(dark, 1000);
}

TEST(GameIconTest, TheArmsWindInwardsFromTheRim)
{
    for (int arm = 0; arm < 3; ++arm)
    {
        std::vector<Vector2> line = GameIcon::ArmLine(arm);
        ASSERT_GE(line.size(), 2u);
        auto radius = [](Vector2 p) { return (p - Vector2{0.5f, 0.5f}).Magnitude(); };
        EXPECT_GT(radius(line.front()), 0.3f);
        EXPECT_LT(radius(line.back()), 0.15f);
        for (std::size_t i = 1; i < line.size(); ++i)
            EXPECT_LT(radius(line[i]), radius(line[i - 1]));
    }
}
} // namespace
} // namespace swirl
