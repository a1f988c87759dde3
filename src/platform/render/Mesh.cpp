/*
 * Builds triangle meshes and keeps their derived data in step. Round shapes describe a profile
 * that AddRevolution sweeps about y, flat ones use AddQuad, and solids given by points or planes
 * go through FromConvexHull. The builders fill positions, normals, uvs and indices, then call
 * MarkChanged, which completes missing arrays, derives outline normals and bounds, and raises the
 * version. Code that edits the arrays afterwards has to call one of the three marking methods, or
 * the derived data and version stay behind. Triangles are wound so that cross(b - a, c - a) points
 * outwards.
 */
#include "platform/render/Mesh.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace swirl
{

namespace
{

// One ring of a surface of revolution about y: radius and height, and the shading normal as
// (radial, y) components.
struct ProfileRow
{
    float radius;
    float y;
    // The two normal components need no unit length; AddRevolution normalises them after turning
    // them about the axis.
    float normalRadial;
    float normalY;
};

// Rows are listed from the top down (or from the axis outwards on a top cap); each strip is smooth
// inside and meets the next one at a hard edge.
void AddRevolution(Mesh& mesh, const std::vector<std::vector<ProfileRow>>& strips, int segments)
{
    // Each strip needs at least two rows, since v is divided by rows - 1. Strips share no
    // vertices, which is what keeps the edge between them hard.
    for (const auto& strip : strips)
    {
        auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const int rows = static_cast<int>(strip.size());
        for (int i = 0; i < rows; ++i)
        {
            const ProfileRow& row = strip[static_cast<std::size_t>(i)];
            // The loop runs to segments inclusive: the last column repeats the first position with
            // u = 1 instead of 0, so the texture doesn't run backwards across the seam.
            for (int j = 0; j <= segments; ++j)
            {
                float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
                float c = std::cos(phi), s = std::sin(phi);
                mesh.positions.push_back({row.radius * c, row.y, row.radius * s});
                mesh.normals.push_back(
                    Vector3{row.normalRadial * c, row.normalY, row.normalRadial * s}.Normalized());
                mesh.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments),
                                    1.0f - static_cast<float>(i) / static_cast<float>(rows - 1)});
            }
        }
        const auto stride = static_cast<std::uint32_t>(segments + 1);
        for (int i = 0; i + 1 < rows; ++i)
        {
            // A row on the axis has all its vertices at one point, so one triangle of each cell
            // there has no area and is left out.
            bool topPoint = strip[static_cast<std::size_t>(i)].radius < 1e-6f;
            bool bottomPoint = strip[static_cast<std::size_t>(i + 1)].radius < 1e-6f;
            for (int j = 0; j < segments; ++j)
            {
                std::uint32_t a =
                    base + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
                // a and c are neighbours on the upper row, b and d lie below them. With 4 segments
                // the stride is 5, so the first cell has a = 0, c = 1, b = 5, d = 6 and gives
                // triangles 0 1 5 and 1 6 5.
                std::uint32_t c = a + 1, b = a + stride, d = b + 1;
                if (!topPoint)
                    mesh.indices.insert(mesh.indices.end(), {a, c, b});
                if (!bottomPoint)
                    mesh.indices.insert(mesh.indices.end(), {c, d, b});
            }
        }
    }
}

// A flat quad centred at c spanned by u and v, facing cross(u, v).
void AddQuad(Mesh& mesh, Vector3 c, Vector3 u, Vector3 v)
{
    // The quad gets four vertices of its own, so its normal is never shared with a neighbouring
    // face. u and v are half edges: the corners lie at c plus or minus each.
    auto base = static_cast<std::uint32_t>(mesh.positions.size());
    Vector3 n = Vector3::Cross(u, v).Normalized();
    const Vector3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
    {
        mesh.positions.push_back(corners[k]);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv[k]);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Positions quantised to a grid so that coincident vertices on seams compare equal.
using PositionKey = std::tuple<long long, long long, long long>;
PositionKey KeyOf(Vector3 p)
{
    // The grid step is 0.0001 units: x = 1.00002 becomes 10000.2 and rounds to 10000, the same key
    // as x = 1.
    constexpr float Q = 1e4f;
    return {std::llround(p.x * Q), std::llround(p.y * Q), std::llround(p.z * Q)};
}

struct HullTriangle
{
    // Corners are indices into the deduplicated point list, in outward winding order.
    int a, b, c;
    Vector3 normal;
    // Plane offset along the normal: a point p lies in front of the face when dot(normal, p)
    // exceeds it.
    float distance;
    // Cleared when a new point sees the face; such faces are erased once their replacements have
    // been added.
    bool alive;
};

} // namespace

// Normals are rebuilt only when their count differs from the positions'. After moving vertices
// without changing their number, clear normals first if they should follow the new shape.
void Mesh::MarkChanged()
{
    if (normals.size() != positions.size())
    {
        // Flat normals from the faces a vertex belongs to.
        normals.assign(positions.size(), Vector3{});
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        {
            Vector3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
            // The cross product is left unnormalised, so larger triangles weigh more in a shared
            // vertex's normal.
            Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k)
                normals[indices[t + static_cast<std::size_t>(k)]] += n;
        }
        for (auto& n : normals)
            n = n.Normalized();
    }
    if (uvs.size() != positions.size())
        uvs.assign(positions.size(), Vector2{});
    // Outline normals are derived from normals, so this has to come after the normals are
    // complete.
    RecalculateOutlineNormals();
    RecalculateBounds();
    ++version;
}

// Does the work of MarkChanged() without the position map: the caller gives each vertex an id, and
// vertices with equal ids count as one position. The working arrays are sized by the largest id,
// so ids should be small and dense. A wrong number of ids or normals falls back to the full
// version.
void Mesh::MarkChanged(std::span<const std::uint32_t> positionIds)
{
    const std::size_t n = positions.size();
    if (positionIds.size() != n || normals.size() != n)
    {
        MarkChanged();
        return;
    }
    if (uvs.size() != n)
        uvs.assign(n, Vector2{});
    // The vertices of each position listed together; their distinct directions summed as above.
    std::uint32_t ids = 0;
    for (std::uint32_t id : positionIds)
        ids = std::max(ids, id + 1);
    // A counting sort groups vertices by id: members[first[id]] up to members[first[id + 1] - 1]
    // belong to id. For ids 0, 1, 0 the counts sum to first = 0, 2, 3 and members = 0, 2, 1.
    std::vector<std::uint32_t> first(static_cast<std::size_t>(ids) + 1, 0), members(n);
    for (std::uint32_t id : positionIds)
        ++first[id + 1];
    for (std::size_t i = 1; i < first.size(); ++i)
        first[i] += first[i - 1];
    // fill holds the next free slot of each group and moves on while members is written; first
    // must stay intact for the loops below.
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        members[fill[positionIds[i]]++] = static_cast<std::uint32_t>(i);
    outlineNormals.resize(n);
    std::vector<Vector3> distinct;
    for (std::uint32_t id = 0; id < ids; ++id)
    {
        distinct.clear();
        for (std::uint32_t k = first[id]; k < first[id + 1]; ++k)
        {
            Vector3 nrm = normals[members[k]];
            // For unit normals a dot product above 0.999 means less than about 2.6 degrees apart,
            // which counts as the same direction.
            if (std::none_of(distinct.begin(), distinct.end(),
                             [&](Vector3 m) { return Vector3::Dot(m, nrm) > 0.999f; }))
                distinct.push_back(nrm);
        }
        Vector3 sum{};
        for (Vector3 d : distinct)
            sum += d;
        Vector3 outline = sum.Normalized();
        // If opposite directions cancel and leave no length, each vertex keeps its own normal.
        for (std::uint32_t k = first[id]; k < first[id + 1]; ++k)
            outlineNormals[members[k]] = outline.SqrMagnitude() > 0 ? outline : normals[members[k]];
    }
    RecalculateBounds();
    ++version;
}

// For callers that fill all the arrays themselves: when the counts match, normals, uvs and outline
// normals are kept as they are and just bounds and version are updated. A mismatch in any of them
// runs the full MarkChanged().
void Mesh::MarkChangedAsGiven()
{
    const std::size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || outlineNormals.size() != n)
    {
        MarkChanged();
        return;
    }
    RecalculateBounds();
    ++version;
}

// Reads normals, which must have one entry per position. At a box corner the three face normals
// sum to (1, 1, 1), giving about 0.577 on each axis, and all vertices at that corner get the same
// result, so an outline pushed along it doesn't split at hard edges.
void Mesh::RecalculateOutlineNormals()
{
    // Distinct face directions per position, so a box corner pushes out diagonally whatever the
    // number of triangles each face was cut into.
    std::map<PositionKey, std::vector<Vector3>> directions;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        auto& list = directions[KeyOf(positions[i])];
        Vector3 n = normals[i];
        bool known =
            std::any_of(list.begin(), list.end(), [&](Vector3 m) { return Vector3::Dot(m, n) > 0.999f; });
        if (!known)
            list.push_back(n);
    }
    outlineNormals.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        Vector3 sum{};
        for (Vector3 n : directions[KeyOf(positions[i])])
            sum += n;
        Vector3 n = sum.Normalized();
        outlineNormals[i] = n.SqrMagnitude() > 0 ? n : normals[i];
    }
}

void Mesh::RecalculateBounds()
{
    if (positions.empty())
    {
        boundsMin = boundsMax = {};
        boundingRadius = 0;
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    boundsMin = boundsMax = positions.front();
    for (Vector3 p : positions)
        for (int k = 0; k < 3; ++k)
        {
            boundsMin[k] = std::min(boundsMin[k], p[k]);
            boundsMax[k] = std::max(boundsMax[k], p[k]);
        }
    // BoundsCenter() is called after both box corners are final. The radius is the distance from
    // there to the farthest vertex, compared squared so that one square root is enough.
    Vector3 c = BoundsCenter();
    float r2 = 0;
    for (Vector3 p : positions)
        r2 = std::max(r2, (p - c).SqrMagnitude());
    boundingRadius = std::sqrt(r2);
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size)
{
    auto mesh = std::make_shared<Mesh>();
    // Each face is centred half a size out along its axis, and its two spans are ordered so that
    // their cross product points the same way: y cross z is x, z cross y is -x. Swapping a pair
    // would turn that face inwards.
    Vector3 h = size * 0.5f;
    Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    AddQuad(*mesh, x, y, z);
    AddQuad(*mesh, -x, z, y);
    AddQuad(*mesh, y, z, x);
    AddQuad(*mesh, -y, x, z);
    AddQuad(*mesh, z, x, y);
    AddQuad(*mesh, -z, y, x);
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfileRow> strip;
    for (int i = 0; i <= rings; ++i)
    {
        float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get an exact zero, where rounding in sin could leave a tiny ring;
        // AddRevolution then treats the row as a point.
        float s = i == 0 || i == rings ? 0.0f : std::sin(theta);
        strip.push_back({radius * s, radius * std::cos(theta), s, std::cos(theta)});
    }
    auto mesh = std::make_shared<Mesh>();
    AddRevolution(*mesh, {strip}, segments);
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings)
{
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // height includes both caps: radius 0.5 and height 2 give half = 0.5, so the top is at 0.5 +
    // 0.5 = 1. A height below twice the radius gives half = 0, a sphere of the full radius that is
    // taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfileRow> strip;
    for (int i = 0; i <= capRings; ++i)
    {
        float theta = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(capRings);
        float s = i == 0 ? 0.0f : std::sin(theta);
        strip.push_back({radius * s, half + radius * std::cos(theta), s, std::cos(theta)});
    }
    // The lower cap starts with its own equator row at -half. Being in the same strip as the upper
    // cap's last row, it makes the straight side between them, shaded smoothly into both caps.
    for (int i = 0; i <= capRings; ++i)
    {
        float theta = 0.5f * Mathf::PI * (1.0f + static_cast<float>(i) / static_cast<float>(capRings));
        float s = i == capRings ? 0.0f : std::sin(theta);
        strip.push_back({radius * s, -half + radius * std::cos(theta), s, std::cos(theta)});
    }
    auto mesh = std::make_shared<Mesh>();
    AddRevolution(*mesh, {strip}, segments);
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    auto mesh = std::make_shared<Mesh>();
    // Top cap, side and bottom cap are separate strips, so both rims stay hard. The caps run from
    // axis to rim on top and from rim to axis below; reversing one would flip its winding.
    AddRevolution(*mesh,
                  {{{0, h, 0, 1}, {radius, h, 0, 1}},
                   {{radius, h, 1, 0}, {radius, -h, 1, 0}},
                   {{radius, -h, 0, -1}, {0, -h, 0, -1}}},
                  segments);
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    // The side's normal leans up by the slope: (height, radius) in (radial, y).
    auto mesh = std::make_shared<Mesh>();
    // With radius 3 and height 4 the side runs along (3, -4), and (4, 3) is at right angles to it,
    // normalised to (0.8, 0.6). The tip has one vertex per column, so the normals there still turn
    // with the angle.
    AddRevolution(
        *mesh,
        {{{0, h, height, radius}, {radius, -h, height, radius}}, {{radius, -h, 0, -1}, {0, -h, 0, -1}}},
        segments);
    mesh->MarkChanged();
    return mesh;
}

// Profile points are (radius, y), listed down the outside: an edge going straight down, (0, -1),
// gets the normal (1, 0), away from the axis. Listed the other way, the surface faces inwards.
// Fewer than two points give an empty mesh, not null.
std::shared_ptr<Mesh> Mesh::Lathe(std::span<const Vector2> profile, int segments, float creaseDegrees)
{
    auto mesh = std::make_shared<Mesh>();
    const std::size_t n = profile.size();
    if (n < 2)
        return mesh;
    // The outward normal of the edge from a to b: the edge direction turned a quarter to the right.
    auto edgeNormal = [&](std::size_t i)
    {
        Vector2 d = profile[i + 1] - profile[i];
        Vector2 normal{-d.y, d.x};
        float length = normal.Magnitude();
        // Repeated points make an edge without direction, which gets an upward normal instead of a
        // division by zero.
        return length > 1e-9f ? normal * (1.0f / length) : Vector2{0, 1};
    };
    // Compared as a cosine, so a smaller dot product means a sharper bend: at 30 degrees the limit
    // is about 0.866, and a right-angled corner with dot 0 is split.
    const float creaseCos = std::cos(creaseDegrees * Mathf::DEG2RAD);
    std::vector<std::vector<ProfileRow>> strips(1);
    for (std::size_t i = 0; i < n; ++i)
    {
        Vector2 p = profile[i];
        // The end points have one edge each, so before and after are equal there and no crease is
        // made.
        Vector2 before = i > 0 ? edgeNormal(i - 1) : edgeNormal(0);
        Vector2 after = i + 1 < n ? edgeNormal(i) : edgeNormal(n - 2);
        if (i > 0 && i + 1 < n && Vector2::Dot(before, after) < creaseCos)
        {
            // A hard edge: this strip ends with the incoming normal, the next starts with the outgoing.
            strips.back().push_back({p.x, p.y, before.x, before.y});
            strips.push_back({{p.x, p.y, after.x, after.y}});
            continue;
        }
        Vector2 normal = before + after;
        // With a very large crease angle a profile that folds straight back gets here with two
        // normals that cancel.
        if (normal.Magnitude() < 1e-6f)
            normal = after;
        strips.back().push_back({p.x, p.y, normal.x, normal.y});
    }
    AddRevolution(*mesh, strips, std::max(segments, 3));
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Torus(float ringRadius, float tubeRadius, int segments, int sides)
{
    sides = std::max(sides, 3);
    // The tube's cross-section walked clockwise from its top, so the outside stays on the left.
    std::vector<ProfileRow> rows;
    // The last row repeats the first position with v = 0 instead of 1, closing the tube with a
    // texture seam. With 4 sides the angles are 90, 0, -90, -180 and -270 degrees: top, outside,
    // bottom, inside, top.
    for (int k = 0; k <= sides; ++k)
    {
        float a = Mathf::PI * 0.5f - 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        float c = std::cos(a), s = std::sin(a);
        rows.push_back({ringRadius + tubeRadius * c, tubeRadius * s, c, s});
    }
    auto mesh = std::make_shared<Mesh>();
    AddRevolution(*mesh, {rows}, std::max(segments, 3));
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(Vector2 size)
{
    auto mesh = std::make_shared<Mesh>();
    // z cross x is y, so the plane faces up. The texture's first coordinate therefore runs along z
    // and the second along x.
    AddQuad(*mesh, {}, {0, 0, size.y * 0.5f}, {size.x * 0.5f, 0, 0});
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments)
{
    auto mesh = std::make_shared<Mesh>();
    // The strip runs from centre to rim, which winds the triangles to face up; there is no
    // underside.
    AddRevolution(*mesh, {{{0, 0, 0, 1}, {radius, 0, 0, 1}}}, std::max(segments, 3));
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::HexagonalPrism(float radius, float height)
{
    std::vector<Vector3> points;
    for (int k = 0; k < 6; ++k)
    {
        // radius reaches the corners, the first of them on +x. The hull merges coplanar triangles,
        // so the 12 points give 8 flat faces; a zero radius or height gives null.
        float a = static_cast<float>(k) * 60.0f * Mathf::DEG2RAD;
        for (float y : {-height * 0.5f, height * 0.5f})
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    }
    return FromConvexHull(points);
}

// Grows the hull point by point: start with a tetrahedron, and for each point outside it remove
// the faces that see the point and join the hole's rim to it. Returns null when the points are too
// few or don't span a volume, so callers must check.
std::shared_ptr<Mesh> Mesh::FromConvexHull(std::span<const Vector3> input)
{
    if (input.size() < 4)
        return nullptr;
    Vector3 lo = input[0], hi = input[0];
    for (Vector3 p : input)
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // Written as a negated comparison so that a NaN extent is refused too.
    if (!(extent > 0) || !std::isfinite(extent))
        return nullptr;
    // Tolerances scale with the shape: a hull 10 units wide uses 0.0001.
    const float eps = extent * 1e-5f;

    // Coincident points would only make slivers.
    std::vector<Vector3> pts;
    for (Vector3 p : input)
        if (std::none_of(pts.begin(), pts.end(),
                         [&](Vector3 q) { return (p - q).SqrMagnitude() <= eps * eps; }))
            pts.push_back(p);
    const int n = static_cast<int>(pts.size());
    if (n < 4)
        return nullptr;

    // A starting tetrahedron from extreme points.
    auto at = [&](int i) { return pts[static_cast<std::size_t>(i)]; };
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (at(i).x < at(i0).x)
            i0 = i;
    int i1 = -1;
    float best = 0;
    for (int i = 0; i < n; ++i)
        if (float d = (at(i) - at(i0)).SqrMagnitude(); d > best)
            best = d, i1 = i;
    if (i1 < 0)
        return nullptr;
    int i2 = -1;
    best = 0;
    Vector3 axis = (at(i1) - at(i0)).Normalized();
    // The cross product with a unit axis has the length of the distance from the line, so best is
    // a squared distance and is compared with eps squared. Points all on one line end here.
    for (int i = 0; i < n; ++i)
        if (float d = Vector3::Cross(at(i) - at(i0), axis).SqrMagnitude(); d > best)
            best = d, i2 = i;
    if (i2 < 0 || best <= eps * eps)
        return nullptr;
    Vector3 baseNormal = Vector3::Cross(at(i1) - at(i0), at(i2) - at(i0)).Normalized();
    int i3 = -1;
    best = 0;
    // The fourth point may lie on either side of the base, hence fabs; addFace sorts out the
    // orientation. This distance isn't squared, so its limit is a plain multiple of eps.
    for (int i = 0; i < n; ++i)
        if (float d = std::fabs(Vector3::Dot(at(i) - at(i0), baseNormal)); d > best)
            best = d, i3 = i;
    if (i3 < 0 || best <= eps * 10)
        return nullptr;

    // The hull only grows, so this centre of the first tetrahedron stays inside it and can tell
    // outwards from inwards for each later face.
    const Vector3 inside = (at(i0) + at(i1) + at(i2) + at(i3)) * 0.25f;
    std::vector<HullTriangle> faces;
    auto addFace = [&](int a, int b, int c)
    {
        Vector3 nrm = Vector3::Cross(at(b) - at(a), at(c) - at(a)).Normalized();
        if (Vector3::Dot(nrm, at(a) - inside) < 0)
        {
            // Swapping two corners reverses the winding, and the normal is negated to match. The
            // horizon search relies on this consistent winding.
            std::swap(b, c);
            nrm = -nrm;
        }
        faces.push_back({a, b, c, nrm, Vector3::Dot(nrm, at(a)), true});
    };
    addFace(i0, i1, i2);
    addFace(i0, i1, i3);
    addFace(i1, i2, i3);
    addFace(i2, i0, i3);

    for (int p = 0; p < n; ++p)
    {
        if (p == i0 || p == i1 || p == i2 || p == i3)
            continue;
        std::set<std::pair<int, int>> visibleEdges;
        bool anyVisible = false;
        // Points behind a face, or within eps of its plane, don't see it. A point that sees no
        // face changes nothing.
        for (auto& f : faces)
            if (f.alive && Vector3::Dot(f.normal, at(p)) - f.distance > eps)
            {
                anyVisible = true;
                f.alive = false;
                visibleEdges.insert({f.a, f.b});
                visibleEdges.insert({f.b, f.c});
                visibleEdges.insert({f.c, f.a});
            }
        if (!anyVisible)
            continue;
        // The horizon: edges of the visible region whose other side stays.
        for (auto [a, b] : visibleEdges)
            if (!visibleEdges.count({b, a}))
                addFace(a, b, p);
        std::erase_if(faces, [](const HullTriangle& f) { return !f.alive; });
    }

    // Coplanar triangles share one face normal and their vertices, so each hull face shades flat.
    auto mesh = std::make_shared<Mesh>();
    std::vector<bool> done(faces.size(), false);
    for (std::size_t f = 0; f < faces.size(); ++f)
    {
        if (done[f])
            continue;
        Vector3 nrm = faces[f].normal;
        float dist = faces[f].distance;
        // Maps point indices to vertices for this flat face alone, so triangles within it share
        // vertices while neighbouring faces get their own with another normal.
        std::map<int, std::uint32_t> local;
        // Planar UVs from the face's two dominant axes.
        int drop = std::fabs(nrm.x) > std::fabs(nrm.y) ? (std::fabs(nrm.x) > std::fabs(nrm.z) ? 0 : 2)
                                                       : (std::fabs(nrm.y) > std::fabs(nrm.z) ? 1 : 2);
        // A normal of (0, 1, 0) drops y and leaves u = z and v = x. Dividing both by the largest
        // extent keeps the texture's proportions and its range within 0 to 1.
        int u = (drop + 1) % 3, v = (drop + 2) % 3;
        auto vertex = [&](int i)
        {
            auto it = local.find(i);
            if (it != local.end())
                return it->second;
            auto index = static_cast<std::uint32_t>(mesh->positions.size());
            mesh->positions.push_back(at(i));
            mesh->normals.push_back(nrm);
            mesh->uvs.push_back({(at(i)[u] - lo[u]) / extent, (at(i)[v] - lo[v]) / extent});
            local.emplace(i, index);
            return index;
        };
        // Triangles are compared with the first one of the group, not with the last one added, so
        // small differences can't add up around a curved surface. Earlier triangles are all done
        // by now, so the search can start at f.
        for (std::size_t g = f; g < faces.size(); ++g)
        {
            if (done[g] || Vector3::Dot(faces[g].normal, nrm) < 0.9999f ||
                std::fabs(faces[g].distance - dist) > eps * 10)
                continue;
            done[g] = true;
            std::uint32_t a = vertex(faces[g].a), b = vertex(faces[g].b), c = vertex(faces[g].c);
            mesh->indices.insert(mesh->indices.end(), {a, b, c});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

// Each plane keeps the side where dot(normal, p) <= distance. Returns null for a normal of almost
// no length, or when what is left has no volume.
std::shared_ptr<Mesh> Mesh::FromPlanes(std::span<const ClipPlane> planes, Vector3 boundsMin,
                                       Vector3 boundsMax)
{
    std::vector<ClipPlane> all(planes.begin(), planes.end());
    // The box sides are added as planes so that the solid is closed even if the given planes leave
    // it open. The lower sides are negated: -x <= -min is the same as x >= min.
    all.push_back({{1, 0, 0}, boundsMax.x});
    all.push_back({{-1, 0, 0}, -boundsMin.x});
    all.push_back({{0, 1, 0}, boundsMax.y});
    all.push_back({{0, -1, 0}, -boundsMin.y});
    all.push_back({{0, 0, 1}, boundsMax.z});
    all.push_back({{0, 0, -1}, -boundsMin.z});
    for (auto& p : all)
    {
        float len = p.normal.Magnitude();
        if (len < 1e-9f)
            return nullptr;
        p.normal = p.normal / len;
        // The distance is scaled with the normal, or the plane would move: (0, 2, 0) with distance
        // 4 becomes (0, 1, 0) with 2.
        p.distance /= len;
    }
    float extent =
        std::max({boundsMax.x - boundsMin.x, boundsMax.y - boundsMin.y, boundsMax.z - boundsMin.z});
    const float eps = std::max(extent, 1e-6f) * 1e-5f;
    // Corners of the solid: every point where three planes meet that no plane cuts away.
    std::vector<Vector3> corners;
    const std::size_t m = all.size();
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 1; j < m; ++j)
            for (std::size_t k = j + 1; k < m; ++k)
            {
                Vector3 a = all[i].normal, b = all[j].normal, c = all[k].normal;
                Vector3 bc = Vector3::Cross(b, c);
                float det = Vector3::Dot(a, bc);
                // Without a single common point, as when two of the planes are parallel, the
                // determinant is near zero. For the box alone, 12 of the 20 triples are skipped
                // this way and 8 give its corners.
                if (std::fabs(det) < 1e-9f)
                    continue;
                Vector3 p = (bc * all[i].distance + Vector3::Cross(c, a) * all[j].distance +
                             Vector3::Cross(a, b) * all[k].distance) /
                            det;
                // The corner is tested against its own three planes as well, where rounding may
                // put it slightly outside; eps allows for that.
                bool inside = std::all_of(all.begin(), all.end(),
                                          [&](const ClipPlane& q)
                                          { return Vector3::Dot(q.normal, p) <= q.distance + eps; });
                if (inside)
                    corners.push_back(p);
            }
    // Where more than three planes meet, the same corner is found several times; the hull drops
    // such repeats.
    return FromConvexHull(corners);
}

} // namespace swirl
