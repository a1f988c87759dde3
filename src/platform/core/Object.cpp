#include "platform/core/Object.h"

#include <vector>

namespace swirl
{
namespace
{
struct Slot
{
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// All objects live on the main thread, so the table needs no locking.
struct ObjectTable
{
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero id is "none"
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

ObjectTable& Table()
{
    // Never destroyed: objects held by other statics (clips and materials kept in the resource store)
    // are freed at exit after this function's own statics would be, and must still find their slot.
    static ObjectTable& table = *new ObjectTable;
    return table;
}
} // namespace

Object::Object()
{
    ObjectTable& t = Table();
    std::uint32_t index;
    if (!t.freeSlots.empty())
    {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[index];
    if (++s.generation == 0)
        s.generation = 1;
    s.object = this;
    id = {index, s.generation};
    ++t.live;
}

Object::~Object()
{
    ObjectTable& t = Table();
    Slot& s = t.slots[id.index];
    s.object = nullptr;
    ++s.generation; // every outstanding reference goes stale now
    if (s.generation == 0)
        s.generation = 1;
    t.freeSlots.push_back(id.index);
    --t.live;
    ++endings;
}

Object* Object::FindIncludingMarked(ObjectId id)
{
    if (id.generation == 0)
        return nullptr;
    ObjectTable& t = Table();
    if (id.index >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount()
{
    return Table().live;
}

} // namespace swirl
