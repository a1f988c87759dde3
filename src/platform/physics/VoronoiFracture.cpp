/*
 * Breaks a box centred on the origin into Voronoi cells around random seed points. Each cell
 * starts as the whole box and is clipped by the plane halfway to the other seeds, nearest first,
 * until the rest are too far away to matter. What is left gives the volume, the centroid and a
 * mesh whose vertices are measured from that centroid. Cutting is done in doubles with a tolerance
 * scaled to the box; one polyhedron and one set of scratch buffers serve all cells in turn.
 */
#include "platform/physics/VoronoiFracture.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace swirl
{

namespace
{
// Doubles, because the 1e-9 relative tolerance used for cutting is finer than a float can resolve.
struct D3
{
    double x = 0, y = 0, z = 0;
    D3 operator+(const D3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3 operator*(double s) const { return {x * s, y * s, z * s}; }
};
double Dot(const D3& a, const D3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 Cross(const D3& a, const D3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const D3& a)
{
    return std::sqrt(Dot(a, a));
}

// A convex polyhedron as its faces: each a polygon wound counter-clockwise seen from outside. Face
// storage is reused from cut to cut (only the first `count` faces are live), so cutting allocates
// nothing once the buffers have grown.
struct Face
{
    std::vector<D3> corners;
    D3 normal;
};
struct Polyhedron
{
    std::vector<Face> faces;
    std::size_t count = 0;

    // The returned reference is good only until the next Add, which may move the faces.
    Face& Add(const D3& normal)
    {
        if (count == faces.size())
            faces.emplace_back();
        Face& f = faces[count++];
        f.corners.clear();
        f.normal = normal;
        return f;
    }
    bool Empty() const { return count == 0; }
};

// A cut is built in spare, which then trades places with the polyhedron, so the two mustn't be the
// same object.
struct Scratch
{
    Polyhedron spare;
    std::vector<D3> cut, cap;
    std::vector<std::pair<double, D3>> around;
};

void MakeBox(Polyhedron& poly, D3 half)
{
    D3 c[8];
    // Bit 0 of the index picks the x side, bit 1 the y side, bit 2 the z side: corner 5 is (+x,
    // -y, +z).
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    // Each row is wound counter-clockwise about the normal in the same row below; reversing one
    // would flip the sign of its share in Volume.
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    const D3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    poly.count = 0;
    for (int f = 0; f < 6; ++f)
    {
        Face& face = poly.Add(normals[f]);
        for (int k = 0; k < 4; ++k)
            face.corners.push_back(c[faces[f][k]]);
    }
}

// Keeps the part of the polyhedron where dot(n, p) <= d and closes the cut with a new face.
void Clip(Polyhedron& poly, Scratch& scratch, const D3& n, double d, double eps)
{
    bool anyOutside = false, anyInside = false;
    for (std::size_t f = 0; f < poly.count; ++f)
        for (const D3& p : poly.faces[f].corners)
        {
            double s = Dot(n, p) - d;
            anyOutside |= s > eps;
            anyInside |= s < -eps;
        }
    if (!anyOutside)
        return;
    // Nothing reaches past the tolerance on the kept side, so at most a sliver would remain: the
    // cell is emptied.
    if (!anyInside)
    {
        poly.count = 0;
        return;
    }
    Polyhedron& kept = scratch.spare;
    kept.count = 0;
    std::vector<D3>& cut = scratch.cut;
    cut.clear();
    for (std::size_t fi = 0; fi < poly.count; ++fi)
    {
        const Face& f = poly.faces[fi];
        Face& out = kept.Add(f.normal);
        std::size_t count = f.corners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const D3& a = f.corners[i];
            const D3& b = f.corners[(i + 1) % count];
            double sa = Dot(n, a) - d, sb = Dot(n, b) - d;
            // A corner within eps of the plane is both kept and made part of the cut.
            if (sa <= eps)
            {
                out.corners.push_back(a);
                if (sa >= -eps)
                    cut.push_back(a);
            }
            // Only an edge with its ends clearly on opposite sides gets a new point, so a corner
            // on the plane isn't doubled and the divisor is at least 2 eps in size. With sa = -1
            // and sb = 3 the point lies 1 / 4 of the way from a to b.
            if ((sa < -eps && sb > eps) || (sa > eps && sb < -eps))
            {
                D3 p = a + (b - a) * (sa / (sa - sb));
                out.corners.push_back(p);
                cut.push_back(p);
            }
        }
        if (out.corners.size() < 3)
            --kept.count;
    }
    // The cap: the distinct points on the plane, in order around their centre.
    std::vector<D3>& cap = scratch.cap;
    cap.clear();
    for (const D3& p : cut)
    {
        // Neighbouring faces share edges, so cut points come in repeatedly: halving a box gives 8
        // points for 4 corners. Points within 4 eps of each other count as one.
        bool seen = false;
        for (const D3& q : cap)
            if (Dot(p - q, p - q) <= 16 * eps * eps)
            {
                seen = true;
                break;
            }
        if (!seen)
            cap.push_back(p);
    }
    if (cap.size() >= 3)
    {
        D3 centre{};
        for (const D3& p : cap)
            centre = centre + p;
        centre = centre * (1.0 / static_cast<double>(cap.size()));
        // The helper axis is one that n isn't close to, so the cross product can't vanish. u, w
        // and n are right-handed, which makes rising angles run counter-clockwise seen from
        // outside, as on the other faces.
        D3 u = std::fabs(n.x) < 0.9 ? Cross(n, D3{1, 0, 0}) : Cross(n, D3{0, 1, 0});
        u = u * (1.0 / Length(u));
        D3 w = Cross(n, u);
        auto& around = scratch.around;
        around.clear();
        for (const D3& p : cap)
            around.emplace_back(std::atan2(Dot(p - centre, w), Dot(p - centre, u)), p);
        std::sort(around.begin(), around.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Face& capFace = kept.Add(n);
        for (const auto& [angle, p] : around)
            capFace.corners.push_back(p);
    }
    std::swap(poly, kept);
}

double Volume(const Polyhedron& poly, D3& centroid)
{
    double v = 0;
    D3 c{};
    for (std::size_t fi = 0; fi < poly.count; ++fi)
    {
        const Face& f = poly.faces[fi];
        for (std::size_t i = 1; i + 1 < f.corners.size(); ++i)
        {
            const D3& a = f.corners[0];
            const D3& b = f.corners[i];
            const D3& e = f.corners[i + 1];
            // Six times the signed volume of the tetrahedron from the origin to this triangle; the
            // signs make the sum right wherever the origin lies. A cube of half size 1 sums to 12
            // * 4 = 48, hence volume 8.
            double t = Dot(a, Cross(b, e));
            v += t;
            c = c + (a + b + e) * t;
        }
    }
    // A tetrahedron with one corner at the origin has its centroid at (a + b + e) / 4, which is
    // where the 4 comes from; the sixths cancel.
    centroid = v != 0 ? c * (1.0 / (4 * v)) : D3{};
    return v / 6.0;
}

Vector3 ToFloat(const D3& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

ConvexGeometry ToGeometry(const Polyhedron& poly, const D3& origin, double eps)
{
    ConvexGeometry g;
    std::vector<D3> all;
    for (std::size_t fi = 0; fi < poly.count; ++fi)
    {
        const Face& f = poly.faces[fi];
        auto base = static_cast<std::uint32_t>(g.positions.size());
        Vector3 normal = ToFloat(f.normal);
        for (const D3& p : f.corners)
        {
            all.push_back(p - origin);
            g.positions.push_back(ToFloat(p - origin));
            g.normals.push_back(normal);
        }
        // A fan from the first corner, keeping the winding: a quad becomes (0, 1, 2) and (0, 2,
        // 3).
        for (std::uint32_t i = 1; i + 1 < f.corners.size(); ++i)
        {
            g.indices.push_back(base);
            g.indices.push_back(base + i);
            g.indices.push_back(base + i + 1);
        }
    }
    // Each corner is shared by three or more faces, computed once per face: merge the copies (they agree
    // to within rounding) by sweeping along x.
    std::sort(all.begin(), all.end(), [](const D3& a, const D3& b) { return a.x < b.x; });
    const double tolerance = eps * 4;
    std::vector<bool> merged(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        if (merged[i])
            continue;
        g.corners.push_back(ToFloat(all[i]));
        for (std::size_t j = i + 1; j < all.size() && all[j].x - all[i].x <= tolerance; ++j)
            if (std::fabs(all[j].y - all[i].y) <= tolerance && std::fabs(all[j].z - all[i].z) <= tolerance)
                merged[j] = true;
    }
    return g;
}
} // namespace

std::vector<VoronoiFracture::Cell> VoronoiFracture::FractureBox(Vector3 size, int count, std::uint64_t seed)
{
    std::vector<Cell> cells;
    D3 half{std::fabs(size.x) * 0.5, std::fabs(size.y) * 0.5, std::fabs(size.z) * 0.5};
    double extent = std::max({half.x, half.y, half.z});
    if (count < 1 || half.x <= 0 || half.y <= 0 || half.z <= 0)
        return cells;
    const double eps = 1e-9 * extent;

    // The wall's own generator: the same seed breaks it the same way, whatever else the game drew.
    Random random(seed);
    std::vector<D3> seeds;
    seeds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Braces evaluate from left to right, so the draws go to x, y and z in that order with
        // every compiler, and a seed keeps its pattern.
        D3 s{random.Range(-1.0f, 1.0f) * half.x, random.Range(-1.0f, 1.0f) * half.y,
             random.Range(-1.0f, 1.0f) * half.z};
        // Coinciding seeds would give overlapping cells; the later one is dropped.
        bool clash = false;
        // No replacement is drawn, so there may be fewer cells than count. The gap also keeps 1 /
        // distance finite when the planes are made.
        for (const D3& t : seeds)
            if (Length(s - t) <= 1e-6 * extent)
                clash = true;
        if (!clash)
            seeds.push_back(s);
    }

    std::vector<std::size_t> order(seeds.size());
    std::vector<double> distance2(seeds.size());
    cells.reserve(seeds.size());
    Polyhedron poly;
    Scratch scratch;
    for (std::size_t i = 0; i < seeds.size(); ++i)
    {
        const D3& si = seeds[i];
        for (std::size_t k = 0; k < seeds.size(); ++k)
            distance2[k] = Dot(seeds[k] - si, seeds[k] - si);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return distance2[a] < distance2[b]; });
        MakeBox(poly, half);
        // Distance from the seed to the cell's farthest corner. At 3, a seed 7 away can't cut the
        // cell, its halfway plane being 3.5 off.
        auto reach = [&]
        {
            double r2 = 0;
            for (std::size_t f = 0; f < poly.count; ++f)
                for (const D3& p : poly.faces[f].corners)
                    r2 = std::max(r2, Dot(p - si, p - si));
            return std::sqrt(r2);
        };
        double radius = reach();
        for (std::size_t k : order)
        {
            if (k == i)
                continue;
            D3 toOther = seeds[k] - si;
            double distance = Length(toOther);
            // The halfway plane lies beyond every corner of the cell: it and all farther seeds can't cut.
            if (distance > 2 * radius)
                break;
            D3 n = toOther * (1.0 / distance);
            // The plane passes through the midpoint: seeds at x = 1 and x = 4 give n = (1, 0, 0)
            // and d = 1 + 1.5 = 2.5.
            Clip(poly, scratch, n, Dot(n, si) + distance * 0.5, eps);
            if (poly.Empty())
                break;
            // The cell may have shrunk, and a shorter reach lets the loop stop sooner.
            radius = reach();
        }
        if (poly.Empty())
            continue;
        Cell cell;
        D3 centroid;
        cell.volume = Volume(poly, centroid);
        cell.centroid = ToFloat(centroid);
        cell.geometry = ToGeometry(poly, centroid, eps);
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace swirl
