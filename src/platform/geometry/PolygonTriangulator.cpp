#include "platform/geometry/PolygonTriangulator.h"

#include "platform/geometry/KeyIndexMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swirl
{

namespace
{
using Point = PolygonTriangulator::Point;
constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();

// Twice the signed area of the triangle (o, a, b): positive when it turns counter-clockwise.
double Cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Crossing-number test: true when q lies inside the loop.
bool Contains(std::span<const Point> pts, const std::vector<std::uint32_t>& loop, Point q)
{
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
    {
        Point a = pts[loop[i]], b = pts[loop[j]];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Joins a hole to the outline around it by a pair of edges from the hole's rightmost corner to a corner
// of the outline it can see, so that the two make one loop.
void Bridge(std::span<const Point> pts, std::vector<std::uint32_t>& poly,
            const std::vector<std::uint32_t>& hole)
{
    std::size_t mi = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
        if (pts[hole[i]].x > pts[hole[mi]].x)
            mi = i;
    const Point m = pts[hole[mi]];
    const std::size_t n = poly.size();

    // The nearest outline edge a ray from m along +x meets.
    double bestX = std::numeric_limits<double>::infinity();
    std::size_t chosen = NONE;
    for (std::size_t k = 0; k < n; ++k)
    {
        Point a = pts[poly[k]], b = pts[poly[(k + 1) % n]];
        if ((a.y > m.y && b.y > m.y) || (a.y < m.y && b.y < m.y))
            continue;
        double x = a.y == b.y ? std::min(a.x, b.x) : a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= m.x && x < bestX)
        {
            bestX = x;
            chosen = a.x > b.x ? k : (k + 1) % n;
        }
    }
    if (chosen == NONE)
    {
        // Only when rounding hid every edge: take the nearest corner.
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < n; ++k)
        {
            Point a = pts[poly[k]];
            double d = (a.x - m.x) * (a.x - m.x) + (a.y - m.y) * (a.y - m.y);
            if (d < best)
                best = d, chosen = k;
        }
    }
    else
    {
        // A reflex corner inside the triangle (m, hit, chosen) would block the view: take the one
        // nearest in angle to the ray instead.
        const Point hit{bestX, m.y};
        const Point c = pts[poly[chosen]];
        const double side = Cross(m, hit, c);
        double bestCos = -2, bestDist = 0;
        std::size_t blocker = NONE;
        for (std::size_t k = 0; k < n; ++k)
        {
            if (k == chosen || poly[k] == poly[chosen])
                continue;
            Point r = pts[poly[k]];
            if (Cross(pts[poly[(k + n - 1) % n]], r, pts[poly[(k + 1) % n]]) > 0)
                continue;
            double s1 = Cross(m, hit, r), s2 = Cross(hit, c, r), s3 = Cross(c, m, r);
            bool inside = side >= 0 ? (s1 >= 0 && s2 >= 0 && s3 >= 0) : (s1 <= 0 && s2 <= 0 && s3 <= 0);
            if (!inside || r.x < m.x)
                continue;
            double dx = r.x - m.x, dy = r.y - m.y, len = std::sqrt(dx * dx + dy * dy);
            if (len == 0)
                continue;
            double cosine = dx / len;
            if (cosine > bestCos || (cosine == bestCos && len < bestDist))
                bestCos = cosine, bestDist = len, blocker = k;
        }
        if (blocker != NONE)
            chosen = blocker;
    }

    std::vector<std::uint32_t> joined;
    joined.reserve(n + hole.size() + 2);
    joined.insert(joined.end(), poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
    for (std::size_t i = 0; i <= hole.size(); ++i)
        joined.push_back(hole[(mi + i) % hole.size()]);
    joined.insert(joined.end(), poly.begin() + static_cast<std::ptrdiff_t>(chosen), poly.end());
    poly = std::move(joined);
}

// Ear clipping of one loop (holes already bridged in). Corners in a straight line are kept as corners of
// their neighbours' triangles, so every corner stays part of the result without slivers of no area.
void ClipEars(std::span<const Point> pts, const std::vector<std::uint32_t>& ring, double eps,
              std::vector<std::uint32_t>& out, bool& overlapped)
{
    const std::size_t m = ring.size();
    std::vector<std::size_t> prev(m), next(m);
    std::vector<char> reflex(m);
    for (std::size_t i = 0; i < m; ++i)
    {
        prev[i] = (i + m - 1) % m;
        next[i] = (i + 1) % m;
    }
    auto at = [&](std::size_t i) { return pts[ring[i]]; };
    auto turn = [&](std::size_t i) { return Cross(at(prev[i]), at(i), at(next[i])); };
    // Only a reflex (or flat) corner can lie inside a convex corner's triangle, so only they are
    // looked at; a convex outline has none and clips in linear time.
    std::vector<char> clipped(m, 0);
    std::vector<std::size_t> reflexCorners;
    for (std::size_t i = 0; i < m; ++i)
        if ((reflex[i] = turn(i) <= eps))
            reflexCorners.push_back(i);

    auto isEar = [&](std::size_t i)
    {
        std::size_t p = prev[i], q = next[i];
        Point a = at(p), b = at(i), c = at(q);
        for (std::size_t r : reflexCorners)
        {
            if (!reflex[r] || clipped[r] || r == p || r == i || r == q)
                continue;
            std::uint32_t id = ring[r];
            if (id == ring[p] || id == ring[i] || id == ring[q])
                continue;
            Point x = at(r);
            if (Cross(a, b, x) >= -eps && Cross(b, c, x) >= -eps && Cross(c, a, x) >= -eps)
                return false;
        }
        return true;
    };
    auto clip = [&](std::size_t i)
    {
        std::size_t p = prev[i], q = next[i];
        out.insert(out.end(), {ring[p], ring[i], ring[q]});
        next[p] = q;
        prev[q] = p;
        clipped[i] = 1;
        for (std::size_t k : {p, q})
        {
            // Clipping an ear only sharpens its neighbours; a neighbour turning reflex happens only
            // in the forced clips of a crossed outline.
            bool now = turn(k) <= eps;
            if (now && !reflex[k])
                reflexCorners.push_back(k);
            reflex[k] = now;
        }
    };

    std::size_t remaining = m, cur = 0, idle = 0;
    while (remaining > 3)
    {
        if (turn(cur) > eps && isEar(cur))
        {
            std::size_t p = prev[cur];
            clip(cur);
            --remaining;
            cur = p;
            idle = 0;
            continue;
        }
        cur = next[cur];
        if (++idle < remaining)
            continue;
        // A full round without an ear. A corner in a straight line can go as a flat triangle; failing
        // that (only loops that cross themselves get here) the most convex corner goes anyway, so the
        // surface still closes.
        std::size_t best = cur, flat = NONE;
        std::size_t i = cur;
        do
        {
            if (std::fabs(turn(i)) <= eps && flat == NONE)
                flat = i;
            if (turn(i) > turn(best))
                best = i;
            i = next[i];
        } while (i != cur);
        if (flat != NONE)
            best = flat;
        else
            overlapped = true;
        cur = prev[best];
        clip(best);
        --remaining;
        idle = 0;
    }
    if (turn(cur) < -eps)
        overlapped = true;
    out.insert(out.end(), {ring[prev[cur]], ring[cur], ring[next[cur]]});
}
// Where a plane crosses a flat face split in two, every other corner of the cut lies in a straight
// line between its neighbours. Such corners are set aside, the rest clipped, and each set-aside corner
// then splits the triangle on the edge it lay along: every corner is used, no triangle is a sliver, and
// the clipping looks at far fewer corners.
void ClipEarsSettingStraightAside(std::span<const Point> pts, const std::vector<std::uint32_t>& ring,
                                  double eps, std::vector<std::uint32_t>& out, bool& overlapped)
{
    const std::size_t m = ring.size();
    std::vector<std::size_t> prev(m), next(m);
    std::vector<char> gone(m, 0);
    for (std::size_t i = 0; i < m; ++i)
    {
        prev[i] = (i + m - 1) % m;
        next[i] = (i + 1) % m;
    }
    struct Aside
    {
        std::uint32_t from, corner, to;
    };
    std::vector<Aside> aside;
    std::vector<std::size_t> check(m);
    for (std::size_t i = 0; i < m; ++i)
        check[i] = m - 1 - i;
    std::size_t remaining = m;
    while (!check.empty() && remaining > 3)
    {
        std::size_t i = check.back();
        check.pop_back();
        if (gone[i])
            continue;
        Point a = pts[ring[prev[i]]], b = pts[ring[i]], c = pts[ring[next[i]]];
        // Straight within the rounding of corners cut from float positions: an angle under 1e-4.
        const double ab = std::hypot(b.x - a.x, b.y - a.y), bc = std::hypot(c.x - b.x, c.y - b.y);
        bool straight = std::fabs(Cross(a, b, c)) <= std::max(eps, 1e-4 * ab * bc) &&
                        (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) > 0;
        if (!straight)
            continue;
        aside.push_back({ring[prev[i]], ring[i], ring[next[i]]});
        gone[i] = 1;
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        check.push_back(prev[i]);
        check.push_back(next[i]);
        --remaining;
    }
    if (aside.empty())
    {
        ClipEars(pts, ring, eps, out, overlapped);
        return;
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(remaining);
    std::size_t start = 0;
    while (gone[start])
        ++start;
    std::size_t i = start;
    do
    {
        kept.push_back(ring[i]);
        i = next[i];
    } while (i != start);

    std::vector<std::uint32_t> tris;
    ClipEars(pts, kept, eps, tris, overlapped);
    // Each set-aside corner, last first, splits the triangle running the edge it was taken from.
    KeyIndexMap triangleOf(tris.size() + aside.size() * 3);
    bool fits = true;
    for (std::size_t t = 0; t < tris.size() && fits; t += 3)
        for (std::size_t k = 0; k < 3 && fits; ++k)
            fits = triangleOf
                       .Insert(KeyIndexMap::EdgeKey(tris[t + k], tris[t + (k + 1) % 3]),
                               static_cast<std::uint32_t>(t))
                       .second;
    for (auto it = aside.rbegin(); it != aside.rend() && fits; ++it)
    {
        const std::uint32_t* found = triangleOf.Find(KeyIndexMap::EdgeKey(it->from, it->to));
        if (!found)
        {
            fits = false;
            break;
        }
        const std::size_t t = *found;
        std::size_t k = 0;
        while (k < 3 && !(tris[t + k] == it->from && tris[t + (k + 1) % 3] == it->to))
            ++k;
        const std::uint32_t x = tris[t + (k + 2) % 3];
        // (from, to, x) becomes (from, corner, x) and (corner, to, x).
        tris[t] = it->from;
        tris[t + 1] = it->corner;
        tris[t + 2] = x;
        const auto second = static_cast<std::uint32_t>(tris.size());
        tris.insert(tris.end(), {it->corner, it->to, x});
        fits = triangleOf.Insert(KeyIndexMap::EdgeKey(it->from, it->corner), static_cast<std::uint32_t>(t))
                   .second &&
               triangleOf.Insert(KeyIndexMap::EdgeKey(it->corner, x), static_cast<std::uint32_t>(t)).second &&
               triangleOf.Insert(KeyIndexMap::EdgeKey(it->corner, it->to), second).second &&
               triangleOf.Insert(KeyIndexMap::EdgeKey(x, it->corner), second).second;
        // The edge to -> x now belongs to the second triangle.
        *triangleOf.Insert(KeyIndexMap::EdgeKey(it->to, x), second).first = second;
    }
    if (!fits)
    {
        // Corners repeated along the loop confused the bookkeeping: clip the whole loop instead.
        ClipEars(pts, ring, eps, out, overlapped);
        return;
    }
    out.insert(out.end(), tris.begin(), tris.end());
}
} // namespace

double PolygonTriangulator::SignedArea2(std::span<const Point> points, std::span<const std::uint32_t> loop)
{
    double sum = 0;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
    {
        Point a = points[loop[j]], b = points[loop[i]];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

bool PolygonTriangulator::Triangulate(std::span<const Point> points,
                                      const std::vector<std::vector<std::uint32_t>>& loops,
                                      std::vector<std::uint32_t>& triangles, bool* overlapped)
{
    bool crossed = false;
    if (loops.empty())
        return false;
    double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double hi[2] = {-lo[0], -lo[1]};
    for (const auto& loop : loops)
    {
        if (loop.size() < 3)
            return false;
        for (std::uint32_t i : loop)
        {
            if (i >= points.size() || !std::isfinite(points[i].x) || !std::isfinite(points[i].y))
                return false;
            lo[0] = std::min(lo[0], points[i].x);
            lo[1] = std::min(lo[1], points[i].y);
            hi[0] = std::max(hi[0], points[i].x);
            hi[1] = std::max(hi[1], points[i].y);
        }
    }
    const double scale = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const double eps = scale * scale * 1e-12;

    std::vector<double> area(loops.size());
    std::vector<std::size_t> outlines, holes, flats;
    for (std::size_t i = 0; i < loops.size(); ++i)
    {
        area[i] = SignedArea2(points, loops[i]);
        (area[i] > eps ? outlines : area[i] < -eps ? holes : flats).push_back(i);
    }
    if (outlines.empty())
        return false;

    // Each hole belongs to the smallest outline around it.
    std::vector<std::vector<std::size_t>> holesOf(loops.size());
    for (std::size_t h : holes)
    {
        const auto& loop = loops[h];
        std::size_t longest = 0;
        double longestLen = -1;
        for (std::size_t i = 0; i < loop.size(); ++i)
        {
            Point a = points[loop[i]], b = points[loop[(i + 1) % loop.size()]];
            double len = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
            if (len > longestLen)
                longestLen = len, longest = i;
        }
        Point a = points[loop[longest]], b = points[loop[(longest + 1) % loop.size()]];
        Point probe{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
        std::size_t owner = NONE;
        for (std::size_t o : outlines)
            if ((owner == NONE || area[o] < area[owner]) && Contains(points, loops[o], probe))
                owner = o;
        if (owner == NONE)
        {
            crossed = true;
            owner = *std::max_element(outlines.begin(), outlines.end(),
                                      [&](std::size_t x, std::size_t y) { return area[x] < area[y]; });
        }
        holesOf[owner].push_back(h);
    }

    std::vector<std::uint32_t> out;
    for (std::size_t o : outlines)
    {
        std::vector<std::uint32_t> poly = loops[o];
        auto& own = holesOf[o];
        auto maxX = [&](std::size_t h)
        {
            double x = -std::numeric_limits<double>::infinity();
            for (std::uint32_t i : loops[h])
                x = std::max(x, points[i].x);
            return x;
        };
        std::sort(own.begin(), own.end(), [&](std::size_t x, std::size_t y) { return maxX(x) > maxX(y); });
        for (std::size_t h : own)
            Bridge(points, poly, loops[h]);
        ClipEarsSettingStraightAside(points, poly, eps, out, crossed);
    }
    for (std::size_t f : flats)
        ClipEars(points, loops[f], eps, out, crossed);
    triangles.insert(triangles.end(), out.begin(), out.end());
    if (overlapped)
        *overlapped = crossed;
    return true;
}

} // namespace swirl
