// Cuts random closed meshes by random planes: hulls of random points, bumpy spheres, and solids of unit
// cubes (whose faces and corners lie exactly in axis planes). Whatever the input, the slicer either
// refuses or gives two closed halves on their own sides of the plane that add up to the whole, with
// flat cut faces looking out of each half; it never crashes or trips the sanitizers.
#include "platform/geometry/MeshSlicer.h"
#include "platform/geometry/MeshTopology.h"
#include "platform/geometry/MeshVolume.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "support/VoxelSolid.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <tuple>

using namespace swirl;

namespace
{

// Reads the input a byte at a time, then zeros once it runs out.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
    /// In [-1, 1].
    float Signed() { return (static_cast<float>(Next()) - 127.5f) / 127.5f; }
    float Raw()
    {
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 8) | Next();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

std::shared_ptr<Mesh> Hull(Bytes& in)
{
    const int count = 4 + in.Next() % 37;
    const bool onGrid = in.Next() & 1; // coplanar faces and repeated points
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i)
    {
        Vector3 p{in.Signed(), in.Signed(), in.Signed()};
        if (onGrid)
            p = {std::round(p.x * 4) / 4, std::round(p.y * 4) / 4, std::round(p.z * 4) / 4};
        points.push_back(p);
    }
    return Mesh::FromConvexHull(points);
}

// A sphere whose every vertex sits at its own radius: star-shaped, so it never runs through itself,
// yet a plane can cross it in several loops.
std::shared_ptr<Mesh> BumpySphere(Bytes& in)
{
    const int segments = 3 + in.Next() % 14, rings = 2 + in.Next() % 9;
    auto mesh = std::make_shared<Mesh>();
    auto add = [&](float theta, float phi)
    {
        float r = 0.3f + 0.7f * static_cast<float>(in.Next()) / 255.0f;
        Vector3 dir{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        mesh->positions.push_back(dir * r);
        mesh->normals.push_back(dir);
        mesh->uvs.push_back({phi, theta});
        return static_cast<std::uint32_t>(mesh->positions.size() - 1);
    };
    const std::uint32_t top = add(0, 0);
    std::vector<std::uint32_t> grid;
    for (int i = 1; i < rings; ++i)
        for (int j = 0; j < segments; ++j)
            grid.push_back(add(Mathf::PI * static_cast<float>(i) / static_cast<float>(rings),
                               2 * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments)));
    const std::uint32_t bottom = add(Mathf::PI, 0);
    auto at = [&](int i, int j)
    { return grid[static_cast<std::size_t>((i - 1) * segments + (j % segments))]; };
    for (int j = 0; j < segments; ++j)
    {
        mesh->indices.insert(mesh->indices.end(), {top, at(1, j + 1), at(1, j)});
        mesh->indices.insert(mesh->indices.end(), {bottom, at(rings - 1, j), at(rings - 1, j + 1)});
        for (int i = 1; i + 1 < rings; ++i)
        {
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            mesh->indices.insert(mesh->indices.end(), {at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

// Unit cubes from a 3 x 3 x 3 bit mask.
std::shared_ptr<Mesh> Voxels(Bytes& in)
{
    std::uint32_t mask = in.Next() | (in.Next() << 8) | (in.Next() << 16) | ((in.Next() & 7u) << 24);
    return VoxelSolid(3, [&](int x, int y, int z) { return (mask >> (x * 9 + y * 3 + z) & 1u) != 0; });
}

Plane RandomPlane(Bytes& in, const Mesh& mesh)
{
    static const Vector3 NICE[] = {{1, 0, 0}, {0, 1, 0},  {0, 0, 1}, {1, 1, 0},  {1, 0, 1},  {0, 1, 1},
                                   {1, 1, 1}, {1, -1, 0}, {1, 2, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 1, -2}};
    switch (in.Next() % 4)
    {
    case 0: // through a vertex of the mesh, often along an axis
    {
        Vector3 through = mesh.positions[in.Next() % mesh.positions.size()];
        return Plane::FromPointNormal(through, NICE[in.Next() % std::size(NICE)]);
    }
    case 1: // an axis plane at a quarter step
        return {NICE[in.Next() % 3] * (in.Next() & 1 ? 1.0f : -1.0f),
                static_cast<float>(in.Next() % 17) / 4 - 2};
    case 2: // any bits at all, non-finite ones included
        return {{in.Raw(), in.Raw(), in.Raw()}, in.Raw()};
    default:
        return Plane::FromPointNormal({in.Signed(), in.Signed(), in.Signed()},
                                      {in.Signed(), in.Signed(), in.Signed()});
    }
}

// Stops on a broken promise, saying which one.
void Fail(int line)
{
    std::fprintf(stderr, "mesh slicer check failed at line %d\n", line);
    __builtin_trap();
}
#define Check(ok) ((ok) ? void() : Fail(__LINE__))

bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const std::uint8_t kind = in.Next() % 3;
    std::shared_ptr<Mesh> mesh = kind == 0 ? Hull(in) : kind == 1 ? BumpySphere(in) : Voxels(in);
    if (!mesh || mesh->positions.empty())
        return 0;
    const Plane plane = RandomPlane(in, *mesh);
    SliceOptions options;
    const std::uint8_t flags = in.Next();
    options.recenter = flags & 1;
    options.minVolume = (flags & 2) ? static_cast<double>(in.Next()) / 255.0 * 0.5 : 0.0;
    options.capMaterial = (flags & 4) ? 3 + in.Next() % 3 : -1; // apart from the body materials below
    if (flags & 16)
        options.maxHullPoints = 0; // every corner: the hull of all the half's points
    std::vector<std::uint32_t> materials;
    if (flags & 8)
        for (std::size_t t = 0; t < mesh->TriangleCount(); ++t)
            materials.push_back(in.Next() % 3);

    const std::vector<Vector3> before = mesh->positions;
    SliceResult r = MeshSlicer::Slice(*mesh, plane, options, materials);
    Check(mesh->positions == before);

    const double nx = plane.normal.x, ny = plane.normal.y, nz = plane.normal.z;
    const double normalLength = std::sqrt(nx * nx + ny * ny + nz * nz);
    const bool planeValid =
        std::isfinite(normalLength) && std::isfinite(plane.distance) && normalLength >= 1e-5;
    Check(planeValid || r.status == SliceStatus::InvalidPlane);
    if (!r.IsCut())
    {
        Check(!r.negative.mesh && !r.positive.mesh && !r.message.empty());
        return 0;
    }

    const double whole = MeshVolume::Of(*mesh);
    const Vector3 n{static_cast<float>(nx / normalLength), static_cast<float>(ny / normalLength),
                    static_cast<float>(nz / normalLength)};
    const auto d0 = static_cast<float>(plane.distance / normalLength);
    const float extent = (mesh->BoundsMax() - mesh->BoundsMin()).Magnitude();
    const float tolerance = extent * 1e-4f + 1e-6f;
    // The halves add up to the whole, but for the rounding of the new corners to float: on a nearly
    // flat mesh that is more than 1e-4 of its small volume, so the surface area bounds it too.
    double area = 0;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3)
    {
        Vector3 a = mesh->positions[mesh->indices[t]], b = mesh->positions[mesh->indices[t + 1]],
                c = mesh->positions[mesh->indices[t + 2]];
        area += 0.5 * Vector3::Cross(b - a, c - a).Magnitude();
    }
    Check(std::fabs(r.negative.volume + r.positive.volume - whole) <= whole * 1e-4 + area * extent * 1e-6);
    Check(r.negative.volume > options.minVolume && r.positive.volume > options.minVolume);
    double capArea[2] = {0, 0};
    for (int h = 0; h < 2; ++h)
    {
        const SliceHalf& half = h == 0 ? r.negative : r.positive;
        Check(half.mesh != nullptr);
        const Mesh& m = *half.mesh;
        Check(MeshTopology::FindClosureFault(m.positions, m.indices).empty());
        Check(std::fabs(MeshVolume::Of(m) - half.volume) <=
              whole * 1e-5 + area * extent * 1e-6); // recentred, rounded
        Check(m.normals.size() == m.positions.size() && m.uvs.size() == m.positions.size());
        Check(half.triangleMaterials.size() == m.TriangleCount() && half.capSubMesh < half.subMeshes.size());
        const Vector3 shift = options.recenter ? half.centroid : Vector3{};
        for (std::size_t i = 0; i < m.positions.size(); ++i)
        {
            Check(Finite(m.positions[i]) && Finite(m.normals[i]) && std::isfinite(m.uvs[i].x) &&
                  std::isfinite(m.uvs[i].y));
            float d = Vector3::Dot(n, m.positions[i] + shift) - d0;
            Check(h == 0 ? d <= tolerance : d >= -tolerance);
        }
        // The hull: a handful or more of the half's own corners, no more than asked for.
        Check(half.hullPoints.size() >= 4 &&
              (options.maxHullPoints == 0 || half.hullPoints.size() <= std::size_t(options.maxHullPoints)));
        std::set<std::tuple<float, float, float>> corners;
        for (Vector3 p : m.positions)
            corners.insert({p.x, p.y, p.z});
        for (Vector3 p : half.hullPoints)
            Check(corners.count({p.x, p.y, p.z}) == 1);
        const SubMesh& cap = half.subMeshes[half.capSubMesh];
        const Vector3 out = h == 0 ? n : -n;
        double reversed = 0;
        for (std::uint32_t i = cap.firstIndex; i < cap.firstIndex + cap.indexCount; i += 3)
        {
            Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                    c = m.positions[m.indices[i + 2]];
            for (std::uint32_t k = 0; k < 3; ++k)
                Check((m.normals[m.indices[i + k]] - out).Magnitude() < 1e-4f);
            double facing = 0.5 * Vector3::Dot(Vector3::Cross(b - a, c - a), out);
            capArea[h] += std::fabs(facing);
            if (facing < 0)
                reversed -= facing;
        }
        // No part of the cut face folds back over the rest.
        Check(reversed <= capArea[h] * 1e-4 + double(extent) * extent * 1e-9);
    }
    // The same face on both sides, up to the rounding of recentred positions.
    Check(std::fabs(capArea[0] - capArea[1]) <= capArea[0] * 1e-4 + double(extent) * extent * 1e-7);
    return 0;
}
