#pragma once

#include "platform/core/Log.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace swirl
{

// A list of listeners an interface widget calls (a click, a changed value). Listeners may add or remove
// listeners, themselves included, while it is being raised: each raise calls the listeners present when
// it began that are still present. A listener that throws is logged and the others still run, so an
// interface callback never takes the frame down.
template <class... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned number removes it again.
    int AddListener(Listener listener)
    {
        int id = ++lastId;
        listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    /// Removes the listener with that number; false when there is none.
    bool RemoveListener(int id)
    {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->id == id)
            {
                listeners.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args)
    {
        std::vector<Entry> snapshot = listeners;
        for (const Entry& e : snapshot)
        {
            if (!Present(e.id))
                continue;
            try
            {
                (*e.listener)(args...);
            }
            catch (const std::exception& ex)
            {
                Log::Error(Str("Interface listener failed: ", ex.what()));
            }
            catch (...)
            {
                Log::Error("Interface listener failed with an unknown error");
            }
        }
    }

private:
    struct Entry
    {
        int id;
        std::shared_ptr<Listener> listener; // shared so a listener removed mid-raise outlives its call
    };
    bool Present(int id) const
    {
        for (const Entry& e : listeners)
            if (e.id == id)
                return true;
        return false;
    }

    std::vector<Entry> listeners;
    int lastId = 0;
};

} // namespace swirl
