#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class GameObject;

// On the model that plays the character's clips: the running clips' foot contacts arrive here and leave
// fading footprints behind the player.
class AnimationEventController : public Behaviour, public AnimationEventReceiver
{
public:
    const char* TypeName() const override { return "AnimationEventController"; }
    void OnAnimationEvent(const AnimationEvent& event) override;

    /// Markers under the left and right foot.
    Ref<GameObject> leftF;
    Ref<GameObject> rightF;
    /// Set on the template: only the player's model leaves footprints.
    bool isPlayer = false;

    /// A foot touched the ground: 1 the left foot, anything else the right. Leaves a footprint "fPrefab"
    /// under it that fades to almost nothing over 2.9 s and then goes.
    void FeetTouch(int lOrR);

    /// Where the session's template table keeps the footprint.
    static constexpr const char* FOOTPRINT_TEMPLATE = "Prefabs/Player/PlayerAssets/fPrefab";
    static constexpr float FOOTPRINT_LIFETIME = 2.9f;

private:
    bool reportedMissing = false;
};

} // namespace swirl
