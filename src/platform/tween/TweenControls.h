#pragma once

#include "platform/core/Object.h"
#include "platform/core/SmallFunction.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

#include <cstdint>
#include <string_view>

namespace swirl
{

class TweenManager;
namespace tween_detail
{
struct TweenHot;
} // namespace tween_detail

/// A tween callback (completion, loop end, every update, kill). Small captures are stored inline.
using TweenCallback = SmallFunction<void()>;

// The settings and controls shared by tweens and sequences. A handle is a pool slot and the generation
// the slot had when the tween was made: once the tween is killed (or completes and is killed) the
// generation moves on, so an old handle reads as inactive and every call on it does nothing.
// Setters return the handle, so they chain: Tween::To(tweens,
// ...).SetEase(Ease::InOutSine).SetId("ZoomAnim").
template <class Self> class TweenControls
{
public:
    /// Curve of each loop. Tweens start with the manager's default ease (OutQuad), sequences with Linear.
    Self SetEase(Ease ease) const;
    /// Seconds to wait before the tween starts; its start value is read when the wait ends.
    /// Only before the tween starts, and not on a tween inside a sequence.
    Self SetDelay(float seconds) const;
    /// Number of loops: 0 or 1 plays once, -1 loops forever. A yoyo counts each direction as one loop.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value rather than an absolute value. Set it before
    /// From(), which applies at once.
    Self SetRelative(bool relative = true) const;
    /// Identifiers for the global operations (TweenManager::KillById...). A tween has at most one int id
    /// and one string id.
    Self SetId(int id) const;
    Self SetId(std::string_view id) const;
    /// The object the tween animates. Once it is destroyed or marked for destruction the tween dies
    /// quietly: no setter or callback of it runs again.
    Self SetTarget(const Object* target) const;
    Self SetTarget(const Object& target) const { return SetTarget(&target); }
    /// true: advance by real (unscaled) time, so it runs while the game is paused; false: by game time.
    Self SetUpdate(bool unscaledTime) const;
    /// false keeps a completed tween alive (paused at its end) so it can be restarted; kill it yourself.
    Self SetAutoKill(bool autoKill) const;

    /// After every update that moved the value.
    Self OnUpdate(TweenCallback callback) const;
    /// At the end of every loop (each half of a yoyo), before OnComplete on the last one.
    Self OnStepComplete(TweenCallback callback) const;
    /// When the last loop ends, or on Complete().
    Self OnComplete(TweenCallback callback) const;
    /// When the tween is killed, however that happens, except when it dies with its target.
    Self OnKill(TweenCallback callback) const;

    /// Stops the tween for good; with complete, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;
    /// Jumps to the end value and runs OnComplete. A tween that loops forever has no end: nothing happens.
    void Complete() const;
    /// Back to the start value (the delay too, when includeDelay) and plays from there.
    void Restart(bool includeDelay = true) const;
    /// Back to the start value (the delay too, when includeDelay), paused.
    void Rewind(bool includeDelay = true) const;
    void Pause() const;
    void Play() const;

    /// Alive: not killed (a tween inside a live sequence is alive).
    bool IsActive() const;
    /// Alive, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, without the delay; with includeLoops, over all loops so far.
    float Elapsed(bool includeLoops = true) const;
    /// One loop's duration, or all loops' (infinite for endless loops) with includeLoops.
    float Duration(bool includeLoops = true) const;
    /// Elapsed over Duration, 0..1 (of the current loop when not includeLoops).
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    float ElapsedDelay() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenControls&) const = default;
    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }

protected:
    TweenControls() = default;
    TweenControls(TweenManager* m, std::uint32_t s, std::uint32_t g) : manager(m), slot(s), generation(g) {}
    Self Me() const { return static_cast<const Self&>(*this); }
    /// The live record, or null for a stale or empty handle.
    tween_detail::TweenHot* Live() const;

    TweenManager* manager = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace swirl
