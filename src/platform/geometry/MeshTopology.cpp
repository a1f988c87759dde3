/*
 * Tells which vertices of a triangle mesh lie at one point and whether its triangles close a
 * surface. Welding sorts positions into a hash grid and gives each vertex the index of a
 * representative, itself or an earlier vertex. The closure check works on such ids alone: it lists
 * the directed edges leaving each id, then looks for each edge's reverse. The overload taking
 * positions runs both steps in turn.
 */
#include "platform/geometry/MeshTopology.h"

#include "platform/geometry/KeyIndexMap.h"

#include <algorithm>
#include <cmath>

namespace swirl
{

namespace
{
constexpr std::uint32_t NONE = ~std::uint32_t{0};
constexpr int CELL_BITS = 21;
constexpr std::int64_t CELL_LIMIT = (std::int64_t{1} << CELL_BITS) - 1;

std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z)
{
    // Clamping keeps each coordinate within its 21 bits, so the three can't overlap in the key.
    // Cells merged by it only lengthen a chain, since candidates are compared by position anyway.
    auto clamp = [](std::int64_t v)
    { return static_cast<std::uint64_t>(std::clamp<std::int64_t>(v, 0, CELL_LIMIT)); };
    return clamp(x) | (clamp(y) << CELL_BITS) | (clamp(z) << (2 * CELL_BITS));
}
} // namespace

std::vector<std::uint32_t> MeshTopology::Weld(std::span<const Vector3> positions, float tolerance)
{
    const std::size_t n = positions.size();
    std::vector<std::uint32_t> ids(n);
    if (n == 0)
        return ids;
    Vector3 lo = positions[0], hi = positions[0];
    for (Vector3 p : positions)
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    const double tol = std::isfinite(tolerance) ? std::max(0.0f, tolerance) : 0.0;
    double extent = std::max({double(hi.x) - lo.x, double(hi.y) - lo.y, double(hi.z) - lo.z});
    if (!std::isfinite(extent))
        extent = 0;
    // Cells much wider than the tolerance, so a point looks into a neighbouring cell only when it lies
    // within the tolerance of the border; never so fine that the cell coordinates overflow.
    double cell = std::max({tol * 64.0, extent / double(CELL_LIMIT - 2), 1e-30});

    // Each cell keeps a chain of the representatives that fall in it.
    KeyIndexMap heads(n);
    std::vector<std::uint32_t> next(n, NONE);
    auto cellOf = [&](double v, int axis)
    { return static_cast<std::int64_t>(std::floor((v - lo[axis]) / cell)); };
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector3 p = positions[i];
        ids[i] = static_cast<std::uint32_t>(i);
        // A non-finite point keeps its own id and stays out of the grid, so nothing welds to it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        std::int64_t from[3], to[3];
        for (int k = 0; k < 3; ++k)
        {
            // The search is widened by the tolerance while a representative is stored only in its
            // own cell. With cells at least 64 tolerances wide, that is usually one cell per axis
            // and two near a border.
            from[k] = cellOf(double(p[k]) - tol, k);
            to[k] = cellOf(double(p[k]) + tol, k);
        }
        std::uint32_t found = NONE;
        for (std::int64_t x = from[0]; x <= to[0] && found == NONE; ++x)
            for (std::int64_t y = from[1]; y <= to[1] && found == NONE; ++y)
                for (std::int64_t z = from[2]; z <= to[2] && found == NONE; ++z)
                {
                    const std::uint32_t* head = heads.Find(CellKey(x, y, z));
                    for (std::uint32_t r = head ? *head : NONE; r != NONE; r = next[r])
                    {
                        Vector3 q = positions[r];
                        // Only representatives are compared, so welding doesn't spread along a
                        // row: with tolerance 0.1 and x at 0, 0.08 and 0.16, the second joins the
                        // first, but the third starts a new point.
                        if (std::fabs(double(p.x) - q.x) <= tol && std::fabs(double(p.y) - q.y) <= tol &&
                            std::fabs(double(p.z) - q.z) <= tol)
                        {
                            found = r;
                            break;
                        }
                    }
                }
        if (found != NONE)
        {
            ids[i] = found;
            continue;
        }
        auto [head, added] = heads.Insert(CellKey(cellOf(p.x, 0), cellOf(p.y, 1), cellOf(p.z, 2)),
                                          static_cast<std::uint32_t>(i));
        // The cell already has a chain: the new representative goes in front and links to the old
        // head, which must be read before it is overwritten.
        if (!added)
        {
            next[i] = *head;
            *head = static_cast<std::uint32_t>(i);
        }
    }
    return ids;
}

std::string MeshTopology::FindClosureFault(std::span<const std::uint32_t> vertexIds,
                                           std::span<const std::uint32_t> indices)
{
    if (indices.size() % 3 != 0)
        return "index count " + std::to_string(indices.size()) + " is not a whole number of triangles";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertexIds.size())
            return "index " + std::to_string(i) + " points past the " + std::to_string(vertexIds.size()) +
                   " vertices";
    // The edges leaving each point, listed together, so that finding an edge's way back reads a few
    // neighbouring entries rather than a table.
    std::uint32_t points = 0;
    for (std::uint32_t id : vertexIds)
        points = std::max(points, id + 1);
    auto id = [&](std::size_t corner) { return vertexIds[indices[corner]]; };
    // Takes the triangle's first corner, not its number. A triangle with ids 5, 5, 7 would run 5-7
    // both ways and clash with its neighbours, which already pair up with each other once it is
    // left out.
    auto degenerate = [&](std::size_t t)
    { return id(t) == id(t + 1) || id(t + 1) == id(t + 2) || id(t + 2) == id(t); };
    // Counts are stored one place up, so the running sum turns them into starts: counts 2, 1, 3
    // give 0, 2, 3, 6, and point p's edges fill first[p] up to first[p + 1].
    std::vector<std::uint32_t> first(static_cast<std::size_t>(points) + 1, 0);
    for (std::size_t t = 0; t < indices.size(); t += 3)
        if (!degenerate(t))
            for (int k = 0; k < 3; ++k)
                ++first[id(t + static_cast<std::size_t>(k)) + 1];
    for (std::size_t i = 1; i < first.size(); ++i)
        first[i] += first[i - 1];
    // Write positions that advance as edges are placed, leaving the starts in `first` intact for
    // the lookups below.
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    std::vector<std::uint32_t> to(first.back()), triangle(first.back());
    for (std::size_t t = 0; t < indices.size(); t += 3)
        if (!degenerate(t))
            for (std::size_t k = 0; k < 3; ++k)
            {
                std::uint32_t& at = fill[id(t + k)];
                to[at] = id(t + (k + 1) % 3);
                triangle[at] = static_cast<std::uint32_t>(t / 3);
                ++at;
            }
    auto edgeName = [&](std::uint32_t a, std::uint32_t e)
    {
        return "edge " + std::to_string(a) + "-" + std::to_string(to[e]) + " of triangle " +
               std::to_string(triangle[e]);
    };
    for (std::uint32_t a = 0; a < points; ++a)
        for (std::uint32_t e = first[a]; e < first[a + 1]; ++e)
        {
            const std::uint32_t b = to[e];
            // With no direction repeated and every edge matched by its reverse, exactly two
            // triangles meet at each edge; a third would have to repeat one of the directions.
            for (std::uint32_t f = first[a]; f < e; ++f)
                if (to[f] == b)
                    return edgeName(a, e) + " is run the same way by another triangle";
            bool back = false;
            for (std::uint32_t f = first[b]; f < first[b + 1] && !back; ++f)
                back = to[f] == a;
            if (!back)
                return edgeName(a, e) + " has no triangle on its other side";
        }
    return {};
}

std::string MeshTopology::FindClosureFault(std::span<const Vector3> positions,
                                           std::span<const std::uint32_t> indices)
{
    std::vector<std::uint32_t> ids = Weld(positions, 0.0f);
    return FindClosureFault(ids, indices);
}

} // namespace swirl
