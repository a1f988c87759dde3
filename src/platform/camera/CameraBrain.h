#pragma once

#include "platform/camera/CameraPose.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Ease.h"

namespace swirl
{

// Sits on the main camera and shows the virtual cameras through it. Every late step it brings each
// enabled virtual camera of its scene up to date and picks the live one: the highest priority; on a tie
// the camera already live stays live, otherwise the most recently enabled wins. When the live camera
// changes, the view blends from what was on screen to the new camera over blendTime seconds of game
// time (position, rotation and field of view, eased in and out); the first camera ever shown is cut to.
// The result goes into this object's transform and its Camera's field of view. With no enabled virtual
// camera the main camera stays where it is.
class CameraBrain : public Behaviour
{
public:
    const char* TypeName() const override { return "CameraBrain"; }
    void Inspect(nlohmann::json& out) const override;
    void LateUpdate() override;

    /// Seconds a change of live camera takes; 0 cuts.
    float blendTime = 0.5f;
    Ease blendEase = Ease::InOutSine;

    /// The camera shown (or being blended to), null before the first late step or when none is enabled.
    VirtualCamera* LiveCamera() const { return live.Get(); }
    bool IsBlending() const { return blend.active; }
    /// The pose put on the main camera by the last late step.
    const CameraPose& Output() const { return output; }

private:
    VirtualCamera* PickLive() const;

    struct Blend
    {
        bool active = false;
        // The camera blended away from, while it stays enabled; its pose is followed as it moves.
        Ref<VirtualCamera> from;
        // Where the blend starts; replaced by `from`'s pose each frame while that camera is enabled.
        CameraPose fromPose;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    Ref<VirtualCamera> live;
    Blend blend;
    CameraPose output;
};

} // namespace swirl
