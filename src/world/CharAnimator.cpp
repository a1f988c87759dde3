/*
 * Plays a character's animation kinds by writing parameters on its skeletal animator. Awake must
 * run first: it finds the animator and fills the table that SetAnimation looks kinds up in. A
 * request then either fires a trigger or, for a held kind, clears the other held bools through
 * CancelAllAnims and sets its own, with currentStateType remembering which one was asked for last.
 */
#include "world/CharAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

namespace swirl
{

// Names the kind, not the animator parameter: Run is "Run" here while its parameter is "Running".
// A value outside the enum gives an empty string.
const char* AnimationTypeName(AnimationType type)
{
    switch (type)
    {
    case AnimationType::Idle:
        return "Idle";
    case AnimationType::Run:
        return "Run";
    case AnimationType::Death:
        return "Death";
    case AnimationType::Dance:
        return "Dance";
    case AnimationType::GetHit:
        return "GetHit";
    case AnimationType::Jump:
        return "Jump";
    }
    return "";
}

void CharAnimator::Awake()
{
    animator = GetGameObject().GetComponentInChildren<Animator>(true);
    // try_emplace leaves an existing key alone, so without this a second Awake would keep the old
    // variants.
    animations.clear();
    animations.try_emplace(AnimationType::Jump, "Jump", AnimationStyle::Trigger, true, false);
    animations.try_emplace(AnimationType::GetHit, "GetHit", AnimationStyle::Trigger, true, false);
    animations.try_emplace(AnimationType::Idle, "Idle", AnimationStyle::State, false, false);
    animations.try_emplace(AnimationType::Run, "Running", AnimationStyle::State, false, false);
    // The variants: drawn once here, death first, so a character dies and dances the same way all its life.
    int death = GetScene().Engine().GetRandom().Range(1, 5);
    // The upper bound is exclusive, so the variants run from 1 to 4, for example "Dance3".
    int dance = GetScene().Engine().GetRandom().Range(1, 5);
    animations.try_emplace(AnimationType::Death, "Death" + std::to_string(death), AnimationStyle::Trigger,
                           false, true);
    animations.try_emplace(AnimationType::Dance, "Dance" + std::to_string(dance), AnimationStyle::Trigger,
                           false, true);
}

void CharAnimator::SetAnimation(AnimationType animationType)
{
    Animator* skeletal = animator.Get();
    if (!skeletal)
        return;
    auto it = animations.find(animationType);
    if (it == animations.end())
        return;
    const AnimationModel& model = it->second;
    if (model.style == AnimationStyle::Trigger)
    {
        // Once-only kinds do not restart their own state (a second death while lying dead).
        if (!model.isSpammable && skeletal->IsInState(model.name, 0))
            return;
        // Death and Dance drop Idle and Running before they fire; Jump and GetHit leave the held
        // bool set.
        if (model.overrideAll)
            CancelAllAnims();
        skeletal->SetTrigger(model.name);
        return;
    }
    if (animationType == currentStateType)
        return;
    if (model.overrideAll)
        CancelAllAnims();
    else
        CancelAllAnims(animationType);
    skeletal->SetBool(model.name, true);
    currentStateType = animationType;
}

void CharAnimator::CancelAllAnims(std::optional<AnimationType> excludedAnim)
{
    Animator* skeletal = animator.Get();
    if (!skeletal)
        return;
    // A kind never equals an empty optional, so without an exclusion both held bools are cleared.
    for (const auto& [type, model] : animations)
        if (model.style == AnimationStyle::State && type != excludedAnim)
            skeletal->SetBool(model.name, false);
}

void CharAnimator::Inspect(nlohmann::json& out) const
{
    out["currentStateType"] = AnimationTypeName(currentStateType);
    if (const Animator* skeletal = animator.Get())
        out["state"] = std::string(skeletal->GetCurrentStateName(0));
}

} // namespace swirl
