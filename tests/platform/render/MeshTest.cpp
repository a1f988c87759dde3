/*
 * Checks generated meshes by their geometry rather than by stored vertex lists. Small helpers test
 * whether a surface is closed, which volume it encloses and whether its normals face outwards, and
 * the tests apply them to primitives, convex hulls, plane cuts and lathed shapes. The helpers
 * build on one another: a volume means something only for a closed surface, and its sign shows
 * which way the triangles are wound.
 */
#include "platform/render/Mesh.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace swirl;

namespace
{

using Key = std::tuple<long long, long long, long long>;
Key KeyOf(Vector3 p)
{
    return {std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
}

// Every edge (by position, so seams count as joined) is used once in each direction: no holes and
// consistent winding.
bool IsClosed(const Mesh& m)
{
    // Counts directed edges, so a to b and b to a are separate entries.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
        {
            Key a = KeyOf(m.positions[m.indices[t + k]]);
            // The remainder wraps the last corner back to the first, giving the edges 0-1, 1-2 and
            // 2-0.
            Key b = KeyOf(m.positions[m.indices[t + (k + 1) % 3]]);
            ++edges[{a, b}];
        }
    for (const auto& [e, n] : edges)
    {
        // A missing reverse edge is a hole, and a count above one means that two triangles run
        // along the edge the same way, as when one of them is flipped.
        auto back = edges.find({e.second, e.first});
        if (n != 1 || back == edges.end() || back->second != 1)
            return false;
    }
    // A mesh without triangles gets here too, so callers expecting a solid also check its volume.
    return true;
}

// Divergence theorem: positive when triangles face outwards.
double SignedVolume(const Mesh& m)
{
    // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
    // closed mesh the parts outside the shape cancel, so the origin needn't lie inside it.
    double v = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
    {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    return v;
}

// Shading normals agree with the winding and point away from the (convex) shape's centre.
void ExpectNormalsOutward(const Mesh& m, const std::string& name)
{
    Vector3 centre = m.BoundsCenter();
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
    {
        Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                c = m.positions[m.indices[t + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        // A fatal failure leaves only this helper; the calling test carries on with its next
        // check.
        ASSERT_GT(face.Magnitude(), 0) << name << ": degenerate triangle " << t / 3;
        Vector3 mid = (a + b + c) / 3.0f;
        // A flat shape's centre lies in its own plane, so the product is zero there; the small
        // negative bound lets planes and discs pass.
        EXPECT_GT(Vector3::Dot(face, mid - centre), -1e-6f)
            << name << ": triangle " << t / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k)
        {
            Vector3 n = m.normals[m.indices[t + k]];
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-3f) << name;
            EXPECT_GT(Vector3::Dot(n, face), 0) << name << ": normal disagrees with triangle " << t / 3;
        }
    }
}

// One row of the table below. The mesh is built through a function, and a zero vertex or triangle
// count means that the count isn't checked.
struct Primitive
{
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool closed;
    double volume;    // expected enclosed volume (closed shapes)
    double tolerance; // relative
    std::size_t vertices;
    std::size_t triangles;
};

} // namespace

TEST(MeshTest, PrimitivesAreClosedFaceOutwardsAndHaveTheExpectedSize)
{
    const float pi = Mathf::PI;
    // Counts follow from the construction. A box has 6 faces of 4 vertices; the sphere has 25
    // columns for 24 segments, as the seam column is doubled, and 15 rows for 14 rings. A capsule
    // 2 long with radius 0.5 is a cylinder of length 1 plus one whole sphere. Round shapes get a
    // looser tolerance because flat facets cut inside the true curve and lose some volume.
    const Primitive table[] = {
        {"box",
         [] {
             return Mesh::Box({2, 3, 4});
         },
         true, 24.0, 1e-5, 24, 12},
        {"sphere", [] { return Mesh::Sphere(0.5f, 24, 14); }, true, 4.0 / 3.0 * pi * 0.125, 0.04, 25 * 15,
         24 * 2 + 24 * 12 * 2},
        {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f); }, true, pi * 0.25 * 1.0 + 4.0 / 3.0 * pi * 0.125,
         0.04, 0, 0},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 24); }, true, pi * 0.25 * 2.0, 0.02, 25 * 6,
         24 * 4},
        {"cone", [] { return Mesh::Cone(0.5f, 1.0f, 24); }, true, pi * 0.25 / 3.0, 0.02, 25 * 4, 24 * 2},
        {"hexagonal prism", [] { return Mesh::HexagonalPrism(1.0f, 0.5f); }, true, 1.5 * std::sqrt(3.0) * 0.5,
         1e-4, 36, 20},
        {"plane",
         [] {
             return Mesh::Plane({2, 3});
         },
         false, 0, 0, 4, 2},
        {"disc", [] { return Mesh::Disc(0.5f, 32); }, false, 0, 0, 66, 32},
    };
    for (const auto& p : table)
    {
        auto mesh = p.make();
        ASSERT_TRUE(mesh) << p.name;
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size()) << p.name;
        ASSERT_EQ(mesh->outlineNormals.size(), mesh->positions.size()) << p.name;
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size()) << p.name;
        // Must hold before the helpers run, as they use the indices to read positions without
        // checking them.
        for (auto i : mesh->indices)
            ASSERT_LT(i, mesh->VertexCount()) << p.name;
        if (p.vertices)
        {
            EXPECT_EQ(mesh->VertexCount(), p.vertices) << p.name;
        }
        if (p.triangles)
        {
            EXPECT_EQ(mesh->TriangleCount(), p.triangles) << p.name;
        }
        // Compared with the flag rather than just expected, so the plane and the disc must be
        // found open.
        EXPECT_EQ(IsClosed(*mesh), p.closed) << p.name;
        if (p.closed)
        {
            EXPECT_NEAR(SignedVolume(*mesh), p.volume, p.volume * p.tolerance) << p.name;
        }
        ExpectNormalsOutward(*mesh, p.name);
    }
}

TEST(MeshTest, FlatFacesFaceUpAndSphereHasNoPoleSlivers)
{
    auto plane = Mesh::Plane({2, 2});
    for (Vector3 n : plane->normals)
        EXPECT_EQ(n, Vector3(0, 1, 0));
    auto disc = Mesh::Disc();
    for (Vector3 n : disc->normals)
        EXPECT_EQ(n, Vector3(0, 1, 0));
    // One triangle per segment at each pole, two per quad elsewhere.
    auto sphere = Mesh::Sphere(1.0f, 16, 8);
    // Two of the 8 rings touch a pole and take 16 triangles each; the other 6 take 32 each: 32 +
    // 192 = 224.
    EXPECT_EQ(sphere->TriangleCount(), std::size_t(16 * 2 + 16 * 6 * 2));
    EXPECT_NEAR(sphere->BoundingRadius(), 1.0f, 1e-4f);
}

TEST(MeshTest, OutlineNormalsOfHardCornersPointDiagonally)
{
    auto box = Mesh::Box();
    for (std::size_t i = 0; i < box->VertexCount(); ++i)
    {
        Vector3 p = box->positions[i], o = box->outlineNormals[i];
        // A box corner is stored once per face, with three different shading normals. Sharing one
        // diagonal outline normal, about 0.577 on each axis, keeps the outline from splitting open
        // along the edges.
        Vector3 expected =
            Vector3(p.x > 0 ? 1.f : -1.f, p.y > 0 ? 1.f : -1.f, p.z > 0 ? 1.f : -1.f).Normalized();
        EXPECT_NEAR(Vector3::Distance(o, expected), 0, 1e-4f) << "vertex " << i;
    }
    // Smooth shapes keep their shading normal.
    auto sphere = Mesh::Sphere();
    // Vertices near the poles are left out of this comparison.
    for (std::size_t i = 0; i < sphere->VertexCount(); ++i)
        if (std::fabs(sphere->positions[i].y) < 0.49f)
        {
            EXPECT_GT(Vector3::Dot(sphere->outlineNormals[i], sphere->normals[i]), 0.999f);
        }
}

TEST(MeshTest, ConvexHullOfACubeWithInnerPointsIsTheCube)
{
    std::vector<Vector3> pts;
    // The three bits of k choose x, y and z, so k = 5 gives (1, 0, 1) and the eight values give
    // the cube's corners.
    for (int k = 0; k < 8; ++k)
        pts.push_back({k & 1 ? 1.f : 0.f, k & 2 ? 1.f : 0.f, k & 4 ? 1.f : 0.f});
    // Inner points, points on faces and duplicates add nothing.
    for (int i = 1; i < 20; ++i)
        pts.push_back({0.05f * i, 0.5f + 0.02f * (i % 7), 0.9f - 0.04f * i});
    pts.push_back({0.5f, 0.5f, 1.0f});
    pts.push_back({1, 1, 1});
    auto hull = Mesh::FromConvexHull(pts);
    ASSERT_TRUE(hull);
    EXPECT_TRUE(IsClosed(*hull));
    EXPECT_NEAR(SignedVolume(*hull), 1.0, 1e-5);
    EXPECT_EQ(hull->VertexCount(), 24u); // each face flat with its own four corners
    ExpectNormalsOutward(*hull, "hull");
}

TEST(MeshTest, ConvexHullOfIrregularPointsEnclosesThemAll)
{
    std::vector<Vector3> pts;
    std::uint32_t s = 12345;
    // Unsigned arithmetic wraps at 2^32, and dividing by 2^32 scales the state to between 0 and 1.
    // The fixed start makes the same points on each run.
    auto next = [&] { return (s = s * 1664525u + 1013904223u) / 4294967296.0f; };
    // Raised by 1 in y, so the origin lies outside the hull and the code can't get by on assuming
    // it is inside.
    for (int i = 0; i < 60; ++i)
        pts.push_back({next() * 0.4f, next() * 0.3f + 1.0f, next() * 0.25f});
    auto hull = Mesh::FromConvexHull(pts);
    ASSERT_TRUE(hull);
    EXPECT_TRUE(IsClosed(*hull));
    EXPECT_GT(SignedVolume(*hull), 0);
    ExpectNormalsOutward(*hull, "irregular hull");
    for (Vector3 p : pts)
        for (std::size_t t = 0; t < hull->indices.size(); t += 3)
        {
            Vector3 a = hull->positions[hull->indices[t]];
            Vector3 n = hull->normals[hull->indices[t]];
            // The dot product is the point's distance in front of the face's plane. For a convex
            // hull no input point may be in front of a face, beyond a small rounding allowance.
            EXPECT_LE(Vector3::Dot(n, p - a), 1e-4f);
        }
}

TEST(MeshTest, DegenerateHullsAreRefused)
{
    // A refusal is a null pointer. The inputs that follow lack volume in different ways: no
    // points, too few, all in one plane, all on one line, and all the same.
    EXPECT_FALSE(Mesh::FromConvexHull(std::vector<Vector3>{}));
    EXPECT_FALSE(Mesh::FromConvexHull(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_FALSE(Mesh::FromConvexHull(
        std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.2f, 0}}));
    EXPECT_FALSE(Mesh::FromConvexHull(std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
    EXPECT_FALSE(Mesh::FromConvexHull(std::vector<Vector3>(5, Vector3{1, 2, 3})));
    // Four points would be enough for a tetrahedron, but one has a coordinate that is not a
    // number, and that alone must rule the set out.
    EXPECT_FALSE(Mesh::FromConvexHull(std::vector<Vector3>{{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

TEST(MeshTest, PlanesCutAConvexPiece)
{
    // The unit cube's corner below x + y + z = 1 is a tetrahedron of volume 1/6.
    ClipPlane cut{{1, 1, 1}, 1.0f};
    // The two corners give the box to cut. A plane keeps the points whose dot product with its
    // normal is at most its offset, and the normal here isn't of unit length.
    auto piece = Mesh::FromPlanes(std::span(&cut, 1), {0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(piece);
    EXPECT_TRUE(IsClosed(*piece));
    EXPECT_NEAR(SignedVolume(*piece), 1.0 / 6.0, 1e-5);
    EXPECT_EQ(piece->TriangleCount(), 4u);
    // A plane that keeps nothing leaves nothing.
    ClipPlane away{{1, 0, 0}, -1.0f};
    // This plane keeps x <= -1, while the cube starts at x = 0, so the result is null rather than
    // an empty mesh.
    EXPECT_FALSE(Mesh::FromPlanes(std::span(&away, 1), {0, 0, 0}, {1, 1, 1}));
}

TEST(MeshTest, EditedMeshUpdatesBoundsAndVersion)
{
    auto mesh = Mesh::Box();
    auto v = mesh->Version();
    // The box reaches 0.5 each way, so x runs from -0.5 * 2 + 10 = 9 to 11, and y and z from -1 to
    // 1.
    for (auto& p : mesh->positions)
        p = p * 2.0f + Vector3{10, 0, 0};
    mesh->MarkChanged();
    EXPECT_GT(mesh->Version(), v);
    EXPECT_EQ(mesh->BoundsMin(), Vector3(9, -1, -1));
    EXPECT_EQ(mesh->BoundsMax(), Vector3(11, 1, 1));
}

// Surfaces of revolution: a profile closed on the axis makes a solid, and a ring is closed on itself.
// Their shading normals must agree with the winding everywhere (the toon light and the outline rely on
// it), and sharp corners of a profile become hard edges while gentle bends stay smooth.
TEST(MeshTest, LathedShapesAndRingsAreClosedAndShadeOutwards)
{
    const float pi = Mathf::PI;
    std::vector<Vector2> dome;
    for (int k = 0; k <= 16; ++k)
    {
        // The angle goes from 0 to a quarter turn, taking the profile from the top of the axis (0,
        // 0.5) out to the rim (0.5, 0). In a profile x is the radius and y the height.
        float a = pi * 0.5f * static_cast<float>(k) / 16.0f;
        dome.push_back({0.5f * std::sin(a), 0.5f * std::cos(a)});
    }
    // Back to the axis at the bottom: this closes the base, without which the dome would be an
    // open shell.
    dome.push_back({0, 0});
    // Like the dome, it starts on the axis at the top, goes outwards and then down. The order of
    // the points sets the winding, and with it which side faces out.
    const std::vector<Vector2> drum = {{0, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}};
    // It never touches the axis, so the last point repeats the first to close the ring's
    // cross-section.
    const std::vector<Vector2> band = {
        {0.4f, 0.1f}, {0.5f, 0.1f}, {0.5f, -0.1f}, {0.4f, -0.1f}, {0.4f, 0.1f}};
    struct Case
    {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        double volume;
        double tolerance;
    };
    // The exact volumes are 2/3 pi r^3 for the hemisphere, pi r^2 h for the drum, the difference
    // of two such cylinders for the band, and 2 pi^2 R r^2 for the torus.
    const Case cases[] = {
        {"hemisphere", Mesh::Lathe(dome, 48), 2.0 / 3.0 * pi * 0.125, 0.02},
        {"drum", Mesh::Lathe(drum, 48), pi * 0.25, 0.01},
        {"band", Mesh::Lathe(band, 48), pi * (0.25 - 0.16) * 0.2, 0.01},
        {"torus", Mesh::Torus(0.5f, 0.1f, 48, 24), 2.0 * pi * pi * 0.5 * 0.01, 0.02},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.mesh) << c.name;
        EXPECT_TRUE(IsClosed(*c.mesh)) << c.name;
        EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * c.tolerance) << c.name;
        for (std::size_t t = 0; t < c.mesh->indices.size(); t += 3)
        {
            Vector3 a = c.mesh->positions[c.mesh->indices[t]], b = c.mesh->positions[c.mesh->indices[t + 1]],
                    d = c.mesh->positions[c.mesh->indices[t + 2]];
            // Compared with the triangle's own face rather than with the direction from the
            // centre, because a ring's inner side rightly faces its centre.
            Vector3 face = Vector3::Cross(b - a, d - a).Normalized();
            // A cosine above 0.3 allows smoothed normals to lean up to about 72 degrees from the
            // face.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(Vector3::Dot(c.mesh->normals[c.mesh->indices[t + k]], face), 0.3f)
                    << c.name << ": triangle " << t / 3;
        }
    }
    // The drum's rims are hard: its top is flat (every top vertex faces straight up) and its side is
    // straight out; the dome's quarter circle is one smooth strip, its rim the only hard edge.
    auto drumMesh = Mesh::Lathe(drum, 16);
    // A rim vertex must belong either to the top, facing up, or to the side, facing out. Normals
    // averaged over the rim would have y near 0.7 and fail.
    for (std::size_t v = 0; v < drumMesh->VertexCount(); ++v)
        if (drumMesh->positions[v].y > 0.99f && drumMesh->normals[v].y < 0.99f)
        {
            EXPECT_NEAR(drumMesh->normals[v].y, 0.0f, 1e-4f) << "a side vertex at the rim faces out";
        }
    auto domeMesh = Mesh::Lathe(dome, 16);
    // The profile has 18 points, and the hard rim is stored once for each strip, making 19; 16
    // segments need 17 columns because of the seam, so 19 * 17 = 323.
    EXPECT_EQ(domeMesh->VertexCount(), (dome.size() + 1) * 17) << "two strips: the curve and the base";
    // Unlike a refused hull, this gives a mesh that exists but holds no vertices.
    EXPECT_EQ(Mesh::Lathe(std::vector<Vector2>{{0, 1}})->VertexCount(), 0u) << "one point is no surface";
}
