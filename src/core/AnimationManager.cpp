/*
 * Runs callbacks behind an exception guard and keeps delayed ones cancellable by tag.
 * ScheduleTagged starts a timer and stores its handle in activeCoroutines; when it fires, Complete
 * runs the action and clears the entry, unless StopCall has removed it first. Awake publishes the
 * instance that CallAfterIfRegistered looks up.
 */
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
    // The format must contain {0}: without it `at` is npos and replace throws.
    line.replace(at, 3, errorText);
    return line;
}

void AnimationManager::ReportSafeMode(const std::exception* error)
{
    Log::Info(SafeModeLine(error ? error->what() : "unknown error"));
}

void AnimationManager::RunAction(const Action& callThis)
{
    if (!callThis)
        return;
    try
    {
        callThis();
    }
    catch (const std::exception& e)
    {
        ReportSafeMode(&e);
    }
    catch (...)
    {
        // Something thrown that is not a std::exception carries no message, so null selects the
        // generic text.
        ReportSafeMode(nullptr);
    }
}

void AnimationManager::ScheduleTagged(Action&& callThis, float delayTime, TimerClock clock, int tag)
{
    auto fire = [this, tag, action = std::move(callThis)] { Complete(action, tag); };
    static_assert(TimerAction::FITS_INLINE<decltype(fire)>,
                  "a tagged call must fit in its timer, with no heap allocation");
    Scene& scene = GetScene();
    // Reusing a tag overwrites the old handle without stopping its timer; that timer then fails
    // the check in Complete and its action never runs.
    activeCoroutines[tag] =
        scene.Routines().StartTimer(*this, delayTime, clock, std::move(fire), scene.Time());
}

void AnimationManager::CallAfterIfRegistered(Action callThis, float delayTime)
{
    // With no registered manager the call is dropped, not run at once.
    if (AnimationManager* service = RootManager::animManager.Get())
        service->CallAfter(std::move(callThis), delayTime);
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

void AnimationManager::Complete(const Action& callThis, int callTag)
{
    RoutineHandle self = GetScene().Routines().Current();
    // Looks the tag up afresh each time, because the action may add or erase entries and
    // invalidate an iterator.
    auto isOurs = [&]
    {
        auto it = activeCoroutines.find(callTag);
        return it != activeCoroutines.end() && it->second == self;
    };
    // A tagged call runs only while its tag still names it.
    if (isOurs())
        RunAction(callThis);
    // The action may have scheduled a new call under the same tag (a follow-up): that entry is not ours
    // to drop.
    if (isOurs())
        activeCoroutines.erase(callTag);
}

} // namespace swirl
