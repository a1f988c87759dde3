#include "platform/text/DistanceField.h"

#include <gtest/gtest.h>
#include <vector>

namespace swirl
{
namespace
{
TEST(DistanceField, EncodesSignedDistanceToTheEdgeAroundAFilledSquare)
{
    // A 10 x 10 square, fully covered, padded by 4 with a spread of 4.
    const int size = 10, pad = 4, field = size + 2 * pad;
    std::vector<std::uint8_t> coverage(size * size, 255), out(field * field, 77);
    DistanceField generator;
    generator.Generate(coverage.data(), size, size, size, pad, 4.0f, out.data(), field);
    auto at = [&](int x, int y) { return static_cast<int>(out[y * field + x]); };

    EXPECT_EQ(at(field / 2, field / 2), 255) << "five pixels inside is past the spread";
    EXPECT_EQ(at(0, 0), 0) << "the padded corner is far outside";
    // Hard edges measure between pixel centres: the last pixel out and the first pixel in are one
    // pixel (a quarter of the spread) from the other side, so the edge falls half-way between them.
    EXPECT_NEAR(at(pad - 1, field / 2), 128 - 32, 2);
    EXPECT_NEAR(at(pad, field / 2), 128 + 32, 2);
    // The field falls monotonically leaving the square.
    for (int x = pad; x > 0; --x)
        EXPECT_GE(at(x, field / 2), at(x - 1, field / 2));
}

TEST(DistanceField, PlacesAHalfCoveredPixelOnTheEdge)
{
    const int pad = 3, field = 1 + 2 * pad;
    std::vector<std::uint8_t> coverage{128}, out(field * field);
    DistanceField generator;
    generator.Generate(coverage.data(), 1, 1, 1, pad, 3.0f, out.data(), field);
    EXPECT_NEAR(out[pad * field + pad], 128, 2);
}
} // namespace
} // namespace swirl
