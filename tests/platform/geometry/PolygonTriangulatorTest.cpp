/*
 * Triangulates outlines with notches, holes, islands and nearly straight corners, and checks that
 * the triangles cover the region once with no gap. Shapes builds the cases through AddLoop, which
 * turns corner lists into indices of one shared point list. The parameterized test then adds up
 * signed areas and counts directed edges. Outlines run counter-clockwise and holes clockwise. A
 * separate test passes loops that must be refused.
 */
#include "platform/geometry/PolygonTriangulator.h"

#include "support/CaseName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace swirl;
using Point = PolygonTriangulator::Point;

namespace
{

// Loops hold indices into points, and area is the region to be filled, with holes already taken
// off.
struct Shape
{
    const char* name;
    std::vector<Point> points;
    std::vector<std::vector<std::uint32_t>> loops;
    double area;
};

// Loop of points appended to the shape, listed in the order given.
void AddLoop(Shape& s, std::vector<Point> corners)
{
    std::vector<std::uint32_t> loop;
    for (Point p : corners)
    {
        // The index is taken before the point is added, so it is the place the point is about to
        // get. A second loop of four corners after a first one gets 4 to 7.
        loop.push_back(static_cast<std::uint32_t>(s.points.size()));
        s.points.push_back(p);
    }
    s.loops.push_back(loop);
}

std::vector<Point> Square(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    std::vector<Point> p = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Swapping the second and fourth corners reverses the direction and keeps the same starting
    // corner, which turns an outline into a hole.
    if (clockwise)
        std::swap(p[1], p[3]);
    return p;
}

std::vector<Shape> Shapes()
{
    std::vector<Shape> shapes;
    {
        Shape s{"square", {}, {}, 1};
        AddLoop(s, Square(0, 0, 1, 1));
        shapes.push_back(s);
    }
    {
        // A comb: reflex corners that block most ears.
        Shape s{"comb", {}, {}, 0};
        AddLoop(
            s,
            {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        // A bar 5 wide and 1 high, plus three teeth of 1 by 1.
        s.area = 5 + 3;
        shapes.push_back(s);
    }
    {
        // Corners in straight lines along the edges must all be used.
        Shape s{"square with corners along its edges", {}, {}, 4};
        AddLoop(s, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}});
        shapes.push_back(s);
    }
    {
        // Where a plane crosses flat faces, corners sit a rounding step off the line of their
        // neighbours, some inward, some outward.
        Shape s{"corners a rounding step off straight", {}, {}, 0};
        std::vector<Point> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back({i * 0.5, (i % 2 ? 1e-9 : -1e-9) * (i % 3)});
        corners.push_back({4, 2});
        for (int i = 8; i >= 0; --i)
            corners.push_back({i * 0.5, 4 + (i % 2 ? -1e-9 : 1e-9)});
        AddLoop(s, corners);
        // Shoelace sum, with j one corner behind i and starting at the last. It gives about 15.5:
        // the 4 by 4 square less the triangle of 0.5 by 2 cut off between (3.5, 0) and (4, 2).
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
            s.area += 0.5 * (corners[j].x * corners[i].y - corners[j].y * corners[i].x);
        shapes.push_back(s);
    }
    {
        Shape s{"square with a hole", {}, {}, 16 - 4};
        AddLoop(s, Square(0, 0, 4, 4));
        AddLoop(s, Square(1, 1, 3, 3, true));
        shapes.push_back(s);
    }
    {
        Shape s{"two holes side by side", {}, {}, 24 - 2};
        AddLoop(s, Square(0, 0, 6, 4));
        AddLoop(s, Square(1, 1, 2, 2, true));
        AddLoop(s, Square(4, 1.5, 5, 2.5, true));
        shapes.push_back(s);
    }
    {
        // Direction alternates with depth: outline, hole, then an outline again, so the filled
        // area is 25 - 9 + 1 = 17.
        Shape s{"island inside a hole", {}, {}, 25 - 9 + 1};
        AddLoop(s, Square(0, 0, 5, 5));
        AddLoop(s, Square(1, 1, 4, 4, true));
        AddLoop(s, Square(2, 2, 3, 3));
        shapes.push_back(s);
    }
    {
        Shape s{"two separate pieces", {}, {}, 2};
        AddLoop(s, Square(0, 0, 1, 1));
        AddLoop(s, Square(3, 0, 4, 1));
        shapes.push_back(s);
    }
    {
        // A hole whose rightmost corner faces a reflex notch of the outline.
        Shape s{"hole facing a notch", {}, {}, 0};
        AddLoop(s, {{0, 0}, {6, 0}, {6, 4}, {3, 4}, {3, 2.2}, {2.9, 4}, {0, 4}});
        AddLoop(s, Square(1, 1, 2, 3, true));
        // The notch is a triangle 0.1 wide and 1.8 deep, area 0.09, and the hole is 1 by 2, which
        // leaves 21.91.
        s.area = 24 - 0.5 * 0.1 * 1.8 - 2;
        shapes.push_back(s);
    }
    return shapes;
}

class PolygonTriangulatorTest : public testing::TestWithParam<Shape>
{
};

TEST_P(PolygonTriangulatorTest, FillsTheRegionExactlyOnce)
{
    const Shape& s = GetParam();
    std::vector<std::uint32_t> triangles;
    // Starts as true so that the check below proves Triangulate itself wrote false.
    bool overlapped = true;
    ASSERT_TRUE(PolygonTriangulator::Triangulate(s.points, s.loops, triangles, &overlapped));
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(triangles.size() % 3, 0u);

    double area = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> runs;
    for (std::size_t t = 0; t < triangles.size(); t += 3)
    {
        Point a = s.points[triangles[t]], b = s.points[triangles[t + 1]], c = s.points[triangles[t + 2]];
        // The cross product is twice the signed area, positive for counter-clockwise. The small
        // negative limit below lets through triangles with corners in a straight line, whose area
        // is zero but for rounding.
        double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GE(twice, -1e-12) << "triangle " << t / 3 << " runs clockwise";
        area += twice * 0.5;
        for (int k = 0; k < 3; ++k)
            ++runs[{triangles[t + k], triangles[t + (k + 1) % 3]}];
    }
    EXPECT_NEAR(area, s.area, 1e-9);

    // Each loop edge is run once, as the loop runs it; every other edge is run once each way.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> outline;
    for (const auto& loop : s.loops)
        for (std::size_t i = 0; i < loop.size(); ++i)
            outline[{loop[i], loop[(i + 1) % loop.size()]}] = 1;
    for (const auto& [edge, count] : runs)
    {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        bool onOutline = outline.count(edge) != 0;
        bool reversed = runs.count({edge.second, edge.first}) != 0;
        // Exactly one of the two must hold. An inner edge needs a neighbour running it backwards,
        // and an outline edge must not have one.
        EXPECT_NE(onOutline, reversed) << edge.first << "-" << edge.second;
    }
    // The loop above sees only edges the triangles use, so a loop edge that was skipped shows up
    // only here.
    for (const auto& [edge, count] : outline)
        EXPECT_TRUE(runs.count(edge)) << "outline edge " << edge.first << "-" << edge.second << " unused";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonTriangulatorTest, testing::ValuesIn(Shapes()), CaseName<Shape>);

TEST(PolygonTriangulatorRefusalTest, NeedsAnOutline)
{
    // Listed clockwise, so 0, 1, 2, 3 is a hole with no outline around it, while 3, 2, 1, 0 is a
    // valid outline.
    std::vector<Point> points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<std::uint32_t> triangles;
    EXPECT_FALSE(PolygonTriangulator::Triangulate(points, {{0, 1, 2, 3}}, triangles)); // clockwise only
    EXPECT_FALSE(
        PolygonTriangulator::Triangulate(points, {{3, 2, 1, 0}, {0, 1}}, triangles)); // a 2-corner loop
    EXPECT_FALSE(PolygonTriangulator::Triangulate(points, {{3, 2, 9}}, triangles));   // past the points
    EXPECT_TRUE(triangles.empty());
}

} // namespace
