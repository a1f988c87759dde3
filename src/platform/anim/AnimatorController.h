#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    /// A bool that a transition resets when it fires on it.
    Trigger,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode
{
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

struct AnimatorCondition
{
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// A way out of a state (or out of any state): taken when every condition holds and, with an exit time,
// once the state's normalised time has reached it. The new state fades in over `duration` seconds.
struct AnimatorTransition
{
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.2f;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState
{
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // none: the bones stay at rest
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions; // tried in order
};

// The shared set-up of animators: the bones the clips move (found by name under each animator's object),
// the parameters, the states with their clips and the transitions between them. Built once in code and
// shared by every animator that plays it. Naming a parameter, state or bone that does not exist, or one
// twice, is a programming fault and throws std::invalid_argument naming it.
class AnimatorController
{
public:
    /// A bone slot for a transform of this name; clips write pose[slot].
    int AddBone(std::string name);
    int AddParameter(std::string name, AnimatorParameterType type);
    int AddBool(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Bool); }
    int AddTrigger(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Trigger); }
    int AddFloat(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Float); }
    int AddInt(std::string name) { return AddParameter(std::move(name), AnimatorParameterType::Int); }
    /// Adds a state; the first one added is the entry state unless SetEntryState says otherwise.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetEntryState(std::string_view name);

    /// A transition from state `from` to state `to`; the reference stays valid until the next transition
    /// of the same state is added.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to, float duration);
    /// A transition from whatever state is playing; any-state transitions are tried first.
    AnimatorTransition& AddAnyStateTransition(std::string_view to, float duration);
    /// Adds a condition on a parameter by name to a transition.
    void AddCondition(AnimatorTransition& transition, std::string_view parameter, ConditionMode mode,
                      float threshold = 0);

    int FindBone(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    const std::vector<std::string>& Bones() const { return bones; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& AnyStateTransitions() const { return anyState; }
    int EntryState() const { return entry; }

private:
    int RequireState(std::string_view name) const;

    std::vector<std::string> bones;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int entry = -1;
};

} // namespace swirl
