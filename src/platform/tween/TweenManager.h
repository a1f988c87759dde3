#pragma once

#include "platform/core/Object.h"
#include "platform/scene/SceneSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace swirl
{

class Random;

namespace tween_detail
{
struct TweenBlock;
struct TweenHot;
struct TweenCold;
} // namespace tween_detail

// Owns and advances a scene's tweens (Scene::Tweens()). The scene calls Update once per frame, after the
// behaviours' steps and the timed routines:
// game-time tweens advance by the scaled delta first, then real-time tweens by the unscaled delta.
// Tweens made during an update (from a callback, say) first advance at the next update.
//
// Tween records live in a pool of fixed blocks and are reused, so once the pool is warm making a tween
// allocates nothing. Killing is deferred: a killed tween's handle goes stale at once, but its record
// (and the callables it holds) is only released between updates, so callbacks may kill or make tweens
// freely, including the one that is calling them.
//
// The global operations below act on top-level tweens and sequences (a tween inside a sequence is driven
// by the sequence). Each returns how many tweens it affected.
class TweenManager : public SceneSystem
{
public:
    /// Shake tweens draw their directions from `random` (which must outlive the manager).
    explicit TweenManager(Random& random);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The scene's tween step: game-time tweens by the frame's scaled delta, real-time ones by the real one.
    void Animate(Scene& scene) override;
    /// The scene is torn down: every tween is killed.
    void Shutdown(Scene& scene) override;
    /// The source shake tweens draw from.
    Random& RandomSource() const { return *random; }

    /// Advances game-time tweens by scaledDelta, then real-time ones by unscaledDelta (seconds).
    void Update(float scaledDelta, float unscaledDelta);

    // Kill: with complete, each tween first jumps to its end and runs OnComplete.
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillByTarget(const Object* target, bool complete = false);
    int KillByTarget(ObjectId target, bool complete = false);
    /// Kills every tween; with complete, finite ones end first. Safe at scene teardown.
    int KillAll(bool complete = false);

    int CompleteById(int id);
    int CompleteById(std::string_view id);
    int CompleteByTarget(const Object* target);

    /// Back to the start values (and the delays, when includeDelay) and playing.
    int RestartById(int id, bool includeDelay = true);
    int RestartById(std::string_view id, bool includeDelay = true);
    int RestartByTarget(const Object* target, bool includeDelay = true);
    /// Back to the start values (and the delays, when includeDelay), paused.
    int RewindById(int id, bool includeDelay = true);
    int RewindById(std::string_view id, bool includeDelay = true);
    int RewindByTarget(const Object* target, bool includeDelay = true);

    int PauseById(int id);
    int PauseById(std::string_view id);
    int PauseByTarget(const Object* target);
    int PlayById(int id);
    int PlayById(std::string_view id);
    int PlayByTarget(const Object* target);

    /// Live tweens with this id or target (paused ones included).
    int CountById(int id) const;
    int CountById(std::string_view id) const;
    int CountByTarget(const Object* target) const;
    /// Live top-level tweens and sequences.
    std::size_t ActiveCount() const { return activeCount; }

    /// Ease of tweens made from now on (sequences start Linear regardless).
    void SetDefaultEase(Ease ease) { defaultEase = ease; }
    Ease DefaultEase() const { return defaultEase; }

    /// Grows the pool to hold `count` tweens, so that making that many allocates nothing.
    void Reserve(std::size_t count);
    /// Tween records the pool holds (live and free).
    std::size_t PoolCapacity() const;

private:
    friend class TweenControls<Tween>;
    friend class TweenControls<Sequence>;
    friend class Tween;
    friend class Sequence;

    using TweenHot = tween_detail::TweenHot;
    using TweenCold = tween_detail::TweenCold;

    enum class Mode : std::uint8_t
    {
        Update, // every callback
        Goto,   // a jump (Complete): OnUpdate and OnComplete, no loop ends, no sequence callbacks
        Silent, // a rewind: values only
    };
    enum class Op : std::uint8_t
    {
        Kill,
        KillComplete,
        Complete,
        Restart,
        RestartNoDelay,
        Rewind,
        RewindNoDelay,
        Pause,
        Play,
    };
    struct Entry
    {
        std::uint32_t slot;
        std::uint32_t ticket;
    };
    struct Filter
    {
        enum class By : std::uint8_t
        {
            All,
            IntId,
            StringId,
            Target,
        } by = By::All;
        int intId = 0;
        std::string_view stringId;
        ObjectId target;
    };
    class BusyScope;

    TweenHot& Hot(std::uint32_t slot) const;
    TweenCold& Cold(std::uint32_t slot) const;
    /// The live record of a handle, or null when the handle is stale.
    TweenHot* Find(std::uint32_t slot, std::uint32_t generation) const;

    std::uint32_t Allocate(tween_detail::TweenKind kind);
    void Grow();
    void PutInList(std::uint32_t slot, bool unscaled);
    void Compact();
    void ReleaseSlot(std::uint32_t slot);

    bool Matches(std::uint32_t slot, const Filter& filter) const;
    int ForEach(const Filter& filter, Op op);
    int Count(const Filter& filter) const;
    void Apply(std::uint32_t slot, Op op);

    // Record operations (the handle's controls land here).
    void KillSlot(std::uint32_t slot, bool complete);
    void KillRecord(std::uint32_t slot, bool runOnKill);
    void CompleteSlot(std::uint32_t slot);
    void RewindSlot(std::uint32_t slot, bool includeDelay, bool play);
    void SetCallback(std::uint32_t slot, int which, TweenCallback callback);
    /// Runs a record's callback; if the callback replaces itself, the swap waits until it has returned.
    void Invoke(TweenCallback& callback);
    void FinishInvoke(TweenCallback* callback);
    void FailSafe(std::uint32_t slot, const char* what);
    template <class Fn> void Guarded(std::uint32_t slot, Fn&& fn);

    // The playhead.
    void StepList(int list, std::size_t count, float delta);
    void StepSlot(std::uint32_t slot, float delta);
    void Startup(std::uint32_t slot);
    bool Usable(std::uint32_t slot, std::uint32_t generation);
    bool ApplyState(std::uint32_t slot, int loops, float position, Mode mode);
    void Evaluate(std::uint32_t slot, TweenHot& h, bool complete);
    void SequenceMove(std::uint32_t slot, int loops, float position, Mode mode);
    void SequencePlay(std::uint32_t slot, float from, float to, Mode mode);
    float SequenceTime(const TweenHot& h, int loops, float position) const;
    void RewindChildren(std::uint32_t slot);
    void GotoChild(std::uint32_t child, float localTime, Mode mode, bool backward);
    bool Nest(std::uint32_t sequence, float at, std::uint32_t child);

    std::vector<std::unique_ptr<tween_detail::TweenBlock>> blocks;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> pendingFree; // killed, released at the next compaction
    std::vector<Entry> lists[2];            // top-level tweens in start order: game time, real time
    std::vector<TweenCallback*> running;    // callbacks executing now, innermost last
    struct Replacement
    {
        TweenCallback* field;
        TweenCallback callback;
    };
    std::vector<Replacement> replacements; // for callbacks replaced while they run
    std::size_t activeCount = 0;
    std::size_t staleEntries = 0;
    std::uint32_t nextTicket = 0;
    int busy = 0; // depth of calls that may be running user code
    bool updating = false;
    Ease defaultEase = Ease::OutQuad;
    Random* random;
};

} // namespace swirl
