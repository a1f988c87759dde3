#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/ConvexGeometry.h"

#include <memory>
#include <vector>

namespace swirl
{

// The convex hull of a set of points in the object's local space (the centre offset is added to them).
// Wall fragments also keep their full mesh here (GetGeometry), which is what their renderer draws.
class ConvexHullCollider : public Collider
{
public:
    ConvexHullCollider() = default;
    explicit ConvexHullCollider(std::vector<Vector3> points) : points(std::move(points)) {}
    explicit ConvexHullCollider(std::shared_ptr<const ConvexGeometry> geometry)
    {
        SetGeometry(std::move(geometry));
    }

    const char* TypeName() const override { return "ConvexHullCollider"; }

    const std::vector<Vector3>& GetPoints() const { return points; }
    void SetPoints(std::vector<Vector3> value);
    /// The mesh the hull was made from, or null when it was given as bare points.
    const std::shared_ptr<const ConvexGeometry>& GetGeometry() const { return geometry; }
    /// Takes the hull from a mesh's corners and keeps the mesh.
    void SetGeometry(std::shared_ptr<const ConvexGeometry> value);

    float LocalVolume() const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

private:
    std::vector<Vector3> points;
    std::shared_ptr<const ConvexGeometry> geometry;
};

} // namespace swirl
