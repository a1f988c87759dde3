#include "core/AnimationManager.h"

#include "core/RootManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <exception>

namespace swirl
{

void AnimationManager::Awake()
{
    RootManager::animManager = this;
}

std::string AnimationManager::SafeModeLine(std::string_view errorText)
{
    std::string line(SAFE_MODE_FORMAT);
    std::size_t at = line.find("{0}");
    line.replace(at, 3, errorText);
    return line;
}

void AnimationManager::CallAfter(Action callThis, float delayTime, std::optional<int> tag)
{
    // The pending call under the tag goes first, so that even a call that runs at once replaces it.
    if (tag)
        StopCall(*tag);
    Schedule(CallAfterRoutine(std::move(callThis), delayTime, tag), tag);
}

void AnimationManager::CallAfterNonScaled(Action callThis, float delayTime, std::optional<int> tag)
{
    if (tag)
        StopCall(*tag);
    Schedule(CallAfterNonScaledRoutine(std::move(callThis), delayTime, tag), tag);
}

void AnimationManager::Schedule(Routine routine, std::optional<int> tag)
{
    RoutineHandle handle = StartRoutine(std::move(routine));
    // A call that already ran (no delay) is not pending: remembering it would report it active for ever.
    if (tag && GetScene().Routines().IsRunning(handle))
        activeCoroutines[*tag] = handle;
}

void AnimationManager::StopCall(int callTag)
{
    auto it = activeCoroutines.find(callTag);
    if (it == activeCoroutines.end())
        return;
    if (!it->second.IsNone())
        GetScene().Routines().Stop(it->second);
    activeCoroutines.erase(it);
}

bool AnimationManager::IsCallActive(int callTag) const
{
    return activeCoroutines.count(callTag) > 0;
}

Routine AnimationManager::CallAfterRoutine(Action callThis, float delayTime, std::optional<int> callTag)
{
    bool waited = delayTime > 0;
    if (waited)
        co_await WaitSeconds{delayTime};
    Complete(callThis, callTag, waited);
}

Routine AnimationManager::CallAfterNonScaledRoutine(Action callThis, float delayTime,
                                                    std::optional<int> callTag)
{
    bool waited = delayTime > 0;
    if (waited)
        co_await WaitRealSeconds{delayTime};
    Complete(callThis, callTag, waited);
}

void AnimationManager::Complete(const Action& callThis, std::optional<int> callTag, bool waited)
{
    RoutineHandle self = GetScene().Routines().Current();
    auto isOurs = [&]
    {
        auto it = activeCoroutines.find(*callTag);
        return it != activeCoroutines.end() && it->second == self;
    };
    // A call that ran at once is by construction the newest under its tag (its entry is made only if it
    // waits). One that waited runs only while its tag still names it.
    bool stands = !callTag || !waited || isOurs();
    if (stands && callThis)
    {
        try
        {
            callThis();
        }
        catch (const std::exception& e)
        {
            Log::Info(SafeModeLine(e.what()));
        }
        catch (...)
        {
            Log::Info(SafeModeLine("unknown error"));
        }
    }
    // The action may have scheduled a new call under the same tag (a follow-up): that entry is not ours
    // to drop.
    if (callTag && isOurs())
        activeCoroutines.erase(*callTag);
}

} // namespace swirl
