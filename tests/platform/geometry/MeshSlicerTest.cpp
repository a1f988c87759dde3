/*
 * Cuts known solids with MeshSlicer and compares the halves with volumes and areas worked out by
 * hand. Two tables feed cut and refusal cases to one test body each, and the single tests cover
 * options, materials, UVs and repeated cuts. ExpectSoundCut does the general checking: it takes
 * the negative half first and then holds the positive half's cut-face area against it. Its fatal
 * assertions only leave the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
 * too.
 */
#include "platform/geometry/MeshSlicer.h"

#include "platform/geometry/MeshTopology.h"
#include "platform/geometry/MeshVolume.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/render/Mesh.h"
#include "support/CaseName.h"
#include "support/VoxelSolid.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <tuple>

using namespace swirl;

namespace
{

using Cell = std::array<int, 3>;

// A cell that is not in the set is empty. Filled cells are unit cubes, so the number of cells is
// also the solid's volume.
std::shared_ptr<Mesh> Voxels(const std::set<Cell>& cells)
{
    return VoxelSolid(6, [&](int x, int y, int z) { return cells.count({x, y, z}) != 0; });
}

// Cells of a square ring of side `size` in the z = 0 layer, with an optional cell in the middle.
std::set<Cell> Ring(int size, bool island)
{
    std::set<Cell> cells;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                cells.insert({x, y, 0});
    // A ring of 5 has 16 cells and gets its island at {2, 2, 0}, with a gap all around it. In a
    // ring of 3 the middle cell would fill the hole instead.
    if (island)
        cells.insert({size / 2, size / 2, 0});
    return cells;
}

// Area of a regular polygon as equal triangles around its centre. The round meshes have flat
// facets, so their cuts are measured against this and not a circle: 24 sides at radius 0.5 give
// about 0.7765, where the circle has 0.7854.
double PolygonArea(int sides, double radius)
{
    return 0.5 * sides * radius * radius * std::sin(2 * Mathf::PI / sides);
}

// Not normalized: its length is twice the triangle's area and its direction follows the winding,
// and the cut-face sums need both.
Vector3 Normal(Vector3 a, Vector3 b, Vector3 c)
{
    return Vector3::Cross(b - a, c - a);
}

bool FiniteMesh(const Mesh& m)
{
    auto ok = [](float v) { return std::isfinite(v); };
    for (Vector3 p : m.positions)
        if (!ok(p.x) || !ok(p.y) || !ok(p.z))
            return false;
    for (Vector3 p : m.normals)
        if (!ok(p.x) || !ok(p.y) || !ok(p.z))
            return false;
    for (Vector2 p : m.uvs)
        if (!ok(p.x) || !ok(p.y))
            return false;
    return true;
}

// Area of a half's cut face, and the part of it wound against the face's outward direction.
struct CapArea
{
    // Sums absolute areas, so a triangle wound backwards adds to it and cannot cancel a good one.
    double total = 0;
    double reversed = 0;
};

// What every cut must give: two closed halves on their own sides of the plane that add up to the
// whole, finite everywhere, each with a flat cut face looking out of it.
// A piece cut before shares the cut-face material with the new face; `earlierFaces` says to pass over
// cut-face triangles away from this plane.
void ExpectSoundCut(const Mesh& whole, const Plane& plane, const SliceResult& r, CapArea* capArea = nullptr,
                    bool earlierFaces = false)
{
    CapArea area;
    ASSERT_TRUE(r.IsCut()) << ToString(r.status) << ": " << r.message;
    ASSERT_TRUE(r.negative.mesh && r.positive.mesh);
    const double wholeVolume = MeshVolume::Of(whole);
    const float extent = (whole.BoundsMax() - whole.BoundsMin()).Magnitude();
    // Tolerance grows with the mesh's diagonal: a unit cube, about 1.73 across, allows about
    // 1.7e-4.
    const float onPlane = extent * 1e-4f;
    EXPECT_NEAR(r.negative.volume + r.positive.volume, wholeVolume, wholeVolume * 1e-4);
    // The order matters: the negative half fills `area`, which the positive half reads further
    // down.
    for (const SliceHalf* half : {&r.negative, &r.positive})
    {
        const Mesh& m = *half->mesh;
        const bool behind = half == &r.negative;
        SCOPED_TRACE(behind ? "half behind the plane" : "half in front of the plane");
        // The half's positions go in as they are, without the welding that the fixtures get before
        // the same check.
        EXPECT_EQ(MeshTopology::FindClosureFault(m.positions, m.indices), "");
        EXPECT_TRUE(FiniteMesh(m));
        EXPECT_NEAR(MeshVolume::Of(m), half->volume, wholeVolume * 1e-6);
        EXPECT_GT(half->volume, 0);
        // A half has a normal and a UV for each position even when the input had neither. These
        // checks are fatal because the cut-face loop below looks normals up by vertex index.
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        for (Vector3 p : m.positions)
        {
            // Distances are negative behind the plane. Corners made by the cut may land slightly
            // on the wrong side through rounding, hence the slack.
            float d = plane.SignedDistance(p);
            EXPECT_TRUE(behind ? d <= onPlane : d >= -onPlane) << p << " at " << d;
        }
        for (Vector3 n : m.normals)
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-3f);

        // Runs of one material each, in order, covering the index list.
        ASSERT_EQ(half->triangleMaterials.size(), m.TriangleCount());
        // Where the next run has to start. Ending at the index count rules out a gap or a leftover
        // tail, and materials that strictly rise mean that no material has two runs.
        std::uint32_t next = 0;
        for (std::size_t s = 0; s < half->subMeshes.size(); ++s)
        {
            const SubMesh& run = half->subMeshes[s];
            EXPECT_EQ(run.firstIndex, next);
            next += run.indexCount;
            if (s > 0)
            {
                EXPECT_LT(half->subMeshes[s - 1].material, run.material);
            }
            for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 3)
                EXPECT_EQ(half->triangleMaterials[i / 3], run.material);
        }
        EXPECT_EQ(next, m.indices.size());

        // The cut face: on the plane, shaded and wound to look out of this half.
        ASSERT_LT(half->capSubMesh, half->subMeshes.size());
        // The run must exist even when the cut face has no area, as for the two cubes parted at
        // their shared corner.
        const SubMesh& cap = half->subMeshes[half->capSubMesh];
        // The half behind the plane ends at it, so its cut face looks along the normal; the other
        // half's face looks back against it.
        const Vector3 out = behind ? plane.normal : -plane.normal;
        double halfArea = 0, halfReversed = 0;
        for (std::uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; i += 3)
        {
            Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                    c = m.positions[m.indices[i + 2]];
            // Sums the distances of three corners, which is why the limit below is three times
            // onPlane. Triangles left by an earlier cut share this run and would otherwise fail
            // the checks for the new plane.
            float away = std::fabs(plane.SignedDistance(a)) + std::fabs(plane.SignedDistance(b)) +
                         std::fabs(plane.SignedDistance(c));
            if (earlierFaces && away > 3 * onPlane)
                continue;
            for (std::uint32_t k = 0; k < 3; ++k)
            {
                std::uint32_t v = m.indices[i + k];
                EXPECT_NEAR(plane.SignedDistance(m.positions[v]), 0.0f, onPlane);
                // The shading normal must be the plane's own direction, not one blended from the
                // sides around the rim.
                EXPECT_NEAR((m.normals[v] - out).Magnitude(), 0.0f, 1e-5f);
            }
            // Signed area as seen from outside the half, negative when the triangle is wound
            // backwards. One of -0.2 adds 0.2 to both sums.
            double facing = Vector3::Dot(Normal(a, b, c), out) * 0.5;
            halfArea += std::fabs(facing);
            if (facing < 0)
                halfReversed -= facing;
        }
        if (behind)
        {
            area = {halfArea, halfReversed};
        }
        else
        {
            // Both halves close the same opening, so their faces have equal area. The fixed part
            // of the tolerance keeps the check usable when that area is 0.
            EXPECT_NEAR(halfArea, area.total, 1e-5 + area.total * 1e-5);
        }

        // The hull is made of the half's own corners, at most 64 of them. It holds the whole half when
        // the half has no more corners than that (Bullet measures hulls on a fixed grid, hence the
        // slack), and nearly all of a rounder one.
        std::set<std::tuple<float, float, float>> corners;
        // Vertices that share a position but differ in normal or UV count as one corner here. The
        // comparison is exact, so a hull point has to be a corner's position unchanged, not a
        // point near it.
        for (Vector3 p : m.positions)
            corners.insert({p.x, p.y, p.z});
        EXPECT_LE(half->hullPoints.size(), 64u);
        for (Vector3 p : half->hullPoints)
            EXPECT_TRUE(corners.count({p.x, p.y, p.z})) << p << " is not a corner of the half";
        ConvexHullCollider hull(half->hullPoints);
        // Checked from below only, because the hull of a half with hollows, such as a cut ring,
        // encloses more than the half itself. Up to 64 corners it must reach 99.9% of the half's
        // volume, beyond that 90%.
        EXPECT_GE(hull.LocalVolume(), half->volume * (corners.size() <= 64 ? 1 - 1e-3 : 0.9));
    }
    if (capArea)
        *capArea = area;
}

// One solid, one plane and the outcome expected. Zero is a real answer for an area, so a negative
// number marks a value that is not checked.
struct CutCase
{
    const char* name;
    // A factory rather than a mesh: the solid is built when its case runs, and no two cases share
    // one.
    std::function<std::shared_ptr<Mesh>()> mesh;
    Plane plane;
    SliceStatus status;
    /// Volume behind the plane, when known (negative: not checked).
    double behind = -1;
    /// Area of the cut face, when known.
    double capArea = -1;
};

// Cut along its diagonal, the unit cube shows a rectangle one edge long and one face diagonal
// wide, so this is also its area.
constexpr double SQRT2 = 1.4142135623730951;

// Centred on the origin, with faces at -0.5 and 0.5 on each axis; the plane distances in the table
// count on that.
std::shared_ptr<Mesh> UnitCube()
{
    return Mesh::Box();
}

// A plane is a normal and its distance from the origin along it. With {0, 1, 0} and 0.3 the cube
// is behind from y = -0.5 to 0.3, a volume of 0.8. Planes that only touch a face, an edge or a
// corner count as missed, and so does one 1e-7 inside a face, which would leave a sliver. The
// 8-cell ring cut at half height has 4 behind it and a face of 8.
const CutCase CUT_CASES[] = {
    {"cube through its centre", UnitCube, {{1, 0, 0}, 0}, SliceStatus::Cut, 0.5, 1},
    {"cube off centre", UnitCube, {{0, 1, 0}, 0.3f}, SliceStatus::Cut, 0.8, 1},
    {"cube tilted off centre", UnitCube, Plane::FromPointNormal({0.2f, 0.1f, 0}, {1, 0.3f, 0.2f}),
     SliceStatus::Cut},
    {"cube along its diagonal, through two edges", UnitCube, Plane::FromPointNormal({}, {1, -1, 0}),
     SliceStatus::Cut, 0.5, SQRT2},
    {"cube through two opposite corners", UnitCube, Plane::FromPointNormal({}, {1, 1, -2}), SliceStatus::Cut,
     0.5},
    {"cube along a face", UnitCube, {{1, 0, 0}, 0.5f}, SliceStatus::Missed},
    {"cube along a face, facing in", UnitCube, {{-1, 0, 0}, 0.5f}, SliceStatus::Missed},
    {"cube a hair inside a face", UnitCube, {{1, 0, 0}, 0.5f - 1e-7f}, SliceStatus::Missed},
    {"cube touched at a corner", UnitCube, Plane::FromPointNormal({0.5f, 0.5f, 0.5f}, {1, 1, 1}),
     SliceStatus::Missed},
    {"cube touched along an edge", UnitCube, Plane::FromPointNormal({0.5f, 0.5f, 0}, {1, 1, 0}),
     SliceStatus::Missed},
    {"cube missed entirely", UnitCube, {{0, 0, 1}, 3}, SliceStatus::Missed},
    {"sphere through its equator",
     [] { return Mesh::Sphere(0.5f, 24, 14); },
     {{0, 1, 0}, 0},
     SliceStatus::Cut,
     -1,
     PolygonArea(24, 0.5)},
    {"sphere tilted off centre", [] { return Mesh::Sphere(0.5f, 24, 14); },
     Plane::FromPointNormal({0.1f, 0.05f, -0.1f}, {0.3f, 1, 0.2f}), SliceStatus::Cut},
    {"sphere missed", [] { return Mesh::Sphere(0.5f, 24, 14); }, {{0, 1, 0}, 0.6f}, SliceStatus::Missed},
    {"torus across its ring: two faces",
     [] { return Mesh::Torus(0.5f, 0.15f, 32, 12); },
     {{1, 0, 0}, 0},
     SliceStatus::Cut,
     -1,
     2 * PolygonArea(12, 0.15)},
    {"torus flat through its middle: a face with a hole",
     [] { return Mesh::Torus(0.5f, 0.15f, 32, 12); },
     {{0, 1, 0}, 0},
     SliceStatus::Cut,
     -1,
     PolygonArea(32, 0.65) - PolygonArea(32, 0.35)},
    {"U across both prongs: two faces",
     [] {
         // The base of three cells lies below y = 1 and each prong is cut halfway up: 3 + 0.5 +
         // 0.5 = 4 behind, with two unit squares as the cut face.
         return Voxels({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}});
     },
     {{0, 1, 0}, 1.5f},
     SliceStatus::Cut,
     4,
     2},
    {"ring through its thickness: a face with a hole",
     [] { return Voxels(Ring(3, false)); },
     {{0, 0, 1}, 0.5f},
     SliceStatus::Cut,
     4,
     8},
    {"ring with an island in its hole",
     [] { return Voxels(Ring(5, true)); },
     {{0, 0, 1}, 0.25f},
     SliceStatus::Cut,
     17 * 0.25,
     17},
    {"L along its step: the step face stays below",
     [] {
         // The plane runs along the top of the lower cells. Only the square under the upper cell
         // is opened, so the area is 1; the rest of that level was surface already and stays with
         // the lower half.
         return Voxels({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
     },
     {{0, 1, 0}, 1},
     SliceStatus::Cut,
     2,
     1},
    {"L along its step, plane turned over",
     [] {
         // The same plane with its normal reversed, so behind now means above y = 1: the single
         // upper cell, with volume 1.
         return Voxels({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
     },
     {{0, -1, 0}, -1},
     SliceStatus::Cut,
     1,
     1},
    {"cubes meeting at a corner, parted there",
     [] {
         // The cells share only the point {1, 1, 1}. The plane z = 1 separates them there without
         // going through either, so each half is a whole cell and the cut face has no area.
         return Voxels({{0, 0, 0}, {1, 1, 1}});
     },
     {{0, 0, 1}, 1},
     SliceStatus::Cut,
     1,
     0},
    {"cubes meeting at a corner, cut through both",
     [] {
         return Voxels({{0, 0, 0}, {1, 1, 1}});
     },
     Plane::FromPointNormal({1, 1, 1}, {1, 1, 1}), SliceStatus::Cut, 1},
};

class MeshSlicerCutTest : public testing::TestWithParam<CutCase>
{
};

TEST_P(MeshSlicerCutTest, GivesClosedHalvesOrNotCut)
{
    const CutCase& c = GetParam();
    std::shared_ptr<Mesh> mesh = c.mesh();
    // Corners within 1e-6 of each other count as one here. Checking the solid first keeps a badly
    // built fixture from looking like a failure of the slicer.
    ASSERT_EQ(MeshTopology::FindClosureFault(MeshTopology::Weld(mesh->positions, 1e-6f), mesh->indices), "")
        << "fixture not closed";
    // Slice has to leave its input alone; the copy is compared exactly afterwards.
    const std::vector<Vector3> before = mesh->positions;

    SliceResult r = MeshSlicer::Slice(*mesh, c.plane);

    EXPECT_EQ(r.status, c.status) << r.message;
    EXPECT_EQ(mesh->positions, before);
    // A plane that misses hands back no meshes, not the whole solid as one half, and says why in
    // the message.
    if (c.status != SliceStatus::Cut)
    {
        EXPECT_FALSE(r.negative.mesh);
        EXPECT_FALSE(r.positive.mesh);
        EXPECT_FALSE(r.message.empty());
        return;
    }
    CapArea cap;
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*mesh, c.plane, r, &cap));
    // The two halves could agree on a total that is too large. Triangles folded back over the face
    // would show up here as reversed area.
    EXPECT_NEAR(cap.reversed, 0.0, 1e-9) << "cut face triangles overlap";
    if (c.behind >= 0)
    {
        EXPECT_NEAR(r.negative.volume, c.behind, c.behind * 1e-4);
    }
    if (c.capArea >= 0)
    {
        // The fixed 1e-6 serves the case whose expected area is 0, where a relative tolerance
        // would allow nothing.
        EXPECT_NEAR(cap.total, c.capArea, 1e-6 + c.capArea * 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshSlicerCutTest, testing::ValuesIn(CUT_CASES), CaseName<CutCase>);

struct RefusalCase
{
    const char* name;
    // Changes a fresh box and its material list in place, so one case cannot affect the next.
    std::function<void(Mesh&, std::vector<std::uint32_t>& materials)> spoil;
    Plane plane;
    SliceStatus status;
};

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

// The plane x = 0 would cut an unspoiled box in two, so in the rows that use it the refusal comes
// from what `spoil` did. The last rows leave the box alone and give an unusable plane; one normal
// there is finite and not zero, but only about 3e-6 long.
const RefusalCase REFUSAL_CASES[] = {
    {"open: a triangle missing",
     [](Mesh& m, auto&) { m.indices.resize(m.indices.size() - 3); },
     {{1, 0, 0}, 0},
     SliceStatus::NotClosed},
    {"one triangle wound the wrong way",
     [](Mesh& m, auto&) { std::swap(m.indices[0], m.indices[1]); },
     {{1, 0, 0}, 0},
     SliceStatus::NotClosed},
    {"turned inside out",
     [](Mesh& m, auto&)
     {
         // With all triangles turned over, neighbours still agree with each other, so matching
         // edges alone cannot tell this mesh from a good one.
         for (std::size_t t = 0; t < m.indices.size(); t += 3)
             std::swap(m.indices[t], m.indices[t + 1]);
     },
     {{1, 0, 0}, 0},
     SliceStatus::NotClosed},
    {"a face doubled",
     [](Mesh& m, auto&) {
         // The added triangle and its back cancel out in volume and in edge directions, so totals
         // stay as they were.
         m.indices.insert(m.indices.end(), {0, 1, 2, 0, 2, 1});
     },
     {{1, 0, 0}, 0},
     SliceStatus::NotClosed},
    {"index past the vertices",
     [](Mesh& m, auto&) { m.indices[4] = 999; },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"indices not whole triangles",
     [](Mesh& m, auto&) { m.indices.pop_back(); },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"no triangles", [](Mesh& m, auto&) { m.indices.clear(); }, {{1, 0, 0}, 0}, SliceStatus::InvalidMesh},
    {"position not finite",
     [](Mesh& m, auto&) { m.positions[3].y = NaN; },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"normal not finite",
     [](Mesh& m, auto&) { m.normals[3].y = INF; },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"normals missing for some vertices",
     [](Mesh& m, auto&) { m.normals.pop_back(); },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"materials for the wrong number of triangles",
     [](Mesh&, auto& mats) { mats.assign(5, 0); },
     {{1, 0, 0}, 0},
     SliceStatus::InvalidMesh},
    {"flat: a triangle and its back",
     [](Mesh& m, auto&)
     {
         // Each edge is matched, yet the shape encloses nothing. Normals and UVs are cleared so
         // that their count does not become the reason for refusing it.
         m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
         m.normals.clear();
         m.uvs.clear();
         m.indices = {0, 1, 2, 0, 2, 1};
     },
     {{1, 0, 0}, 0.5f},
     SliceStatus::InvalidMesh},
    {"plane normal not finite", [](Mesh&, auto&) {}, {{NaN, 0, 0}, 0}, SliceStatus::InvalidPlane},
    {"plane distance infinite", [](Mesh&, auto&) {}, {{1, 0, 0}, INF}, SliceStatus::InvalidPlane},
    {"plane normal zero", [](Mesh&, auto&) {}, Plane::FromPointNormal({}, {0, 0, 0}),
     SliceStatus::InvalidPlane},
    {"plane normal too short for a direction",
     [](Mesh&, auto&) {},
     {{3e-6f, 1e-6f, 0}, 0},
     SliceStatus::InvalidPlane},
};

class MeshSlicerRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(MeshSlicerRefusalTest, RefusesWithAReason)
{
    const RefusalCase& c = GetParam();
    auto mesh = Mesh::Box();
    std::vector<std::uint32_t> materials;
    c.spoil(*mesh, materials);
    // The list stays empty in all but one case, and an empty one is accepted: it means no
    // materials were given.
    SliceResult r = MeshSlicer::Slice(*mesh, c.plane, {}, materials);
    EXPECT_EQ(r.status, c.status) << r.message;
    EXPECT_FALSE(r.IsCut());
    EXPECT_FALSE(r.negative.mesh);
    EXPECT_FALSE(r.positive.mesh);
    EXPECT_FALSE(r.message.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshSlicerRefusalTest, testing::ValuesIn(REFUSAL_CASES),
                         CaseName<RefusalCase>);

TEST(MeshSlicerTest, HalfUnderTheMinimumVolumeIsNotCut)
{
    auto cube = Mesh::Box();
    const Plane plane{{1, 0, 0}, 0.4f}; // leaves 0.1 in front
    SliceOptions options;
    // The smaller half is 0.5 - 0.4 = 0.1. That is under 0.15 and over 0.05, so the same plane is
    // refused first and cut the second time.
    options.minVolume = 0.15;
    SliceResult refused = MeshSlicer::Slice(*cube, plane, options);
    EXPECT_EQ(refused.status, SliceStatus::TooSmall) << refused.message;
    EXPECT_FALSE(refused.positive.mesh);

    options.minVolume = 0.05;
    SliceResult cut = MeshSlicer::Slice(*cube, plane, options);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*cube, plane, cut));
    EXPECT_NEAR(cut.positive.volume, 0.1, 1e-5);
}

TEST(MeshSlicerTest, NewCornersTakeNormalsAndUvsFromAlongTheCutEdge)
{
    // UVs that follow position linearly must still do so at the new corners; normals that point away
    // from the centre must still roughly do so.
    auto sphere = Mesh::Sphere(0.5f, 16, 10);
    for (std::size_t i = 0; i < sphere->positions.size(); ++i)
    {
        Vector3 p = sphere->positions[i];
        // Blending two corners of an edge reproduces a linear formula exactly, so a new corner
        // with the wrong blend or from the wrong edge breaks it.
        sphere->uvs[i] = {p.x + 2 * p.y, p.z};
        sphere->normals[i] = p.Normalized();
    }
    const Plane plane = Plane::FromPointNormal({0.05f, 0.1f, 0}, {0.4f, 1, -0.3f});
    SliceResult r = MeshSlicer::Slice(*sphere, plane);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*sphere, plane, r));
    for (const SliceHalf* half : {&r.negative, &r.positive})
    {
        const Mesh& m = *half->mesh;
        // Without a material list the sides are material 0 and come first. The cut face is left
        // out because its UVs and normals do not come from the sphere.
        const SubMesh& body = half->subMeshes[0];
        ASSERT_EQ(body.material, 0u);
        for (std::uint32_t i = body.firstIndex; i < body.firstIndex + body.indexCount; ++i)
        {
            std::uint32_t v = m.indices[i];
            Vector3 p = m.positions[v];
            EXPECT_NEAR(m.uvs[v].x, p.x + 2 * p.y, 1e-5f);
            EXPECT_NEAR(m.uvs[v].y, p.z, 1e-5f);
            // A blended normal only approximates the direction from the centre; 0.98 allows about
            // 11 degrees.
            EXPECT_GT(Vector3::Dot(m.normals[v], p.Normalized()), 0.98f);
        }
    }
}

TEST(MeshSlicerTest, CutFaceUvsKeepDistancesAtTheirScale)
{
    auto cube = Mesh::Box({2, 1, 1});
    const Plane plane = Plane::FromPointNormal({0.3f, 0, 0}, {1, 0.5f, 0.2f});
    SliceOptions options;
    options.capUvScale = 2;
    SliceResult r = MeshSlicer::Slice(*cube, plane, options);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*cube, plane, r));
    const Mesh& m = *r.negative.mesh;
    const SubMesh& cap = r.negative.subMeshes[r.negative.capSubMesh];
    ASSERT_GE(cap.indexCount, 3u);
    // Where the texture starts and how it is turned are left open. Only distances from one chosen
    // corner are compared: 0.5 apart on the face must be 1.0 apart in UV.
    std::uint32_t first = m.indices[cap.firstIndex];
    for (std::uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; ++i)
    {
        std::uint32_t v = m.indices[i];
        float world = Vector3::Distance(m.positions[v], m.positions[first]);
        float texture = Vector2::Distance(m.uvs[v], m.uvs[first]);
        EXPECT_NEAR(texture, world * 2, 1e-4f);
    }
}

TEST(MeshSlicerTest, MaterialsCarryOverAndTheCutFaceGetsItsOwn)
{
    auto cube = Mesh::Box();
    std::vector<std::uint32_t> materials(cube->TriangleCount());
    for (std::size_t t = 0; t < materials.size(); ++t)
        materials[t] = static_cast<std::uint32_t>((t / 2) % 2); // faces alternate between two materials
    const Plane plane = Plane::FromPointNormal({0.1f, 0, 0}, {1, 0.2f, 0.1f});

    SliceResult r = MeshSlicer::Slice(*cube, plane, {}, materials);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*cube, plane, r));
    for (const SliceHalf* half : {&r.negative, &r.positive})
    {
        // Sides of both materials reach each half, and the cut face adds a third run. No cut-face
        // material was set, so it received 2, the first number not in use.
        ASSERT_EQ(half->subMeshes.size(), 3u);
        EXPECT_EQ(half->subMeshes[half->capSubMesh].material, 2u);
        std::size_t triangles = 0;
        for (std::size_t s = 0; s < half->subMeshes.size(); ++s)
        {
            auto part = MeshSlicer::ExtractSubMesh(*half, s);
            ASSERT_TRUE(part);
            EXPECT_EQ(part->TriangleCount() * 3, half->subMeshes[s].indexCount);
            triangles += part->TriangleCount();
            // Each corner keeps the outline direction the whole half gave it, so the outlines of the
            // sides and of the cut face meet at the rim.
            ASSERT_EQ(part->outlineNormals.size(), part->positions.size());
            for (std::size_t v = 0; v < part->positions.size(); ++v)
            {
                // An extracted part has its own vertex list, so corners are looked up by value.
                // Position and outline direction must match on the same vertex of the half.
                bool found = false;
                for (std::size_t w = 0; w < half->mesh->positions.size() && !found; ++w)
                    found = half->mesh->positions[w] == part->positions[v] &&
                            half->mesh->outlineNormals[w] == part->outlineNormals[v];
                EXPECT_TRUE(found) << "corner " << v << " of run " << s;
            }
        }
        EXPECT_EQ(triangles, half->mesh->TriangleCount());
    }
    // The runs are numbered 0 to 2; an index past them gives no mesh.
    EXPECT_FALSE(MeshSlicer::ExtractSubMesh(r.negative, 3));

    // Cutting a half again with the same cut-face material keeps one run for every cut face.
    SliceOptions again;
    // Material 2 is already the first cut's face, so the second face joins that run and the count
    // stays at three. ExpectSoundCut is told of earlier faces because the run now holds triangles
    // from both planes.
    again.capMaterial = 2;
    const Plane second{{0, 0, 1}, 0.1f};
    SliceResult r2 = MeshSlicer::Slice(*r.negative.mesh, second, again, r.negative.triangleMaterials);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*r.negative.mesh, second, r2, nullptr, true));
    EXPECT_EQ(r2.positive.subMeshes.size(), 3u);
    EXPECT_EQ(r2.positive.subMeshes[r2.positive.capSubMesh].material, 2u);
}

TEST(MeshSlicerTest, PiecesCutAgainStayClosedAndAddUp)
{
    // A prop may be cut three times; each piece is cut as any mesh would be.
    auto sphere = Mesh::Sphere(0.5f, 20, 12);
    const Plane planes[] = {Plane::FromPointNormal({0.02f, 0, 0}, {1, 0.1f, 0}),
                            Plane::FromPointNormal({0, 0.1f, 0}, {0.2f, 1, 0.3f}),
                            Plane::FromPointNormal({-0.2f, 0.15f, 0.1f}, {0.5f, -0.2f, 1})};
    std::shared_ptr<Mesh> piece = sphere;
    // Empty for the first cut, when the sphere is all one material. Later cuts pass on the list
    // from the half before, which has one entry per triangle.
    std::vector<std::uint32_t> materials;
    SliceOptions options;
    options.capMaterial = 1;
    for (const Plane& plane : planes)
    {
        SliceResult r = MeshSlicer::Slice(*piece, plane, options, materials);
        ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*piece, plane, r, nullptr, true));
        if (!r.IsCut())
            return;
        // The result goes away at the end of the pass, so the mesh is kept through its shared
        // pointer and the materials are copied.
        piece = r.negative.mesh;
        materials = r.negative.triangleMaterials;
    }
}

TEST(MeshSlicerTest, RecentredHalvesSitAroundTheirCentroid)
{
    auto cube = Mesh::Box();
    SliceOptions options;
    options.recenter = true;
    SliceResult r = MeshSlicer::Slice(*cube, {{1, 0, 0}, 0}, options);
    ASSERT_TRUE(r.IsCut()) << r.message;
    // The centroid tells where the half was in the original cube, while its mesh and hull points
    // are moved to sit around the origin. The half from x = -0.5 to 0 has its centroid at -0.25
    // and ends up from -0.25 to 0.25, and so does the other one.
    EXPECT_NEAR((r.negative.centroid - Vector3{-0.25f, 0, 0}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((r.positive.centroid - Vector3{0.25f, 0, 0}).Magnitude(), 0.0f, 1e-5f);
    for (const SliceHalf* half : {&r.negative, &r.positive})
    {
        EXPECT_NEAR(half->mesh->BoundsCenter().Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR(half->mesh->BoundsMin().x, -0.25f, 1e-5f);
        // Starts above any x the hull can have, so the first point replaces it.
        float lo = 1;
        for (Vector3 p : half->hullPoints)
            lo = std::min(lo, p.x);
        EXPECT_NEAR(lo, -0.25f, 1e-5f);
        EXPECT_NEAR(ConvexHullCollider(half->hullPoints).LocalVolume(), 0.5f, 1e-4f);
    }
}

TEST(MeshSlicerTest, HullKeepsEveryCornerWhenAsked)
{
    auto sphere = Mesh::Sphere(0.5f, 24, 14);
    SliceOptions options;
    // Zero lifts the limit of 64 points. With all corners kept, even this round half must be held
    // to within 0.1%, not the 90% allowed to a reduced hull.
    options.maxHullPoints = 0;
    SliceResult r = MeshSlicer::Slice(*sphere, Plane::FromPointNormal({0, 0.1f, 0}, {0.2f, 1, 0}), options);
    ASSERT_TRUE(r.IsCut()) << r.message;
    for (const SliceHalf* half : {&r.negative, &r.positive})
    {
        EXPECT_GT(half->hullPoints.size(), 64u);
        EXPECT_GE(ConvexHullCollider(half->hullPoints).LocalVolume(), half->volume * (1 - 1e-3));
    }
}

TEST(MeshSlicerTest, MeshWithoutNormalsOrUvsStillCuts)
{
    auto cube = Mesh::Box();
    // Leaving out all normals or UVs is allowed, unlike a list that is one short, which is
    // refused. ExpectSoundCut then requires both halves to have complete lists, so the slicer has
    // to fill them in.
    cube->normals.clear();
    cube->uvs.clear();
    const Plane plane{{0, 1, 0}, 0.1f};
    SliceResult r = MeshSlicer::Slice(*cube, plane);
    ASSERT_NO_FATAL_FAILURE(ExpectSoundCut(*cube, plane, r));
}

} // namespace
