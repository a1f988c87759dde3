/*
 * Passes a behaviour's switching and routine calls on to its scene, with routines keyed by the
 * behaviour's Id so that StopAllRoutines finds them.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace swirl
{

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    GetScene().UpdateEnabledState(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    // The routine is destroyed unrun, since coroutines here start suspended.
    if (IsPendingDestroy())
        return {};
    Scene& scene = GetScene();
    return scene.Routines().Start(Id(), std::move(routine), scene.Time());
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    GetScene().Routines().Stop(handle);
}
void Behaviour::StopAllRoutines()
{
    GetScene().Routines().StopAll(Id());
}

} // namespace swirl
