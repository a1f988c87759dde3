#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace swirl
{

class GameObject;

// Tells its subscribers about every wall that breaks: the demolished object and its fragments (null when
// the wall could not be broken and is left standing for the subscriber to deal with). A subscriber whose
// owner is destroyed, or being destroyed, is skipped and dropped. Listeners may subscribe or unsubscribe
// while they hear.
class DemolitionFeed
{
    struct Subscriber;
    struct Subscribers;

public:
    using Listener =
        std::function<void(Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)>;

    // Keeps a subscription alive; it ends when this is destroyed or reset (or with the feed).
    class Subscription
    {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
        explicit operator bool() const { return id != 0 && !feed.expired(); }
        std::uint64_t Id() const { return id; }

    private:
        friend class DemolitionFeed;
        Subscription(std::weak_ptr<Subscribers> feed, std::uint64_t id) : feed(std::move(feed)), id(id) {}

        std::weak_ptr<Subscribers> feed;
        std::uint64_t id = 0;
    };

    DemolitionFeed();
    ~DemolitionFeed();
    DemolitionFeed(const DemolitionFeed&) = delete;
    DemolitionFeed& operator=(const DemolitionFeed&) = delete;

    /// Listens to every demolition. With an owner, the listener is skipped (and dropped) once the owner
    /// is destroyed or being destroyed.
    [[nodiscard]] Subscription Subscribe(Listener listener, Ref<Object> owner = {});
    std::size_t SubscriberCount() const;
    /// Tells every subscriber, in the order they subscribed.
    void Announce(Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments);

private:
    std::shared_ptr<Subscribers> subscribers;
};

} // namespace swirl
