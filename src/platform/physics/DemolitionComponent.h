#pragma once

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/physics/DemolitionFeed.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class btCollisionShape;

namespace swirl
{

class GameObject;
class Mesh;
struct ConvexGeometry;

// Breaks a wall into physical fragments. Demolish() replaces the wall's box (its BoxCollider, or the
// unit cube, under the object's scale) by `fragmentCount` convex Voronoi cells cut around seed points
// drawn from `seed`. Each fragment is a new object beside the wall (same parent, layer and tag, world
// scale 1, the wall's rotation) with a Renderer drawing its mesh in the wall's material, a
// ConvexHullCollider holding the same convex geometry, and a dynamic RigidBody whose mass is the wall's mass
// (its rigid body's, or `density` times its volume) shared out by volume. The wall object is then destroyed.
//
// Every demolition is announced to the subscribers of the scene's demolition feed (DemolitionFeed) with
// the demolished object and its fragments (null when the wall could not be broken: the wall is then left
// standing for the subscriber to deal with).
//
// Cutting the cells is most of the cost of a break. Prepare() cuts them ahead (a level does it for
// all its walls while it loads), so that the frame the wall breaks in only builds the objects; the
// prepared cut is the very one Demolish() would make, and is used only while the wall's size,
// fragment count and seed are still those it was cut for. The cut holds the fragments' meshes and
// collision hulls too, so the break builds no shape either.
class DemolitionComponent : public Component
{
public:
    using Listener = DemolitionFeed::Listener;
    using Subscription = DemolitionFeed::Subscription;

    DemolitionComponent();
    DemolitionComponent(int fragmentCount, std::uint64_t seed);
    ~DemolitionComponent() override;

    const char* TypeName() const override { return "DemolitionComponent"; }
    void Inspect(nlohmann::json& out) const override;

    /// Breaks the wall now and returns the fragments (empty when it can't be broken, or was already).
    std::vector<Ref<GameObject>> Demolish();
    bool IsDemolished() const { return demolished; }
    /// Cuts the fragments now for a later Demolish(); false when the wall can't be broken.
    bool Prepare();
    /// True while a prepared cut waits for Demolish() and still fits the wall.
    bool IsPrepared() const;

    int fragmentCount = 20;
    std::uint64_t seed = 1;
    /// Mass per cubic unit, for a wall without a rigid body.
    float density = 1.0f;

private:
    struct Fragment
    {
        /// The object's name, made with the cut.
        std::string name;
        std::shared_ptr<const ConvexGeometry> geometry;
        std::shared_ptr<Mesh> mesh;
        /// The collision hull at world scale 1, which is the scale fragments are made at.
        std::unique_ptr<btCollisionShape> shape;
        /// In the box's frame.
        Vector3 centroid;
        double volume = 0;
    };
    struct Cut
    {
        /// The wall's name when it was cut, which the fragments' names are made from.
        std::string wallName;
        Vector3 size;
        int count = 0;
        std::uint64_t seed = 0;
        std::vector<Fragment> fragments;
    };
    /// The box to break, in world units, and where its centre is in the wall's frame.
    void BoxOf(Vector3& worldSize, Vector3& center) const;
    static Cut MakeCut(const std::string& wallName, Vector3 worldSize, int count, std::uint64_t seed);
    bool demolished = false;
    Cut prepared;
};

} // namespace swirl
