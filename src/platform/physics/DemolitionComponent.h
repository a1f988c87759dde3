#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace swirl
{

class GameObject;

// Breaks a wall into physical fragments. Demolish() replaces the wall's box (its BoxCollider, or the
// unit cube, under the object's scale) by `fragmentCount` convex Voronoi cells cut around seed points
// drawn from `seed`. Each fragment is a new object beside the wall (same parent, layer and tag, world
// scale 1, the wall's rotation) with a Renderer drawing its mesh in the wall's material, a
// ConvexHullCollider holding the same convex geometry, and a dynamic RigidBody whose mass is the wall's mass
// (its rigid body's, or `density` times its volume) shared out by volume. The wall object is then destroyed.
//
// Every demolition, anywhere, is announced to the subscribers with the demolished object and its
// fragments (null when the wall could not be broken: the wall is then left standing for the
// subscriber to deal with). A subscriber whose owner is destroyed is never called again.
class DemolitionComponent : public Component
{
public:
    using Listener =
        std::function<void(Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)>;

    // Keeps a subscription alive; it ends when this is destroyed or reset.
    class Subscription
    {
    public:
        Subscription() = default;
        explicit Subscription(std::uint64_t id) : id(id) {}
        Subscription(Subscription&& other) noexcept : id(other.id) { other.id = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
        explicit operator bool() const { return id != 0; }
        std::uint64_t Id() const { return id; }

    private:
        std::uint64_t id = 0;
    };

    DemolitionComponent() = default;
    DemolitionComponent(int fragmentCount, std::uint64_t seed) : fragmentCount(fragmentCount), seed(seed) {}

    const char* TypeName() const override { return "DemolitionComponent"; }
    void Inspect(nlohmann::json& out) const override;

    /// Listens to every demolition. With an owner, the listener is skipped (and dropped) once the owner
    /// is destroyed or being destroyed.
    [[nodiscard]] static Subscription Subscribe(Listener listener, Ref<Object> owner = {});
    static void Unsubscribe(std::uint64_t id);
    static std::size_t SubscriberCount();

    /// Breaks the wall now and returns the fragments (empty when it can't be broken, or was already).
    std::vector<Ref<GameObject>> Demolish();
    bool IsDemolished() const { return demolished; }

    int fragmentCount = 20;
    std::uint64_t seed = 1;
    /// Mass per cubic unit, for a wall without a rigid body.
    float density = 1.0f;

private:
    static void Announce(Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments);
    bool demolished = false;
};

} // namespace swirl
