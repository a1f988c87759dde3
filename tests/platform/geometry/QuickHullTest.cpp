/*
 * Compares the corners QuickHull picks from a cube, a sphere and a random cloud with those of
 * Bullet's convex hull computer. Both answers are compared as sets of point indices, so order does
 * not matter but two points at one place would. The random seeds are fixed. Point sets that span
 * no volume must give an empty list.
 */
#include "platform/geometry/QuickHull.h"

#include "platform/render/Mesh.h"

#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace swirl;

namespace
{

// Bullet's exact hull says which points are corners.
std::set<std::uint32_t> ExactCorners(const std::vector<Vector3>& points)
{
    btConvexHullComputer hull;
    // The stride lets Bullet read x, y and z straight out of the Vector3 array, and the two zeros
    // ask for no shrinking. The list must not be empty, since its first element is read.
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
    std::set<std::uint32_t> out;
    for (int i = 0; i < hull.original_vertex_index.size(); ++i)
        out.insert(static_cast<std::uint32_t>(hull.original_vertex_index[i]));
    return out;
}

std::vector<Vector3> CubeWithInside()
{
    std::vector<Vector3> p;
    for (int x : {-1, 1})
        for (int y : {-1, 1})
            for (int z : {-1, 1})
                p.push_back({float(x), float(y), float(z)});
    std::mt19937 random(3);
    // The range stops short of the cube's faces at 1, so none of these points can be a corner.
    std::uniform_real_distribution<float> inside(-0.99f, 0.99f);
    for (int i = 0; i < 200; ++i)
        p.push_back({inside(random), inside(random), inside(random)});
    // Points on faces and edges are not corners.
    p.push_back({1, 0, 0});
    p.push_back({1, 1, 0});
    return p;
}

std::vector<Vector3> SpherePoints()
{
    auto sphere = Mesh::Sphere(0.5f, 20, 12);
    std::vector<Vector3> p;
    // Skips a point closer than 1e-5 to one already kept (1e-10 is that distance squared). With
    // copies left in, the two hulls could name different indices for one corner.
    for (Vector3 q : sphere->positions)
        if (std::none_of(p.begin(), p.end(), [&](Vector3 r) { return (r - q).SqrMagnitude() < 1e-10f; }))
            p.push_back(q);
    return p;
}

std::vector<Vector3> RandomCloud()
{
    std::mt19937 random(11);
    std::normal_distribution<float> n(0, 1);
    std::vector<Vector3> p;
    // Flattened along z and moved away from the origin, so the hull is neither round nor centred
    // on zero.
    for (int i = 0; i < 500; ++i)
        p.push_back(Vector3{n(random), n(random), n(random) * 0.3f} + Vector3{5, -2, 7});
    return p;
}

TEST(QuickHullTest, FindsExactlyTheCorners)
{
    for (const auto& points : {CubeWithInside(), SpherePoints(), RandomCloud()})
    {
        std::vector<std::uint32_t> corners = QuickHull::Corners(points);
        std::set<std::uint32_t> found(corners.begin(), corners.end());
        EXPECT_EQ(found.size(), corners.size()) << "a corner listed twice";
        EXPECT_EQ(found, ExactCorners(points));
    }
}

TEST(QuickHullTest, FlatOrTooFewPointsGiveNothing)
{
    // In turn: too few points, five in one plane, four on one line, and six copies of one point.
    EXPECT_TRUE(QuickHull::Corners(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).empty());
    EXPECT_TRUE(
        QuickHull::Corners(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 3, 0}})
            .empty());
    EXPECT_TRUE(QuickHull::Corners(std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}).empty());
    EXPECT_TRUE(QuickHull::Corners(std::vector<Vector3>(6, Vector3{1, 2, 3})).empty());
}

} // namespace
