#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string_view>
#include <vector>

namespace swirl
{

class Transform;

// Plays an AnimatorController on the bones under its object (one layer, layer 0): holds the parameter
// values, follows the transitions whose conditions hold, cross-fades between states, writes the blended
// pose to the bones every frame in game time, and hands the clips' events to the AnimationEventReceiver
// components on its object.
//
// A transition is taken at the start of a step, before time moves on; its triggers are reset as it is
// taken. From then on the new state is the current one (GetCurrentStateName names it) while the old one
// keeps playing underneath as it fades out; a transition taken during a fade fades out of the pose shown
// at that moment. Only the current state's events fire.
class Animator : public Behaviour
{
public:
    const char* TypeName() const override { return "Animator"; }
    void Inspect(nlohmann::json& out) const override;
    void Update() override;

    /// Sets the controller: finds its bones under this object (their placement now is their rest), resets
    /// the parameters to their defaults and shows the entry state's first pose.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    /// Puts the bones back at rest and finds them again, taking their placement now as the new rest.
    void Rebind();

    /// Playback speed of every state (1 = as authored).
    float speed = 1.0f;

    // Parameters by name; an unknown name logs a warning and is otherwise ignored.
    void SetBool(std::string_view name, bool value);
    /// A bool's value, or whether a trigger is set.
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// The current state's name ("" without a controller, or for a layer other than 0).
    std::string_view GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    /// Time in the current state over its clip's length: 0 at the start, 1 at the end of the first pass,
    /// growing on through the loops of a looping clip.
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Jumps straight to a state at a normalised time, without a fade, and shows its pose at once.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    /// One step of `deltaTime` seconds of game time (Update calls it with the frame's delta).
    void Advance(float deltaTime);

    /// The pose written to the bones by the last step, one entry per bone slot.
    const Pose& CurrentPose() const { return shown; }
    /// The transform bound to a bone slot (null when absent under the object).
    Transform* BoneTransform(int slot) const;

private:
    struct Playing
    {
        int state = -1;
        float time = 0; // seconds since the state started, scaled by the state's speed
    };
    struct Bone
    {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale{1, 1, 1};
    };
    struct Value
    {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    int Parameter(std::string_view name, const char* use) const;
    bool Holds(const AnimatorTransition& t) const;
    bool TryTransitions();
    void StartTransition(const AnimatorTransition& t);
    float NormalizedTime(const Playing& p) const;
    float Length(int state) const;
    void SampleState(const Playing& p, Pose& out) const;
    void CollectEvents(int state, float fromTime, float toTime);
    void Show();
    void Dispatch();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Bone> bones;
    std::vector<Value> values;
    Playing current;
    Playing source;
    bool fading = false;
    bool sourceFrozen = false;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    Pose frozen;
    Pose shown;
    Pose scratch;
    std::vector<AnimationEvent> pendingEvents;
};

} // namespace swirl
