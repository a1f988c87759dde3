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
    ConvexHullCollider();
    explicit ConvexHullCollider(std::vector<Vector3> points);
    explicit ConvexHullCollider(std::shared_ptr<const ConvexGeometry> geometry);
    ~ConvexHullCollider() override;

    const char* TypeName() const override { return "ConvexHullCollider"; }

    const std::vector<Vector3>& GetPoints() const { return points; }
    void SetPoints(std::vector<Vector3> value);
    /// The mesh the hull was made from, or null when it was given as bare points.
    const std::shared_ptr<const ConvexGeometry>& GetGeometry() const { return geometry; }
    /// Takes the hull from a mesh's corners and keeps the mesh.
    void SetGeometry(std::shared_ptr<const ConvexGeometry> value);

    float LocalVolume() const override;
    /// Hands over the shape made ahead for this scale, once; otherwise makes one.
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

    /// Makes the Bullet hull of these points at this world scale (absolute values).
    static std::unique_ptr<btCollisionShape> BuildShape(const std::vector<Vector3>& points, Vector3 scale);
    /// Keeps a shape made ahead by BuildShape from this collider's points at `scale`, for the world to
    /// take when it first builds the body (a change to the points drops it).
    void SetPreparedShape(std::unique_ptr<btCollisionShape> shape, Vector3 scale);
    /// Whether a shape made ahead still waits to be taken.
    bool HasPreparedShape() const { return prepared != nullptr; }

private:
    std::vector<Vector3> points;
    std::shared_ptr<const ConvexGeometry> geometry;
    // Wall fragments get their hull while the level loads, so the frame a wall breaks in only hands the
    // shapes over. Taken by the first CreateShape at the same scale (mutable: taking it is not a change
    // to the collider anyone can see).
    mutable std::unique_ptr<btCollisionShape> prepared;
    Vector3 preparedScale{1, 1, 1};
};

} // namespace swirl
