#pragma once

// Internal to the tween library: the pooled records behind tween handles. Game code uses Tween,
// Sequence and TweenManager instead.

#include "platform/core/Object.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakeWaypoints.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTypes.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace swirl::tween_detail
{

namespace Flag
{
constexpr std::uint32_t ALIVE = 1u << 0;
constexpr std::uint32_t PLAYING = 1u << 1;
constexpr std::uint32_t STARTED = 1u << 2; // start value read
constexpr std::uint32_t DELAY_DONE = 1u << 3;
constexpr std::uint32_t COMPLETE = 1u << 4;
constexpr std::uint32_t RELATIVE = 1u << 5;
constexpr std::uint32_t FROM = 1u << 6;
constexpr std::uint32_t FROM_VALUE = 1u << 7; // From(value): the start is given
constexpr std::uint32_t UNSCALED = 1u << 8;   // real time
constexpr std::uint32_t AUTO_KILL = 1u << 9;
constexpr std::uint32_t NESTED = 1u << 10; // inside a sequence
constexpr std::uint32_t HAS_TARGET = 1u << 11;
constexpr std::uint32_t ON_UPDATE = 1u << 12;
constexpr std::uint32_t ON_STEP = 1u << 13;
constexpr std::uint32_t ON_COMPLETE = 1u << 14;
constexpr std::uint32_t ON_KILL = 1u << 15;
constexpr std::uint32_t SNAPPING = 1u << 16;
constexpr std::uint32_t QUIET = 1u << 17;      // nested tween whose target died: skipped from now on
constexpr std::uint32_t LOCKED = 1u << 18;     // sequence already played: its timeline is fixed
constexpr std::uint32_t LOOP_START = 1u << 19; // sequence at the very start of a loop: callbacks at 0 due
constexpr std::uint32_t BEYOND_360 = 1u << 20; // Euler rotation blended as given
} // namespace Flag

constexpr std::uint32_t NO_SLOT = 0xffffffffu;

// What the update loop touches for every tween, kept together and small.
struct TweenHot
{
    float position = 0;     // seconds into the current loop
    float duration = 0;     // one loop
    float delay = 0;        //
    float elapsedDelay = 0; //
    std::int32_t loops = 1; // -1 forever
    std::int32_t completedLoops = 0;
    std::uint32_t generation = 1;
    std::uint32_t ticket = 0; // matches the list entry that drives it; 0 = in no list
    ObjectId target;
    std::uint32_t flags = 0;
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    TweenValue start{};
    TweenValue change{}; // end - start; for Quaternion the end rotation itself
    ErasedSetter setter;
};

struct SequenceItem
{
    float start = 0;
    float end = 0;
    std::uint32_t child = NO_SLOT; // a nested tween, or
    std::int32_t callback = -1;    // an index into the sequence's callbacks
};

struct SequenceCallback
{
    float time = 0;
    TweenCallback callback;
};

// Everything else: read at start-up, by the global operations or for the rarer kinds.
struct TweenCold
{
    ErasedGetter getter;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    TweenValue endValue{};  // as given at creation
    TweenValue fromValue{}; // From(value)
    std::string stringId;
    std::int32_t intId = 0;
    bool hasIntId = false;
    bool hasStringId = false;
    std::uint32_t parent = NO_SLOT; // the sequence holding this tween
    float lastInsert = 0;           // sequence: where the last added tween starts (for Join)
    // Path
    std::vector<Vector3> waypoints;
    PathOptions pathOptions;
    CatmullRomPath path;
    // Shake
    ShakeWaypoints shake;
    // Sequence, items ordered by start time
    std::vector<SequenceItem> items;
    std::vector<SequenceCallback> callbacks;
};

constexpr std::uint32_t BLOCK_SHIFT = 10;
constexpr std::uint32_t BLOCK_SIZE = 1u << BLOCK_SHIFT;

// Records never move once made (blocks are only added), so a reference to one stays valid while user
// code makes more tweens.
struct TweenBlock
{
    TweenHot hot[BLOCK_SIZE];
    TweenCold cold[BLOCK_SIZE];
};

} // namespace swirl::tween_detail

namespace swirl
{
// Marks a call that may run user code (setters, getters, callbacks). While any is running, released
// records and replaced callbacks are kept for later, so nothing a callback is using disappears under it.
class TweenManager::BusyScope
{
public:
    explicit BusyScope(TweenManager& m) : manager(m) { ++manager.busy; }
    ~BusyScope() { --manager.busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& manager;
};

template <class Fn> void TweenManager::Guarded(std::uint32_t slot, Fn&& fn)
{
    // A throwing setter or callback must not break the frame: the tween it belongs to stops, the rest go on.
    try
    {
        fn();
    }
    catch (const std::exception& e)
    {
        FailSafe(slot, e.what());
    }
    catch (...)
    {
        FailSafe(slot, "unknown exception");
    }
}

// Record lookups, inline: every control on a handle goes through Find.
inline tween_detail::TweenHot& TweenManager::Hot(std::uint32_t slot) const
{
    return blocks[slot >> tween_detail::BLOCK_SHIFT]->hot[slot & (tween_detail::BLOCK_SIZE - 1)];
}

inline tween_detail::TweenCold& TweenManager::Cold(std::uint32_t slot) const
{
    return blocks[slot >> tween_detail::BLOCK_SHIFT]->cold[slot & (tween_detail::BLOCK_SIZE - 1)];
}

inline tween_detail::TweenHot* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const
{
    if (generation == 0 || (slot >> tween_detail::BLOCK_SHIFT) >= blocks.size())
        return nullptr;
    tween_detail::TweenHot& h = Hot(slot);
    return h.generation == generation && (h.flags & tween_detail::Flag::ALIVE) ? &h : nullptr;
}
} // namespace swirl
