#pragma once

#include "platform/math/Plane.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace swirl
{

class Mesh;

// What came of a cut. Only Cut gives halves; every other status leaves the caller's mesh as it was.
enum class SliceStatus
{
    Cut,
    /// The plane misses the mesh, only touches it (a vertex, an edge) or lies along one of its faces.
    Missed,
    /// A half would enclose less than the minimum volume asked for (or nothing at all).
    TooSmall,
    /// The plane's normal is shorter than 1e-5 (no clear direction) or something in it is not finite.
    InvalidPlane,
    /// The arrays don't make a mesh: indices out of range or not whole triangles, non-finite values,
    /// attribute or material lists of the wrong length, no triangles, no volume.
    InvalidMesh,
    /// The surface has an open edge, an edge run by more than two triangles, faces that disagree on
    /// which way they wind, or faces turned inwards.
    NotClosed,
    /// The cut face could not be filled (loops that cross: the mesh runs through itself).
    CapFailed,
};

/// A short English name of a status ("cut", "missed", ...).
const char* ToString(SliceStatus status);

// A run of a half's index list drawn with one material.
struct SubMesh
{
    /// The material every triangle of the run is drawn with.
    std::uint32_t material = 0;
    /// Where the run starts in the mesh's index list.
    std::uint32_t firstIndex = 0;
    /// Three per triangle; zero for a cut face that closes nothing (pieces already apart).
    std::uint32_t indexCount = 0;
};

// One side of a cut: a closed mesh in the frame of the mesh that was cut (or around its own centroid
// when recentred), grouped by material, with the points of its convex hull for a collider.
struct SliceHalf
{
    /// The half's surface: the part of the original surface on its side plus the cut face.
    std::shared_ptr<Mesh> mesh;
    /// The material of each triangle of `mesh`; triangles of one material are contiguous.
    std::vector<std::uint32_t> triangleMaterials;
    /// The contiguous runs of `mesh->indices`, one per material, in increasing material order.
    std::vector<SubMesh> subMeshes;
    /// Index into `subMeshes` of the cut face's run.
    std::size_t capSubMesh = 0;
    /// Corners of the half's convex hull (see SliceOptions::maxHullPoints), in the half's frame: a
    /// ConvexHullCollider's points.
    std::vector<Vector3> hullPoints;
    /// The enclosed volume (signed tetrahedra).
    double volume = 0;
    /// Centre of the enclosed volume in the frame of the mesh that was cut.
    Vector3 centroid;
};

// The outcome of MeshSlicer::Slice: a status, a message when there was no cut, and the two halves when
// there was. `negative` lies behind the plane (its cut face looks along the plane's normal), `positive`
// in front (its cut face looks against it).
struct SliceResult
{
    /// Cut, or why not.
    SliceStatus status = SliceStatus::Missed;
    /// Why the mesh was not cut, naming what was wrong; empty after a cut.
    std::string message;
    /// The part behind the plane.
    SliceHalf negative;
    /// The part in front of the plane.
    SliceHalf positive;

    /// True when the halves are filled in.
    bool IsCut() const { return status == SliceStatus::Cut; }
};

// How to cut.
struct SliceOptions
{
    /// Each half must enclose more than this, or the cut is refused (TooSmall).
    double minVolume = 0;
    /// The cut face's material; negative means one past the largest material the mesh uses. Pass the
    /// same value again when cutting a half, so every cut face shares one material.
    int capMaterial = -1;
    /// Texture units per world unit of the cut face's planar UVs.
    float capUvScale = 1.0f;
    /// The most corners a half's hull keeps, so that a smooth half (nearly all of whose points lie on
    /// its hull) still makes a cheap collider: a half with more points keeps those farthest out along
    /// as many evenly spread directions. With 64, a sphere's hull loses about 7% of its volume; zero
    /// keeps every corner.
    int maxHullPoints = 64;
    /// Moves each half (mesh and hull) so that its centroid is at its origin, ready to become a rigid
    /// body of its own placed at `centroid`.
    bool recenter = false;
};

// Cuts a closed triangle mesh in two along a plane. Triangles that cross the plane are split there, the
// new corners taking normals and UVs interpolated along the cut edge; both triangles beside an edge share
// its new corner, and corners within a small tolerance of the plane count as lying on it, so the halves
// have no cracks or T-junctions. The opening on each half is closed by a cut face, triangulated across
// every loop the plane makes (several pieces, holes, islands in holes), facing out of that half with
// planar UVs and its own material. Each half comes with its convex hull for physics.
class MeshSlicer
{
public:
    /// Cuts `mesh` by `plane`; `triangleMaterials` gives each triangle's material (all 0 when empty).
    /// Never changes the mesh. Refuses with a status and a message instead of returning a broken half.
    static SliceResult Slice(const Mesh& mesh, const Plane& plane, const SliceOptions& options = {},
                             std::span<const std::uint32_t> triangleMaterials = {});

    /// A mesh of just one material's run of a half (for a renderer per material); null when out of range.
    static std::shared_ptr<Mesh> ExtractSubMesh(const SliceHalf& half, std::size_t subMesh);
};

} // namespace swirl
