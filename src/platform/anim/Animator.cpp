/*
 * Runs a state machine over a shared controller and turns its current state into bone transforms.
 * SetController sizes the parameter values, binds the bones and shows the entry state; after that
 * Update feeds the frame time to Advance. One Advance tries the transitions, moves the clocks,
 * gathers the events passed, then calls Show to write the pose and Dispatch to send the events.
 * Bones, poses and parameter values are parallel to the controller's lists, so an index from the
 * controller is valid in them too. Poses are offsets from the rest placement that Rebind records.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

namespace
{

// Loops an event can fire in one step, however long the step: enough for any frame, bounded for a
// runaway delta.
constexpr int MAX_LOOPS_PER_STEP = 8;

// Searches depth first and returns the first match, leaving out the parent itself. A nested match
// under an earlier child wins over a later direct child: with children A (holding Hand) and Hand,
// the one inside A is returned.
Transform* FindBelow(const Transform& parent, std::string_view name)
{
    for (Transform* child : parent.Children())
    {
        if (child->GetGameObject().Name() == name)
            return child;
        if (Transform* deeper = FindBelow(*child, name))
            return deeper;
    }
    return nullptr;
}

} // namespace

// The controller must have all its parameters by now, as the value slots are made only here. A
// null controller, or one without states, leaves the current state at -1, which Advance and Show
// take as nothing to play.
void Animator::SetController(std::shared_ptr<const AnimatorController> value)
{
    controller = std::move(value);
    values.clear();
    if (controller)
        for (const AnimatorParameter& p : controller->Parameters())
            values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // Runs before Show, which needs the new bone slots and their rest placement.
    Rebind();
    current = {controller ? controller->EntryState() : -1, 0};
    fading = false;
    Show();
}

void Animator::Rebind()
{
    // The old bones go back to rest before anything is measured. Otherwise a rebind in the middle
    // of a clip would record the animated placement as the new rest, and the offsets would be
    // added on top of it.
    for (const Bone& b : bones)
        if (Transform* t = b.transform.Get())
        {
            t->SetLocalPosition(b.restPosition);
            t->SetLocalRotation(b.restRotation);
            t->SetLocalScale(b.restScale);
        }
    bones.clear();
    if (!controller)
        return;
    for (const std::string& name : controller->Bones())
    {
        Bone bone;
        if (Transform* t = FindBelow(GetTransform(), name))
        {
            bone.transform = t;
            bone.restPosition = t->GetLocalPosition();
            bone.restRotation = t->GetLocalRotation();
            bone.restScale = t->GetLocalScale();
        }
        else
            Log::Warning(Str("Animator on '", Name(), "': no bone named '", name, "' under it"));
        // A missing bone still takes its slot, with a null transform, so that later slots keep the
        // numbers the clips write to. Show skips it.
        bones.push_back(bone);
    }
    shown.assign(bones.size(), BonePose{});
}

Transform* Animator::BoneTransform(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(bones.size()))
        return nullptr;
    return bones[static_cast<std::size_t>(slot)].transform.Get();
}

// Shared lookup of the getters and setters: returns the index into the values, or -1 after a
// warning that names the calling operation. Without a controller every name is unknown.
int Animator::Parameter(std::string_view name, const char* use) const
{
    int index = controller ? controller->FindParameter(name) : -1;
    if (index < 0)
        Log::Warning(
            Str("Animator on '", Name(), "': ", use, " of parameter '", name, "', which does not exist"));
    return index;
}

// The parameter's declared type is not checked. Each setter writes its own field of the slot, and
// Holds picks the field to read by condition mode and type.
void Animator::SetBool(std::string_view name, bool value)
{
    int i = Parameter(name, "SetBool");
    if (i >= 0)
        values[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const
{
    int i = Parameter(name, "GetBool");
    return i >= 0 && values[static_cast<std::size_t>(i)].b;
}

// A trigger lives in the bool field, so GetBool can read it. It stays set until ResetTrigger
// clears it, a transition with a condition on it starts, or SetController resets the values.
void Animator::SetTrigger(std::string_view name)
{
    SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name)
{
    SetBool(name, false);
}

void Animator::SetFloat(std::string_view name, float value)
{
    int i = Parameter(name, "SetFloat");
    if (i >= 0)
        values[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const
{
    int i = Parameter(name, "GetFloat");
    return i >= 0 ? values[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value)
{
    int i = Parameter(name, "SetInteger");
    if (i >= 0)
        values[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const
{
    int i = Parameter(name, "GetInteger");
    return i >= 0 ? values[static_cast<std::size_t>(i)].i : 0;
}

// Asks the controller directly instead of through Parameter, so probing for a name logs nothing.
bool Animator::HasParameter(std::string_view name) const
{
    return controller && controller->FindParameter(name) >= 0;
}

// The returned view points into the controller's own state name, so it must not outlive the
// controller.
std::string_view Animator::GetCurrentStateName(int layer) const
{
    if (layer != 0 || !controller || current.state < 0)
        return {};
    return controller->States()[static_cast<std::size_t>(current.state)].name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const
{
    return layer == 0 && controller && current.state >= 0 && GetCurrentStateName(0) == stateName;
}

float Animator::GetNormalizedTime(int layer) const
{
    return layer == 0 ? NormalizedTime(current) : 0.0f;
}

bool Animator::IsInTransition(int layer) const
{
    return layer == 0 && fading;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    if (layer != 0)
    {
        Log::Warning(Str("Animator on '", Name(), "': layer ", layer, " does not exist"));
        return;
    }
    int state = controller ? controller->FindState(stateName) : -1;
    if (state < 0)
    {
        Log::Warning(Str("Animator on '", Name(), "': no state named '", stateName, "' to play"));
        return;
    }
    // Turns normalised time into seconds: 0.5 in a 2 second clip starts at 1.0. Negative input
    // starts at 0. Events before that point are not fired, as the next step collects from this
    // time onwards.
    current = {state, std::max(normalizedTime, 0.0f) * Length(state)};
    fading = false;
    Show();
}

// A state without a clip counts as one second long, so its normalised time equals its seconds and
// exit times still work. Needs a controller and a valid state index.
float Animator::Length(int state) const
{
    const auto& clip = controller->States()[static_cast<std::size_t>(state)].clip;
    return clip ? clip->Length() : 1.0f;
}

float Animator::NormalizedTime(const Playing& p) const
{
    if (!controller || p.state < 0)
        return 0;
    return p.time / Length(p.state);
}

// Every condition must hold; with no conditions and no exit time the answer is true at once. Time
// is not wrapped for looping clips, so an exit time of 0.9 stays satisfied in every later pass.
bool Animator::Holds(const AnimatorTransition& t) const
{
    if (t.hasExitTime && NormalizedTime(current) < t.exitTime)
        return false;
    for (const AnimatorCondition& c : t.conditions)
    {
        const Value& v = values[static_cast<std::size_t>(c.parameter)];
        AnimatorParameterType type = controller->Parameters()[static_cast<std::size_t>(c.parameter)].type;
        float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode)
        {
        case ConditionMode::If:
            ok = v.b;
            break;
        case ConditionMode::IfNot:
            ok = !v.b;
            break;
        case ConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case ConditionMode::Less:
            ok = number < c.threshold;
            break;
        // The equality modes compare whole numbers from the int field, and the threshold loses its
        // fraction: 2.7 is compared as 2.
        case ConditionMode::Equals:
            ok = v.i == static_cast<int>(c.threshold);
            break;
        case ConditionMode::NotEqual:
            ok = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Takes at most one transition, the first that holds in list order. The check against re-entering
// the current state covers the any-state list only; a state's own transition may lead back to
// itself.
bool Animator::TryTransitions()
{
    for (const AnimatorTransition& t : controller->AnyStateTransitions())
        if ((t.canTransitionToSelf || t.to != current.state) && Holds(t))
        {
            StartTransition(t);
            return true;
        }
    for (const AnimatorTransition& t :
         controller->States()[static_cast<std::size_t>(current.state)].transitions)
        if (Holds(t))
        {
            StartTransition(t);
            return true;
        }
    return false;
}

// Uses up the triggers, records what to fade out of, and only then replaces the current state,
// because the source is copied from it.
void Animator::StartTransition(const AnimatorTransition& t)
{
    for (const AnimatorCondition& c : t.conditions)
        if (controller->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            values[static_cast<std::size_t>(c.parameter)].b = false;
    if (t.duration > 0)
    {
        // Fading out of a fade: freeze what is on screen now and fade from that.
        sourceFrozen = fading;
        if (sourceFrozen)
            frozen = shown;
        else
            source = current;
        fading = true;
        fadeElapsed = 0;
        fadeDuration = t.duration;
    }
    else
        fading = false;
    current = {t.to, 0};
}

// Queues the events in the half-open span from fromTime up to, but not including, toTime, so one
// lying on a step boundary fires once. For a looping 2 second clip stepping from 1.8 to 2.4 the
// span is 0.9 to 1.2: an event at 0.1 is tested as 0.1 in loop 0 and as 1.1 in loop 1, where it
// fires.
void Animator::CollectEvents(int state, float fromTime, float toTime)
{
    const auto& clip = controller->States()[static_cast<std::size_t>(state)].clip;
    if (!clip || clip->Events().empty() || toTime <= fromTime)
        return;
    float n0 = fromTime / clip->Length(), n1 = toTime / clip->Length();
    int firstLoop = clip->IsLooping() ? static_cast<int>(std::floor(n0)) : 0;
    int lastLoop =
        clip->IsLooping() ? std::min(static_cast<int>(std::floor(n1)), firstLoop + MAX_LOOPS_PER_STEP) : 0;
    for (int loop = firstLoop; loop <= lastLoop; ++loop)
        for (const AnimationEvent& e : clip->Events())
        {
            float at = static_cast<float>(loop) + e.normalizedTime;
            if (at >= n0 && at < n1)
                pendingEvents.push_back(e);
        }
}

void Animator::Advance(float deltaTime)
{
    if (!controller || current.state < 0)
        return;
    // Keep the controller alive through the step even if an event handler replaces it.
    auto keep = controller;
    // Comes before the clocks move, so a state entered here already plays for this step and its
    // events from time 0 are collected.
    TryTransitions();
    // Negative time counts as zero: playback never runs backwards, though transitions are still
    // tried.
    float step = std::max(deltaTime * speed, 0.0f);
    const auto& states = controller->States();
    float before = current.time;
    current.time += step * states[static_cast<std::size_t>(current.state)].speed;
    CollectEvents(current.state, before, current.time);
    if (fading)
    {
        if (!sourceFrozen)
            source.time += step * states[static_cast<std::size_t>(source.state)].speed;
        // The fade follows the animator's speed but not the speed of either state. A 0.2 second
        // fade with steps of 0.05 shows the new state at weight 0.25 in the step that starts it.
        fadeElapsed += step;
        if (fadeElapsed >= fadeDuration)
            fading = false;
    }
    Show();
    Dispatch();
}

// Starts from default poses, so slots the clip leaves alone, or all of them without a clip, keep
// the default.
void Animator::SampleState(const Playing& p, Pose& out) const
{
    out.assign(bones.size(), BonePose{});
    const auto& clip = controller->States()[static_cast<std::size_t>(p.state)].clip;
    if (clip)
        clip->Sample(p.time, out);
    // A clip may only write the slots it was given.
    out.resize(bones.size());
}

// Samples the current state, blends it over the outgoing pose during a fade, and writes the
// result. The blend stays in shown, which is what StartTransition freezes when a fade is
// interrupted.
void Animator::Show()
{
    if (!controller || current.state < 0)
        return;
    SampleState(current, shown);
    if (fading)
    {
        if (sourceFrozen)
            scratch = frozen;
        else
            SampleState(source, scratch);
        scratch.resize(shown.size());
        float w = fadeDuration > 0 ? Mathf::Clamp01(fadeElapsed / fadeDuration) : 1.0f;
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = BonePose::Blend(scratch[i], shown[i], w);
    }
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        Transform* t = bones[i].transform.Get();
        if (!t)
            continue;
        const BonePose& p = shown[i];
        // Each write starts from the stored rest, not from the transform's present value, so
        // offsets do not pile up from frame to frame.
        t->SetLocalPosition(bones[i].restPosition + p.position);
        t->SetLocalRotation(bones[i].restRotation * p.rotation);
        t->SetLocalScale(Vector3::Scale(bones[i].restScale, p.scale));
    }
}

// Runs last in the step, so handlers see the bones already posed.
void Animator::Dispatch()
{
    if (pendingEvents.empty())
        return;
    std::vector<AnimationEvent> events;
    // Emptying the member first means a handler that advances this animator again neither changes
    // the list being walked nor sends the same events twice.
    events.swap(pendingEvents);
    std::vector<AnimationEventReceiver*> receivers;
    // Receivers are found afresh for each event: a handler may add or destroy components.
    for (const AnimationEvent& e : events)
    {
        receivers.clear();
        GetGameObject().GetComponents(receivers);
        for (AnimationEventReceiver* r : receivers)
            r->OnAnimationEvent(e);
    }
}

void Animator::Update()
{
    Advance(GetScene().Time().DeltaTime());
}

void Animator::Inspect(nlohmann::json& out) const
{
    out["state"] = std::string(GetCurrentStateName(0));
    out["normalizedTime"] = GetNormalizedTime(0);
    out["inTransition"] = fading;
}

} // namespace swirl
