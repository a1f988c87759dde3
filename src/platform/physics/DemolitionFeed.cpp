/*
 * Keeps the demolition listeners in a shared list and calls them in the order they subscribed.
 * Subscribe hands out a token that holds the list weakly, so a token that outlives the feed resets
 * without effect. Announce holds the list strongly while it runs and copes with listeners that
 * change it.
 */
#include "platform/physics/DemolitionFeed.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace swirl
{

struct DemolitionFeed::Subscriber
{
    std::uint64_t id;
    Ref<Object> owner;
    // Whether an owner was given at all. It tells an owner that has died from one that never was,
    // so a listener without an owner is not dropped for lacking one.
    bool owned;
    Listener listener;
};

struct DemolitionFeed::Subscribers
{
    std::vector<Subscriber> list;
    // Starts at 1 because a Subscription with id 0 holds nothing.
    std::uint64_t nextId = 1;

    void Drop(std::uint64_t id)
    {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Subscriber& s) { return s.id == id; }),
                   list.end());
    }
};

DemolitionFeed::Subscription& DemolitionFeed::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other)
    {
        // Ends the subscription held so far, which would otherwise stay in the list with no token
        // left to drop it.
        Reset();
        feed = std::move(other.feed);
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void DemolitionFeed::Subscription::Reset()
{
    if (id != 0)
        if (auto subscribers = feed.lock())
            subscribers->Drop(id);
    id = 0;
    feed.reset();
}

DemolitionFeed::DemolitionFeed() : subscribers(std::make_shared<Subscribers>()) {}
DemolitionFeed::~DemolitionFeed() = default;

DemolitionFeed::Subscription DemolitionFeed::Subscribe(Listener listener, Ref<Object> owner)
{
    std::uint64_t id = subscribers->nextId++;
    bool owned = !owner.Id().IsNone();
    subscribers->list.push_back({id, owner, owned, std::move(listener)});
    return Subscription(subscribers, id);
}

std::size_t DemolitionFeed::SubscriberCount() const
{
    return subscribers->list.size();
}

void DemolitionFeed::Announce(Ref<GameObject> demolished, const std::vector<Ref<GameObject>>* fragments)
{
    // Listeners may subscribe or unsubscribe while hearing: walk a copy of the ids, look each one up.
    // The list is held alive meanwhile, even if a listener tears the feed's owner down.
    std::shared_ptr<Subscribers> keep = subscribers;
    std::vector<std::uint64_t> ids;
    for (const Subscriber& s : keep->list)
        ids.push_back(s.id);
    for (std::uint64_t id : ids)
    {
        // Searched afresh for each id, since a listener may have moved the elements by subscribing
        // or dropping. One added during the walk is not in ids and first hears the next
        // announcement.
        auto& list = keep->list;
        auto it = std::find_if(list.begin(), list.end(), [&](const Subscriber& s) { return s.id == id; });
        if (it == list.end())
            continue;
        if (it->owned && !it->owner.Get())
        {
            list.erase(it);
            continue;
        }
        Listener listener = it->listener; // the subscriber may drop itself while running
        try
        {
            listener(demolished, fragments);
        }
        catch (const std::exception& ex)
        {
            Log::Error(Str("a demolition listener failed: ", ex.what()));
        }
        catch (...)
        {
            Log::Error("a demolition listener failed");
        }
    }
}

} // namespace swirl
