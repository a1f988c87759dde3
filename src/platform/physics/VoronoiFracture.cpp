#include "platform/physics/VoronoiFracture.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace swirl
{

namespace
{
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

// A convex polyhedron as its faces: each a polygon wound counter-clockwise seen from outside.
struct Face
{
    std::vector<D3> corners;
    D3 normal;
};
using Polyhedron = std::vector<Face>;

Polyhedron MakeBox(D3 half)
{
    D3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    return {
        {{c[0], c[4], c[6], c[2]}, {-1, 0, 0}}, {{c[1], c[3], c[7], c[5]}, {1, 0, 0}},
        {{c[0], c[1], c[5], c[4]}, {0, -1, 0}}, {{c[2], c[6], c[7], c[3]}, {0, 1, 0}},
        {{c[0], c[2], c[3], c[1]}, {0, 0, -1}}, {{c[4], c[5], c[7], c[6]}, {0, 0, 1}},
    };
}

// Keeps the part of the polyhedron where dot(n, p) <= d and closes the cut with a new face.
void Clip(Polyhedron& poly, const D3& n, double d, double eps)
{
    bool anyOutside = false, anyInside = false;
    for (const Face& f : poly)
        for (const D3& p : f.corners)
        {
            double s = Dot(n, p) - d;
            anyOutside |= s > eps;
            anyInside |= s < -eps;
        }
    if (!anyOutside)
        return;
    if (!anyInside)
    {
        poly.clear();
        return;
    }
    Polyhedron kept;
    kept.reserve(poly.size() + 1);
    std::vector<D3> cut;
    for (const Face& f : poly)
    {
        Face out{{}, f.normal};
        std::size_t count = f.corners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const D3& a = f.corners[i];
            const D3& b = f.corners[(i + 1) % count];
            double sa = Dot(n, a) - d, sb = Dot(n, b) - d;
            if (sa <= eps)
            {
                out.corners.push_back(a);
                if (sa >= -eps)
                    cut.push_back(a);
            }
            if ((sa < -eps && sb > eps) || (sa > eps && sb < -eps))
            {
                D3 p = a + (b - a) * (sa / (sa - sb));
                out.corners.push_back(p);
                cut.push_back(p);
            }
        }
        if (out.corners.size() >= 3)
            kept.push_back(std::move(out));
    }
    // The cap: the distinct points on the plane, in order around their centre.
    std::vector<D3> cap;
    for (const D3& p : cut)
    {
        bool seen = false;
        for (const D3& q : cap)
            if (Length(p - q) <= eps * 4)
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
        D3 u = std::fabs(n.x) < 0.9 ? Cross(n, D3{1, 0, 0}) : Cross(n, D3{0, 1, 0});
        u = u * (1.0 / Length(u));
        D3 w = Cross(n, u);
        std::vector<std::pair<double, D3>> around;
        around.reserve(cap.size());
        for (const D3& p : cap)
            around.emplace_back(std::atan2(Dot(p - centre, w), Dot(p - centre, u)), p);
        std::sort(around.begin(), around.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Face capFace{{}, n};
        for (const auto& [angle, p] : around)
            capFace.corners.push_back(p);
        kept.push_back(std::move(capFace));
    }
    poly.swap(kept);
}

double Volume(const Polyhedron& poly, D3& centroid)
{
    double v = 0;
    D3 c{};
    for (const Face& f : poly)
        for (std::size_t i = 1; i + 1 < f.corners.size(); ++i)
        {
            const D3& a = f.corners[0];
            const D3& b = f.corners[i];
            const D3& e = f.corners[i + 1];
            double t = Dot(a, Cross(b, e));
            v += t;
            c = c + (a + b + e) * t;
        }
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
    for (const Face& f : poly)
    {
        auto base = static_cast<std::uint32_t>(g.positions.size());
        Vector3 normal = ToFloat(f.normal);
        for (const D3& p : f.corners)
        {
            g.positions.push_back(ToFloat(p - origin));
            g.normals.push_back(normal);
            bool seen = false;
            for (const Vector3& q : g.corners)
                if (Length(D3{q.x, q.y, q.z} - (p - origin)) <= eps * 4)
                {
                    seen = true;
                    break;
                }
            if (!seen)
                g.corners.push_back(ToFloat(p - origin));
        }
        for (std::uint32_t i = 1; i + 1 < f.corners.size(); ++i)
        {
            g.indices.push_back(base);
            g.indices.push_back(base + i);
            g.indices.push_back(base + i + 1);
        }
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
        D3 s{random.Range(-1.0f, 1.0f) * half.x, random.Range(-1.0f, 1.0f) * half.y,
             random.Range(-1.0f, 1.0f) * half.z};
        // Coinciding seeds would give overlapping cells; the later one is dropped.
        bool clash = false;
        for (const D3& t : seeds)
            if (Length(s - t) <= 1e-6 * extent)
                clash = true;
        if (!clash)
            seeds.push_back(s);
    }

    std::vector<std::size_t> order(seeds.size());
    cells.reserve(seeds.size());
    for (std::size_t i = 0; i < seeds.size(); ++i)
    {
        const D3& si = seeds[i];
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b)
                  { return Dot(seeds[a] - si, seeds[a] - si) < Dot(seeds[b] - si, seeds[b] - si); });
        Polyhedron poly = MakeBox(half);
        auto reach = [&]
        {
            double r = 0;
            for (const Face& f : poly)
                for (const D3& p : f.corners)
                    r = std::max(r, Length(p - si));
            return r;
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
            Clip(poly, n, Dot(n, si) + distance * 0.5, eps);
            if (poly.empty())
                break;
            radius = reach();
        }
        if (poly.empty())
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
