/*
 * Builds Bullet hulls from a point set, which comes either bare or from the corners of a mesh that
 * is then kept. A hull can be made ahead with BuildShape, stored with SetPreparedShape and taken
 * by the next CreateShape. Replacing the points drops that stored hull, so SetPreparedShape has to
 * come after SetPoints or SetGeometry.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace swirl
{

ConvexHullCollider::ConvexHullCollider() = default;
ConvexHullCollider::ConvexHullCollider(std::vector<Vector3> points) : points(std::move(points)) {}
ConvexHullCollider::ConvexHullCollider(std::shared_ptr<const ConvexGeometry> geometry)
{
    SetGeometry(std::move(geometry));
}
// Defined here because the unique_ptr member needs the complete btCollisionShape type to delete
// its shape.
ConvexHullCollider::~ConvexHullCollider() = default;

void ConvexHullCollider::SetPoints(std::vector<Vector3> value)
{
    points = std::move(value);
    // The old mesh no longer matches the new points, and LocalVolume would still prefer it.
    geometry.reset();
    prepared.reset();
    ShapeChanged();
}

void ConvexHullCollider::SetGeometry(std::shared_ptr<const ConvexGeometry> value)
{
    geometry = std::move(value);
    // Reads the corners through the member, as value has just been moved from. A null mesh leaves
    // no points.
    points = geometry ? geometry->corners : std::vector<Vector3>{};
    prepared.reset();
    ShapeChanged();
}

void ConvexHullCollider::SetPreparedShape(std::unique_ptr<btCollisionShape> shape, Vector3 scale)
{
    prepared = std::move(shape);
    preparedScale = scale;
}

float ConvexHullCollider::LocalVolume() const
{
    if (geometry)
        return static_cast<float>(geometry->Volume());
    // Fewer than four points can't enclose a volume.
    if (points.size() < 4)
        return 0;
    btConvexHullComputer hull;
    // Reads the floats straight out of the vector, stepping by sizeof(Vector3); the two zeros turn
    // off shrinking.
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
    // Fan each face from its first corner; the hull's faces wind counter-clockwise from outside.
    double v = 0;
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3& a = hull.vertices[first->getSourceVertex()];
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        while (e->getTargetVertex() != first->getSourceVertex())
        {
            const btVector3& b = hull.vertices[e->getSourceVertex()];
            const btVector3& c = hull.vertices[e->getTargetVertex()];
            // Six times the signed volume of the tetrahedron from the origin to a, b and c; the
            // sum is divided by six at the end.
            v += a.dot(b.cross(c));
            e = e->getNextEdgeOfFace();
        }
    }
    return static_cast<float>(std::fabs(v) / 6.0);
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::CreateShape(Vector3 scale) const
{
    // Only the very scale it was made for: any other would give a (slightly) different hull.
    if (prepared && scale.x == preparedScale.x && scale.y == preparedScale.y && scale.z == preparedScale.z)
        return std::move(prepared);
    // A shape made for another scale is dropped, so after the first CreateShape nothing is left
    // waiting either way.
    prepared.reset();
    return BuildShape(points, scale);
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::BuildShape(const std::vector<Vector3>& points,
                                                                 Vector3 scale)
{
    auto hull = std::make_unique<btConvexHullShape>();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Vector3& p = points[i];
        btVector3 q(p.x * std::fabs(scale.x), p.y * std::fabs(scale.y), p.z * std::fabs(scale.z));
        // Only the last point asks Bullet to recalculate the bounds, which saves doing it for each
        // point.
        hull->addPoint(q, i + 1 == points.size());
        lo.setMin(q);
        hi.setMax(q);
    }
    // With no points the hull gets a single one at the origin, so that it still has a vertex and
    // valid bounds.
    if (points.empty())
        hull->addPoint(btVector3(0, 0, 0), true);
    // Bullet rounds a hull outward by its margin: keep it small against the fragment's size so parts
    // don't float visibly above what they rest on.
    btVector3 extent = points.empty() ? btVector3(0, 0, 0) : hi - lo;
    float smallest = std::min({extent.x(), extent.y(), extent.z()});
    // A smallest side of 0.1 gives a margin of 0.005; a side of 1 is capped at 0.01 and a flat
    // hull still gets 0.001.
    hull->setMargin(std::clamp(0.05f * smallest, 0.001f, 0.01f));
    return hull;
}

} // namespace swirl
