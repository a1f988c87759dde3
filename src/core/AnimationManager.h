#pragma once

#include "platform/scene/Behaviour.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

    /// Runs callThis after delayTime seconds of game time. With a delay of 0 or less it runs before this
    /// call returns. A tag replaces the call pending under it.
    void CallAfter(Action callThis, float delayTime, std::optional<int> tag = std::nullopt);
    /// As CallAfter, in real time (keeps running while the game is paused or slowed).
    void CallAfterNonScaled(Action callThis, float delayTime, std::optional<int> tag = std::nullopt);
    /// Cancels the call pending under callTag; nothing when there is none.
    void StopCall(int callTag);
    /// Whether a call is pending under callTag.
    bool IsCallActive(int callTag) const;

    /// The pending tagged calls: tag -> the timed routine that will run it. Untagged calls leave no trace.
    const std::map<int, RoutineHandle>& ActiveCoroutines() const { return activeCoroutines; }

    /// SAFE_MODE_FORMAT with the error's text in place.
    static std::string SafeModeLine(std::string_view errorText);

private:
    // The timed routines behind the two public calls; they differ only in the clock they wait on.
    // (Named without the leading underscore the design names them with, which C++ reserves.)
    Routine CallAfterRoutine(Action callThis, float delayTime, std::optional<int> callTag);
    Routine CallAfterNonScaledRoutine(Action callThis, float delayTime, std::optional<int> callTag);

    void Schedule(Routine routine, std::optional<int> tag);
    /// The end of a timed routine: run the action if the call still stands, then drop its tag entry.
    void Complete(const Action& callThis, std::optional<int> callTag, bool waited);

    std::map<int, RoutineHandle> activeCoroutines;
};

} // namespace swirl
