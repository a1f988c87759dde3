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
class Material;
class Mesh;
class RigidBody;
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
// Cutting the cells and building the fragments is most of the cost of a break. Prepare() does it
// ahead (a level does it for all its walls while it loads): the fragments are made then as pooled
// objects of the scene (Scene::CreatePooled), with their meshes, renderers, collision hulls and bodies,
// out of the world until the break puts them in it, so the frame the wall breaks in only places them.
// The prepared cut is the very one Demolish() would make, and is used only while the wall's size,
// fragment count and seed are still those it was cut for; a stale one is thrown away with its pool.
// What the game adds to every fragment it can add to the pooled ones ahead too (PooledFragments).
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
    /// The fragments Prepare() made, still out of the world (empty once the wall broke or the cut went
    /// stale).
    std::vector<Ref<GameObject>> PooledFragments() const;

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
        /// The fragment made ahead, out of the world until the break (empty when it wasn't).
        Ref<GameObject> pooled;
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
    /// What the wall hands its fragments: look, total mass, and their scale under the wall's parent.
    struct Bequest
    {
        std::shared_ptr<Material> material;
        RigidBody* body = nullptr;
        double totalMass = 0;
        double totalVolume = 0;
        Vector3 unitScale;
    };
    Bequest BequestOf(const Cut& cut) const;
    /// Gives a fragment object its renderer, hull and body from the cut (taking the cut's mesh and shape).
    static void Furnish(GameObject& f, Fragment& cell, const Bequest& bequest);
    /// Makes every fragment of the prepared cut as a pooled object.
    void MakePool();
    /// Frees the pooled fragments of the prepared cut that never entered the world.
    void DropPool();
    bool demolished = false;
    Cut prepared;
};

} // namespace swirl
