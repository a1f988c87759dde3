#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace swirl
{

// A half-space n.x <= distance, with n pointing out of the solid it bounds.
struct ClipPlane
{
    Vector3 normal;
    float distance = 0;
};

// Triangle geometry kept on the CPU; the render backend uploads it on first use and again whenever
// Version() moves on. Triangles are wound so that cross(b - a, c - a) points out of the surface.
//
// Besides the shading normals every vertex carries an "outline normal": the average of the distinct face
// directions meeting at its position. The outline pass pushes the shape out along it, so hard-edged
// shapes (boxes, wall fragments) get an outline without cracks at their corners.
class Mesh : public Object
{
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector3> outlineNormals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    Vector3 BoundsMin() const { return boundsMin; }
    Vector3 BoundsMax() const { return boundsMax; }
    Vector3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    /// Radius of the sphere around BoundsCenter() that holds every vertex.
    float BoundingRadius() const { return boundingRadius; }
    std::uint32_t Version() const { return version; }

    /// After editing the arrays by hand: fills missing normals/uvs, recomputes outline normals and bounds,
    /// and moves the version on so the GPU copy is refreshed.
    void MarkChanged();
    /// MarkChanged() for a mesh whose builder already knows which vertices share a position:
    /// `positionIds[i]` is the same for vertices at one position (and only for them), which spares the
    /// search for them. Falls back to MarkChanged() when the ids or normals don't match the vertices.
    void MarkChanged(std::span<const std::uint32_t> positionIds);
    /// MarkChanged() for a mesh whose every array, outline normals included, was filled in whole (a part
    /// copied out of a finished mesh): only the bounds and the version move on. Falls back to
    /// MarkChanged() when a list doesn't match the vertices.
    void MarkChangedAsGiven();

    /// A box centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    /// A UV sphere centred on the origin.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 14);
    /// A capsule along y: total height includes both caps (height >= 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int capRings = 6);
    /// A closed cylinder along y, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A closed cone along y: base at -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// A surface of revolution about y from a profile of (radius, height) points, listed the way a
    /// cone's side runs from its apex down to its rim: the outside lies to the left of the walking
    /// direction in the (radius, height) plane. Smooth where the profile bends gently, a hard edge where
    /// it turns more than `creaseDegrees`. Points on the axis (radius 0) close the surface there.
    static std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, int segments = 24,
                                       float creaseDegrees = 40.0f);
    /// A ring about y in the x-z plane: the tube's centre line has radius `ringRadius`.
    static std::shared_ptr<Mesh> Torus(float ringRadius = 0.5f, float tubeRadius = 0.1f, int segments = 32,
                                       int sides = 12);
    /// A one-sided rectangle in the x-z plane facing +y.
    static std::shared_ptr<Mesh> Plane(Vector2 size = {10, 10});
    /// A one-sided disc in the x-z plane facing +y.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
    /// A hexagonal prism along y with corners at 0, 60, ... degrees from +x in the x-z plane
    /// (flat sides face +z and -z); radius is centre to corner.
    static std::shared_ptr<Mesh> HexagonalPrism(float radius = 0.5f, float height = 0.2f);
    /// The convex hull of a point set, flat shaded. Null when the points span no volume (fewer than
    /// four points, or all on one plane or line).
    static std::shared_ptr<Mesh> FromConvexHull(std::span<const Vector3> points);
    /// The convex solid inside every plane, cut from the box [boundsMin, boundsMax]. Null when empty.
    static std::shared_ptr<Mesh> FromPlanes(std::span<const ClipPlane> planes, Vector3 boundsMin,
                                            Vector3 boundsMax);

private:
    void RecalculateOutlineNormals();
    void RecalculateBounds();

    Vector3 boundsMin{};
    Vector3 boundsMax{};
    float boundingRadius = 0;
    std::uint32_t version = 0;
};

} // namespace swirl
