#include "platform/geometry/MeshSlicer.h"

#include "platform/geometry/KeyIndexMap.h"
#include "platform/geometry/MeshTopology.h"
#include "platform/geometry/MeshVolume.h"
#include "platform/geometry/PolygonTriangulator.h"
#include "platform/geometry/QuickHull.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace swirl
{

namespace
{
constexpr std::uint32_t NONE = ~std::uint32_t{0};
// Tolerances as fractions of the mesh's largest extent. Corners closer than the weld tolerance are one
// point (a sphere's seam is a few float steps apart); corners within the plane tolerance of the plane
// lie on it, so a cut just beside a face or a corner counts as along it rather than leaving a sliver.
constexpr double WELD_TOLERANCE = 1e-6;
constexpr double PLANE_TOLERANCE = 1e-5;
// The shortest plane normal taken (as for Vector3::Normalized).
constexpr double MIN_NORMAL = 1e-5;
// A half smaller than this share of the whole is rounding, not a piece.
constexpr double MIN_SHARE = 1e-7;

bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Vector2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A corner of an output triangle before the halves get their own vertex lists: a position, its
// shading, and the surface point (welded id) it stands on.
struct PoolVertex
{
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    std::uint32_t point;
};

struct HalfParts
{
    /// Pool indices, three per triangle.
    std::vector<std::uint32_t> corners;
    std::vector<std::uint32_t> materials;
    /// Directed edges between points on the plane, where the half's surface may stop.
    std::vector<std::uint64_t> planeEdges;
};

// The points farthest out along `count` directions spread evenly over the sphere (a Fibonacci
// spiral): corners of the points' hull, as many of them as a collider should carry. Directions go in
// blocks of four, one vector register each.
std::vector<Vector3> ExtremePoints(const std::vector<Vector3>& points, int count)
{
    constexpr int BLOCK = 4;
    const int blocks = (count + BLOCK - 1) / BLOCK;
    const auto total = static_cast<std::size_t>(blocks * BLOCK);
    std::vector<float> dx(total), dy(total), dz(total);
    std::vector<std::uint32_t> at(total, 0);
    const double golden = Mathf::PI * (3.0 - std::sqrt(5.0));
    for (std::size_t k = 0; k < total; ++k)
    {
        // Directions past `count` repeat the first ones.
        const int d = static_cast<int>(k) % count;
        const double z = 1.0 - (2.0 * d + 1.0) / count, r = std::sqrt(std::max(0.0, 1.0 - z * z));
        dx[k] = static_cast<float>(r * std::cos(golden * d));
        dy[k] = static_cast<float>(r * std::sin(golden * d));
        dz[k] = static_cast<float>(z);
    }
    // Four directions at once in the compilers' portable vector types (SSE on a PC, NEON on a phone).
    using Lanes = float __attribute__((vector_size(BLOCK * sizeof(float))));
    using LaneIds = std::int32_t __attribute__((vector_size(BLOCK * sizeof(std::int32_t))));
    for (std::size_t b = 0; b < total; b += BLOCK)
    {
        Lanes bx, by, bz, far;
        for (int k = 0; k < BLOCK; ++k)
        {
            bx[k] = dx[b + static_cast<std::size_t>(k)];
            by[k] = dy[b + static_cast<std::size_t>(k)];
            bz[k] = dz[b + static_cast<std::size_t>(k)];
            far[k] = -std::numeric_limits<float>::infinity();
        }
        LaneIds which{};
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Lanes h = points[i].x * bx + points[i].y * by + points[i].z * bz;
            const LaneIds further = h > far;
            far = further ? h : far;
            const LaneIds index = LaneIds{} + static_cast<std::int32_t>(i);
            which = further ? index : which;
        }
        for (int k = 0; k < BLOCK; ++k)
            at[b + static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(which[k]);
    }
    std::vector<char> keep(points.size(), 0);
    std::vector<Vector3> out;
    for (std::uint32_t i : at)
        if (!keep[i])
        {
            keep[i] = 1;
            out.push_back(points[i]);
        }
    return out;
}

// A plane crosses about as many edges as a loop around the mesh has: some multiple of the square root
// of the triangle count.
std::size_t ExpectedCuts(const Mesh& mesh)
{
    return 16 + 4 * static_cast<std::size_t>(std::sqrt(static_cast<double>(mesh.TriangleCount())));
}

SliceResult Refuse(SliceStatus status, std::string message)
{
    SliceResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

// One cut in progress: the welded surface of the mesh, where each point lies against the plane, and
// the triangles handed to each half.
class Cut
{
public:
    Cut(const Mesh& mesh, std::span<const std::uint32_t> materials, const SliceOptions& options)
        : mesh(mesh), materials(materials), options(options), pointCuts(ExpectedCuts(mesh)),
          vertexCuts(ExpectedCuts(mesh))
    {
    }

    SliceResult Run(const Plane& plane);

private:
    bool OnPlane(std::uint32_t point) const { return point >= originalPoints || side[point] == 0; }
    std::uint32_t CutVertex(std::uint32_t ra, std::uint32_t rb, Vector3 faceNormal);
    void AddTriangle(int half, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t material);
    void SplitTriangle(std::size_t t);
    SliceStatus CloseOpening(std::string& message);
    bool PlaneEdgesClose(int half) const;
    SliceHalf Build(int half) const;

    const Mesh& mesh;
    std::span<const std::uint32_t> materials;
    const SliceOptions& options;
    bool hasNormals = false;
    bool hasUvs = false;
    double normal[3] = {0, 0, 0};
    double offset = 0;
    double planeTolerance = 0;
    std::uint32_t capMaterial = 0;

    std::vector<std::uint32_t> weld;
    std::size_t originalPoints = 0;
    /// Per point id: originals first (the vertex index of their representative), then cut points.
    std::vector<Vector3> pointPositions;
    std::vector<double> distance;
    std::vector<signed char> side;
    std::vector<PoolVertex> pool;
    KeyIndexMap pointCuts;
    KeyIndexMap vertexCuts;
    HalfParts halves[2];
    /// Where each half's cut-face triangles begin in its corner list.
    std::size_t capStart[2] = {0, 0};
};

std::uint32_t Cut::CutVertex(std::uint32_t ra, std::uint32_t rb, Vector3 faceNormal)
{
    if (ra > rb)
        std::swap(ra, rb);
    if (const std::uint32_t* found = vertexCuts.Find(KeyIndexMap::EdgeKey(ra, rb)))
        return *found;
    // The point is computed once per welded edge, from its lower id, so both triangles beside the edge
    // get the very same position whichever way they run it.
    std::uint32_t pa = weld[ra], pb = weld[rb];
    std::uint32_t lo = std::min(pa, pb), hi = std::max(pa, pb);
    const double t = distance[lo] / (distance[lo] - distance[hi]);
    auto [point, added] =
        pointCuts.Insert(KeyIndexMap::EdgeKey(lo, hi), static_cast<std::uint32_t>(pointPositions.size()));
    if (added)
    {
        Vector3 a = pointPositions[lo], b = pointPositions[hi];
        pointPositions.push_back({static_cast<float>(a.x + (double(b.x) - a.x) * t),
                                  static_cast<float>(a.y + (double(b.y) - a.y) * t),
                                  static_cast<float>(a.z + (double(b.z) - a.z) * t)});
    }
    const float s = static_cast<float>(pa == lo ? t : 1.0 - t);
    PoolVertex v;
    v.point = *point;
    v.position = pointPositions[v.point];
    if (hasNormals)
    {
        v.normal = Vector3::LerpUnclamped(mesh.normals[ra], mesh.normals[rb], s).Normalized();
        if (v.normal.SqrMagnitude() == 0)
            v.normal = faceNormal;
    }
    if (hasUvs)
        v.uv = Vector2::LerpUnclamped(mesh.uvs[ra], mesh.uvs[rb], s);
    auto index = static_cast<std::uint32_t>(pool.size());
    pool.push_back(v);
    vertexCuts.Insert(KeyIndexMap::EdgeKey(ra, rb), index);
    return index;
}

void Cut::AddTriangle(int half, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t material)
{
    HalfParts& h = halves[half];
    h.corners.insert(h.corners.end(), {a, b, c});
    h.materials.push_back(material);
    const std::uint32_t run[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& e : run)
    {
        std::uint32_t from = pool[e[0]].point, to = pool[e[1]].point;
        if (OnPlane(from) && OnPlane(to))
            h.planeEdges.push_back(KeyIndexMap::EdgeKey(from, to));
    }
}

void Cut::SplitTriangle(std::size_t t)
{
    const std::uint32_t r[3] = {mesh.indices[t * 3], mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]};
    const std::uint32_t p[3] = {weld[r[0]], weld[r[1]], weld[r[2]]};
    if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0])
        return;
    const std::uint32_t material = materials.empty() ? 0 : materials[t];
    const int s[3] = {side[p[0]], side[p[1]], side[p[2]]};
    const int behind = (s[0] < 0) + (s[1] < 0) + (s[2] < 0);
    const int ahead = (s[0] > 0) + (s[1] > 0) + (s[2] > 0);
    auto halfOf = [](int sign) { return sign < 0 ? 0 : 1; };
    const Vector3 faceNormal = Vector3::Cross(pointPositions[p[1]] - pointPositions[p[0]],
                                              pointPositions[p[2]] - pointPositions[p[0]]);
    if (behind == 0 && ahead == 0)
    {
        // A face lying in the plane bounds the half it faces away from.
        double facing = normal[0] * faceNormal.x + normal[1] * faceNormal.y + normal[2] * faceNormal.z;
        AddTriangle(facing > 0 ? 0 : 1, r[0], r[1], r[2], material);
        return;
    }
    if (behind == 0 || ahead == 0)
    {
        AddTriangle(behind == 0 ? 1 : 0, r[0], r[1], r[2], material);
        return;
    }
    const Vector3 shading = faceNormal.Normalized();
    for (int k = 0; k < 3; ++k)
    {
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        if (s[k] == 0)
        {
            // Through a corner: the opposite edge is cut and each side keeps one triangle.
            std::uint32_t x = CutVertex(r[k1], r[k2], shading);
            AddTriangle(halfOf(s[k1]), r[k], r[k1], x, material);
            AddTriangle(halfOf(s[k2]), r[k], x, r[k2], material);
            return;
        }
    }
    for (int k = 0; k < 3; ++k)
    {
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        if (s[k] != s[k1] && s[k] != s[k2])
        {
            // One corner alone on its side keeps a triangle; the other side keeps a quad.
            std::uint32_t x = CutVertex(r[k], r[k1], shading);
            std::uint32_t y = CutVertex(r[k2], r[k], shading);
            AddTriangle(halfOf(s[k]), r[k], x, y, material);
            AddTriangle(halfOf(s[k1]), x, r[k1], r[k2], material);
            AddTriangle(halfOf(s[k1]), x, r[k2], y, material);
            return;
        }
    }
}

SliceStatus Cut::CloseOpening(std::string& message)
{
    capStart[0] = halves[0].corners.size();
    capStart[1] = halves[1].corners.size();
    // The edges on the plane that the half behind runs in one direction only bound its opening; the
    // half in front runs each of them the other way. The cut face runs them as the half in front does.
    KeyIndexMap behindEdges(halves[0].planeEdges.size());
    for (std::uint64_t e : halves[0].planeEdges)
        behindEdges.Insert(e, 0);
    struct Edge
    {
        std::uint32_t from, to;
    };
    std::vector<Edge> edges;
    KeyIndexMap localOf(64);
    std::vector<std::uint32_t> points;
    auto local = [&](std::uint32_t point)
    {
        auto [index, added] = localOf.Insert(point, static_cast<std::uint32_t>(points.size()));
        if (added)
            points.push_back(point);
        return *index;
    };
    for (std::uint64_t e : halves[0].planeEdges)
    {
        auto from = static_cast<std::uint32_t>(e >> 32), to = static_cast<std::uint32_t>(e);
        if (!behindEdges.Find(KeyIndexMap::EdgeKey(to, from)))
            edges.push_back({local(to), local(from)});
    }
    if (edges.empty())
        return SliceStatus::Cut; // pieces apart from one another: nothing was opened

    // The plane's own frame: u, v and the normal make a right-handed basis, so a loop running
    // counter-clockwise in (u, v) faces along the normal.
    double n[3] = {normal[0], normal[1], normal[2]};
    double u[3];
    if (std::fabs(n[0]) < 0.6)
        u[0] = 0, u[1] = n[2], u[2] = -n[1];
    else
        u[0] = -n[2], u[1] = 0, u[2] = n[0];
    double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& c : u)
        c /= ul;
    double v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    std::vector<PolygonTriangulator::Point> flat(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        Vector3 q = pointPositions[points[i]];
        flat[i] = {q.x * u[0] + q.y * u[1] + q.z * u[2], q.x * v[0] + q.y * v[1] + q.z * v[2]};
    }

    // Walk the edges into loops. Where loops touch at a corner, the sharpest left turn keeps each loop
    // to its own piece of the face.
    std::vector<std::uint32_t> firstOut(points.size() + 1, 0);
    for (const Edge& e : edges)
        ++firstOut[e.from + 1];
    std::partial_sum(firstOut.begin(), firstOut.end(), firstOut.begin());
    std::vector<std::uint32_t> outEdges(edges.size());
    {
        std::vector<std::uint32_t> fill(firstOut.begin(), firstOut.end() - 1);
        for (std::uint32_t i = 0; i < edges.size(); ++i)
            outEdges[fill[edges[i].from]++] = i;
    }
    std::vector<char> used(edges.size(), 0);
    std::vector<std::vector<std::uint32_t>> loops;
    for (std::uint32_t first = 0; first < edges.size(); ++first)
    {
        if (used[first])
            continue;
        std::vector<std::uint32_t> loop;
        std::uint32_t e = first;
        const std::uint32_t start = edges[first].from;
        while (true)
        {
            used[e] = 1;
            loop.push_back(edges[e].from);
            const std::uint32_t at = edges[e].to;
            if (at == start)
                break;
            const PolygonTriangulator::Point a = flat[edges[e].from], b = flat[at];
            std::uint32_t best = NONE;
            double bestTurn = -10;
            for (std::uint32_t k = firstOut[at]; k < firstOut[at + 1]; ++k)
            {
                std::uint32_t f = outEdges[k];
                if (used[f])
                    continue;
                const PolygonTriangulator::Point c = flat[edges[f].to];
                double ix = b.x - a.x, iy = b.y - a.y, ox = c.x - b.x, oy = c.y - b.y;
                double turn = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
                if (best == NONE || turn > bestTurn)
                    best = f, bestTurn = turn;
            }
            if (best == NONE)
            {
                message = "the cut's outline does not close";
                return SliceStatus::CapFailed;
            }
            e = best;
        }
        loops.push_back(std::move(loop));
    }

    std::vector<std::uint32_t> triangles;
    bool overlapped = false;
    if (!PolygonTriangulator::Triangulate(flat, loops, triangles, &overlapped))
    {
        message = "the cut face has no outline to fill";
        return SliceStatus::CapFailed;
    }
    if (overlapped)
    {
        message = "the cut's outlines cross one another";
        return SliceStatus::CapFailed;
    }

    const Vector3 facing{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    const auto firstCap = static_cast<std::uint32_t>(pool.size());
    for (int h = 0; h < 2; ++h)
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            PoolVertex cap;
            cap.point = points[i];
            cap.position = pointPositions[cap.point];
            cap.normal = h == 0 ? facing : -facing;
            cap.uv = {static_cast<float>(flat[i].x) * options.capUvScale,
                      static_cast<float>(flat[i].y) * options.capUvScale};
            pool.push_back(cap);
        }
    const auto count = static_cast<std::uint32_t>(points.size());
    for (std::size_t t = 0; t < triangles.size(); t += 3)
    {
        std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        halves[0].corners.insert(halves[0].corners.end(), {firstCap + a, firstCap + b, firstCap + c});
        halves[0].materials.push_back(capMaterial);
        halves[1].corners.insert(halves[1].corners.end(),
                                 {firstCap + count + a, firstCap + count + c, firstCap + count + b});
        halves[1].materials.push_back(capMaterial);
    }
    return SliceStatus::Cut;
}

bool Cut::PlaneEdgesClose(int half) const
{
    const HalfParts& parts = halves[half];
    std::vector<std::uint64_t> edges = parts.planeEdges;
    for (std::size_t i = capStart[half]; i < parts.corners.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k)
            edges.push_back(KeyIndexMap::EdgeKey(pool[parts.corners[i + k]].point,
                                                 pool[parts.corners[i + (k + 1) % 3]].point));
    KeyIndexMap runs(edges.size());
    for (std::uint64_t e : edges)
        if (!runs.Insert(e, 0).second)
            return false;
    for (std::uint64_t e : edges)
        if (!runs.Find(
                KeyIndexMap::EdgeKey(static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(e >> 32))))
            return false;
    return true;
}

SliceHalf Cut::Build(int half) const
{
    const HalfParts& parts = halves[half];
    const std::size_t triangles = parts.materials.size();
    std::vector<std::uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b)
                     { return parts.materials[a] < parts.materials[b]; });

    SliceHalf out;
    auto m = std::make_shared<Mesh>();
    std::vector<std::uint32_t> remap(pool.size(), NONE);
    // Which output vertices stand on one surface point, for the outline normals.
    std::vector<std::uint32_t> pointLocal(pointPositions.size(), NONE), positionIds;
    std::uint32_t points = 0;
    m->indices.reserve(triangles * 3);
    out.triangleMaterials.reserve(triangles);
    for (std::uint32_t t : order)
    {
        const std::uint32_t material = parts.materials[t];
        if (out.subMeshes.empty() || out.subMeshes.back().material != material)
            out.subMeshes.push_back({material, static_cast<std::uint32_t>(m->indices.size()), 0});
        out.subMeshes.back().indexCount += 3;
        out.triangleMaterials.push_back(material);
        for (int k = 0; k < 3; ++k)
        {
            std::uint32_t c = parts.corners[t * 3 + static_cast<std::size_t>(k)];
            if (remap[c] == NONE)
            {
                remap[c] = static_cast<std::uint32_t>(m->positions.size());
                m->positions.push_back(pool[c].position);
                if (hasNormals)
                    m->normals.push_back(pool[c].normal);
                m->uvs.push_back(pool[c].uv);
                std::uint32_t& local = pointLocal[pool[c].point];
                if (local == NONE)
                    local = points++;
                positionIds.push_back(local);
            }
            m->indices.push_back(remap[c]);
        }
    }
    // The cut face keeps a run of its own even when this half has no opening (separate pieces).
    auto cap = std::find_if(out.subMeshes.begin(), out.subMeshes.end(),
                            [&](const SubMesh& s) { return s.material >= capMaterial; });
    if (cap == out.subMeshes.end() || cap->material != capMaterial)
    {
        auto at =
            static_cast<std::uint32_t>(cap == out.subMeshes.end() ? m->indices.size() : cap->firstIndex);
        cap = out.subMeshes.insert(cap, {capMaterial, at, 0});
    }
    out.capSubMesh = static_cast<std::size_t>(cap - out.subMeshes.begin());

    // Volume and centroid from the signed tetrahedra about the origin.
    double volume6 = 0, cx = 0, cy = 0, cz = 0;
    for (std::size_t i = 0; i < m->indices.size(); i += 3)
    {
        Vector3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                c = m->positions[m->indices[i + 2]];
        double t6 = MeshVolume::Tetrahedron6(a, b, c);
        volume6 += t6;
        cx += t6 * (double(a.x) + b.x + c.x);
        cy += t6 * (double(a.y) + b.y + c.y);
        cz += t6 * (double(a.z) + b.z + c.z);
    }
    out.volume = volume6 / 6.0;
    out.centroid = {static_cast<float>(cx / (4 * volume6)), static_cast<float>(cy / (4 * volume6)),
                    static_cast<float>(cz / (4 * volume6))};

    // The hull from each surface point once.
    std::vector<char> seen(pointPositions.size(), 0);
    std::vector<Vector3> corners;
    for (std::uint32_t c : parts.corners)
        if (!seen[pool[c].point])
        {
            seen[pool[c].point] = 1;
            corners.push_back(pool[c].position);
        }
    // A smooth half has nearly all its points on its hull; a collider needs far fewer.
    if (options.maxHullPoints > 0 && corners.size() > static_cast<std::size_t>(options.maxHullPoints))
        corners = ExtremePoints(corners, options.maxHullPoints);
    std::vector<std::uint32_t> kept = QuickHull::Corners(corners);
    btConvexHullComputer exact;
    if (kept.empty() && corners.size() >= 4 &&
        exact.compute(&corners[0].x, sizeof(Vector3), static_cast<int>(corners.size()), 0, 0) >= 0)
        for (int i = 0; i < exact.original_vertex_index.size(); ++i)
            kept.push_back(static_cast<std::uint32_t>(exact.original_vertex_index[i]));
    if (kept.empty())
        out.hullPoints = std::move(corners);
    else
        for (std::uint32_t i : kept)
            out.hullPoints.push_back(corners[i]);

    if (options.recenter)
    {
        for (Vector3& q : m->positions)
            q -= out.centroid;
        for (Vector3& q : out.hullPoints)
            q -= out.centroid;
    }
    m->MarkChanged(positionIds);
    out.mesh = std::move(m);
    return out;
}

SliceResult Cut::Run(const Plane& plane)
{
    // The plane, normalised in double so that a caller's slightly long normal still cuts where meant.
    const double nx = plane.normal.x, ny = plane.normal.y, nz = plane.normal.z;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!std::isfinite(length) || !std::isfinite(plane.distance))
        return Refuse(SliceStatus::InvalidPlane, "the plane is not finite");
    // A blade moving along its own edge gives a normal of next to no length and no clear direction.
    if (length < MIN_NORMAL)
        return Refuse(SliceStatus::InvalidPlane, "the plane's normal is too short to have a direction");
    normal[0] = nx / length;
    normal[1] = ny / length;
    normal[2] = nz / length;
    offset = plane.distance / length;

    const std::size_t n = mesh.positions.size();
    const std::size_t triangleCount = mesh.indices.size() / 3;
    if (mesh.indices.empty())
        return Refuse(SliceStatus::InvalidMesh, "the mesh has no triangles");
    if (mesh.indices.size() % 3 != 0)
        return Refuse(SliceStatus::InvalidMesh, "the mesh's " + std::to_string(mesh.indices.size()) +
                                                    " indices are not a whole number of triangles");
    if (n >= NONE)
        return Refuse(SliceStatus::InvalidMesh, "the mesh has too many vertices");
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= n)
            return Refuse(SliceStatus::InvalidMesh, "index " + std::to_string(i) + " (" +
                                                        std::to_string(mesh.indices[i]) + ") is past the " +
                                                        std::to_string(n) + " vertices");
    if (!mesh.normals.empty() && mesh.normals.size() != n)
        return Refuse(SliceStatus::InvalidMesh, "the mesh has " + std::to_string(mesh.normals.size()) +
                                                    " normals for " + std::to_string(n) + " vertices");
    if (!mesh.uvs.empty() && mesh.uvs.size() != n)
        return Refuse(SliceStatus::InvalidMesh, "the mesh has " + std::to_string(mesh.uvs.size()) +
                                                    " UVs for " + std::to_string(n) + " vertices");
    if (!materials.empty() && materials.size() != triangleCount)
        return Refuse(SliceStatus::InvalidMesh, std::to_string(materials.size()) + " materials for " +
                                                    std::to_string(triangleCount) + " triangles");
    hasNormals = !mesh.normals.empty();
    hasUvs = !mesh.uvs.empty();
    for (std::size_t i = 0; i < n; ++i)
        if (!Finite(mesh.positions[i]) || (hasNormals && !Finite(mesh.normals[i])) ||
            (hasUvs && !Finite(mesh.uvs[i])))
            return Refuse(SliceStatus::InvalidMesh, "vertex " + std::to_string(i) + " is not finite");
    std::uint32_t largest = 0;
    for (std::uint32_t mat : materials)
        largest = std::max(largest, mat);
    if (options.capMaterial >= 0)
        capMaterial = static_cast<std::uint32_t>(options.capMaterial);
    else if (largest == NONE)
        return Refuse(SliceStatus::InvalidMesh, "no material is left for the cut face");
    else
        capMaterial = largest + 1;

    Vector3 lo = mesh.positions[mesh.indices[0]], hi = lo;
    for (std::uint32_t i : mesh.indices)
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], mesh.positions[i][k]);
            hi[k] = std::max(hi[k], mesh.positions[i][k]);
        }
    const double extent = std::max({double(hi.x) - lo.x, double(hi.y) - lo.y, double(hi.z) - lo.z});
    if (!(extent > 0) || !std::isfinite(extent))
        return Refuse(SliceStatus::InvalidMesh, "the mesh has no extent");

    weld = MeshTopology::Weld(mesh.positions, static_cast<float>(extent * WELD_TOLERANCE));
    if (std::string fault = MeshTopology::FindClosureFault(weld, mesh.indices); !fault.empty())
        return Refuse(SliceStatus::NotClosed, "the mesh is not closed: " + fault);
    originalPoints = n;
    pointPositions.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        pointPositions[i] = mesh.positions[weld[i]];
    const double whole = MeshVolume::Signed(pointPositions, mesh.indices);
    if (whole < 0)
        return Refuse(SliceStatus::NotClosed, "the mesh's faces are turned inwards");
    if (!(whole > extent * extent * extent * 1e-12))
        return Refuse(SliceStatus::InvalidMesh, "the mesh encloses no volume");

    planeTolerance = extent * PLANE_TOLERANCE;
    distance.assign(n, 0);
    side.assign(n, 0);
    bool anyBehind = false, anyAhead = false;
    for (std::uint32_t i : mesh.indices)
    {
        std::uint32_t p = weld[i];
        Vector3 q = pointPositions[p];
        double d = normal[0] * q.x + normal[1] * q.y + normal[2] * q.z - offset;
        distance[p] = d;
        side[p] = d > planeTolerance ? 1 : (d < -planeTolerance ? -1 : 0);
        anyBehind |= side[p] < 0;
        anyAhead |= side[p] > 0;
    }
    if (!anyBehind || !anyAhead)
        return Refuse(SliceStatus::Missed, "the plane does not pass through the mesh");

    pool.resize(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        pool[i].position = pointPositions[i];
        pool[i].normal = hasNormals ? mesh.normals[i] : Vector3{};
        pool[i].uv = hasUvs ? mesh.uvs[i] : Vector2{};
        pool[i].point = weld[i];
    }
    for (auto& h : halves)
    {
        h.corners.reserve(mesh.indices.size());
        h.materials.reserve(triangleCount);
    }
    for (std::size_t t = 0; t < triangleCount; ++t)
        SplitTriangle(t);

    std::string message;
    if (SliceStatus status = CloseOpening(message); status != SliceStatus::Cut)
        return Refuse(status, message);

    // Both halves must hold something worth a piece; checked before any mesh is made.
    const double floor = std::max(options.minVolume, whole * MIN_SHARE);
    for (int h = 0; h < 2; ++h)
    {
        double v6 = 0;
        const auto& c = halves[h].corners;
        for (std::size_t i = 0; i < c.size(); i += 3)
            v6 += MeshVolume::Tetrahedron6(pool[c[i]].position, pool[c[i + 1]].position,
                                           pool[c[i + 2]].position);
        if (!(v6 / 6.0 > floor))
            return Refuse(SliceStatus::TooSmall, std::string("the part ") +
                                                     (h == 0 ? "behind" : "in front of") +
                                                     " the plane encloses " + std::to_string(v6 / 6.0) +
                                                     ", not more than " + std::to_string(floor));
    }
    // Away from the plane the halves join up as the mesh did; on it, the cut face must meet the edges
    // where each half's surface stops, each once and the other way round. Checked here so that a fault
    // shows as a refusal rather than a broken piece in the game.
    for (int h = 0; h < 2; ++h)
        if (!PlaneEdgesClose(h))
            return Refuse(SliceStatus::CapFailed, "the cut face does not meet the cut's outline");

    SliceResult result;
    result.status = SliceStatus::Cut;
    result.negative = Build(0);
    result.positive = Build(1);
    return result;
}
} // namespace

const char* ToString(SliceStatus status)
{
    switch (status)
    {
    case SliceStatus::Cut:
        return "cut";
    case SliceStatus::Missed:
        return "missed";
    case SliceStatus::TooSmall:
        return "too small";
    case SliceStatus::InvalidPlane:
        return "invalid plane";
    case SliceStatus::InvalidMesh:
        return "invalid mesh";
    case SliceStatus::NotClosed:
        return "not closed";
    case SliceStatus::CapFailed:
        return "cap failed";
    }
    return "unknown";
}

SliceResult MeshSlicer::Slice(const Mesh& mesh, const Plane& plane, const SliceOptions& options,
                              std::span<const std::uint32_t> triangleMaterials)
{
    Cut cut(mesh, triangleMaterials, options);
    return cut.Run(plane);
}

std::shared_ptr<Mesh> MeshSlicer::ExtractSubMesh(const SliceHalf& half, std::size_t subMesh)
{
    if (!half.mesh || subMesh >= half.subMeshes.size())
        return nullptr;
    const SubMesh& run = half.subMeshes[subMesh];
    const Mesh& from = *half.mesh;
    if (std::size_t{run.firstIndex} + run.indexCount > from.indices.size())
        return nullptr;
    auto m = std::make_shared<Mesh>();
    // The half's outline normals were worked out over its whole surface: the run keeps them, so the
    // outline of the sides and the one of the cut face meet at the rim.
    const bool outlines = from.outlineNormals.size() == from.positions.size();
    std::vector<std::uint32_t> remap(from.positions.size(), NONE);
    m->indices.reserve(run.indexCount);
    for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i)
    {
        std::uint32_t v = from.indices[i];
        if (remap[v] == NONE)
        {
            remap[v] = static_cast<std::uint32_t>(m->positions.size());
            m->positions.push_back(from.positions[v]);
            m->normals.push_back(from.normals[v]);
            m->uvs.push_back(from.uvs[v]);
            if (outlines)
                m->outlineNormals.push_back(from.outlineNormals[v]);
        }
        m->indices.push_back(remap[v]);
    }
    m->MarkChangedAsGiven();
    return m;
}

} // namespace swirl
