/*
 * Breaks boxes into cells and checks the result by volume, by containment and by repeatability.
 * The cells' volumes have to add up to the box's, which together with each corner lying inside the
 * box leaves little room for gaps or overlaps. Seeds are fixed, so a failure shows up again on the
 * next run.
 */
#include "platform/physics/VoronoiFracture.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

TEST(VoronoiFractureTest, CellsFillTheBoxExactlyAndStayInsideIt)
{
    struct Case
    {
        Vector3 size;
        int count;
        std::uint64_t seed;
    };
    // From a single uncut cell to 200 cells in a tiny box, with a thin plate and a long bar
    // between, so that tolerances are tried at several proportions.
    const Case cases[] = {
        {{1, 1, 1}, 1, 1},         {{4, 3, 0.3f}, 20, 7},        {{2, 2, 2}, 50, 123},
        {{10, 0.5f, 0.5f}, 8, 99}, {{0.2f, 0.2f, 0.2f}, 200, 5},
    };
    for (const Case& c : cases)
    {
        auto cells = VoronoiFracture::FractureBox(c.size, c.count, c.seed);
        ASSERT_EQ(static_cast<int>(cells.size()), c.count) << c.size;
        double boxVolume = double(c.size.x) * c.size.y * c.size.z;
        double sum = 0, meshSum = 0;
        for (const auto& cell : cells)
        {
            sum += cell.volume;
            meshSum += cell.geometry.Volume();
            EXPECT_GT(cell.volume, 0);
            // The mesh sits around the centroid, and every corner lies in the box.
            Vector3 centre = cell.geometry.Centroid();
            EXPECT_NEAR(centre.Magnitude(), 0.0f, 1e-4f * c.size.Magnitude());
            for (const Vector3& p : cell.geometry.corners)
            {
                // Corners are stored relative to the cell's centroid; adding it back gives box
                // coordinates, where the box is centred on the origin and reaches half its size
                // each way.
                Vector3 q = p + cell.centroid;
                EXPECT_LE(std::fabs(q.x), c.size.x * 0.5f * (1 + 1e-5f));
                EXPECT_LE(std::fabs(q.y), c.size.y * 0.5f * (1 + 1e-5f));
                EXPECT_LE(std::fabs(q.z), c.size.z * 0.5f * (1 + 1e-5f));
            }
            EXPECT_EQ(cell.geometry.positions.size(), cell.geometry.normals.size());
            // Four corners make a tetrahedron, the least that can enclose a volume.
            EXPECT_GE(cell.geometry.corners.size(), 4u);
        }
        if (c.count == 1)
        {
            // One seed: the box itself, eight distinct corners, two triangles a side.
            EXPECT_EQ(cells[0].geometry.corners.size(), 8u);
            EXPECT_EQ(cells[0].geometry.TriangleCount(), 12);
        }
        // The cells' own volumes are held to 1e-9, far tighter than the meshes below, whose
        // corners are rounded to float.
        EXPECT_NEAR(sum / boxVolume, 1.0, 1e-9) << c.size;
        EXPECT_NEAR(meshSum / boxVolume, 1.0, 1e-4) << c.size; // the float meshes too
    }
}

TEST(VoronoiFractureTest, SameSeedBreaksTheSameWayAndAnotherSeedDoesNot)
{
    auto a = VoronoiFracture::FractureBox({4, 3, 0.3f}, 20, 42);
    auto b = VoronoiFracture::FractureBox({4, 3, 0.3f}, 20, 42);
    auto c = VoronoiFracture::FractureBox({4, 3, 0.3f}, 20, 43);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Exact comparison on purpose: the same seed must repeat bit for bit, not just roughly.
        EXPECT_EQ(a[i].centroid, b[i].centroid);
        EXPECT_EQ(a[i].geometry.positions, b[i].geometry.positions);
    }
    EXPECT_NE(a[0].centroid, c[0].centroid);
}

TEST(VoronoiFractureTest, NothingToBreakGivesNoCells)
{
    EXPECT_TRUE(VoronoiFracture::FractureBox({1, 1, 1}, 0, 1).empty());
    EXPECT_TRUE(VoronoiFracture::FractureBox({1, 1, 1}, -3, 1).empty());
    // A box with one side of zero has no volume to share out, whatever the count.
    EXPECT_TRUE(VoronoiFracture::FractureBox({1, 0, 1}, 5, 1).empty());
}

} // namespace
} // namespace swirl
