#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "world/WorldEnums.h"

#include <map>
#include <optional>
#include <string>

namespace swirl
{

class Animator;

// How one of the game's animation kinds is played on the skeletal animator: the parameter `name`, fired
// as a trigger or held as a bool (`style`), whether it may fire again while its state is playing
// (`isSpammable`) and whether it clears every held state first (`overrideAll`).
struct AnimationModel
{
    AnimationModel(std::string name, AnimationStyle style, bool isSpammable, bool overrideAll)
        : name(std::move(name)), style(style), isSpammable(isSpammable), overrideAll(overrideAll)
    {
    }

    std::string name;
    AnimationStyle style;
    bool isSpammable;
    bool overrideAll;
};

// Maps the game's six animation kinds onto the character's skeletal animator and keeps the rules of what
// may interrupt what. Held kinds (Idle, Run) are bools of which at most one is set; the others are
// triggers. Each character draws its death and its dance variant once, when it is created, and keeps
// them for life.
class CharAnimator : public Behaviour
{
public:
    const char* TypeName() const override { return "CharAnimator"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;

    /// The skeletal animator on this object, or else the first one among its children.
    Ref<Animator> animator;
    /// The held kind last requested; starts as Idle, the animator's entry pose.
    AnimationType currentStateType = AnimationType::Idle;
    std::map<AnimationType, AnimationModel> animations;

    /// Plays an animation kind, following its model's rules; ignored without an animator or a model.
    void SetAnimation(AnimationType animationType);
    /// Clears the bool of every held kind except `excludedAnim`. Triggers are left as they are.
    void CancelAllAnims(std::optional<AnimationType> excludedAnim = std::nullopt);
};

/// The kind's name ("Idle", "Run", ...).
const char* AnimationTypeName(AnimationType type);

} // namespace swirl
