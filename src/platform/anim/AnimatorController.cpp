/*
 * Builds the lists of bones, parameters, states and transitions that animators read. Names are
 * resolved to indices while building, so playback follows numbers instead of comparing strings.
 * Lists only grow, which keeps every index handed out valid. Parameters and states must therefore
 * be added before the conditions and transitions that name them.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace swirl
{

namespace
{

// Linear search that returns the first match or -1. The nameOf callback lets the same loop serve
// plain strings and structs with a name.
template <class List, class NameOf> int IndexOf(const List& list, std::string_view name, NameOf nameOf)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// The duplicate check comes before the name is moved into the list, and a throw leaves the list as
// it was. The returned index is the slot clips write to.
int AnimatorController::AddBone(std::string name)
{
    if (FindBone(name) >= 0)
        throw std::invalid_argument(Str("animator controller: bone '", name, "' added twice"));
    bones.push_back(std::move(name));
    return static_cast<int>(bones.size()) - 1;
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type)
{
    if (FindParameter(name) >= 0)
        throw std::invalid_argument(Str("animator controller: parameter '", name, "' added twice"));
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed)
{
    if (FindState(name) >= 0)
        throw std::invalid_argument(Str("animator controller: state '", name, "' added twice"));
    states.push_back({std::move(name), std::move(clip), speed, {}});
    // Only the first state finds entry at -1, so later additions do not disturb it or an explicit
    // choice.
    if (entry < 0)
        entry = 0;
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetEntryState(std::string_view name)
{
    entry = RequireState(name);
}

// Both names are resolved before anything is stored, so an unknown one throws without leaving half
// a transition behind. Transitions are tried in the order they are added here.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      float duration)
{
    int source = RequireState(from);
    AnimatorTransition t;
    t.to = RequireState(to);
    t.duration = duration;
    auto& list = states[static_cast<std::size_t>(source)].transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to, float duration)
{
    AnimatorTransition t;
    t.to = RequireState(to);
    t.duration = duration;
    anyState.push_back(std::move(t));
    return anyState.back();
}

// Stores the parameter's index, not its name. The mode is not checked against the parameter's
// type.
void AnimatorController::AddCondition(AnimatorTransition& transition, std::string_view parameter,
                                      ConditionMode mode, float threshold)
{
    int index = FindParameter(parameter);
    if (index < 0)
        throw std::invalid_argument(Str("animator controller: no parameter named '", parameter, "'"));
    transition.conditions.push_back({index, mode, threshold});
}

int AnimatorController::FindBone(std::string_view name) const
{
    return IndexOf(bones, name, [](const std::string& b) -> std::string_view { return b; });
}

int AnimatorController::FindParameter(std::string_view name) const
{
    return IndexOf(parameters, name, [](const AnimatorParameter& p) -> std::string_view { return p.name; });
}

int AnimatorController::FindState(std::string_view name) const
{
    return IndexOf(states, name, [](const AnimatorState& s) -> std::string_view { return s.name; });
}

int AnimatorController::RequireState(std::string_view name) const
{
    int index = FindState(name);
    if (index < 0)
        throw std::invalid_argument(Str("animator controller: no state named '", name, "'"));
    return index;
}

} // namespace swirl
