/*
 * Finds which points are corners of a convex hull by growing a closed mesh of outward-facing
 * triangles. Run starts from a tetrahedron of four far-apart points and hands each other point to
 * one face it lies outside of. It then walks the face list: a face with outside points takes its
 * farthest one, the faces that point sees are retired, and a fan of new faces closes the gap and
 * inherits their points. The corners are read off the faces still alive at the end; a run that
 * gives up yields an empty list.
 */
#include "platform/geometry/QuickHull.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

namespace
{
constexpr int NONE = -1;

// One triangle of the hull, its corners counter-clockwise seen from outside. Its plane holds the
// points x for which Dot(normal, x) equals `offset`.
struct Face
{
    int v[3];
    Vector3 normal;
    float offset;
    /// The face across each edge (v0 v1, v1 v2, v2 v0).
    int across[3] = {NONE, NONE, NONE};
    /// First of the points outside this face (a list through Builder::nextOutside).
    int outside = NONE;
    // Replaced faces stay in the list with this cleared, so the face indices kept in `across`
    // never shift.
    bool alive = true;
    // The last pass whose eye saw this face. Passes count from 1, so 0 means never, and a new pass
    // makes old marks stale without clearing them.
    int seen = 0;
};

class Builder
{
public:
    explicit Builder(std::span<const Vector3> points)
        : points(points), nextOutside(points.size(), NONE), startOf(points.size(), NONE),
          endOf(points.size(), NONE)
    {
    }

    bool Run(std::vector<std::uint32_t>& corners);

private:
    // Signed distance from the face's plane, positive on the outer side; it is a true distance
    // because the normal has unit length.
    float Height(const Face& f, std::uint32_t p) const
    {
        return Vector3::Dot(f.normal, points[p]) - f.offset;
    }
    int AddFace(int a, int b, int c)
    {
        Face f;
        f.v[0] = a, f.v[1] = b, f.v[2] = c;
        Vector3 n = Vector3::Cross(points[static_cast<std::size_t>(b)] - points[static_cast<std::size_t>(a)],
                                   points[static_cast<std::size_t>(c)] - points[static_cast<std::size_t>(a)]);
        float len = n.Magnitude();
        // A triangle without area gets a zero normal and offset 0, so Height is 0 for every point
        // and nothing counts as outside it.
        f.normal = len > 0 ? n / len : Vector3{};
        f.offset = Vector3::Dot(f.normal, points[static_cast<std::size_t>(a)]);
        faces.push_back(f);
        return static_cast<int>(faces.size()) - 1;
    }
    /// Hands each point to the first face it lies outside of; points inside all of them are dropped.
    void Assign(const std::vector<std::uint32_t>& candidates, const std::vector<int>& to)
    {
        for (std::uint32_t p : candidates)
            for (int f : to)
                if (Height(faces[static_cast<std::size_t>(f)], p) > eps)
                {
                    // Pushes the point onto the front of the face's list. The break below keeps a
                    // point in one list at a time, so a single link per point is enough.
                    nextOutside[p] = faces[static_cast<std::size_t>(f)].outside;
                    faces[static_cast<std::size_t>(f)].outside = static_cast<int>(p);
                    break;
                }
    }
    static int EdgeIndex(const Face& f, int neighbour)
    {
        for (int k = 0; k < 3; ++k)
            if (f.across[k] == neighbour)
                return k;
        return NONE;
    }

    std::span<const Vector3> points;
    std::vector<Face> faces;
    std::vector<int> nextOutside;
    /// The new face starting and ending at each horizon corner, while a fan is being joined up.
    std::vector<int> startOf, endOf;
    float eps = 0;
};

bool Builder::Run(std::vector<std::uint32_t>& corners)
{
    const std::size_t n = points.size();
    if (n < 4)
        return false;
    Vector3 lo = points[0], hi = points[0];
    for (Vector3 p : points)
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // Written as a negation so that a NaN extent is turned away too.
    if (!(extent > 0) || !std::isfinite(extent))
        return false;
    // Float spacing widens away from the origin, so the tolerance does as well: a set spanning 0
    // to 1 gets about 1.4e-6, the same set moved out to 1000 about 4e-4.
    eps = extent * 1e-6f + std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                     std::fabs(hi.y), std::fabs(hi.z)}) *
                               4e-7f;

    // A first tetrahedron from far-apart points.
    std::size_t i0 = 0, i1 = 0;
    for (std::size_t i = 1; i < n; ++i)
    {
        if (points[i].x < points[i0].x)
            i0 = i;
        if (points[i].x > points[i1].x)
            i1 = i;
    }
    // One x shared by all points means they lie in a plane, so there is no volume.
    if (i0 == i1)
        return false;
    Vector3 axis = points[i1] - points[i0];
    std::size_t i2 = n;
    float best = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (float d = Vector3::Cross(points[i] - points[i0], axis).SqrMagnitude(); d > best)
            best = d, i2 = i;
    // The cross product's length divided by the axis length is the distance from the line i0 i1.
    // Demanding ten tolerances keeps the first faces from being slivers with unreliable normals.
    if (i2 == n || std::sqrt(best) / axis.Magnitude() <= eps * 10)
        return false;
    Vector3 base = Vector3::Cross(axis, points[i2] - points[i0]).Normalized();
    std::size_t i3 = n;
    best = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (float d = std::fabs(Vector3::Dot(points[i] - points[i0], base)); d > best)
            best = d, i3 = i;
    if (i3 == n || best <= eps * 10)
        return false;
    int a = static_cast<int>(i0), b = static_cast<int>(i1), c = static_cast<int>(i2),
        d = static_cast<int>(i3);
    if (Vector3::Dot(base, points[i3] - points[i0]) > 0)
        std::swap(b, c); // so that a b c faces away from d
    faces.reserve(n * 2 + 16);
    AddFace(a, b, c); // 0
    AddFace(a, d, b); // 1
    AddFace(b, d, c); // 2
    AddFace(c, d, a); // 3
    // Across each edge of each face of the tetrahedron.
    const int across[4][3] = {{1, 2, 3}, {3, 2, 0}, {1, 3, 0}, {2, 1, 0}};
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < 3; ++k)
            faces[static_cast<std::size_t>(f)].across[k] = across[f][k];
    {
        std::vector<std::uint32_t> all;
        all.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (i != i0 && i != i1 && i != i2 && i != i3)
                all.push_back(static_cast<std::uint32_t>(i));
        Assign(all, {0, 1, 2, 3});
    }

    std::vector<int> visible, stack, created;
    struct HorizonEdge
    {
        int from, to, face, outer;
    };
    std::vector<HorizonEdge> horizon;
    std::vector<std::uint32_t> orphans;
    int pass = 0;
    std::size_t guard = 0;
    // New faces are appended and reached later by this same loop. Points are handed on only to
    // those new faces, so a face already passed never gains any again.
    for (std::size_t f = 0; f < faces.size(); ++f)
    {
        while (faces[f].alive && faces[f].outside != NONE)
        {
            if (++guard > n * 8)
                return false;
            // The farthest point outside this face joins the hull.
            const Face& start = faces[f];
            auto eye = static_cast<std::uint32_t>(start.outside);
            float far = Height(start, eye);
            for (int p = start.outside; p != NONE; p = nextOutside[static_cast<std::size_t>(p)])
                if (float h = Height(start, static_cast<std::uint32_t>(p)); h > far)
                    far = h, eye = static_cast<std::uint32_t>(p);

            // The faces the eye sees, grown from this one across edges; the edges between a seen face
            // and an unseen one make the horizon.
            ++pass;
            visible.clear();
            horizon.clear();
            // The starting face has the eye more than eps outside it, so at least this one is seen
            // and retired in every pass.
            stack.assign(1, static_cast<int>(f));
            faces[f].seen = pass;
            while (!stack.empty())
            {
                int g = stack.back();
                stack.pop_back();
                visible.push_back(g);
                for (int k = 0; k < 3; ++k)
                {
                    int h = faces[static_cast<std::size_t>(g)].across[k];
                    Face& other = faces[static_cast<std::size_t>(h)];
                    if (other.seen == pass)
                        continue;
                    if (Height(other, eye) > eps)
                    {
                        other.seen = pass;
                        stack.push_back(h);
                    }
                }
            }
            for (int g : visible)
                for (int k = 0; k < 3; ++k)
                {
                    const Face& seenFace = faces[static_cast<std::size_t>(g)];
                    int h = seenFace.across[k];
                    // The edge keeps the direction it had in the seen face, so the new face from,
                    // to, eye winds the same way and its normal points outward.
                    if (faces[static_cast<std::size_t>(h)].seen != pass)
                        horizon.push_back({seenFace.v[k], seenFace.v[(k + 1) % 3], g, h});
                }

            // A fan of new faces from the eye to the horizon, joined to each other and to the faces
            // beyond it. The horizon must be one simple loop: each corner starts exactly one edge.
            created.clear();
            bool simple = true;
            for (const HorizonEdge& e : horizon)
            {
                int nf = AddFace(e.from, e.to, static_cast<int>(eye));
                // Taken only after AddFace, whose push_back may move the faces and would leave an
                // earlier reference dangling.
                Face& outer = faces[static_cast<std::size_t>(e.outer)];
                int k = EdgeIndex(outer, e.face);
                // Links must run both ways; if the outer face doesn't point back, the mesh can't
                // be stitched and the run gives up.
                if (k == NONE)
                    return false;
                outer.across[k] = nf;
                faces[static_cast<std::size_t>(nf)].across[0] = e.outer;
                created.push_back(nf);
                simple &= startOf[static_cast<std::size_t>(e.from)] == NONE &&
                          endOf[static_cast<std::size_t>(e.to)] == NONE;
                startOf[static_cast<std::size_t>(e.from)] = nf;
                endOf[static_cast<std::size_t>(e.to)] = nf;
            }
            // With horizon edges 5-8, 8-2 and 2-5 and eye 9, the face (5, 8, 9) finds (8, 2, 9)
            // through startOf[8] and (2, 5, 9) through endOf[5]. This needs a second loop because
            // both tables must be full first.
            for (int c : created)
            {
                Face& nf = faces[static_cast<std::size_t>(c)];
                // Edge to -> eye is shared with the face starting at `to`, edge eye -> from with the
                // face ending at `from`.
                nf.across[1] = startOf[static_cast<std::size_t>(nf.v[1])];
                nf.across[2] = endOf[static_cast<std::size_t>(nf.v[0])];
                simple &= nf.across[1] != NONE && nf.across[2] != NONE;
            }
            // Resets just the entries this fan touched, so the next pass starts from clean tables
            // without sweeping all n.
            for (const HorizonEdge& e : horizon)
            {
                startOf[static_cast<std::size_t>(e.from)] = NONE;
                endOf[static_cast<std::size_t>(e.to)] = NONE;
            }
            if (!simple)
                return false;
            // All lists of the retired faces are collected before Assign runs, because Assign
            // overwrites the nextOutside links being followed here. The eye is left out: it is now
            // a corner.
            orphans.clear();
            for (int g : visible)
            {
                Face& dead = faces[static_cast<std::size_t>(g)];
                dead.alive = false;
                for (int p = dead.outside; p != NONE; p = nextOutside[static_cast<std::size_t>(p)])
                    if (static_cast<std::uint32_t>(p) != eye)
                        orphans.push_back(static_cast<std::uint32_t>(p));
                dead.outside = NONE;
            }
            Assign(orphans, created);
        }
    }

    // A point that joined the hull early can be buried by later ones, so corners are taken from
    // living faces rather than from the eyes chosen. The flags also list a corner shared by
    // several faces just once.
    std::vector<char> used(n, 0);
    for (const Face& f : faces)
        if (f.alive)
            for (int v : f.v)
                used[static_cast<std::size_t>(v)] = 1;
    for (std::size_t i = 0; i < n; ++i)
        if (used[i])
            corners.push_back(static_cast<std::uint32_t>(i));
    return corners.size() >= 4;
}
} // namespace

std::vector<std::uint32_t> QuickHull::Corners(std::span<const Vector3> points)
{
    std::vector<std::uint32_t> corners;
    Builder builder(points);
    // Run's last check can fail after corners were already written, hence the clear.
    if (!builder.Run(corners))
        corners.clear();
    return corners;
}

} // namespace swirl
