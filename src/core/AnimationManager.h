#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/Scene.h"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace swirl
{

// The game's one service for running an action after a delay, in game time (follows the time scale) or
// in real time. Every delayed step of the game goes through here. A call may carry an integer tag: a tag
// names at most one pending call, so scheduling under a pending tag replaces that call, and a pending
// tagged call can be stopped or asked about by its tag. An action that throws is logged once and counts
// as done; it never reaches the frame loop or stops other calls.
// Registers itself as RootManager::animManager in its creation step.
class AnimationManager : public Behaviour
{
public:
    using Action = std::function<void()>;

    /// The log line of a failed action, with the error's text in place of {0}.
    static constexpr std::string_view SAFE_MODE_FORMAT =
        "<color=#EED202><b>AnimManager Safe Mode: </b></color> {0}";

    const char* TypeName() const override { return "AnimationManager"; }
    void Awake() override;

    /// Runs callThis (any callable taking nothing, an Action included; may be empty) after delayTime
    /// seconds of game time. With a delay of 0 or less it runs before this call returns. A tag replaces
    /// the call pending under it. An untagged action of up to 48 bytes is kept without a heap allocation.
    template <class F = Action>
    void CallAfter(F&& callThis, float delayTime, std::optional<int> tag = std::nullopt)
    {
        Schedule(std::forward<F>(callThis), delayTime, TimerClock::Game, tag);
    }
    /// As CallAfter, in real time (keeps running while the game is paused or slowed).
    template <class F = Action>
    void CallAfterNonScaled(F&& callThis, float delayTime, std::optional<int> tag = std::nullopt)
    {
        Schedule(std::forward<F>(callThis), delayTime, TimerClock::Real, tag);
    }
    /// CallAfter on the registered service; without one (a bare test scene) the call is dropped, as every
    /// other missing optional service is.
    static void CallAfterIfRegistered(Action callThis, float delayTime);
    /// Cancels the call pending under callTag; nothing when there is none.
    void StopCall(int callTag);
    /// Whether a call is pending under callTag.
    bool IsCallActive(int callTag) const;

    /// The pending tagged calls: tag -> the timer that will run it. Untagged calls leave no trace.
    const std::map<int, RoutineHandle>& ActiveCoroutines() const { return activeCoroutines; }

    /// SAFE_MODE_FORMAT with the error's text in place.
    static std::string SafeModeLine(std::string_view errorText);

private:
    // Each call is one timer on this object in the scene's scheduler: a timed wait with no coroutine behind
    // it, as calls are scheduled by the thousand; one without delay runs before the scheduling returns. The
    // two public calls differ only in the clock it counts on. (Schedule and ScheduleTagged take the place
    // of the timed routines _CallAfter and _CallAfterNonScaled.)
    template <class F> void Schedule(F&& callThis, float delayTime, TimerClock clock, std::optional<int> tag);
    /// A tagged call that waits: its timer runs it through Complete, and its tag names the timer.
    void ScheduleTagged(Action&& callThis, float delayTime, TimerClock clock, int tag);
    /// A tagged call's timer fell due: run the action if the call still stands, then drop its tag entry.
    void Complete(const Action& callThis, int callTag);
    /// Runs the action, turning an error into the safe-mode log line.
    static void RunAction(const Action& callThis);
    /// The safe-mode log line for an error an action threw (null: not a std::exception).
    static void ReportSafeMode(const std::exception* error);
    /// Whether a callable is an empty one (null, or an empty function).
    template <class F> static bool IsEmpty(const F& callThis)
    {
        if constexpr (std::is_constructible_v<bool, const F&>)
            return !static_cast<bool>(callThis);
        else
            return false;
    }
    /// The callable, made to turn an error into the safe-mode log line.
    template <class F> static auto Guarded(F&& callThis)
    {
        return [action = std::forward<F>(callThis)]() mutable
        {
            try
            {
                action();
            }
            catch (const std::exception& e)
            {
                ReportSafeMode(&e);
            }
            catch (...)
            {
                ReportSafeMode(nullptr);
            }
        };
    }

    std::map<int, RoutineHandle> activeCoroutines;
};

template <class F>
void AnimationManager::Schedule(F&& callThis, float delayTime, TimerClock clock, std::optional<int> tag)
{
    // The pending call under the tag goes first, so that even a call that runs at once replaces it.
    if (tag)
        StopCall(*tag);
    // Calls end with the manager's object, those without delay included.
    if (IsPendingDestroy())
        return;
    if (tag && delayTime > 0)
    {
        ScheduleTagged(Action(std::forward<F>(callThis)), delayTime, clock, *tag);
        return;
    }
    // Untagged, or without delay (never pending, so it leaves no tag entry): nothing to check when it runs,
    // and nothing to do for an empty action.
    if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<F>>)
    {
        if (IsEmpty(callThis))
            return;
        if (!(delayTime > 0))
        {
            Guarded(std::forward<F>(callThis))();
            return;
        }
        Scene& scene = GetScene();
        scene.Routines().StartTimer(*this, delayTime, clock, Guarded(std::forward<F>(callThis)),
                                    scene.Time());
    }
}

} // namespace swirl
